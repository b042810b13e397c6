// A designator that holds "&" is drawn by the label's accelerator rule: the "&" is not shown and
// the character after it is underlined.
#include <gtest/gtest.h>

#include "DrawText.h"
#include "Locale.h"
#include "ProgramHarness.h"
#include "ShownPixels.h"
#include "SysColors.h"
#include "Unit1.h"

namespace {

// The window's client area with `text` drawn as the clock's label would with `flags`.
sys::Surface Drawn(const std::string& text, unsigned flags, sys::Size client) {
  sys::Surface s(client.cx, client.cy, sys::GetSysColor(sys::COLOR_BTNFACE));
  sys::Painter p(s);
  sys::Rect r{0, 0, client.cx, client.cy};
  sys::DrawTextA(p, Form1->Label1->FontRef().Handle(), sys::GetSysColor(sys::COLOR_WINDOWTEXT),
                 text, r, flags);
  return s;
}

TEST(DeskClockAccelerator, AnAmpersandInTheDesignatorMarksTheNextCharacter) {
  sys::LocaleItems items;
  items.timeSeparator = ":";
  items.amDesignator = "AM";
  items.pmDesignator = "P&M";
  items.leadingZero = "0";
  items.hourClock = "0";
  items.markerPosition = "0";
  sys::SetUserLocaleForTesting(items);
  {
    testing_support::ProgramHarness h;
    h.Host().SetLocalTime({2026, 3, 2, 1, 21, 5, 7, 0});
    ASSERT_TRUE(h.Start(Form1));
    h.Show();
    ASSERT_EQ(Form1->Label1->Caption(), "9:05:07 P&M");
    const sys::Size client{Form1->ClientWidth(), Form1->ClientHeight()};
    const sys::Surface marked = Drawn("9:05:07 P&M", sys::DT_CENTER | sys::DT_EXPANDTABS, client);
    const sys::Surface literal =
        Drawn("9:05:07 P&M", sys::DT_CENTER | sys::DT_EXPANDTABS | sys::DT_NOPREFIX, client);
    ASSERT_NE(testing_support::Differences(marked, literal, marked.Bounds()), "");
    EXPECT_EQ(testing_support::Differences(h.Screen(), marked, marked.Bounds()), "");
  }
  sys::SetUserLocaleForTesting(std::nullopt);
}

}  // namespace
