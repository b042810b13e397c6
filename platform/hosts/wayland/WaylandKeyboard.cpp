/*
 * Turns the compositor's keymap, modifier reports and key codes into host key events through
 * xkbcommon. TakeKeymap only stores the descriptor; ReadPendingKeymap later maps and compiles it,
 * and a modifier report that arrives in between is held and replayed once the state exists.
 * Translate and Repeats do not read a pending keymap themselves, so ReadPendingKeymap has to run
 * before them.
 */
#include "WaylandKeyboard.h"

#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>
#include <wayland-client.h>

#include <cerrno>
#include <cstring>
#include <utility>

#include "Keys.h"
#include "XkbKeyTranslation.h"

namespace sys::wayland {

namespace {
// Far beyond any real keymap (a full one is some 60 kB): a larger size is taken for a mistake.
constexpr std::uint32_t kMaxKeymapBytes = 16u << 20;
// Wayland's key codes are the evdev ones, XKB's are 8 more.
constexpr xkb_keycode_t kEvdevOffset = 8;
}  // namespace

Keyboard::~Keyboard() {
  // A keymap that was taken but not read still owns its descriptor.
  if (pendingFd_ >= 0) close(pendingFd_);
  Drop();
  if (context_) xkb_->context_unref(context_);
}

void Keyboard::Drop() {
  // Without the library nothing was made. Otherwise either pointer may be null, which xkbcommon's
  // unref functions accept.
  if (!xkb_) return;
  xkb_->state_unref(state_);
  xkb_->keymap_unref(keymap_);
  state_ = nullptr;
  keymap_ = nullptr;
}

bool Keyboard::TakeKeymap(std::uint32_t format, int fd, std::uint32_t size, std::string& error) {
  // A new keymap replaces an unread one, and the modifiers held for that one go with it. The
  // compiled map is dropped even if the new one is refused, so keys are not translated through an
  // outdated map.
  if (pendingFd_ >= 0) close(pendingFd_);
  pendingFd_ = -1;
  pendingMods_.reset();
  Drop();
  if (format != WL_KEYBOARD_KEYMAP_FORMAT_XKB_V1) {
    close(fd);
    error = "the compositor's keymap is in no format xkbcommon reads";
    return false;
  }
  if (size == 0 || size > kMaxKeymapBytes) {
    close(fd);
    error = "the compositor's keymap has an unusable size (" + std::to_string(size) + " bytes)";
    return false;
  }
  pendingFd_ = fd;
  pendingSize_ = size;
  return true;
}

bool Keyboard::ReadPendingKeymap(std::string& error) {
  if (pendingFd_ < 0) return true;
  // Compile closes the descriptor whatever the outcome. Clearing the member first also lets
  // TakeModifiers below reach the new state; it would otherwise store the report again.
  const int fd = std::exchange(pendingFd_, -1);
  const bool read = Compile(fd, pendingSize_, error);
  if (read && pendingMods_) {
    const Mods m = *pendingMods_;
    TakeModifiers(m.depressed, m.latched, m.locked, m.group);
  }
  pendingMods_.reset();
  return read;
}

bool Keyboard::Compile(int fd, std::uint32_t size, std::string& error) {
  struct Closer {
    int fd;
    ~Closer() {
      if (fd >= 0) close(fd);
    }
  } closer{fd};
  if (!xkb_) {
    xkb_ = LoadXkbLibrary(error);
    if (!xkb_) return false;
  }
  if (!context_) {
    context_ = xkb_->context_new(static_cast<xkb_context_flags>(XKB_CONTEXT_NO_DEFAULT_INCLUDES |
                                                                XKB_CONTEXT_NO_ENVIRONMENT_NAMES));
    if (!context_) {
      error = "xkbcommon cannot make a context";
      return false;
    }
  }
  // Only a mapping of the whole file is read: a file shorter than it says fails here rather than
  // faulting later.
  struct stat info {};
  if (fstat(fd, &info) != 0 || info.st_size < static_cast<off_t>(size)) {
    error = "the compositor's keymap file is shorter than it says";
    return false;
  }
  void* text = mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
  if (text == MAP_FAILED) {
    error = std::string("the compositor's keymap cannot be mapped: ") + std::strerror(errno);
    return false;
  }
  // The text ends with a NUL inside `size`, or at `size`.
  const char* chars = static_cast<const char*>(text);
  // The scan stops at `size`, so text without a NUL does not run past the mapping: 100 bytes
  // ending in a NUL give 99, without one 100.
  const std::size_t length = strnlen(chars, size);
  keymap_ = xkb_->keymap_new_from_buffer(context_, chars, length, XKB_KEYMAP_FORMAT_TEXT_V1,
                                         XKB_KEYMAP_COMPILE_NO_FLAGS);
  munmap(text, size);
  state_ = keymap_ ? xkb_->state_new(keymap_) : nullptr;
  if (!state_) {
    // Releases a keymap whose state could not be made, so that Repeats does not go on using it.
    Drop();
    error = "the compositor's keymap cannot be read";
    return false;
  }
  return true;
}

void Keyboard::TakeModifiers(std::uint32_t depressed, std::uint32_t latched, std::uint32_t locked,
                             std::uint32_t group) {
  if (pendingFd_ >= 0) {
    pendingMods_ = Mods{depressed, latched, locked, group};
    return;
  }
  if (!state_) return;
  // Wayland reports one group for the layout; it goes in as the locked layout, with the depressed
  // and latched ones zero.
  xkb_->state_update_mask(state_, depressed, latched, locked, 0, 0, group);
  const auto active = [this](const char* name) {
    // A name the keymap lacks gives -1, which counts as not active.
    return xkb_->state_mod_name_is_active(state_, name, XKB_STATE_MODS_EFFECTIVE) > 0;
  };
  modifiers_ = 0;
  if (active(XKB_MOD_NAME_SHIFT)) modifiers_ |= kModShift;
  if (active(XKB_MOD_NAME_CTRL)) modifiers_ |= kModCtrl;
  if (active(XKB_MOD_NAME_ALT)) modifiers_ |= kModAlt;
}

bool Keyboard::Repeats(std::uint32_t key) const {
  // Evdev code 30 is looked up as 38. Without a keymap no key repeats.
  return keymap_ && xkb_->keymap_key_repeats(keymap_, key + kEvdevOffset);
}

HostKeyEvent Keyboard::Translate(std::uint32_t key, bool down, bool repeat) const {
  // The modifiers are the compositor's last report, which comes before the keys it applies to.
  HostKeyEvent e = TranslateXkbKey(xkb_, state_, key + kEvdevOffset, down, modifiers_);
  e.repeat = repeat;
  return e;
}

}  // namespace sys::wayland
