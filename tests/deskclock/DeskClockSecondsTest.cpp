// DeskClock shows every second of the wall clock once, in turn, from a little after it begins,
// however the second's turn lay against its start and however late the loop wakes: over an hour of
// virtual time the loop looks in at uneven steps, now and then after a long stall.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "Locale.h"
#include "ProgramHarness.h"
#include "Unit1.h"

namespace {

using testing_support::ProgramHarness;

int SecondOfDay(const std::string& shown) {
  return std::stoi(shown.substr(0, 2)) * 3600 + std::stoi(shown.substr(3, 2)) * 60 +
         std::stoi(shown.substr(6, 2));
}

class DeskClockSeconds : public ::testing::TestWithParam<int> {
 protected:
  void SetUp() override {
    sys::LocaleItems items;
    items.timeSeparator = ":";
    items.amDesignator = "AM";
    items.pmDesignator = "PM";
    items.leadingZero = "1";
    items.hourClock = "1";
    items.markerPosition = "0";
    sys::SetUserLocaleForTesting(items);
  }
  void TearDown() override { sys::SetUserLocaleForTesting(std::nullopt); }
};

TEST_P(DeskClockSeconds, AnHourShowsEverySecondOnceForAboutASecond) {
  constexpr int kMaxStepMs = 30;  // the loop's wakeups come up to this late
  constexpr int kStallMs = 400;   // and now and then this late
  constexpr std::int64_t kRunMs = 3'600'000;
  ProgramHarness h;
  h.Host().SetLocalTime({2026, 3, 2, 1, 23, 59, 30, GetParam()});  // through midnight
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  const std::int64_t start = h.Host().NowMs();
  std::string shown = Form1->Label1->Caption();
  int changes = 0;
  std::uint32_t seed = 2024;
  while (h.Host().NowMs() - start < kRunMs) {
    seed = seed * 1664525u + 1013904223u;
    h.Host().Advance(seed % 97 == 0 ? kStallMs : 1 + (seed >> 16) % kMaxStepMs);
    h.Pump();
    const std::string now = Form1->Label1->Caption();
    if (now == shown) continue;
    ASSERT_EQ(SecondOfDay(now), (SecondOfDay(shown) + 1) % 86400)
        << shown << " then " << now << " after " << h.Host().NowMs() - start << " ms";
    // Seen as the loop looks in: the tick came a little after the second turned (up to a tenth
    // of a second, where a late wakeup may have moved it), or as late as the loop woke.
    const sys::LocalDateTime wall = h.Host().LocalTime();
    ASSERT_EQ(SecondOfDay(now), wall.hour * 3600 + wall.minute * 60 + wall.second) << now;
    ASSERT_GE(wall.milliseconds, 10) << now << " before the second had turned";
    ASSERT_LE(wall.milliseconds, 100 + kStallMs + kMaxStepMs) << now << " late";
    shown = now;
    ++changes;
  }
  // Every change went one second on: the count is the seconds the wall clock went, less the
  // one it may still be about to show.
  const sys::LocalDateTime wall = h.Host().LocalTime();
  const int behind =
      (wall.hour * 3600 + wall.minute * 60 + wall.second - SecondOfDay(shown) + 86400) % 86400;
  EXPECT_LE(behind, 1);
  EXPECT_GE(changes, 3599);
}

// The milliseconds of the second the program starts in.
INSTANTIATE_TEST_SUITE_P(StartingAt, DeskClockSeconds, ::testing::Values(0, 1, 500, 985, 999));

}  // namespace
