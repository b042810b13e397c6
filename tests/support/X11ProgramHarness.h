#pragma once
// Runs a program's window on the desktop host inside a test: a private X server, the same
// start-up as the real program, and the window's pixels read back from the server through a
// connection of the test's own.
#include <gtest/gtest.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "Forms.h"
#include "Startup.h"
#include "WindowSystem.h"
#include "X11Host.h"
#include "X11Probe.h"
#include "X11Window.h"
#include "XvfbServer.h"

namespace testing_support {

class X11ProgramHarness {
 public:
  // Starts the server and the host; Error() says why when either cannot be had.
  X11ProgramHarness() {
    if (!x11test::XvfbServer::Installed()) {
      error_ = "Xvfb is not installed";
      return;
    }
    if (!server_.Start({}, error_)) return;
    setenv("DISPLAY", server_.Display().c_str(), 1);
    std::unique_ptr<sys::Host> host = sys::CreateX11Host(error_);
    if (!host) return;
    probe_ = std::make_unique<x11test::Probe>(server_.Display());
    sys::WindowSystem::Initialize(std::move(host));
  }
  ~X11ProgramHarness() {
    if (sys::WindowSystem::IsInitialized()) {
      shell::FinishProgram();
      sys::WindowSystem::Shutdown();
    }
    probe_.reset();
  }
  X11ProgramHarness(const X11ProgramHarness&) = delete;
  X11ProgramHarness& operator=(const X11ProgramHarness&) = delete;

  // Empty when the harness runs.
  const std::string& Error() const { return error_; }

  template <typename T>
  bool Start(T*& form) {
    return shell::StartProgram([&form] { Application->CreateForm(form); });
  }
  // Shows the main form as the message loop does, and waits until the server shows it painted.
  void Show() {
    Application->MainForm()->ShowWithStartupState();
    const xcb_window_t id = Id();
    for (int i = 0; i < 200 && !probe_->IsViewable(id); ++i) Pump();
    ASSERT_TRUE(probe_->IsViewable(id)) << "the window was not mapped";
    Pump();
  }
  // Handles everything waiting, the server's answers included, until it has been quiet a moment,
  // and until the server has drawn what was presented.
  void Pump() {
    sys::WindowSystem& ws = sys::WindowSystem::Get();
    for (int quiet = 0; quiet < 3;) {
      Application->ProcessMessages();
      quiet = ws.TheHost().WaitEvents(15) ? 0 : quiet + 1;
    }
    Application->ProcessMessages();
    if (sys::HostWindow* host = Top()->Host()) host->BeforeDrawing();
    probe_->Sync();
  }

  // The window's client area as the server shows it.
  sys::Surface Screen() {
    const sys::Rect client = Top()->WindowRect();
    const std::vector<std::uint32_t> pixels = probe_->Pixels(Id(), client);
    sys::Surface s(client.Width(), client.Height());
    if (pixels.size() == static_cast<std::size_t>(client.Width()) * client.Height())
      std::copy(pixels.begin(), pixels.end(), s.Data());
    return s;
  }
  // The server asks for every pixel of the window again, which it presents from its surface.
  void ExposeAll() {
    probe_->ExposeAll(Id());
    Pump();
  }
  // Resizes the window as a user's drag would, and waits until the window system has the size.
  void ResizeClient(sys::Size client) {
    probe_->Resize(Id(), client);
    const auto taken = [&] {
      return Top()->WindowRect().Width() == client.cx && Top()->WindowRect().Height() == client.cy;
    };
    for (int i = 0; i < 100 && !taken(); ++i) Pump();
    Pump();
  }

  x11test::Probe& Probe() { return *probe_; }
  xcb_window_t Id() { return dynamic_cast<sys::x11::Window&>(*Top()->Host()).Id(); }

 private:
  sys::Window* Top() { return Application->MainForm()->Handle(); }

  x11test::XvfbServer server_;
  std::unique_ptr<x11test::Probe> probe_;
  std::string error_;
};

}  // namespace testing_support
