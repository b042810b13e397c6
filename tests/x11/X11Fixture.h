#pragma once
// A test with its own Xvfb, an X11 host connected to it and a probe connection beside it.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Host.h"
#include "X11Probe.h"
#include "XvfbServer.h"

namespace x11test {

// Keeps everything a window's listener heard.
struct RecordingListener : sys::HostWindowListener {
  std::vector<sys::HostMouseEvent> mouse;
  std::vector<sys::HostKeyEvent> keys;
  std::vector<sys::Size> resizes;
  std::vector<sys::Rect> exposed;
  std::vector<bool> activations;
  std::vector<sys::ShowState> showStates;
  int closeRequests = 0;

  void OnHostMouse(const sys::HostMouseEvent& e) override { mouse.push_back(e); }
  void OnHostKey(const sys::HostKeyEvent& e) override { keys.push_back(e); }
  void OnHostCloseRequest() override { ++closeRequests; }
  void OnHostResize(sys::Size client) override { resizes.push_back(client); }
  void OnHostExposed(const sys::Rect& r) override { exposed.push_back(r); }
  void OnHostActivate(bool active) override { activations.push_back(active); }
  void OnHostShowState(sys::ShowState s) override { showStates.push_back(s); }
};

class X11Fixture : public ::testing::Test {
 protected:
  void SetUp() override;
  void TearDown() override;
  // Options for the server beyond display, -noreset and the screen.
  virtual std::vector<std::string> ServerArgs() const { return {}; }

  // The design-time window: 370 x 219 outside.
  static sys::HostWindowParams Params(const std::string& caption = "Test window");
  std::unique_ptr<sys::HostWindow> MakeWindow(const sys::HostWindowParams& params);
  static xcb_window_t IdOf(const sys::HostWindow& window);
  // Shows the window and waits until the server has it on screen.
  void ShowAndWait(sys::HostWindow& window);

  // Runs the host's loop until `done` holds; false if it did not within the deadline.
  bool PumpUntil(const std::function<bool()>& done, int timeoutMs = 5000);
  // The property once the server has it (the server may serve the probe before the host), or
  // nothing after the deadline. `ready` can wait for a particular value.
  std::optional<Probe::Property> Await(
      xcb_window_t window, const std::string& name,
      const std::function<bool(const Probe::Property&)>& ready = nullptr);
  // Runs a tool (xdotool, setxkbmap) while the host keeps reading its events.
  int RunWhilePumping(const std::vector<std::string>& args);

  XvfbServer server_;
  std::unique_ptr<sys::Host> host_;
  std::unique_ptr<Probe> probe_;
  RecordingListener listener_;
};

bool ToolInstalled(const std::string& name);

}  // namespace x11test
