// DeskClock on the headless host: what the label shows at start, on each tick, after the clock
// or the regional settings change, and how the window paints and resizes.
#include <gtest/gtest.h>

#include <string>

#include "InstalledFonts.h"
#include "Locale.h"
#include "ProgramHarness.h"
#include "ShownPixels.h"
#include "SysColors.h"
#include "Unit1.h"

namespace {

using testing_support::ProgramHarness;

sys::LocalDateTime At(int h, int m, int s, int ms = 0) {
  return {2026, 3, 2, 1, h, m, s, ms};
}

sys::LocaleItems TwentyFourHour() {
  sys::LocaleItems items;
  items.timeSeparator = ":";
  items.amDesignator = "AM";
  items.pmDesignator = "PM";
  items.leadingZero = "1";
  items.hourClock = "1";
  items.markerPosition = "0";
  return items;
}

sys::LocaleItems TwelveHour() {
  sys::LocaleItems items = TwentyFourHour();
  items.leadingZero = "0";
  items.hourClock = "0";
  return items;
}

class DeskClock : public ::testing::Test {
 protected:
  void SetUp() override { sys::SetUserLocaleForTesting(TwentyFourHour()); }
  void TearDown() override { sys::SetUserLocaleForTesting(std::nullopt); }
  void Start(const sys::LocalDateTime& t) {
    h.Host().SetLocalTime(t);
    ASSERT_TRUE(h.Start(Form1));
    h.Show();
  }
  std::string Shown() { return Form1->Label1->Caption(); }
  int Presents() { return h.Window().PresentCount(); }
  // The columns and rows where the presented window shows text (anything but the face).
  sys::Rect InkBounds() {
    const sys::Surface& s = h.Window().Screen();
    const sys::Rgb face = sys::GetSysColor(sys::COLOR_BTNFACE);
    sys::Rect ink{s.Width(), s.Height(), -1, -1};
    for (int y = 0; y < s.Height(); ++y)
      for (int x = 0; x < s.Width(); ++x)
        if (s.Pixel(x, y) != face) {
          ink.left = std::min(ink.left, x);
          ink.top = std::min(ink.top, y);
          ink.right = std::max(ink.right, x + 1);
          ink.bottom = std::max(ink.bottom, y + 1);
        }
    return ink;
  }
  ProgramHarness h;
};

TEST_F(DeskClock, TheFirstFrameShowsTheTimeOfStartUp) {
  Start(At(21, 5, 7, 300));
  EXPECT_EQ(h.Window().Caption(), "Цифровые часы");
  EXPECT_EQ(Shown(), "21:05:07");
  EXPECT_GE(Presents(), 1);
  EXPECT_LT(InkBounds().right, h.Window().Screen().Width());  // something is drawn, centred
  EXPECT_GT(InkBounds().left, 0);
}

// The ticks fall a little after each second of the wall clock turns, wherever in its second the
// program started.
TEST_F(DeskClock, TheTextChangesJustAfterTheSecondTurns) {
  Start(At(21, 5, 7, 300));
  h.Advance(719);
  EXPECT_EQ(Shown(), "21:05:07");
  h.Advance(1);
  EXPECT_EQ(Shown(), "21:05:08");
  h.Advance(999);
  EXPECT_EQ(Shown(), "21:05:08");
  h.Advance(1);
  EXPECT_EQ(Shown(), "21:05:09");
}

// A tick presents the digits that change and nothing else: one digit most seconds, more when the
// tens or the minute turn. Every pixel that changed lies inside, and the window shows what a full
// repaint shows.
TEST_F(DeskClock, ATickPresentsOnlyTheDigitsThatChange) {
  Start(At(21, 5, 57, 20));
  const int width = h.Window().Screen().Width();
  const struct {
    const char* shown;
    int maxDigits;  // digits that change, an upper bound of the presented width
  } ticks[] = {{"21:05:58", 1}, {"21:05:59", 1}, {"21:06:00", 3}, {"21:06:01", 1}};
  for (const auto& tick : ticks) {
    const sys::Surface before = h.Screen();
    h.Window().ForgetPresented();
    h.Advance(1000);
    ASSERT_EQ(Shown(), tick.shown);
    const sys::Region& presented = h.Window().Presented();
    const sys::Surface after = h.Screen();
    for (int y = 0; y < after.Height(); ++y) {
      for (int x = 0; x < after.Width(); ++x) {
        if (after.Pixel(x, y) == before.Pixel(x, y)) continue;
        ASSERT_TRUE(presented.Contains({x, y})) << tick.shown << ": " << x << "," << y;
      }
    }
    // Eight characters across most of the width: a digit is well under a sixth of it.
    EXPECT_LT(presented.Bounds().Width(), tick.maxDigits * width / 6) << tick.shown;
    testing_support::ExpectNothingStale([this] { return h.Screen(); }, [this] { h.Pump(); },
                                        tick.shown);
  }
}

TEST_F(DeskClock, ALateTickSkipsASecondAndMakesNothingUp) {
  Start(At(21, 5, 7, 300));
  // The program is busy for 2.5 s: the clock moves on without the loop looking.
  h.Host().Advance(2500);
  h.Pump();
  EXPECT_EQ(Shown(), "21:05:09");
  const int presents = Presents();
  h.Advance(219);  // the next tick comes just after the next second turns, not a second later
  EXPECT_EQ(Presents(), presents);
  h.Advance(1);
  EXPECT_EQ(Shown(), "21:05:10");
  h.Advance(1000);
  EXPECT_EQ(Shown(), "21:05:11");
}

TEST_F(DeskClock, TwoTicksWithinOneSecondRepaintNothing) {
  Start(At(21, 5, 7, 100));
  h.Advance(1000);
  ASSERT_EQ(Shown(), "21:05:08");
  const int presents = Presents();
  h.Host().SetLocalTime(At(21, 5, 7, 200));  // back, so the next tick falls in the same second
  h.Advance(1000);
  EXPECT_EQ(Shown(), "21:05:08");
  EXPECT_EQ(Presents(), presents);
}

TEST_F(DeskClock, SettingTheClockShowsTheNewTimeOnTheNextTick) {
  Start(At(21, 5, 7, 500));
  h.Host().SetLocalTime(At(9, 0, 0, 0));
  EXPECT_EQ(Shown(), "21:05:07");
  h.Advance(1000);
  EXPECT_EQ(Shown(), "09:00:00");
  h.Host().SetLocalTime(At(23, 59, 59, 0));
  h.Advance(1030);  // the tick found its place again a little after the second turns
  EXPECT_EQ(Shown(), "00:00:00");
}

TEST_F(DeskClock, ASettingsChangeSwitchesTheFormatAtTheNextTickAndNotBefore) {
  Start(At(21, 5, 7, 300));
  sys::SetUserLocaleForTesting(TwelveHour());
  h.Host().SendSettingChange();
  h.Pump();
  EXPECT_EQ(Shown(), "21:05:07");
  h.Advance(1000);
  EXPECT_EQ(Shown(), "9:05:08 PM");
}

TEST_F(DeskClock, TheTaskbarComingBackAlsoRebuildsTheFormat) {
  Start(At(0, 30, 0, 300));
  sys::SetUserLocaleForTesting(TwelveHour());
  h.Host().SendTaskbarCreated();
  h.Advance(1000);
  EXPECT_EQ(Shown(), "12:30:01 AM");
}

TEST_F(DeskClock, TheTextStaysCentredAtTheTopAndIsCutByASmallWindow) {
  Start(At(21, 5, 7, 300));
  const sys::Rect designed = InkBounds();
  const int width = h.Window().Screen().Width();
  EXPECT_EQ(Form1->Label1->BoundsRect(),
            sys::Rect::FromSize(0, 0, width, h.Window().Screen().Height()));
  h.Host().Resize({600, 300});
  h.Pump();
  EXPECT_EQ(Form1->Label1->BoundsRect(), sys::Rect::FromSize(0, 0, 600, 300));
  // Centred across: a wider window moves the text by half the added width; at the top: a
  // higher window leaves it where it was.
  const sys::Rect large = InkBounds();
  EXPECT_LE(std::abs(large.left - (designed.left + (600 - width) / 2)), 1);
  EXPECT_EQ(large.Width(), designed.Width());
  EXPECT_EQ(large.top, designed.top);
  h.Host().Resize({200, 60});
  h.Pump();
  const sys::Rect cut = InkBounds();
  EXPECT_EQ(cut.left, 0);  // cut on both sides
  EXPECT_EQ(cut.right, 200);
  EXPECT_LE(cut.bottom, 60);
}

TEST_F(DeskClock, DesignatorsInAScriptTheClockFaceLacksShowAndKeepTheTimeCentred) {
  // Egyptian Arabic's items; the letters come from whichever installed face has them.
  sys::LocaleItems arabic = TwelveHour();
  arabic.leadingZero = "1";
  arabic.amDesignator = "ص";
  arabic.pmDesignator = "م";
  sys::SetUserLocaleForTesting(arabic);
  if (!testing_support::FontInstalledFor(U'ص'))
    GTEST_SKIP() << "no installed font has Arabic; run tools/setup";
  Start(At(9, 5, 7, 500));
  ASSERT_EQ(Shown(), "09:05:07 ص");
  ASSERT_FALSE(Form1->Label1->Font()->Handle().HasGlyph(U'ص'));  // else no fallback is shown
  const sys::Surface morning = h.Window().Screen();
  const sys::Rect morningInk = InkBounds();
  h.Host().SetLocalTime(At(21, 5, 6, 500));
  h.Advance(1000);
  ASSERT_EQ(Shown(), "09:05:07 م");
  const sys::Surface& evening = h.Window().Screen();
  bool differ = false;
  for (int y = 0; y < evening.Height() && !differ; ++y)
    for (int x = 0; x < evening.Width() && !differ; ++x)
      differ = evening.Pixel(x, y) != morning.Pixel(x, y);
  EXPECT_TRUE(differ) << "morning and evening look the same";
  const int width = evening.Width();
  for (const sys::Rect& ink : {morningInk, InkBounds()})
    EXPECT_LE(std::abs(ink.left - (width - ink.right)), 16) << ink.left << ".." << ink.right;
}

TEST(DeskClockStart, ARefusedTimerEndsTheProgramBeforeAnyWindowShows) {
  ProgramHarness h;
  h.Host().RefuseTimers(true);
  EXPECT_EQ(shell::RunProgram(Form1), 1);
  ASSERT_EQ(h.Host().MessageBoxes().size(), 1u);
  const auto& box = h.Host().MessageBoxes()[0];
  EXPECT_EQ(box.caption, "Application Error");
  const std::string tail = "Error reading Timer1.OnTimer: Not enough timers available.";
  EXPECT_EQ(box.text.substr(box.text.size() - tail.size()), tail) << box.text;
  EXPECT_EQ(box.text.rfind("Exception EReadError in module ", 0), 0u) << box.text;
  EXPECT_EQ(h.Host().MainWindow(), nullptr);
}

}  // namespace
