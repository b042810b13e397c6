// When the loop itself can no longer take a message (the host fails at reading what the desktop
// sends, as it does with no memory left), the program ends with exit code 1 and the
// "Application Error" report, once, instead of reporting the same failure turn after turn.
#include <gtest/gtest.h>

#include <memory>
#include <new>

#include "ProgramHarness.h"
#include "Unit1.h"

namespace {

class HostThatCannotWait : public sys::HeadlessHost {
 public:
  HostThatCannotWait() : HeadlessHost(Mode::Test) {}
  bool WaitEvents(int timeoutMs) override {
    if (!failing) return HeadlessHost::WaitEvents(timeoutMs);
    // A loop that carries on regardless is stopped here, as a logout would stop it.
    if (++failures > 100) {
      SessionEnded();
      return true;
    }
    throw std::bad_alloc();
  }

  bool failing = true;
  int failures = 0;
};

TEST(LoopFailure, ALoopThatCannotTakeAMessageEndsTheProgramWithExitCode1) {
  auto owned = std::make_unique<HostThatCannotWait>();
  HostThatCannotWait& host = *owned;
  testing_support::ProgramHarness h(std::move(owned));
  EXPECT_EQ(shell::RunProgram(Form1), 1);
  // Once in the loop, and once more in the box's own loop, which then gives up on the box.
  EXPECT_LE(host.failures, 2);
  ASSERT_EQ(host.MessageBoxes().size(), 1u);
  EXPECT_EQ(host.MessageBoxes()[0].caption, "Application Error");
  EXPECT_NE(host.MessageBoxes()[0].text.find("std::bad_alloc."), std::string::npos)
      << host.MessageBoxes()[0].text;
  for (const sys::HeadlessWindow* w : host.Windows()) EXPECT_FALSE(w->Visible());
}

}  // namespace
