// FaceToggles as an assistive technology reads and works it: windowless speed buttons each with an
// object of its own in its place on the panel, the grouped ones toggle buttons checked while
// latched, the others push buttons; toggled and clicked through the interface as a click of the
// mouse does, with what the listener hears.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccessibleTreeText.h"
#include "ProgramHarness.h"
#include "RecordingEvents.h"
#include "Unit1.h"

namespace {

using sys::access::Accessible;
using testing_support::ProgramHarness;
using testing_support::RecordingEvents;

class FaceTogglesAccessible : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h.Start(Form1));
    h.Show();
  }
  static Accessible* Of(TSpeedButton* b) { return b->AccessibleObject(); }
  static bool Checked(TSpeedButton* b) { return Of(b)->AccessibleStates() & sys::access::kChecked; }
  ProgramHarness h;
};

TEST_F(FaceTogglesAccessible, TheTreeIsThePanelWithItsFiveButtons) {
  EXPECT_EQ(testing_support::TopLevelTreesText(),
            R"(frame "Кнопка TSpeedButton" enabled focused showing visible active resizable
  panel "" enabled showing visible
    toggle button "" enabled showing visible checkable | toggle
    toggle button "" enabled showing visible checkable checked | toggle
    toggle button "" enabled showing visible checkable | toggle
    push button "" enabled showing visible | click
    push button "" showing visible | click
)");
}

TEST_F(FaceTogglesAccessible, EachButtonLiesWhereThePanelShowsIt) {
  TForm1* f = Form1;
  const struct {
    TSpeedButton* button;
    sys::Rect bounds;
  } cases[] = {
      {f->SpeedButton1, sys::Rect::FromSize(8, 8, 33, 33)},
      {f->SpeedButton2, sys::Rect::FromSize(72, 8, 33, 33)},
      {f->SpeedButton3, sys::Rect::FromSize(40, 8, 33, 33)},
      {f->SpeedButton4, sys::Rect::FromSize(128, 8, 33, 33)},
      {f->SpeedButton5, sys::Rect::FromSize(184, 8, 33, 33)},
  };
  for (const auto& c : cases) {
    sys::Window* window = nullptr;
    EXPECT_EQ(Of(c.button)->AccessibleBounds(window), c.bounds) << c.button->Name();
    EXPECT_EQ(window, Form1->Handle());
  }
}

// A toggle latches the button and lets go of the one latched before, through the press a click
// of the mouse makes: pressed, let go, then latched; the latched one toggled again stays
// latched, as the group allows no button up.
TEST_F(FaceTogglesAccessible, ToggleLatchesAButtonOfTheGroupAndTheListenerHearsWhatChanged) {
  int clicks = 0;
  Form1->SpeedButton1->OnClick = [&](TObject*) { ++clicks; };
  RecordingEvents events;
  ASSERT_TRUE(Of(Form1->SpeedButton1)->DoAccessibleAction(0));
  h.Pump();
  EXPECT_TRUE(Form1->SpeedButton1->Down());
  EXPECT_FALSE(Form1->SpeedButton2->Down());
  EXPECT_TRUE(Checked(Form1->SpeedButton1));
  EXPECT_FALSE(Checked(Form1->SpeedButton2));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(events.Take("state"), (std::vector<std::string>{
                                      "state toggle button \"\" pressed on",
                                      "state toggle button \"\" pressed off",
                                      "state toggle button \"\" checked on",
                                      "state toggle button \"\" checked off",
                                  }));
  EXPECT_EQ(sys::GetCapture(), nullptr);  // the press let go of the mouse it took

  ASSERT_TRUE(Of(Form1->SpeedButton1)->DoAccessibleAction(0));
  EXPECT_TRUE(Form1->SpeedButton1->Down());
  EXPECT_EQ(clicks, 2);
}

TEST_F(FaceTogglesAccessible, TheLoneButtonClicksAndTheDisabledOneRefuses) {
  int clicks = 0;
  Form1->SpeedButton4->OnClick = [&](TObject*) { ++clicks; };
  Form1->SpeedButton5->OnClick = [&](TObject*) { ++clicks; };
  ASSERT_TRUE(Of(Form1->SpeedButton4)->DoAccessibleAction(0));
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(Form1->SpeedButton4->Down());
  EXPECT_EQ(Form1->SpeedButton4->State(), bsUp);
  EXPECT_FALSE(Of(Form1->SpeedButton5)->DoAccessibleAction(0));
  // Hidden, a button cannot be clicked either, and the listener hears it stop showing.
  RecordingEvents events;
  Form1->SpeedButton4->SetVisible(false);
  EXPECT_FALSE(Of(Form1->SpeedButton4)->DoAccessibleAction(0));
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(events.Take("state"), (std::vector<std::string>{
                                      "state push button \"\" showing off",
                                      "state push button \"\" visible off",
                                  }));
}

}  // namespace
