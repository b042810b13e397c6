#pragma once
// Resizing in step with the window manager (_NET_WM_SYNC_REQUEST): before it resizes a window,
// a window manager that knows the protocol sends a number, and it shows the window at the new
// size only once the window's counter (a SYNC extension counter) holds that number, so that it
// never stretches or crops a frame drawn at the old size. The window sets the counter once the
// configure that follows has been handled and its frame presented.
#include <xcb/sync.h>
#include <xcb/xcb.h>

#include <cstdint>

#include "X11Display.h"

namespace sys::x11 {

// Asks whether the server has the SYNC extension, along with the other start-up questions.
void PrefetchSync(xcb_connection_t* conn);
// Whether it has (the answer came with the others), after telling it the version we speak,
// without waiting for its reply.
bool StartSync(xcb_connection_t* conn);

class ResizeSync {
 public:
  // Makes the window's counter when the server has SYNC.
  explicit ResizeSync(Display& display);
  ResizeSync(const ResizeSync&) = delete;
  ResizeSync& operator=(const ResizeSync&) = delete;
  ~ResizeSync();

  // The counter for _NET_WM_SYNC_REQUEST_COUNTER, or XCB_NONE without SYNC.
  xcb_sync_counter_t Counter() const { return counter_; }

  // The window manager sent `value`: the counter takes it once the resize is drawn. A later
  // request before that replaces it.
  void Request(std::uint64_t value);
  // A configure notice came, real or synthetic: with the drawing it caused, it answers the
  // request.
  void Configured();
  // Called when the host is about to sleep: every event read has been handled and what it
  // invalidated painted and presented. Sets the counter once the request has been answered. A
  // request with no configure yet is answered once the server has also answered a question asked
  // after it: a window manager sends its configure right after the request, so any that comes is
  // read by then; with none (the size did not change, so the server sent nothing), there is
  // nothing to draw and it waits no longer.
  void AnswerWhenDue();

 private:
  void Answer();
  void ForgetMarker();

  Display& display_;
  xcb_sync_counter_t counter_ = XCB_NONE;
  enum class State { Idle, Requested, Configured } state_ = State::Idle;
  std::uint64_t value_ = 0;
  // The question asked after a request that has had no configure yet.
  bool markerSent_ = false;
  unsigned markerSequence_ = 0;
};

}  // namespace sys::x11
