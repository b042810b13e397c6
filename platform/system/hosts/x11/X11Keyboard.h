#pragma once
// The keyboard through XKB: the server's keymap and state for the core keyboard, kept current
// from XKB's notifications, turn key events into classic virtual keys and characters. XKB's
// setup, the keymap and xkbcommon itself come at the first key.
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

#include <bitset>
#include <cstdint>
#include <string>

#include "../Host.h"
#include "X11XkbLibrary.h"

namespace sys::x11 {

class Keyboard {
 public:
  Keyboard() = default;
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;
  ~Keyboard();

  // Asks whether the server has XKB without waiting for the answer.
  static void Prefetch(xcb_connection_t* conn);
  // Takes the server's answer to Prefetch. XKB itself is set up at the first key, where a
  // server that refuses it leaves the keys without characters.
  void Start(xcb_connection_t* conn);
  // Returns false with a reason when the server has no XKB.
  bool Init(std::string& error) const;

  // The response type of every XKB event.
  std::uint8_t EventBase() const { return eventBase_; }
  // Applies an XKB state, map or new-keyboard notification.
  void HandleXkbEvent(const xcb_generic_event_t* event);

  // The key event for a core KeyPress or KeyRelease. `ch` is filled on presses only, and is 0
  // while Ctrl is held. A press of a key already down is a repeat.
  HostKeyEvent Translate(const xcb_key_press_event_t& event, bool down);

  // Forgets which keys are down, for a release that the auto-repeat pair turned into a repeat.
  void MarkReleased(xcb_keycode_t keycode) { down_.reset(keycode); }

 private:
  bool EnsureKeymap();
  bool LoadKeymap();
  int VirtualKey(xkb_keycode_t keycode, xkb_keysym_t sym) const;

  xcb_connection_t* conn_ = nullptr;
  bool present_ = false;
  const XkbLibrary* xkb_ = nullptr;  // loaded at the first key
  bool triedLibrary_ = false;
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  std::int32_t deviceId_ = -1;
  std::uint8_t eventBase_ = 0;
  std::bitset<256> down_;
};

}  // namespace sys::x11
