// The local time a program run on the headless host starts its clock at (CLASSIC_LOCAL_TIME), so
// that its picture can be set beside the real program's under a frozen clock.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <string>

#include "HeadlessHost.h"
#include "HostFactory.h"

namespace {

TEST(HeadlessStartTime, ReadsOnlyAValidDateAndTime) {
  // 2024 is a leap year, so 29 February is accepted here, while the same day in 2026 is among the
  // refused texts below.
  const std::optional<sys::LocalDateTime> t =
      sys::HeadlessHost::ParseLocalTime("2024-02-29 21:05:07");
  ASSERT_TRUE(t);
  EXPECT_EQ(t->year, 2024);
  EXPECT_EQ(t->month, 2);
  EXPECT_EQ(t->day, 29);
  EXPECT_EQ(t->hour, 21);
  EXPECT_EQ(t->minute, 5);
  EXPECT_EQ(t->second, 7);
  for (const char* bad :
       {"", "21:05:07", "2026-03-02", "2026-03-02 21:05", "2026-03-02 21:05:07 ",
        "2026-3-02 21:05:07", "2026-03-02T21:05:07", "2026-13-01 00:00:00", "2026-02-29 00:00:00",
        "2026-04-31 00:00:00", "2026-03-00 00:00:00", "2026-03-02 24:00:00", "2026-03-02 23:60:00",
        "2026-03-02 23:59:60", "1600-12-31 23:59:59", "2026-03-02 2a:05:07"}) {
    // Some texts fail on their form, such as a missing part, a trailing space or a one-digit
    // month; others have the right form but a field out of range, such as hour 24 or 31 April.
    EXPECT_FALSE(sys::HeadlessHost::ParseLocalTime(bad)) << '"' << bad << '"';
  }
}

TEST(HeadlessStartTime, TheProgramsClockStartsThere) {
  setenv("CLASSIC_HOST", "headless", 1);
  setenv("CLASSIC_LOCAL_TIME", "2026-03-02 21:05:07", 1);
  std::string error;
  // The variables are set first because the host is built from them in this call.
  std::unique_ptr<sys::Host> host = sys::CreateHostFromEnvironment(error);
  ASSERT_TRUE(host) << error;
  const sys::LocalDateTime t = host->LocalTime();
  // std::to_string pads nothing, hence 21:5:7 for 21:05:07.
  EXPECT_EQ(
      std::to_string(t.hour) + ":" + std::to_string(t.minute) + ":" + std::to_string(t.second),
      "21:5:7");
  // The variable holds no weekday, so it has to be worked out from the date.
  EXPECT_EQ(t.dayOfWeek, 1) << "a Monday";

  setenv("CLASSIC_LOCAL_TIME", "21:05:07", 1);
  EXPECT_FALSE(sys::CreateHostFromEnvironment(error));
  EXPECT_EQ(error,
            "bad local time \"21:05:07\" in CLASSIC_LOCAL_TIME (write it as YYYY-MM-DD HH:MM:SS)");
  // The environment belongs to the whole process, so the bad time would otherwise reach later
  // tests.
  unsetenv("CLASSIC_LOCAL_TIME");
}

}  // namespace
