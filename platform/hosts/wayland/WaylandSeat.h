#pragma once
// The seat: its pointer and keyboard, their events handed to the surface they are about, the
// keyboard's repeats made here, and the last input serial, which moving, sizing, popups and
// activation need.
#include <wayland-client.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "Host.h"
#include "KeyRepeat.h"
#include "SurfaceScale.h"
#include "WaylandCursor.h"
#include "WaylandKeyboard.h"

namespace sys::wayland {

// What a surface of the host does with input; every surface's user data is one.
class InputTarget {
 public:
  // Positions are in the surface's buffer pixels.
  virtual void OnPointerEnter(std::uint32_t serial, Point p) = 0;
  virtual void OnPointerLeave() = 0;
  virtual void OnPointerMotion(Point p, std::int64_t timeMs) = 0;
  virtual void OnPointerButton(std::uint32_t serial, MouseButton button, bool press,
                               std::int64_t timeMs) = 0;
  virtual void OnPointerWheel(int notches, bool horizontal, std::int64_t timeMs) = 0;
  virtual void OnKeyboardFocus(bool in) = 0;
  virtual void OnKey(const HostKeyEvent& e, std::uint32_t serial) = 0;

 protected:
  ~InputTarget() = default;
};

class Seat {
 public:
  // `now`: the host's clock. Until SetScale, a surface coordinate is a buffer pixel.
  Seat(wl_seat* seat, wl_compositor* compositor, wl_shm* shm, std::function<std::int64_t()> now);
  ~Seat();
  Seat(const Seat&) = delete;
  Seat& operator=(const Seat&) = delete;

  // Buffer pixels a surface coordinate; known once the outputs have said.
  void SetScale(SurfaceScale scale);
  wl_seat* Get() const { return seat_; }
  std::uint32_t LastSerial() const { return lastSerial_; }
  unsigned Modifiers() const { return keyboard_.Modifiers(); }
  // The picture for `part` over the surface the pointer is in.
  void ShowCursor(FramePart part);
  // A surface goes away: no more events are handed to it.
  void Forget(InputTarget* target);
  // Keys go to `target` while it holds them, whatever has the keyboard focus: a popup menu, to
  // which not every compositor moves the focus.
  void HoldKeys(InputTarget* target) { keyHolder_ = target; }
  // When the next key repeat is due (the host's clock), or -1.
  std::int64_t RepeatDueMs() const { return repeat_.DueMs(); }
  // Delivers the repeats due; returns whether any was.
  bool DeliverRepeats();
  // Reads the keymap the compositor sent, if not yet read: at the first idle wait after a frame
  // is shown, or at the first key, whichever comes first.
  void ReadKeymap();

 private:
  static const wl_seat_listener kSeatListener;
  static const wl_pointer_listener kPointerListener;
  static const wl_keyboard_listener kKeyboardListener;
  void Capabilities(std::uint32_t caps);
  Point ToPixels(wl_fixed_t x, wl_fixed_t y) const;
  void FlushAxis();

  wl_seat* seat_;
  SurfaceScale scale_;
  std::function<std::int64_t()> now_;
  wl_pointer* pointer_ = nullptr;
  wl_keyboard* keyboard_proxy_ = nullptr;
  Cursors cursors_;
  Keyboard keyboard_;
  KeyRepeat repeat_;
  InputTarget* pointerFocus_ = nullptr;
  InputTarget* keyboardFocus_ = nullptr;
  InputTarget* keyHolder_ = nullptr;
  InputTarget* KeyTarget() const { return keyHolder_ ? keyHolder_ : keyboardFocus_; }
  std::uint32_t enterSerial_ = 0;
  std::uint32_t lastSerial_ = 0;
  bool keymapWarned_ = false;
  // One frame's wheel turns: the discrete steps where the compositor counts them, else the
  // distance, ten units a notch.
  double axis_[2] = {0, 0};
  int discrete_[2] = {0, 0};
  double carry_[2] = {0, 0};
};

}  // namespace sys::wayland
