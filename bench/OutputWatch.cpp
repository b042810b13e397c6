/*
 * Watches one given window over an X connection of its own and compares a row of its pixels with
 * an expected one. The constructor puts a DAMAGE object on the window, MovePointerBy can provoke a
 * change through XTEST, and WaitForRow uses the damage events to decide when ReadRow is worth
 * another round trip. WaitForRow clears the damage before each reading, which is what lets the
 * next change be reported.
 */
#include "OutputWatch.h"

#include <poll.h>
#include <xcb/xtest.h>

#include <cerrno>
#include <cstdlib>
#include <memory>
#include <stdexcept>

namespace bench {

namespace {

// Replies, errors and events from libxcb are malloc'd and have to be released with free.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// The reply is cached by the connection and stays its property, so it is not freed here.
bool HasExtension(xcb_connection_t* conn, xcb_extension_t* id) {
  const xcb_query_extension_reply_t* reply = xcb_get_extension_data(conn, id);
  return reply != nullptr && reply->present;
}

}  // namespace

OutputWatch::OutputWatch(xcb_window_t window) : window_(window) {
  conn_ = xcb_connect(nullptr, nullptr);
  if (xcb_connection_has_error(conn_)) {
    xcb_disconnect(conn_);
    conn_ = nullptr;
    throw std::runtime_error("cannot connect to the X server (is DISPLAY set?)");
  }
  if (!HasExtension(conn_, &xcb_damage_id)) {
    throw std::runtime_error("the X server has no DAMAGE extension");
  }
  if (!HasExtension(conn_, &xcb_test_id)) {
    throw std::runtime_error("the X server has no XTEST extension");
  }
  // The server assigns extension event numbers at run time; WaitForRow adds this base to recognise
  // a damage event.
  damageEventBase_ = xcb_get_extension_data(conn_, &xcb_damage_id)->first_event;
  // The version has to be negotiated before the damage object is created below.
  Reply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
      conn_, xcb_damage_query_version(conn_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
      nullptr));
  if (!version) throw std::runtime_error("DAMAGE did not answer its version query");
  damage_ = xcb_generate_id(conn_);
  // Checked, so that a wrong window id fails here at once instead of leaving WaitForRow without
  // any events until its deadline.
  Reply<xcb_generic_error_t> error(xcb_request_check(
      conn_,
      xcb_damage_create_checked(conn_, damage_, window_, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY)));
  if (error) throw std::runtime_error("cannot watch the window (is its id right?)");
}

OutputWatch::~OutputWatch() {
  if (conn_ != nullptr) xcb_disconnect(conn_);
}

// Pixels come back as 0xRRGGBB for the usual 24-bit masks. An empty row means the reading failed,
// for example because part of the row lies outside the window, and so does not match a non-empty
// expectation.
std::vector<std::uint32_t> OutputWatch::ReadRow(int x, int y, int count) {
  xcb_generic_error_t* rawError = nullptr;
  Reply<xcb_get_image_reply_t> image(
      xcb_get_image_reply(conn_,
                          xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, window_, std::int16_t(x),
                                        std::int16_t(y), std::uint16_t(count), 1, ~0u),
                          &rawError));
  Reply<xcb_generic_error_t> error(rawError);
  std::vector<std::uint32_t> row;
  // Weston's X window has a visual of depth 24, 32 bits a pixel.
  if (!image || image->depth != 24 ||
      xcb_get_image_data_length(image.get()) < count * int(sizeof(std::uint32_t))) {
    return row;
  }
  const std::uint8_t* data = xcb_get_image_data(image.get());
  row.resize(std::size_t(count));
  for (int i = 0; i < count; ++i) {
    std::uint32_t pixel = 0;
    // The bytes are joined lowest first: 30 20 10 FF gives 0xFF102030, and the mask below leaves
    // 0x102030.
    for (int b = 0; b < 4; ++b) pixel |= std::uint32_t(data[4 * i + b]) << (8 * b);
    // The padding byte says nothing of the colour.
    row[std::size_t(i)] = pixel & 0xFFFFFFu;
  }
  return row;
}

// Does not wait for an effect; the flush only sees that the request leaves now rather than with
// some later one.
void OutputWatch::MovePointerBy(int dx, int dy) {
  // detail 1: the motion is relative to where the pointer is.
  xcb_test_fake_input(conn_, XCB_MOTION_NOTIFY, 1, XCB_CURRENT_TIME, XCB_NONE, std::int16_t(dx),
                      std::int16_t(dy), 0);
  xcb_flush(conn_);
}

// The expected pixels need a clear top byte, because ReadRow masks it off and the rows are
// compared whole. Returns false once the deadline has passed without a match.
bool OutputWatch::WaitForRow(int x, int y, const std::vector<std::uint32_t>& pixels,
                             Clock::time_point deadline) {
  const int count = int(pixels.size());
  // A change after the subtract and before the reading is reported again: none is missed.
  const auto shown = [&] {
    // The subtract has no flush of its own: the round trip in ReadRow sends it along, ahead of the
    // image request.
    xcb_damage_subtract(conn_, damage_, XCB_NONE, XCB_NONE);
    return ReadRow(x, y, count) == pixels;
  };
  // The row may be there already, and then no further change might come to report it.
  if (shown()) return true;
  pollfd fd{xcb_get_file_descriptor(conn_), POLLIN, 0};
  for (;;) {
    bool changed = false;
    // The queue is emptied first, so a burst of notifications costs one reading instead of one
    // each.
    while (xcb_generic_event_t* event = xcb_poll_for_event(conn_)) {
      if ((event->response_type & 0x7f) == damageEventBase_ + XCB_DAMAGE_NOTIFY) changed = true;
      std::free(event);
    }
    if (xcb_connection_has_error(conn_)) throw std::runtime_error("lost the X server");
    // Tested before the deadline, so a change that arrived just in time is still looked at.
    if (changed && shown()) return true;
    // Rounded up, so that a remaining fraction of a millisecond is still waited for instead of
    // ending the wait early.
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    if (left <= 0) return false;
    // The reading may have queued further events: they are taken before any wait.
    if (changed) continue;
    const int ready = poll(&fd, 1, int(left));
    // A signal only interrupts the wait; the loop goes round and works out the remaining time
    // anew.
    if (ready < 0 && errno != EINTR) throw std::runtime_error("poll failed");
  }
}

}  // namespace bench
