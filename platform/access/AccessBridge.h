#pragma once
// Puts the program on the accessibility bus once the window system is up. Costs one look at the
// environment when there is no session bus, or when CLASSIC_ACCESSIBILITY=0 switches it off.
namespace atspi {

// The application is named by the executable's file name, as the desktop lists it; `version`
// is its Version.
void StartBridge(const char* version);
// Leaves the bus; the objects tell no one of changes from here on.
void StopBridge();

// Whether a session bus may be there: DBUS_SESSION_BUS_ADDRESS, or $XDG_RUNTIME_DIR/bus.
bool SessionBusPresent();

}  // namespace atspi
