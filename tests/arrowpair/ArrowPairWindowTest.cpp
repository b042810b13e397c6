// ArrowPair's window as the shell shows it: show states, system colours, focus handed over.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "Exceptions.h"
#include "ExtCtrls.h"
#include "FontEngine.h"
#include "Keys.h"
#include "ProgramHarness.h"
#include "SysColors.h"
#include "TextRendering.h"
#include "Unit1.h"

namespace {

using testing_support::ProgramHarness;

class ShowState : public ::testing::TestWithParam<std::pair<const char*, sys::ShowState>> {};

TEST_P(ShowState, TheWindowOpensAsTheLauncherAsked) {
  setenv("CLASSIC_SHOW", GetParam().first, 1);
  {
    ProgramHarness h;
    ASSERT_TRUE(h.Start(Form1));
    h.Show();
    EXPECT_EQ(h.Window().State(), GetParam().second);
    // Started minimized and not active, the window has not taken the focus.
    const bool active = GetParam().second != sys::ShowState::MinimizedNoActivate;
    EXPECT_EQ(Form1->ListBox1->Focused(), active);
  }
  unsetenv("CLASSIC_SHOW");
}

INSTANTIATE_TEST_SUITE_P(Launcher, ShowState,
                         ::testing::Values(std::pair{"normal", sys::ShowState::Normal},
                                           std::pair{"maximized", sys::ShowState::Maximized},
                                           std::pair{"minnoactive",
                                                     sys::ShowState::MinimizedNoActivate}));

TEST(ArrowPairWindow, TheIconInItsThreeSizesComesOnceTheFirstFrameIsOut) {
  ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  ASSERT_GT(h.Window().PresentCount(), 0);
  EXPECT_TRUE(h.Window().Icons().empty());
  h.RunUntilIdle();
  std::vector<int> sizes;
  for (const sys::IconImage& image : h.Window().Icons()) sizes.push_back(image.size);
  EXPECT_EQ(sizes, (std::vector<int>{16, 32, 48}));
}

TEST(ArrowPairWindow, ItsLatinAndCyrillicTextsNeverAskForAFallbackFace) {
  ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  h.Key(sys::VK_DOWN);  // the selected row is drawn too
  ASSERT_EQ(Form1->ListBox1->ItemIndex(), 0);
  EXPECT_EQ(sys::FontEngine::Instance().FallbackQueries(), 0u);
}

TEST(ArrowPairWindow, ChangingTheSystemColoursRepaintsWithTheNewOnes) {
  ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  const sys::Point face{4, 150};  // the window's own background
  const sys::Point spinFace{72 + 4, 56 + 30};
  ASSERT_EQ(h.Pixel(face.x, face.y), sys::GetSysColor(sys::COLOR_BTNFACE));
  const sys::Rgb green = sys::MakeRgb(0, 128, 0);
  sys::SetSysColors({{sys::COLOR_BTNFACE, green}});
  h.Pump();
  EXPECT_EQ(h.Pixel(face.x, face.y), green);
  EXPECT_EQ(h.Pixel(spinFace.x, spinFace.y), green);
  sys::ResetSysColors();
}

// The desktop's text settings come with its setting-change notice: the label and the list are
// drawn again with them at once, the rest of the window stays as it was, and the classic settings
// give back the classic picture.
TEST(ArrowPairWindow, TheDesktopsTextSettingsRedrawTheTextAtOnce) {
  ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  const sys::Surface classic = h.Screen();
  const sys::Rect texts[] = {Form1->Label1->BoundsRect(), Form1->ListBox1->BoundsRect()};
  auto outsideTheTexts = [&](int x, int y) {
    for (const sys::Rect& r : texts)
      if (r.Contains({x, y})) return false;
    return true;
  };

  sys::TextRendering mono;
  mono.antialias = sys::TextRendering::Switch::Off;
  h.Host().SetTextRenderingSettings(mono);
  h.Pump();
  ASSERT_TRUE(std::equal(classic.Data(), classic.Data() + classic.Width() * classic.Height(),
                         h.Screen().Data()))
      << "redrawn before the desktop said a setting changed";

  h.Host().SendSettingChange();
  h.Pump();
  const sys::Surface redrawn = h.Screen();
  int changed = 0;
  for (int y = 0; y < classic.Height(); ++y)
    for (int x = 0; x < classic.Width(); ++x) {
      if (redrawn.Pixel(x, y) == classic.Pixel(x, y)) continue;
      ++changed;
      EXPECT_FALSE(outsideTheTexts(x, y)) << "at " << x << ", " << y;
    }
  EXPECT_GT(changed, 100);
  // One-bit glyphs: the list's items are black on white, nothing in between.
  const sys::Rect list = Form1->ListBox1->BoundsRect();
  for (int y = list.top + 20; y < list.bottom - 4; ++y)
    for (int x = list.left + 4; x < list.right - 4; ++x) {
      const sys::Rgb p = redrawn.Pixel(x, y);
      ASSERT_TRUE(p == 0 || p == 0xFFFFFF) << "at " << x << ", " << y;
    }

  h.Host().SetTextRenderingSettings({});
  h.Host().SendSettingChange();
  h.Pump();
  EXPECT_TRUE(std::equal(classic.Data(), classic.Data() + classic.Width() * classic.Height(),
                         h.Screen().Data()));
}

TEST(ArrowPairWindow, APressOnTheSpinButtonHandsTheFocusToTheList) {
  ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  h.Click({160, 40 + 13 * 2});
  sys::SetFocus(Form1->Handle());  // the window itself, as after a click on its background
  h.Pump();
  ASSERT_FALSE(Form1->ListBox1->Focused());
  h.Press({88, 70});
  EXPECT_TRUE(Form1->ListBox1->Focused());
  EXPECT_EQ(Form1->ListBox1->ItemIndex(), 2);  // the selection is untouched by the press
  h.Release({88, 70});
  EXPECT_EQ(Form1->ListBox1->ItemIndex(), 1);
}

TEST(ArrowPairWindow, AMoveThatArrivesWithThePressGoesToTheHeldHalf) {
  // A desktop host reads the press and a quick move off the button in one batch: the move must
  // reach the half that the press made hold the mouse, so that it stops repeating.
  ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  h.Click({150, 40});
  const std::string first = Form1->ListBox1->Items()->Get(0);
  h.Host().Together([&] {
    h.Host().MouseDown({88, 120});
    h.Host().MouseMove({30, 160});
  });
  h.Pump();
  EXPECT_EQ(Form1->SpinButton1->DownButton()->State(), bsUp);
  h.Advance(600);
  h.Release({30, 160});
  EXPECT_EQ(Form1->ListBox1->ItemIndex(), 0);
  EXPECT_EQ(Form1->ListBox1->Items()->Get(0), first);
}

TEST(ArrowPairWindow, WhileAnErrorBoxIsUpTheWindowBeneathTakesNoInput) {
  ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  h.Click({150, 40});
  std::vector<std::string> names;
  for (int i = 0; i < 10; ++i) names.push_back(Form1->ListBox1->Items()->Get(i));
  int clicks = 0;
  Form1->SpinButton1->OnDownClick = [&clicks](TObject*) {
    ++clicks;
    throw EInvalidOperation("No room");
  };
  bool asked = false;
  h.Host().SetBoxResponder([&](sys::HeadlessWindow& box) {
    asked = true;
    EXPECT_FALSE(sys::IsWindowEnabled(Form1->Handle()));
    // The user clicks and types at the window beneath before answering the box.
    sys::HeadlessHost& host = h.Host();
    host.MouseDown({150, 40 + 13 * 3});
    host.MouseUp({150, 40 + 13 * 3});
    host.MouseDown({88, 120});
    host.MouseUp({88, 120});
    host.Key(sys::VK_DOWN);
    host.Key(sys::VK_F4, 0, sys::kModAlt);
    host.Key(sys::VK_RETURN, U'\r', 0, &box);
  });
  h.Click({88, 120});
  EXPECT_TRUE(asked);
  ASSERT_EQ(h.Host().MessageBoxes().size(), 1u);
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(sys::IsWindowVisible(Form1->Handle()));
  EXPECT_EQ(Form1->ListBox1->ItemIndex(), 0);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(Form1->ListBox1->Items()->Get(i), names[i]);
  // Answered, the box gives the window its activation and the list its focus back.
  EXPECT_TRUE(sys::IsWindowEnabled(Form1->Handle()));
  EXPECT_TRUE(Form1->ListBox1->Focused());
  h.Key(sys::VK_DOWN);
  EXPECT_EQ(Form1->ListBox1->ItemIndex(), 1);
}

TEST(ArrowPairWindow, AnErrorInARepeatedClickStopsTheRepeatBeforeItIsReported) {
  ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  Form1->SpinButton1->OnDownClick = [](TObject*) { throw EInvalidOperation("No room"); };
  h.Press({88, 120});
  h.Advance(400);
  ASSERT_EQ(h.Host().MessageBoxes().size(), 1u);
  EXPECT_EQ(h.Host().MessageBoxes()[0].text, "No room.");
  EXPECT_FALSE(Form1->SpinButton1->DownButton()->RepeatTimer()->Enabled());
  h.Advance(500);  // no more ticks, so no more reports
  EXPECT_EQ(h.Host().MessageBoxes().size(), 1u);
  // The box ended the press as it deactivated the window: the release over the half clicks
  // nothing more.
  EXPECT_EQ(Form1->SpinButton1->DownButton()->State(), bsUp);
  h.Release({88, 120});
  EXPECT_EQ(h.Host().MessageBoxes().size(), 1u);
}

TEST(ArrowPairWindow, AnErrorInTheReleaseClickLeavesNoRepeatRunning) {
  ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  Form1->SpinButton1->OnDownClick = [](TObject*) { throw EInvalidOperation("No room"); };
  h.Click({88, 120});
  ASSERT_EQ(h.Host().MessageBoxes().size(), 1u);
  EXPECT_FALSE(Form1->SpinButton1->DownButton()->RepeatTimer()->Enabled());
  h.Advance(1000);
  EXPECT_EQ(h.Host().MessageBoxes().size(), 1u);
}

}  // namespace
