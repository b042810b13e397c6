#pragma once
// GroupSheets on the headless host, shown, with the ways a test reaches its controls: where a
// control or a tab lies in the window, which control has the focus, and which sheets are shown.
#include <gtest/gtest.h>

#include <string>

#include "Keys.h"
#include "ProgramHarness.h"
#include "TabControl.h"
#include "Unit1.h"

namespace sheets_test {

class GroupSheetsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h_.Start(Form1));
    h_.Show();
  }

  // A point of the window at (x, y) of a windowed control's client area.
  static sys::Point At(TWinControl* c, int x, int y) {
    return c->Handle()->ClientOriginOnSurface() + sys::Point{x, y};
  }
  static sys::TabControl& Tabs(TPageControl* pages) { return *sys::TabControlOf(pages->Handle()); }
  // The middle of a page control's tab, in the window.
  static sys::Point TabPoint(TPageControl* pages, int tab) {
    const sys::Rect r = Tabs(pages).ItemRect(tab);
    return At(pages, (r.left + r.right) / 2, (r.top + r.bottom) / 2);
  }
  // The user clicks a tab, then waits past the double-click time.
  void ClickTab(TPageControl* pages, int tab) {
    h_.Click(TabPoint(pages, tab));
    h_.Advance(600);
  }
  void ClickBox(TCheckBox* box) {
    h_.Click(At(box, 6, 8));
    h_.Advance(600);
  }
  static std::string Focused() {
    TWinControl* c = TWinControl::FromHandle(sys::GetFocus());
    return c ? c->Name() : "none";
  }
  void CtrlTab(bool back = false) {
    h_.Key(sys::VK_TAB, 0, sys::kModCtrl | (back ? sys::kModShift : 0u));
  }
  // The pixel at the top-left corner of a check box's box: its sunken frame's shadow when the
  // box is drawn there.
  sys::Rgb BoxCorner(TCheckBox* box) {
    const sys::Point p = At(box, 0, 2);
    return h_.Pixel(p.x, p.y);
  }
  // The middle of the check mark.
  sys::Rgb Mark(TCheckBox* box) {
    const sys::Point p = At(box, 5, 10);
    return h_.Pixel(p.x, p.y);
  }

  testing_support::ProgramHarness h_;
};

}  // namespace sheets_test
