#pragma once
// A top-level window on the headless host, shown and active, for the window system's standard
// controls, its modal loop and its message boxes; with the loop pumped as a program's would be.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "HeadlessHost.h"
#include "Keys.h"
#include "SysColors.h"
#include "WindowSystem.h"

namespace kit_test {

class KitTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto host = std::make_unique<sys::HeadlessHost>(sys::HeadlessHost::Mode::Test);
    host_ = host.get();
    sys::WindowSystem::Initialize(std::move(host));
    sys::CreateParams tp;
    tp.rect = {0, 0, 320, 240};
    tp.text = "Main";
    tp.proc = [this](sys::Message& m) {
      heard_.push_back(m.id);
      if (m.id == sys::WM_COMMAND) commands_.push_back({m.other, m.code});
      if (onMessage_) onMessage_(m);
      if (m.id != sys::WM_CLOSE || closes_) sys::DefWindowProcA(m);
    };
    main_ = sys::CreateWindowEx(tp);
    sys::ShowWindow(main_, sys::SW_SHOWNORMAL);
    Pump();
  }
  void TearDown() override { sys::WindowSystem::Shutdown(); }

  // Handles everything waiting, the input the host still holds included.
  void Pump() {
    sys::Message m;
    do {
      while (sys::PeekMessageA(m) && m.id != sys::WM_QUIT) {
        sys::TranslateMessage(m);
        sys::DispatchMessageA(m);
      }
    } while (host_->HasPendingInput());
  }
  void Wait(int ms) {
    for (int i = 0; i < ms; ++i) {
      host_->Advance(1);
      Pump();
    }
  }

  // Input in the client coordinates of `w` (a child of the main window, or the main window).
  sys::Point OnScreen(sys::HWND w, sys::Point client) const {
    return client + w->ClientOriginOnSurface();
  }
  void Press(sys::HWND w, sys::Point client) {
    host_->MouseDown(OnScreen(w, client));
    Pump();
  }
  void MoveTo(sys::HWND w, sys::Point client) {
    host_->MouseMove(OnScreen(w, client));
    Pump();
  }
  void Release(sys::HWND w, sys::Point client) {
    host_->MouseUp(OnScreen(w, client));
    Pump();
  }
  void Click(sys::HWND w, sys::Point client) {
    Press(w, client);
    Release(w, client);
  }
  void KeyDown(int vk, char32_t ch = 0) {
    host_->KeyDown(vk, ch);
    Pump();
  }
  void KeyUp(int vk) {
    host_->KeyUp(vk);
    Pump();
  }
  void Key(int vk, char32_t ch = 0) {
    host_->Key(vk, ch);
    Pump();
  }

  // What the main window shows, in the client coordinates of `w`.
  sys::Rgb Pixel(sys::HWND w, int x, int y) const {
    const sys::Point p = OnScreen(w, {x, y});
    return host_->MainWindow()->Screen().Pixel(p.x, p.y);
  }
  int Count(unsigned id) const {
    int n = 0;
    for (unsigned h : heard_) n += h == id;
    return n;
  }

  struct Command {
    sys::HWND from;
    int code;
    friend bool operator==(const Command&, const Command&) = default;
  };

  sys::HeadlessHost* host_ = nullptr;
  sys::HWND main_ = nullptr;
  std::vector<unsigned> heard_;    // every message the main window heard
  std::vector<Command> commands_;  // the WM_COMMAND notifications it heard
  std::function<void(sys::Message&)> onMessage_;
  bool closes_ = true;  // whether WM_CLOSE destroys the main window, as by default
};

}  // namespace kit_test
