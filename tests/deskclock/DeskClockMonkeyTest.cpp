// DeskClock under a stream of random input: it keeps running and ticking, and closes cleanly.
#include <gtest/gtest.h>

#include <regex>
#include <string>

#include "Locale.h"
#include "Monkey.h"
#include "Unit1.h"

namespace {

TEST(DeskClockMonkey, KeepsRunningAndTickingAndClosesCleanly) {
  sys::LocaleItems items;
  items.timeSeparator = ":";
  items.amDesignator = "AM";
  items.pmDesignator = "PM";
  items.leadingZero = "1";
  items.hourClock = "1";
  items.markerPosition = "0";
  sys::SetUserLocaleForTesting(items);
  testing_support::ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();

  ASSERT_TRUE(testing_support::RunMonkey(h, 20260302, 3000));

  // The clock still ticks: two seconds on, the label shows another time.
  const std::string before = Form1->Label1->Caption();
  h.Advance(2000);
  EXPECT_NE(Form1->Label1->Caption(), before);
  EXPECT_TRUE(std::regex_match(Form1->Label1->Caption(), std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}")))
      << Form1->Label1->Caption();
  testing_support::CloseAndExpectCleanEnd(h);
  sys::SetUserLocaleForTesting(std::nullopt);
}

}  // namespace
