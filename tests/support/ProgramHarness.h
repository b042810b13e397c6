#pragma once
// Runs a program's window on the headless host inside a test: the same start-up as the real
// program, then input injected as a user would give it, virtual time, and the presented pixels.
#include <gtest/gtest.h>

#include <memory>

#include "Forms.h"
#include "HeadlessHost.h"
#include "Startup.h"
#include "WindowSystem.h"

namespace testing_support {

class ProgramHarness {
 public:
  ProgramHarness()
      : ProgramHarness(std::make_unique<sys::HeadlessHost>(sys::HeadlessHost::Mode::Test)) {}
  // On a headless host of the test's own, one that fails at a task of its own, say.
  explicit ProgramHarness(std::unique_ptr<sys::HeadlessHost> host) {
    host_ = host.get();
    sys::WindowSystem::Initialize(std::move(host));
  }
  ~ProgramHarness() {
    shell::FinishProgram();
    sys::WindowSystem::Shutdown();
  }

  // Builds the forms as the program does; false when building failed (the box was shown).
  template <typename T>
  bool Start(T*& form) {
    return shell::StartProgram([&form] { Application->CreateForm(form); });
  }
  // Shows the main form as the message loop does before its first message, and settles.
  void Show() {
    Application->MainForm()->ShowWithStartupState();
    Pump();
  }

  sys::HeadlessHost& Host() { return *host_; }
  sys::HeadlessWindow& Window() { return *host_->MainWindow(); }

  // Handles everything waiting, as the loop would, without moving the clock.
  void Pump() {
    for (int guard = 0; guard < 100000; ++guard) {
      if (Application->Terminated()) return;
      Application->ProcessMessages();
      if (!host_->HasPendingInput()) {
        Application->ProcessMessages();
        if (!host_->HasPendingInput()) return;
      }
    }
    ADD_FAILURE() << "the message loop did not settle";
  }
  // Runs the loop as Run does until it is first idle, where work put off from the start is done
  // (RunWhenIdle): Pump never waits, and so never gets there.
  void RunUntilIdle() {
    const unsigned idle = sys::WM_USER + 0x7E1;
    sys::WindowSystem::Get().RunWhenIdle([idle] {
      sys::Message m;
      m.id = idle;
      sys::PostMessageA(Application->Handle(), m);
    });
    sys::Message m;
    while (sys::WindowSystem::Get().Get(m) && !(m.id == idle && m.window == Application->Handle()))
      Application->DispatchMessage(m);
  }
  // Moves the virtual clock on one millisecond at a time, handling what falls due.
  void Advance(int ms) {
    for (int i = 0; i < ms; ++i) {
      host_->Advance(1);
      Pump();
    }
  }

  void Press(sys::Point p, sys::MouseButton b = sys::MouseButton::Left) {
    host_->MouseDown(p, b);
    Pump();
  }
  void Release(sys::Point p, sys::MouseButton b = sys::MouseButton::Left) {
    host_->MouseUp(p, b);
    Pump();
  }
  void MoveTo(sys::Point p) {
    host_->MouseMove(p);
    Pump();
  }
  void Click(sys::Point p, sys::MouseButton b = sys::MouseButton::Left) {
    Press(p, b);
    Release(p, b);
  }
  void Key(int vk, char32_t ch = 0, unsigned modifiers = 0) {
    host_->Key(vk, ch, modifiers);
    Pump();
  }
  // Types a character as its key would.
  void Type(char32_t ch) { Key(0, ch); }

  sys::Rgb Pixel(int x, int y) { return Window().Screen().Pixel(x, y); }
  // What the window shows now.
  sys::Surface Screen() { return Window().Screen(); }
  // The display asks for every pixel of the window again, which it presents from its surface.
  void ExposeAll() {
    host_->Expose(Window().Screen().Bounds());
    Pump();
  }
  // The user drags the window's frame until the client area has `client` pixels.
  void ResizeClient(sys::Size client) {
    host_->Resize(client);
    Pump();
  }

 private:
  sys::HeadlessHost* host_;
};

}  // namespace testing_support
