// DeskClock as an assistive technology reads it: a frame holding the label named by the time it
// shows, whose new name the listener is told at each tick.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AccessibleTreeText.h"
#include "Locale.h"
#include "ProgramHarness.h"
#include "RecordingEvents.h"
#include "Unit1.h"

namespace {

using testing_support::ProgramHarness;
using testing_support::RecordingEvents;

class DeskClockAccessible : public ::testing::Test {
 protected:
  void SetUp() override {
    sys::LocaleItems items;
    items.timeSeparator = ":";
    items.amDesignator = "AM";
    items.pmDesignator = "P&M";  // the label hides the "&" as it draws it
    items.leadingZero = "0";
    items.hourClock = "0";
    items.markerPosition = "0";
    sys::SetUserLocaleForTesting(items);
    h.Host().SetLocalTime({2026, 3, 2, 1, 21, 5, 7, 0});
    ASSERT_TRUE(h.Start(Form1));
    h.Show();
  }
  void TearDown() override { sys::SetUserLocaleForTesting(std::nullopt); }
  ProgramHarness h;
};

TEST_F(DeskClockAccessible, TheLabelIsNamedByTheTimeAsItShowsIt) {
  EXPECT_EQ(testing_support::TopLevelTreesText(),
            R"(frame "Цифровые часы" enabled focused showing visible active resizable
  label "9:05:07 PM" enabled showing visible
)");
  sys::Window* window = nullptr;
  EXPECT_EQ(Form1->Label1->AccessibleObject()->AccessibleBounds(window),
            sys::Rect::FromSize(0, 0, Form1->ClientWidth(), Form1->ClientHeight()));
}

TEST_F(DeskClockAccessible, EachTickTellsTheListenerTheLabelsNewName) {
  RecordingEvents events;
  h.Advance(1020);  // a tick a little after each second turns
  h.Advance(1000);
  EXPECT_EQ(events.Take(), (std::vector<std::string>{
                               "name label \"9:05:08 PM\"",
                               "name label \"9:05:09 PM\"",
                           }));
}

}  // namespace
