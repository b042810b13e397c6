#pragma once
// The test's own XSETTINGS manager on the probe's connection, as desktops' settings daemons are:
// it owns the screen's _XSETTINGS_S0 selection, publishes its table in the _XSETTINGS_SETTINGS
// property of a window of its own and announces itself with a MANAGER message to the root.
#include <xcb/xcb.h>

#include <string>

#include "X11Probe.h"
#include "XSettingsTable.h"

namespace x11test {

class XSettingsManager {
 public:
  explicit XSettingsManager(Probe& probe) : probe_(probe) {}
  XSettingsManager(const XSettingsManager&) = delete;
  XSettingsManager& operator=(const XSettingsManager&) = delete;
  ~XSettingsManager() { Stop(); }

  // Takes the selection (from any manager before) with the table published.
  void Start(const XSettingsTable& table) { Start(table.Text()); }
  void Start(const std::string& tableBytes);
  // Replaces the table, as a manager does when a setting changes.
  void Publish(const XSettingsTable& table) { Publish(table.Text()); }
  void Publish(const std::string& tableBytes);
  // Ends as a manager does: its window goes.
  void Stop();

  xcb_window_t Window() const { return window_; }

 private:
  Probe& probe_;
  xcb_window_t window_ = XCB_NONE;
};

}  // namespace x11test
