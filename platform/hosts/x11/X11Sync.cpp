#include "X11Sync.h"

#include <xcb/xcbext.h>

#include <cstdlib>

#include "X11ClientLibrary.h"

namespace sys::x11 {

namespace {

xcb_sync_int64_t ToCounterValue(std::uint64_t value) {
  return {static_cast<std::int32_t>(static_cast<std::uint32_t>(value >> 32)),
          static_cast<std::uint32_t>(value)};
}

}  // namespace

void PrefetchSync(xcb_connection_t* conn) {
  xcb_prefetch_extension_data(conn, LoadedClientLibrary().sync_id);
}

bool StartSync(xcb_connection_t* conn) {
  const xcb_query_extension_reply_t* sync =
      xcb_get_extension_data(conn, LoadedClientLibrary().sync_id);
  if (!sync || !sync->present) return false;
  // The extension wants to hear the client's version first; what it answers changes nothing here
  // (counters are in every version), so nobody waits for it.
  xcb_discard_reply(
      conn, xcb_sync_initialize(conn, XCB_SYNC_MAJOR_VERSION, XCB_SYNC_MINOR_VERSION).sequence);
  return true;
}

ResizeSync::ResizeSync(Display& display) : display_(display) {
  if (!display_.sync) return;
  counter_ = xcb_generate_id(display_.conn);
  xcb_sync_create_counter(display_.conn, counter_, ToCounterValue(0));
}

ResizeSync::~ResizeSync() {
  ForgetMarker();
  if (counter_ != XCB_NONE) xcb_sync_destroy_counter(display_.conn, counter_);
}

void ResizeSync::Request(std::uint64_t value) {
  if (counter_ == XCB_NONE) return;
  value_ = value;
  state_ = State::Requested;
  // A question asked before this request says nothing of the configure after it.
  ForgetMarker();
}

void ResizeSync::Configured() {
  if (state_ == State::Requested) state_ = State::Configured;
}

void ResizeSync::AnswerWhenDue() {
  switch (state_) {
    case State::Idle:
      return;
    case State::Configured:
      Answer();
      return;
    case State::Requested:
      break;
  }
  xcb_connection_t* conn = display_.conn;
  if (!markerSent_) {
    markerSequence_ = xcb_get_input_focus(conn).sequence;
    markerSent_ = true;
    xcb_flush(conn);
    return;
  }
  // Replies and events come in the order the server sent them: once this reply has been read,
  // so has every event before it, and the host handles all it has read before it sleeps.
  void* reply = nullptr;
  xcb_generic_error_t* error = nullptr;
  if (!xcb_poll_for_reply(conn, markerSequence_, &reply, &error)) return;
  std::free(reply);
  std::free(error);
  markerSent_ = false;
  Answer();
}

void ResizeSync::Answer() {
  ForgetMarker();
  state_ = State::Idle;
  xcb_sync_set_counter(display_.conn, counter_, ToCounterValue(value_));
  xcb_flush(display_.conn);
}

void ResizeSync::ForgetMarker() {
  if (!markerSent_) return;
  xcb_discard_reply(display_.conn, markerSequence_);
  markerSent_ = false;
}

}  // namespace sys::x11
