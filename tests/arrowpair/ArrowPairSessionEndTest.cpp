// The end of the user's session, as the signals of a logout or a shutdown bring it: the program
// ends at once and cleanly, whatever it was doing.
#include <gtest/gtest.h>
#include <signal.h>

#include "Exceptions.h"
#include "ProgramHarness.h"
#include "Startup.h"
#include "Unit1.h"

namespace {

using testing_support::ProgramHarness;

class SessionEnd : public ::testing::TestWithParam<int> {};

TEST_P(SessionEnd, EndsTheProgramAtOnceWithExitCodeZero) {
  ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  h.Click({150, 40});  // the first name
  ASSERT_EQ(Form1->ListBox1->ItemIndex(), 0);
  const std::string first = Form1->ListBox1->Items()->Get(0);
  // A click that waits behind the signal is never handled: the session ends first.
  h.Host().MouseDown({88, 120});
  h.Host().MouseUp({88, 120});
  ASSERT_EQ(raise(GetParam()), 0);
  h.Pump();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(Form1->ListBox1->Items()->Get(0), first);
  EXPECT_EQ(shell::RunMessageLoop(), 0);
  EXPECT_TRUE(h.Host().MessageBoxes().empty());
}

TEST_P(SessionEnd, EndsAMessageBoxsLoopAndTheProgramWithIt) {
  ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  h.Click({150, 40});
  Form1->SpinButton1->OnDownClick = [](TObject*) { throw EInvalidOperation("No room"); };
  int asked = 0;
  // The user logs out while the error box waits for an answer.
  h.Host().SetBoxResponder([&](sys::HeadlessWindow&) {
    ++asked;
    raise(GetParam());
  });
  h.Click({88, 120});
  EXPECT_EQ(asked, 1);
  ASSERT_EQ(h.Host().MessageBoxes().size(), 1u);
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(shell::RunMessageLoop(), 0);
}

INSTANTIATE_TEST_SUITE_P(LogoutAndHangUp, SessionEnd, ::testing::Values(SIGTERM, SIGHUP),
                         [](const auto& info) { return info.param == SIGTERM ? "TERM" : "HUP"; });

TEST(SessionEndSignals, IgnoredOnesStayIgnoredAndTheInterruptKeepsItsMeaning) {
  struct sigaction ignore {};
  ignore.sa_handler = SIG_IGN;
  struct sigaction before {};
  ASSERT_EQ(sigaction(SIGHUP, &ignore, &before), 0);
  {
    ProgramHarness h;
    ASSERT_TRUE(h.Start(Form1));
    h.Show();
    struct sigaction interrupt {};
    ASSERT_EQ(sigaction(SIGINT, nullptr, &interrupt), 0);
    EXPECT_EQ(interrupt.sa_handler, SIG_DFL);
    // Started under nohup, a hang-up is no reason to end.
    ASSERT_EQ(raise(SIGHUP), 0);
    h.Pump();
    EXPECT_FALSE(Application->Terminated());
  }
  struct sigaction after {};
  ASSERT_EQ(sigaction(SIGHUP, &before, &after), 0);
  EXPECT_EQ(after.sa_handler, SIG_IGN);
  // With the window system gone, the signals' own handlers are back.
  struct sigaction term {};
  ASSERT_EQ(sigaction(SIGTERM, nullptr, &term), 0);
  EXPECT_EQ(term.sa_handler, SIG_DFL);
}

}  // namespace
