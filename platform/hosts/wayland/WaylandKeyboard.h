#pragma once
// The keyboard through the compositor's keymap (a file it hands over) and xkbcommon: Wayland key
// codes and modifier reports into classic virtual keys, characters and modifier bits.
#include <xkbcommon/xkbcommon.h>

#include <cstdint>
#include <optional>
#include <string>

#include "Host.h"
#include "XkbLibrary.h"

namespace sys::wayland {

class Keyboard {
 public:
  Keyboard() = default;
  Keyboard(const Keyboard&) = delete;
  Keyboard& operator=(const Keyboard&) = delete;
  ~Keyboard();

  // wl_keyboard.keymap: takes `fd` (and closes it), to be read when first needed: reading it
  // loads xkbcommon and compiles the map, which the first frame does not need. A keymap in no
  // format xkbcommon reads, or of an unusable size, is refused at once, with the reason in
  // `error`.
  bool TakeKeymap(std::uint32_t format, int fd, std::uint32_t size, std::string& error);
  // Reads the keymap taken last, if not yet read; false, with the reason in `error`, when it
  // cannot be read, which leaves the keys without virtual keys or characters.
  bool ReadPendingKeymap(std::string& error);
  bool KeymapPending() const { return pendingFd_ >= 0; }
  void TakeModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                     std::uint32_t group);
  // The event for wl_keyboard.key's `key`; `ch` on presses only, none while Ctrl is held.
  HostKeyEvent Translate(std::uint32_t key, bool down, bool repeat) const;
  bool Repeats(std::uint32_t key) const;
  unsigned Modifiers() const { return modifiers_; }

 private:
  void Drop();
  bool Compile(int fd, std::uint32_t size, std::string& error);

  const XkbLibrary* xkb_ = nullptr;
  xkb_context* context_ = nullptr;
  xkb_keymap* keymap_ = nullptr;
  xkb_state* state_ = nullptr;
  unsigned modifiers_ = 0;
  // The keymap not yet read, and the modifiers that came meanwhile.
  int pendingFd_ = -1;
  std::uint32_t pendingSize_ = 0;
  struct Mods {
    std::uint32_t depressed, latched, locked, group;
  };
  std::optional<Mods> pendingMods_;
};

}  // namespace sys::wayland
