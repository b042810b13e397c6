/*
 * Creates the seat's pointer and keyboard as its capabilities change and routes their events to
 * the InputTarget kept as user data of the surface they name. Pointer events go to the surface
 * last entered; keys go to the target set by HoldKeys, or else to the focused surface. Wheel
 * movement is gathered until its group ends, and key repeats are sent only when DeliverRepeats is
 * called. Targets are held as raw pointers, so one must be passed to Forget before it is
 * destroyed.
 */
#include "WaylandSeat.h"

#include <cmath>
#include <utility>

#include "Warnings.h"

namespace sys::wayland {

namespace {

constexpr double kUnitsPerNotch = 10.0;
// evdev's button codes.
constexpr std::uint32_t kBtnLeft = 0x110, kBtnRight = 0x111, kBtnMiddle = 0x112;

Seat* Self(void* data) {
  return static_cast<Seat*>(data);
}

// The user data has to be stored as an InputTarget*, not as a pointer to the derived class,
// because the cast from void* adjusts nothing. An event can name a null surface when its proxy was
// destroyed before dispatch.
InputTarget* TargetOf(wl_surface* surface) {
  return surface ? static_cast<InputTarget*>(wl_surface_get_user_data(surface)) : nullptr;
}

}  // namespace

Seat::Seat(wl_seat* seat, wl_compositor* compositor, wl_shm* shm, std::function<std::int64_t()> now)
    : seat_(seat), now_(std::move(now)), cursors_(compositor, shm) {
  wl_seat_add_listener(seat_, &kSeatListener, this);
}

void Seat::SetScale(SurfaceScale scale) {
  scale_ = scale;
  cursors_.SetScale(scale.Ceiling());
}

Seat::~Seat() {
  if (pointer_) wl_pointer_destroy(pointer_);
  if (keyboard_proxy_) wl_keyboard_destroy(keyboard_proxy_);
  wl_seat_destroy(seat_);
}

void Seat::Forget(InputTarget* target) {
  // One target can hold several of these roles, so each is checked. Once the key holder is gone,
  // KeyTarget falls back to the keyboard focus.
  if (pointerFocus_ == target) pointerFocus_ = nullptr;
  if (keyHolder_ == target) keyHolder_ = nullptr;
  if (keyboardFocus_ == target) {
    keyboardFocus_ = nullptr;
    repeat_.Stop();
  }
}

void Seat::ShowCursor(FramePart part) {
  // The compositor accepts a cursor only with the serial of the pointer's enter event, so there is
  // nothing to set while no surface is entered.
  if (pointer_ && pointerFocus_) cursors_.Show(pointer_, enterSerial_, part);
}

Point Seat::ToPixels(wl_fixed_t x, wl_fixed_t y) const {
  // Rounds down rather than toward zero: during a drag, -0.5 at scale 1 becomes -1, outside the
  // surface, instead of 0, inside it.
  return {static_cast<int>(std::floor(scale_.ToPixels(wl_fixed_to_double(x)))),
          static_cast<int>(std::floor(scale_.ToPixels(wl_fixed_to_double(y))))};
}

// `caps` is the full current set, so it is compared with the proxies that exist; a repeated report
// changes nothing.
void Seat::Capabilities(std::uint32_t caps) {
  const bool pointer = caps & WL_SEAT_CAPABILITY_POINTER;
  const bool keyboard = caps & WL_SEAT_CAPABILITY_KEYBOARD;
  if (pointer && !pointer_) {
    pointer_ = wl_seat_get_pointer(seat_);
    wl_pointer_add_listener(pointer_, &kPointerListener, this);
  } else if (!pointer && pointer_) {
    wl_pointer_destroy(pointer_);
    pointer_ = nullptr;
    // The destroyed proxy delivers no leave event, so the focus is cleared here.
    pointerFocus_ = nullptr;
  }
  if (keyboard && !keyboard_proxy_) {
    keyboard_proxy_ = wl_seat_get_keyboard(seat_);
    wl_keyboard_add_listener(keyboard_proxy_, &kKeyboardListener, this);
  } else if (!keyboard && keyboard_proxy_) {
    wl_keyboard_destroy(keyboard_proxy_);
    keyboard_proxy_ = nullptr;
    keyboardFocus_ = nullptr;
    // The release of a held key can no longer arrive to end its repeat.
    repeat_.Stop();
  }
}

void Seat::FlushAxis() {
  for (int axis = 0; axis < 2; ++axis) {
    int notches = 0;
    // Discrete steps win over the distance, since both describe the same turn and would count
    // twice.
    if (discrete_[axis] != 0) {
      notches = discrete_[axis];
      carry_[axis] = 0;
    } else if (axis_[axis] != 0) {
      // Small movements add up across groups: a distance of 4 gives 0.4 and no notch, a further 8
      // gives 1.2, so one notch goes out and 0.2 stays. Truncation toward zero does the same for
      // negative turns.
      carry_[axis] += axis_[axis] / kUnitsPerNotch;
      notches = static_cast<int>(carry_[axis]);
      carry_[axis] -= notches;
    }
    // Reset even when no surface has the pointer, so an old turn does not reach the next one
    // entered.
    axis_[axis] = 0;
    discrete_[axis] = 0;
    if (notches == 0 || !pointerFocus_) continue;
    // Wayland counts down and to the right as positive; a notch away from the user is positive.
    const bool horizontal = axis == WL_POINTER_AXIS_HORIZONTAL_SCROLL;
    pointerFocus_->OnPointerWheel(horizontal ? notches : -notches, horizontal, now_());
  }
}

void Seat::ReadKeymap() {
  if (!keyboard_.KeymapPending()) return;
  std::string error;
  // Shares its flag with the keymap listener, so a seat warns about its keymap once at most.
  if (!keyboard_.ReadPendingKeymap(error) && !keymapWarned_) {
    keymapWarned_ = true;
    PrintWarning("keys cannot be read: " + error);
  }
}

bool Seat::DeliverRepeats() {
  const int count = repeat_.Take(now_());
  if (count == 0 || !KeyTarget()) return false;
  // The target is looked up again for each repeat, because handling a key may close the window or
  // end a menu's hold. A repeat has no serial of its own and carries the last one.
  for (int i = 0; i < count && KeyTarget(); ++i) {
    KeyTarget()->OnKey(keyboard_.Translate(repeat_.Key(), true, true), lastSerial_);
  }
  return true;
}

const wl_seat_listener Seat::kSeatListener = {
    [](void* data, wl_seat*, std::uint32_t caps) { Self(data)->Capabilities(caps); },
    [](void*, wl_seat*, const char*) {},
};

const wl_pointer_listener Seat::kPointerListener = {
    // enter
    [](void* data, wl_pointer*, std::uint32_t serial, wl_surface* surface, wl_fixed_t x,
       wl_fixed_t y) {
      Seat& s = *Self(data);
      // Serial and focus are set before the call, since the target's enter handler may come back
      // through ShowCursor, which needs both.
      s.enterSerial_ = serial;
      s.pointerFocus_ = TargetOf(surface);
      if (s.pointerFocus_) s.pointerFocus_->OnPointerEnter(serial, s.ToPixels(x, y));
    },
    // leave
    [](void* data, wl_pointer*, std::uint32_t, wl_surface*) {
      Seat& s = *Self(data);
      if (s.pointerFocus_) s.pointerFocus_->OnPointerLeave();
      s.pointerFocus_ = nullptr;
    },
    // motion
    [](void* data, wl_pointer*, std::uint32_t, wl_fixed_t x, wl_fixed_t y) {
      Seat& s = *Self(data);
      if (s.pointerFocus_) s.pointerFocus_->OnPointerMotion(s.ToPixels(x, y), s.now_());
    },
    // button
    [](void* data, wl_pointer*, std::uint32_t serial, std::uint32_t, std::uint32_t button,
       std::uint32_t state) {
      Seat& s = *Self(data);
      // Recorded before the button is examined, so even a button that is not passed on updates the
      // last serial.
      s.lastSerial_ = serial;
      MouseButton b;
      if (button == kBtnLeft) {
        b = MouseButton::Left;
      } else if (button == kBtnRight) {
        b = MouseButton::Right;
      } else if (button == kBtnMiddle) {
        b = MouseButton::Middle;
      } else {
        return;
      }
      if (s.pointerFocus_)
        s.pointerFocus_->OnPointerButton(serial, b, state == WL_POINTER_BUTTON_STATE_PRESSED,
                                         s.now_());
    },
    // axis
    [](void* data, wl_pointer* pointer, std::uint32_t, std::uint32_t axis, wl_fixed_t value) {
      Seat& s = *Self(data);
      // The gathering arrays have two entries, vertical and horizontal.
      if (axis > 1) return;
      s.axis_[axis] += wl_fixed_to_double(value);
      // Before version 5 no frame event closes the group.
      if (wl_pointer_get_version(pointer) < WL_POINTER_FRAME_SINCE_VERSION) s.FlushAxis();
    },
    // frame
    [](void* data, wl_pointer*) { Self(data)->FlushAxis(); },
    // axis_source
    [](void*, wl_pointer*, std::uint32_t) {},
    // axis_stop
    [](void*, wl_pointer*, std::uint32_t, std::uint32_t) {},
    // axis_discrete
    [](void* data, wl_pointer*, std::uint32_t axis, std::int32_t discrete) {
      if (axis <= 1) Self(data)->discrete_[axis] += discrete;
    },
    // axis_value120: the seat is bound below the version that sends it.
    [](void*, wl_pointer*, std::uint32_t, std::int32_t) {},
};

const wl_keyboard_listener Seat::kKeyboardListener = {
    // keymap
    [](void* data, wl_keyboard*, std::uint32_t format, int fd, std::uint32_t size) {
      Seat& s = *Self(data);
      std::string error;
      if (!s.keyboard_.TakeKeymap(format, fd, size, error) && !s.keymapWarned_) {
        s.keymapWarned_ = true;
        PrintWarning("keys cannot be read: " + error);
      }
    },
    // enter
    [](void* data, wl_keyboard*, std::uint32_t serial, wl_surface* surface, wl_array*) {
      Seat& s = *Self(data);
      s.lastSerial_ = serial;
      s.keyboardFocus_ = TargetOf(surface);
      if (s.keyboardFocus_) s.keyboardFocus_->OnKeyboardFocus(true);
    },
    // leave
    [](void* data, wl_keyboard*, std::uint32_t, wl_surface*) {
      Seat& s = *Self(data);
      s.repeat_.Stop();
      // The focus is cleared before the target hears of it, so a handler that comes back into the
      // seat finds it already gone.
      InputTarget* was = std::exchange(s.keyboardFocus_, nullptr);
      if (was) was->OnKeyboardFocus(false);
    },
    // key
    [](void* data, wl_keyboard*, std::uint32_t serial, std::uint32_t, std::uint32_t key,
       std::uint32_t state) {
      Seat& s = *Self(data);
      s.lastSerial_ = serial;
      // Must come before Repeats and Translate, or the first key would find no keymap.
      s.ReadKeymap();
      const bool down = state == WL_KEYBOARD_KEY_STATE_PRESSED;
      // A press of a repeating key takes over from the one before. Releasing some other key leaves
      // the current repeat running.
      if (down && s.keyboard_.Repeats(key)) {
        s.repeat_.Start(key, s.now_());
      } else if (s.repeat_.Repeating(key)) {
        s.repeat_.Stop();
      }
      if (InputTarget* target = s.KeyTarget())
        target->OnKey(s.keyboard_.Translate(key, down, false), serial);
    },
    // modifiers
    [](void* data, wl_keyboard*, std::uint32_t, std::uint32_t depressed, std::uint32_t latched,
       std::uint32_t locked, std::uint32_t group) {
      // This can arrive before the keymap is read; the keyboard then holds the report until it is.
      Self(data)->keyboard_.TakeModifiers(depressed, latched, locked, group);
    },
    // repeat_info
    [](void* data, wl_keyboard*, std::int32_t rate, std::int32_t delay) {
      Self(data)->repeat_.SetInfo(rate, delay);
    },
};

}  // namespace sys::wayland
