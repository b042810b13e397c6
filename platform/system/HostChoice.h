#pragma once
// Which host a program starts on, from its environment: CLASSIC_HOST when set, otherwise the
// desktop the session has, Wayland before X11, as GTK and Qt 6 choose.
#include <string>

namespace sys {

struct HostEnvironment {
  const char* classicHost = nullptr;     // CLASSIC_HOST
  const char* waylandDisplay = nullptr;  // WAYLAND_DISPLAY
  const char* waylandSocket = nullptr;   // WAYLAND_SOCKET, a socket handed down by a launcher
  const char* display = nullptr;         // DISPLAY
};

enum class HostKind { Wayland, X11, Headless, Unknown };

struct HostChoice {
  HostKind kind = HostKind::X11;
  // Wayland chosen by the environment alone, and X11 to be had when its connection fails.
  bool fallBackToX11 = false;
};

HostEnvironment ReadHostEnvironment();

// An empty variable counts as unset. Without CLASSIC_HOST and any display, X11 is chosen, whose
// failure names both variables.
HostChoice ChooseHost(const HostEnvironment& env);

}  // namespace sys
