/*
 * Turns X events into answers about when a window shows a given pixel. The waiting calls set a
 * goal in member state, then run Pump, which feeds queued events to Handle and asks a stop
 * condition after each. Handle keeps windows_ in step with the root's children, re-arms damage
 * reports and has ReadPixel fetch the pixel in question; Check records the first frame, and the
 * awaited fields record the answer to a resize, key or click. WaitForFrame has to succeed before
 * Idle, which counts only damage of the window it found. Forget clears that state between
 * programs.
 */
#include "FrameWatcher.h"

#include <fcntl.h>
#include <poll.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>

namespace bench {

namespace {

// libxcb hands out replies, errors and events from malloc, so they must go back through free, not
// delete.
struct FreeDeleter {
  void operator()(void* p) const { std::free(p); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeDeleter>;

// The 0 asks the server to create the atom if it is not there yet, so XCB_ATOM_NONE comes back
// only when the request itself fails.
xcb_atom_t InternAtom(xcb_connection_t* conn, const char* name) {
  Reply<xcb_intern_atom_reply_t> reply(
      xcb_intern_atom_reply(conn, xcb_intern_atom(conn, 0, std::strlen(name), name), nullptr));
  return reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
}

// Visuals are listed per depth and depths per screen, hence the three loops. The result points
// into the setup data, which belongs to the connection: it must not be freed and ends with the
// disconnect.
const xcb_visualtype_t* FindVisual(const xcb_setup_t* setup, xcb_visualid_t id) {
  for (auto screens = xcb_setup_roots_iterator(setup); screens.rem; xcb_screen_next(&screens)) {
    for (auto depths = xcb_screen_allowed_depths_iterator(screens.data); depths.rem;
         xcb_depth_next(&depths)) {
      for (auto visuals = xcb_depth_visuals_iterator(depths.data); visuals.rem;
           xcb_visualtype_next(&visuals)) {
        if (visuals.data->visual_id == id) return visuals.data;
      }
    }
  }
  return nullptr;
}

// Depth counts the meaningful bits, while the pixmap format tells how many bits a pixel takes in
// an image: depth 24 is commonly stored in 32. A depth the server does not list gives 0, which
// ReadPixel rejects.
int BitsPerPixel(const xcb_setup_t* setup, std::uint8_t depth) {
  for (auto formats = xcb_setup_pixmap_formats_iterator(setup); formats.rem;
       xcb_format_next(&formats)) {
    if (formats.data->depth == depth) return formats.data->bits_per_pixel;
  }
  return 0;
}

// One channel of a pixel widened to 8 bits.
std::uint32_t Channel(std::uint32_t pixel, std::uint32_t mask) {
  if (mask == 0) return 0;
  // Shifting by the mask's trailing zeros brings the channel down to bit 0. With mask 0xF800 and
  // pixel 0x8000 the value is 16 of at most 31, and the rounded scaling below gives (16 * 255 +
  // 15) / 31 = 132. A 10-bit channel just loses its two low bits: 1023 becomes 255.
  std::uint32_t value = (pixel & mask) >> __builtin_ctz(mask);
  int bits = __builtin_popcount(mask);
  if (bits >= 8) return value >> (bits - 8);
  std::uint32_t max = (1u << bits) - 1;
  return (value * 255 + max / 2) / max;
}

// Rounds up, so that 0.4 ms left is a wait of 1 ms; rounding down would give 0, which Pump takes
// as the deadline having passed.
int RemainingMs(Clock::time_point deadline) {
  auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
  return left < 0 ? 0 : int(left);
}

}  // namespace

// %n stores how many characters were read and is not part of the count of 3. In "10,20=FF8000" all
// 12 are consumed; a seventh hex digit would be left over and fail the size test, and a fifth
// without a sixth fails the strlen test. The upper bound of 32767 is there because ReadPixel
// passes coordinates as 16-bit signed numbers.
std::optional<Probe> ParseProbe(const std::string& text) {
  Probe probe;
  char colour[7] = {};
  int consumed = 0;
  if (std::sscanf(text.c_str(), "%d,%d=%6[0-9a-fA-F]%n", &probe.x, &probe.y, colour, &consumed) !=
          3 ||
      consumed != int(text.size()) || std::strlen(colour) != 6 || probe.x < 0 || probe.y < 0 ||
      probe.x > 32767 || probe.y > 32767) {
    return std::nullopt;
  }
  probe.rgb = std::uint32_t(std::strtoul(colour, nullptr, 16));
  return probe;
}

FrameWatcher::FrameWatcher() {
  int screenNumber = 0;
  conn_ = xcb_connect(nullptr, &screenNumber);
  if (xcb_connection_has_error(conn_)) {
    xcb_disconnect(conn_);
    conn_ = nullptr;
    throw std::runtime_error("cannot connect to the X server (is DISPLAY set?)");
  }
  // The measured programs must not inherit the runner's connection.
  int fd = xcb_get_file_descriptor(conn_);
  fcntl(fd, F_SETFD, fcntl(fd, F_GETFD) | FD_CLOEXEC);

  // The display string chooses a screen by number; the iterator has to be stepped to it to find
  // that screen's root.
  auto screens = xcb_setup_roots_iterator(xcb_get_setup(conn_));
  for (int i = 0; i < screenNumber && screens.rem; ++i) xcb_screen_next(&screens);
  root_ = screens.data->root;

  // This reply is cached by the connection and belongs to it, so it is not wrapped in Reply.
  const xcb_query_extension_reply_t* damage = xcb_get_extension_data(conn_, &xcb_damage_id);
  if (damage == nullptr || !damage->present) {
    throw std::runtime_error("the X server has no DAMAGE extension");
  }
  damageEventBase_ = damage->first_event;
  // DAMAGE expects a client to negotiate the version before it sends other requests of the
  // extension.
  Reply<xcb_damage_query_version_reply_t> version(xcb_damage_query_version_reply(
      conn_, xcb_damage_query_version(conn_, XCB_DAMAGE_MAJOR_VERSION, XCB_DAMAGE_MINOR_VERSION),
      nullptr));
  if (!version) throw std::runtime_error("DAMAGE did not answer its version query");

  wmProtocols_ = InternAtom(conn_, "WM_PROTOCOLS");
  wmDeleteWindow_ = InternAtom(conn_, "WM_DELETE_WINDOW");

  // This mask on the root brings the create, map, unmap and destroy events of its direct children.
  // The checked request makes a refusal show up here instead of as a later error event.
  std::uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
  Reply<xcb_generic_error_t> error(xcb_request_check(
      conn_, xcb_change_window_attributes_checked(conn_, root_, XCB_CW_EVENT_MASK, &mask)));
  if (error) throw std::runtime_error("cannot watch the root window");
}

FrameWatcher::~FrameWatcher() {
  if (conn_ != nullptr) xcb_disconnect(conn_);
}

// The server answers requests in order, so once the focus reply is here, events caused by earlier
// requests have been received and can be drained. A notification that still comes later for a
// forgotten window finds no entry in windows_; Handle drops it without re-arming its report.
void FrameWatcher::Forget() {
  Reply<xcb_get_input_focus_reply_t> sync(
      xcb_get_input_focus_reply(conn_, xcb_get_input_focus(conn_), nullptr));
  while (xcb_generic_event_t* event = xcb_poll_for_event(conn_)) {
    Handle(event);
    std::free(event);
  }
  // The damage objects of windows still alive stay until the windows go; they only cost the
  // server a little bookkeeping.
  windows_.clear();
  probe_.reset();
  frameWindow_ = 0;
}

// True means the stop condition held or the deadline passed, so callers look at their own state to
// tell which. False means the process exited and the condition still did not hold.
template <typename Stop>
bool FrameWatcher::Pump(Clock::time_point deadline, int exitFd, Stop stop) {
  pollfd fds[2] = {{xcb_get_file_descriptor(conn_), POLLIN, 0}, {exitFd, POLLIN, 0}};
  for (;;) {
    // Queued events are taken before poll, because a wait for some reply may already have moved
    // them from the socket into xcb's queue, where poll cannot see them.
    while (xcb_generic_event_t* event = xcb_poll_for_event(conn_)) {
      Handle(event);
      std::free(event);
      if (stop()) return true;
    }
    if (xcb_connection_has_error(conn_)) throw std::runtime_error("lost the X server");
    if (stop()) return true;
    int timeout = RemainingMs(deadline);
    if (timeout == 0) return true;
    // Only the exit descriptor needs a look afterwards: X input is picked up at the top of the
    // loop, and an interrupted poll just goes round again with the time that is left.
    int ready = poll(fds, 2, timeout);
    if (ready < 0 && errno != EINTR) throw std::runtime_error("poll failed");
    if (ready > 0 && (fds[1].revents & POLLIN) != 0) {
      // What the program did just before it exited still counts.
      while (xcb_generic_event_t* event = xcb_poll_for_event(conn_)) {
        Handle(event);
        std::free(event);
      }
      return stop();
    }
  }
}

FrameWatcher::Outcome FrameWatcher::WaitForFrame(const Probe& probe, Clock::time_point deadline,
                                                 int exitFd) {
  probe_ = probe;
  frameWindow_ = 0;
  // Windows created before this call (the runner forgets between programs) are checked once
  // here; every later change reaches Check through DAMAGE.
  for (auto& [window, watched] : windows_) {
    // Check reads a pixel and leaves queued events alone, so windows_ does not change under this
    // loop.
    if (watched.mapped) Check(window);
    if (frameWindow_ != 0) return Outcome::Frame;
  }
  bool alive = Pump(deadline, exitFd, [this] { return frameWindow_ != 0; });
  // The frame is tested before the exit, so a program that drew its frame and then quit still
  // counts as Frame.
  if (frameWindow_ != 0) return Outcome::Frame;
  return alive ? Outcome::Timeout : Outcome::ProcessExited;
}

bool FrameWatcher::Idle(Clock::time_point deadline, int exitFd) {
  probe_.reset();  // the frame is known; further changes need no reading
  repaints_ = {};
  // Starting from the frame's own time makes notifications that trail it part of that frame rather
  // than a new one in repaints_.frames.
  lastDamage_ = frameTime_;
  countingRepaints_ = true;
  bool alive = Pump(deadline, exitFd, [] { return false; });
  countingRepaints_ = false;
  return alive;
}

void FrameWatcher::CountDamage(Clock::time_point when) {
  // The server sends a notification when the window's damage region turns non-empty, and the
  // subtract that clears it races the program's further put requests; so one frame gives one
  // notification or a few. A gap separates frames; the arrival time is the runner's, which does
  // nothing else meanwhile.
  ++repaints_.notifications;
  // The gap is measured from the previous notification, not from the start of the burst. With the
  // first frame at 0 ms and notifications at 10, 1000 and 1002 ms, the gaps are 10, 990 and 2, so
  // notifications ends at 3 and frames at 1. A steady stream less than 50 ms apart stays one
  // frame.
  if (when - lastDamage_ >= kFrameGap) ++repaints_.frames;
  lastDamage_ = when;
}

// The pixel is not read before the send, only when damage of the window arrives. It therefore has
// to be a pixel the action changes: one that already has its colour would satisfy the wait at the
// next damage, whatever caused it. The window must also be in windows_, since Handle ignores
// damage of others.
template <typename Send>
FrameWatcher::Outcome FrameWatcher::AwaitPixel(xcb_window_t window, const Probe& pixel,
                                               Clock::time_point deadline, int exitFd, Send send) {
  awaitedWindow_ = window;
  awaitedPixel_ = pixel;
  awaitedShown_ = false;
  send();
  xcb_flush(conn_);
  // Every change of the window's contents reaches the check through DAMAGE.
  bool alive = Pump(deadline, exitFd, [this] { return awaitedShown_; });
  // With the goal gone, Handle stops reading this pixel on later damage; awaitedShown_ keeps the
  // result for the test below.
  awaitedPixel_.reset();
  if (awaitedShown_) return Outcome::Frame;
  return alive ? Outcome::Timeout : Outcome::ProcessExited;
}

FrameWatcher::Outcome FrameWatcher::ResizeAndWait(xcb_window_t window, int width, int height,
                                                  const Probe& pixel, Clock::time_point deadline,
                                                  int exitFd) {
  return AwaitPixel(window, pixel, deadline, exitFd, [&] {
    // The values must follow the order of the mask bits, width before height.
    const std::uint32_t size[] = {std::uint32_t(width), std::uint32_t(height)};
    xcb_configure_window(conn_, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, size);
  });
}

// The mapping is a flat table with perKey keysyms for each keycode, starting at min_keycode. With
// min_keycode 8 and perKey 7, a match at index 268 is row 38, so keycode 46. Zero can stand for
// "none" because X keycodes start at 8.
xcb_keycode_t FrameWatcher::Keycode(std::uint32_t keysym) {
  const xcb_setup_t* setup = xcb_get_setup(conn_);
  const int count = setup->max_keycode - setup->min_keycode + 1;
  Reply<xcb_get_keyboard_mapping_reply_t> mapping(xcb_get_keyboard_mapping_reply(
      conn_, xcb_get_keyboard_mapping(conn_, setup->min_keycode, std::uint8_t(count)), nullptr));
  if (!mapping) return 0;
  const xcb_keysym_t* syms = xcb_get_keyboard_mapping_keysyms(mapping.get());
  const int perKey = mapping->keysyms_per_keycode;
  for (int key = 0; key < count; ++key) {
    for (int i = 0; i < perKey; ++i) {
      if (syms[key * perKey + i] == keysym) return xcb_keycode_t(setup->min_keycode + key);
    }
  }
  return 0;
}

// The request is unchecked: if the window cannot take the focus, the error arrives as an event of
// type 0, which Handle skips.
void FrameWatcher::Focus(xcb_window_t window) {
  xcb_set_input_focus(conn_, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
  xcb_flush(conn_);
}

// XTEST keys go to whatever has the focus, so Focus has to come first; `window` only says where
// the pixel is read. The extension is tested before AwaitPixel, so nothing is sent or awaited
// without it.
FrameWatcher::Outcome FrameWatcher::PressKeyAndWait(xcb_window_t window, xcb_keycode_t key,
                                                    const Probe& pixel, Clock::time_point deadline,
                                                    int exitFd) {
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(conn_, &xcb_test_id);
  if (xtest == nullptr || !xtest->present) {
    throw std::runtime_error("the X server has no XTEST extension");
  }
  return AwaitPixel(window, pixel, deadline, exitFd, [&] {
    // The release goes out together with the press, so the key is not held down while the program
    // works.
    for (const std::uint8_t type : {XCB_KEY_PRESS, XCB_KEY_RELEASE})
      xcb_test_fake_input(conn_, type, key, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  });
}

void FrameWatcher::Move(xcb_window_t window, int x, int y) {
  // A negative coordinate keeps its low 16 bits through the cast, and the server reads those as
  // signed.
  const std::uint32_t place[] = {std::uint32_t(x), std::uint32_t(y)};
  xcb_configure_window(conn_, window, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, place);
  xcb_flush(conn_);
}

// The position is translated once, before the wait begins, so the window must not move in between.
// The click lands on whichever window is on top at that point of the root.
FrameWatcher::Outcome FrameWatcher::ClickAndWait(xcb_window_t window, int x, int y,
                                                 const Probe& pixel, Clock::time_point deadline,
                                                 int exitFd) {
  const xcb_query_extension_reply_t* xtest = xcb_get_extension_data(conn_, &xcb_test_id);
  if (xtest == nullptr || !xtest->present) {
    throw std::runtime_error("the X server has no XTEST extension");
  }
  // XTEST moves the pointer in root coordinates.
  Reply<xcb_translate_coordinates_reply_t> place(xcb_translate_coordinates_reply(
      conn_, xcb_translate_coordinates(conn_, window, root_, std::int16_t(x), std::int16_t(y)),
      nullptr));
  if (!place) throw std::runtime_error("the window to click went away");
  return AwaitPixel(window, pixel, deadline, exitFd, [&] {
    // Detail 0 makes the motion absolute. It has to come before the button events, which carry no
    // position of their own.
    xcb_test_fake_input(conn_, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root_, place->dst_x,
                        place->dst_y, 0);
    for (const std::uint8_t type : {XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE})
      xcb_test_fake_input(conn_, type, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
  });
}

// This is only a request and does not wait: the program may take its time or ignore it, so the
// exit has to be watched separately.
void FrameWatcher::RequestClose(xcb_window_t window) {
  xcb_client_message_event_t message{};
  message.response_type = XCB_CLIENT_MESSAGE;
  message.format = 32;
  message.window = window;
  message.type = wmProtocols_;
  message.data.data32[0] = wmDeleteWindow_;
  message.data.data32[1] = XCB_CURRENT_TIME;
  // With no event mask the message goes to the client that created the window.
  xcb_send_event(conn_, 0, window, XCB_EVENT_MASK_NO_EVENT,
                 reinterpret_cast<const char*>(&message));
  xcb_flush(conn_);
}

void FrameWatcher::Handle(xcb_generic_event_t* event) {
  // The top bit marks events sent by another client through SendEvent; without the mask 0xA1 would
  // not be recognised as event 33.
  std::uint8_t type = event->response_type & 0x7f;
  if (type == 0) return;  // errors of requests on windows that went away meanwhile
  // Extension event numbers are assigned by the server at run time, so this one cannot be a case
  // of the switch below.
  if (type == damageEventBase_ + XCB_DAMAGE_NOTIFY) {
    auto* notify = reinterpret_cast<xcb_damage_notify_event_t*>(event);
    auto it = windows_.find(notify->drawable);
    if (it == windows_.end()) return;
    // Subtracting re-arms the report: the next change sends a new notification.
    xcb_damage_subtract(conn_, notify->damage, XCB_NONE, XCB_NONE);
    xcb_flush(conn_);
    // Counted before the pixel reads, whose round trips would otherwise delay the recorded arrival
    // time.
    if (countingRepaints_ && notify->drawable == frameWindow_) CountDamage(Clock::now());
    if (it->second.mapped) Check(notify->drawable);
    if (awaitedPixel_ && notify->drawable == awaitedWindow_ && !awaitedShown_) {
      auto rgb = ReadPixel(awaitedWindow_, awaitedPixel_->x, awaitedPixel_->y);
      awaitedShown_ = rgb && *rgb == awaitedPixel_->rgb;
      if (awaitedShown_) awaitedTime_ = Clock::now();
    }
    return;
  }
  switch (type) {
    case XCB_CREATE_NOTIFY: {
      auto* create = reinterpret_cast<xcb_create_notify_event_t*>(event);
      // Only direct children of the root are top-level windows.
      if (create->parent != root_) return;
      Watched watched;
      watched.damage = xcb_generate_id(conn_);
      // At this level the server reports once when the damage turns non-empty and then stays
      // silent until the subtract. If the window is already gone, the request fails with an error
      // event that Handle skips, and the destroy event removes the entry.
      xcb_damage_create(conn_, watched.damage, create->window, XCB_DAMAGE_REPORT_LEVEL_NON_EMPTY);
      windows_[create->window] = watched;
      xcb_flush(conn_);
      return;
    }
    case XCB_MAP_NOTIFY: {
      auto* map = reinterpret_cast<xcb_map_notify_event_t*>(event);
      auto it = windows_.find(map->window);
      if (it == windows_.end()) return;
      it->second.mapped = true;
      // The program may have drawn before the damage object existed.
      Check(map->window);
      return;
    }
    case XCB_UNMAP_NOTIFY: {
      auto* unmap = reinterpret_cast<xcb_unmap_notify_event_t*>(event);
      auto it = windows_.find(unmap->window);
      // The entry stays, with its damage object, because the window may be mapped again.
      if (it != windows_.end()) it->second.mapped = false;
      return;
    }
    case XCB_DESTROY_NOTIFY: {
      // The server frees the damage object with its window.
      windows_.erase(reinterpret_cast<xcb_destroy_notify_event_t*>(event)->window);
      return;
    }
    default:
      return;
  }
}

void FrameWatcher::Check(xcb_window_t window) {
  // The first window that shows the probe is kept; later matches change neither it nor its time.
  if (!probe_ || frameWindow_ != 0) return;
  auto rgb = ReadPixel(window, probe_->x, probe_->y);
  if (rgb && *rgb == probe_->rgb) {
    frameWindow_ = window;
    // Taken after the reply, so the frame time includes the round trip of the reading.
    frameTime_ = Clock::now();
  }
}

std::optional<std::uint32_t> FrameWatcher::ReadPixel(xcb_window_t window, int x, int y) {
  xcb_generic_error_t* rawError = nullptr;
  Reply<xcb_get_image_reply_t> image(
      xcb_get_image_reply(conn_,
                          xcb_get_image(conn_, XCB_IMAGE_FORMAT_Z_PIXMAP, window, std::int16_t(x),
                                        std::int16_t(y), 1, 1, ~0u),
                          &rawError));
  Reply<xcb_generic_error_t> error(rawError);
  // An unmapped window or a point outside it makes the server answer with an error instead of an
  // image.
  if (!image) return std::nullopt;
  const xcb_setup_t* setup = xcb_get_setup(conn_);
  const xcb_visualtype_t* visual = FindVisual(setup, image->visual);
  // An unlisted depth gives 0 bytes and fails the test below, as does a visual without fixed
  // colour masks.
  int bytes = BitsPerPixel(setup, image->depth) / 8;
  if (visual == nullptr || visual->_class != XCB_VISUAL_CLASS_TRUE_COLOR || bytes < 1 ||
      bytes > 4 || xcb_get_image_data_length(image.get()) < bytes) {
    return std::nullopt;
  }
  const std::uint8_t* data = xcb_get_image_data(image.get());
  bool bigEndian = setup->image_byte_order == XCB_IMAGE_ORDER_MSB_FIRST;
  std::uint32_t pixel = 0;
  for (int b = 0; b < bytes; ++b) {
    // The server sends pixels in its own byte order. Least significant first, the bytes 30 20 10
    // 00 give 0x00102030; most significant first, the same pixel arrives as 00 10 20 30.
    pixel |= std::uint32_t(data[b]) << (bigEndian ? 8 * (bytes - 1 - b) : 8 * b);
  }
  // The channels are packed as 0xRRGGBB, so the result compares directly with Probe::rgb.
  return Channel(pixel, visual->red_mask) << 16 | Channel(pixel, visual->green_mask) << 8 |
         Channel(pixel, visual->blue_mask);
}

// Reads the windows afresh, so the text tells what they show now, which may differ from what the
// failed wait last saw.
std::string FrameWatcher::DescribeProbe(const Probe& probe) {
  std::ostringstream text;
  char colour[8];
  std::snprintf(colour, sizeof colour, "%06X", probe.rgb);
  text << "probe " << probe.x << "," << probe.y << " wants " << colour;
  int mapped = 0;
  for (auto& [window, watched] : windows_) {
    if (!watched.mapped) continue;
    ++mapped;
    auto rgb = ReadPixel(window, probe.x, probe.y);
    // std::hex stays set on the stream, so it is switched back before anything else is written.
    text << "; window 0x" << std::hex << window << std::dec;
    if (rgb) {
      std::snprintf(colour, sizeof colour, "%06X", *rgb);
      text << " shows " << colour;
    } else {
      text << " cannot be read there";
    }
  }
  if (mapped == 0) text << "; no window was mapped";
  return text.str();
}

}  // namespace bench
