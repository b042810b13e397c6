#pragma once
// The keyboard through XKB: the server's keymap and state for the core keyboard turn key events
// into classic virtual keys and characters. XKB's setup goes out with start-up's other questions
// and nothing waits for it; xkbcommon and the keymap come when the loop first has nothing to do,
// after the first frame, and the keymap is read again before the next key after every change the
// server announces. The state is kept from the server's notifications, which come in order with
// the keys, so every key is read in the state it was pressed in.
#include <xcb/xcb.h>
#include <xkbcommon/xkbcommon.h>

#include <bitset>
#include <cstdint>
#include <string>

#include "Host.h"
#include "X11XkbLibrary.h"
#include "X11XkbRequests.h"
#include "X11XkbState.h"
#include "XkbLibrary.h"

namespace sys::x11 {

class Keyboard {
 public:
  Keyboard() = default;
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;
  ~Keyboard();

  // Asks whether the server has XKB without waiting for the answer.
  static void Prefetch(xcb_connection_t* conn);
  // Takes the server's answer to Prefetch and, when it has XKB, sends XKB's setup and asks for
  // the keyboard's state; no answer is awaited. A server that refuses XKB leaves the keys without
  // characters, with a warning once the answer is read.
  void Start(xcb_connection_t* conn);
  // Returns false with a reason when the server has no XKB.
  bool Init(std::string& error) const;

  // The response type of every XKB event.
  std::uint8_t EventBase() const { return eventBase_; }
  // Applies an XKB state, map or new-keyboard notification.
  void HandleXkbEvent(const xcb_generic_event_t* event);
  // A core client changed the keyboard's mapping.
  void HandleMappingNotify(const xcb_mapping_notify_event_t& event);
  // For the loop that is about to sleep: reads the keymap if it is due. Returns whether it asked
  // the server anything, in which case events may have been read meanwhile.
  bool CatchUp();

  // The key event for a core KeyPress or KeyRelease. `ch` is filled on presses only, and is 0
  // while Ctrl is held. A press of a key already down is a repeat.
  HostKeyEvent Translate(const xcb_key_press_event_t& event, bool down);

 private:
  // Whether keys can be read now, reading the keymap first if it is due.
  bool Ready();
  // Takes the answers to the setup; false, with the keyboard disabled, if XKB was refused.
  bool TakeSetup();
  void ReadKeymap();
  void Disable(const std::string& reason);
  bool ForThisKeyboard(std::uint8_t deviceId) const {
    return deviceId_ < 0 || deviceId == deviceId_;
  }
  void ApplyState();

  xcb_connection_t* conn_ = nullptr;
  bool present_ = false;
  std::uint8_t eventBase_ = 0;
  XkbSetupCookies cookies_;
  bool setUp_ = false;     // the setup's answers were taken
  bool disabled_ = false;  // XKB was refused or xkbcommon is missing: keys have no characters
  bool due_ = true;        // the keymap has not been read since the server last changed it
  std::int32_t deviceId_ = -1;
  XkbStateOrder reported_;
  const XkbLibrary* xkb_ = nullptr;
  const XkbX11Library* xkbX11_ = nullptr;
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  std::bitset<256> down_;
};

}  // namespace sys::x11
