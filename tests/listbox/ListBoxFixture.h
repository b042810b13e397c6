/*
 * Builds a fresh window system for each test and tears it down afterwards. Input helpers hand
 * mouse and key events to the host and then pump the queue, so their effects are in place when
 * they return. Notifications travel back through the parent's procedure into codes_ and on to
 * onCommand_, while the pixel helpers read what the host's main window has presented. Changes made
 * directly through lb_ need a Pump() before pixels are read.
 */
#pragma once
// A top-level window on the headless host with one list box child at the designed size of the
// ArrowPair list (120 x 137, Tahoma 11 px bold), and helpers to click, type and read pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "Font.h"
#include "HeadlessHost.h"
#include "Keys.h"
#include "ListBox.h"
#include "SysColors.h"
#include "WindowSystem.h"

namespace listbox_test {

// Ten names in alphabetical order. At 13 px a row they take 130 of the 133 px client height, so
// the whole set fits without a scroll bar.
inline const std::vector<std::string> kCountries = {
    "Великобритания", "Германия", "Дания",     "Ирландия", "Исландия",
    "Нидерланды",     "Норвегия", "Финляндия", "Франция",  "Швеция"};

class ListBoxTest : public ::testing::Test {
 protected:
  static constexpr sys::Point kListPos{20, 10};
  static constexpr int kListWidth = 120;
  static constexpr int kListHeight = 137;

  void SetUp() override {
    auto host = std::make_unique<sys::HeadlessHost>(sys::HeadlessHost::Mode::Test);
    // The raw pointer is taken before the move hands ownership to the window system; it is good
    // only until Shutdown().
    host_ = host.get();
    sys::WindowSystem::Initialize(std::move(host));
    sys::CreateParams tp;
    tp.rect = {0, 0, 300, 250};
    tp.text = "List";
    tp.proc = [this](sys::Message& m) {
      if (m.id == sys::WM_COMMAND && m.other == list_) {
        // Recorded before the callback runs, so the code is kept even when the callback destroys
        // the list.
        codes_.push_back(m.code);
        if (onCommand_) onCommand_(m.code);
      }
      sys::DefWindowProcA(m);
    };
    top_ = sys::CreateWindowEx(tp);
    sys::ShowWindow(top_, sys::SW_SHOWNORMAL);
    sys::CreateParams lp;
    lp.parent = top_;
    lp.rect = sys::Rect::FromSize(kListPos.x, kListPos.y, kListWidth, kListHeight);
    list_ = sys::CreateListBox(lp);
    sys::ShowWindow(list_, sys::SW_SHOW);
    lb_ = sys::ListBoxOf(list_);
    ASSERT_NE(lb_, nullptr);
    lb_->SetFont(sys::CreateFont({"Tahoma", -11, true, sys::DEFAULT_CHARSET}));
    Pump();
  }

  void TearDown() override { sys::WindowSystem::Shutdown(); }

  void Pump() {
    sys::Message m;
    while (sys::PeekMessageA(m) && m.id != sys::WM_QUIT) {
      sys::TranslateMessage(m);
      sys::DispatchMessageA(m);
    }
  }

  // Appends to what is there. Names run out after ten, so item 10 is "Item 10"; the number counts
  // from this call's start, not from the list's.
  void Fill(int count) {
    for (int i = 0; i < count; ++i)
      lb_->AddString(i < static_cast<int>(kCountries.size()) ? kCountries[i]
                                                             : "Item " + std::to_string(i));
  }

  // Points in the list's client coordinates, converted for the host.
  sys::Point OnScreen(sys::Point client) const { return client + list_->ClientOriginOnSurface(); }
  void Press(sys::Point client) {
    host_->MouseDown(OnScreen(client));
    Pump();
  }
  void Release(sys::Point client) {
    host_->MouseUp(OnScreen(client));
    Pump();
  }
  void Click(sys::Point client) {
    Press(client);
    Release(client);
  }
  void Focus() {
    sys::SetFocus(list_);
    Pump();
    // Drops the notification that taking the focus causes, so that a test sees only what its own
    // input brings.
    codes_.clear();
  }
  void Type(int vk, char32_t ch = 0) {
    host_->Key(vk, ch);
    Pump();
  }
  void Wait(int ms) {
    // Moves the host's time on first; the pump then delivers what fell due.
    host_->Advance(ms);
    Pump();
  }

  // A presented pixel, in the list's window coordinates (its outer top-left at 0, 0).
  sys::Rgb Pixel(int x, int y) const {
    // Counts from the outer corner, border included. With the 2 px border, client point (0, 0) is
    // pixel (2, 2) here.
    return host_->MainWindow()->Screen().Pixel(kListPos.x + x, kListPos.y + y);
  }
  // Presented pixels in the list's client coordinates.
  sys::Rgb ClientPixel(int x, int y) const {
    const sys::Point p = OnScreen({x, y});
    return host_->MainWindow()->Screen().Pixel(p.x, p.y);
  }
  int CountClientPixels(const sys::Rect& r, sys::Rgb c) const {
    int n = 0;
    // Right and bottom are exclusive, so an empty rectangle counts 0.
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) n += ClientPixel(x, y) == c;
    return n;
  }
  int Count(int code) const {
    return static_cast<int>(std::count(codes_.begin(), codes_.end(), code));
  }

  sys::HeadlessHost* host_ = nullptr;
  sys::HWND top_ = nullptr;
  sys::HWND list_ = nullptr;
  sys::ListBox* lb_ = nullptr;
  std::vector<int> codes_;
  std::function<void(int)> onCommand_;
};

}  // namespace listbox_test
