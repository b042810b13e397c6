// Connecting, waiting and the screen.
#include <time.h>

#include <chrono>
#include <cstdlib>
#include <stdexcept>

#include "X11Fixture.h"
#include "X11Host.h"

namespace x11test {
namespace {

// An unset and an empty DISPLAY give the same text, with an empty name between the quotes.
TEST(X11ConnectTest, MissingDisplayGivesAnErrorText) {
  struct Case {
    const char* display;  // nullptr: unset
    const char* start;
  };
  const Case cases[] = {
      {":99999", "cannot open display \":99999\": "},
      {"", "cannot open display \"\": "},
      {nullptr, "cannot open display \"\": "},
  };
  const char* saved = std::getenv("DISPLAY");
  // Copied, because the setenv and unsetenv calls below may invalidate the pointer getenv
  // returned.
  const std::string savedValue = saved ? saved : "";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.display ? c.display : "(unset)");
    if (c.display) {
      setenv("DISPLAY", c.display, 1);
    } else {
      unsetenv("DISPLAY");
    }
    std::string error;
    EXPECT_EQ(sys::CreateX11Host(error), nullptr);
    EXPECT_EQ(error.rfind(c.start, 0), 0u) << error;
    // Something must follow the colon: the reason for the failure.
    EXPECT_GT(error.size(), std::string(c.start).size());
  }
  // If DISPLAY was unset at first, nothing needs restoring, as the last case leaves it unset.
  if (saved) setenv("DISPLAY", savedValue.c_str(), 1);
}

class X11HostTest : public X11Fixture {};

// Counts processor time of this process, which stands still while it sleeps; comparing it with
// elapsed time tells a sleeping wait from a busy one.
double CpuMs() {
  timespec ts{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
  return ts.tv_sec * 1000.0 + ts.tv_nsec / 1e6;
}

TEST_F(X11HostTest, IdleWaitSleepsForItsTimeout) {
  auto window = MakeWindow(Params());
  ShowAndWait(*window);
  // Let the start-up events pass.
  while (host_->WaitEvents(100)) {
  }
  const std::int64_t start = host_->NowMs();
  const double cpuStart = CpuMs();
  EXPECT_FALSE(host_->WaitEvents(200));
  const std::int64_t elapsed = host_->NowMs() - start;
  // Allows 10 ms less than the timeout asked for, and much more above it for a loaded machine.
  EXPECT_GE(elapsed, 190);
  EXPECT_LT(elapsed, 2000);
  // Asleep, not spinning.
  EXPECT_LT(CpuMs() - cpuStart, 50.0);
  EXPECT_FALSE(host_->WaitEvents(0));
}

TEST_F(X11HostTest, ScreenSizeAndDefaultDpi) {
  EXPECT_EQ(host_->ScreenSize(), (sys::Size{1024, 768}));
  EXPECT_EQ(host_->ScreenDpi(), 96);
  EXPECT_STREQ(host_->Name(), "x11");
}

TEST_F(X11HostTest, DpiComesFromTheDesktopResources) {
  probe_->SetString(probe_->Root(), "RESOURCE_MANAGER", "Xft.antialias:\t1\nXft.dpi:\t120\n");
  std::string error;
  // The fixture's host was created before the property was set, so a second one is created to read
  // it at start-up.
  auto host = sys::CreateX11Host(error);
  ASSERT_TRUE(host) << error;
  EXPECT_EQ(host->ScreenDpi(), 120);
}

TEST_F(X11HostTest, LocalTimeIsTheWallClock) {
  const std::time_t before = std::time(nullptr);
  const sys::LocalDateTime t = host_->LocalTime();
  std::tm local{};
  localtime_r(&before, &local);
  EXPECT_EQ(t.year, local.tm_year + 1900);
  EXPECT_EQ(t.month, local.tm_mon + 1);
  EXPECT_EQ(t.dayOfWeek, local.tm_wday);
  EXPECT_GE(t.milliseconds, 0);
  EXPECT_LT(t.milliseconds, 1000);
  const int seconds = t.hour * 3600 + t.minute * 60 + t.second;
  const int expected = local.tm_hour * 3600 + local.tm_min * 60 + local.tm_sec;
  // The two clocks are read one after the other, so a second may turn between them.
  EXPECT_LE(std::abs(seconds - expected), 2);
}

// Losing the server shows in two steps: the window's listener hears one close request while the
// host is pumped, and a later WaitEvents throws with the same text that ConnectionLost gives.
TEST_F(X11HostTest, LostConnectionClosesWindowsThenThrows) {
  auto window = MakeWindow(Params());
  ShowAndWait(*window);
  const std::string display = server_.Display();
  // The probe has its own connection to the same server, so it is closed before the server goes.
  probe_.reset();
  EXPECT_EQ(host_->ConnectionLost(), "");
  server_.Stop();
  ASSERT_TRUE(PumpUntil([&] { return listener_.closeRequests == 1; }));
  const std::string lost = "the connection to the display \"" + display + "\" was lost";
  EXPECT_EQ(host_->ConnectionLost(), lost);
  try {
    host_->WaitEvents(0);
    FAIL() << "no exception";
  } catch (const std::runtime_error& e) {
    EXPECT_EQ(e.what(), lost);
  }
  // Destroying a window must also work once the connection is gone.
  window.reset();
}

}  // namespace
}  // namespace x11test
