#pragma once
// The keyboard through the compositor's keymap (a file it hands over) and xkbcommon: Wayland key
// codes and modifier reports into classic virtual keys, characters and modifier bits.
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <string>

#include "Host.h"
#include "WaylandXkbLibrary.h"

namespace sys::wayland {

class Keyboard {
 public:
  Keyboard() = default;
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;
  ~Keyboard();

  // wl_keyboard.keymap: takes `fd` (and closes it). A keymap that cannot be read leaves the keys
  // without virtual keys or characters, with the reason in `error`.
  bool TakeKeymap(std::uint32_t format, int fd, std::uint32_t size, std::string& error);
  void TakeModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                     std::uint32_t group);
  // The event for wl_keyboard.key's `key`; `ch` on presses only, none while Ctrl is held.
  HostKeyEvent Translate(std::uint32_t key, bool down, bool repeat) const;
  bool Repeats(std::uint32_t key) const;
  unsigned Modifiers() const { return modifiers_; }

 private:
  void Drop();
  int VirtualKey(xkb_keycode_t keycode, xkb_keysym_t sym) const;

  const XkbLibrary* xkb_ = nullptr;
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  unsigned modifiers_ = 0;
};

}  // namespace sys::wayland
