#pragma once
// The launcher's start-up notice (freedesktop start-up notification): a launcher that shows a
// busy pointer passes an id in DESKTOP_STARTUP_ID, and the program ends the busy state with a
// "remove" message once its window is shown.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "X11Display.h"

namespace sys::x11 {

// DESKTOP_STARTUP_ID, taken out of the environment so that nothing the program starts takes the
// launch for its own; empty when unset.
std::string TakeStartupId();

// The server time of the user's action that started the launch, as launchers end the id:
// "_TIME" and the time in decimal digits. None when the id does not end so, or the time is 0 or
// more than 32 bits.
std::optional<std::uint32_t> StartupTime(std::string_view id);

// The message that ends the launch `id`: remove: ID="..." with quotes and backslashes escaped.
std::string StartupRemoveMessage(std::string_view id);

// Broadcasts `message` on the root as start-up notices travel: its bytes and a closing nul in
// client messages of 20 bytes, the first of type _NET_STARTUP_INFO_BEGIN, the others
// _NET_STARTUP_INFO, all naming one window made for the purpose.
void SendStartupMessage(const Display& display, std::string_view message);

}  // namespace sys::x11
