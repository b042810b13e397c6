// GroupSheets when memory runs out, at every point of its start-up in turn, and memory stays used
// up from there on: start-up ends with the "Application Error" report, which still reaches the
// user (as a box, or on standard error when not even the box can be had), and nothing escapes.
// The same for an error that escapes an event handler with no memory left to report it.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <cstddef>
#include <filesystem>
#include <new>
#include <string>
#include <vector>

#include "FailingAllocator.h"
#include "ProgramHarness.h"
#include "Unit1.h"

namespace {

using testing_support::AllowAllocations;
using testing_support::FailAllocationsAfter;

// What one run with memory failing after `allowed` allocations showed the user.
struct Outcome {
  bool escaped = false;  // an exception left the call
  long failed = 0;       // allocations that failed
  std::string shown;     // the boxes' captions and texts, then standard error
};

template <typename Run>
Outcome RunOutOfMemory(sys::HeadlessHost& host, long allowed, Run run) {
  Outcome o;
  // Only the boxes of this run: those of the runs before stay on the host's list.
  const std::size_t boxesBefore = host.MessageBoxes().size();
  testing::internal::CaptureStderr();
  FailAllocationsAfter(allowed);
  try {
    run();
  } catch (...) {
    o.escaped = true;
  }
  o.failed = AllowAllocations();
  const std::vector<sys::MessageBoxRecord>& boxes = host.MessageBoxes();
  for (std::size_t i = boxesBefore; i < boxes.size(); ++i)
    o.shown += boxes[i].caption + ": " + boxes[i].text + "\n";
  o.shown += testing::internal::GetCapturedStderr();
  return o;
}

// Each run starts with no faces or glyphs kept from before, so that start-up takes every step
// (matching the faces, building the form, making its windows) whatever ran before. The folder is
// the test's own in the build tree, emptied first: the glyphs are kept at the process's end.
class OutOfMemory : public ::testing::Test {
 protected:
  void SetUp() override {
    const std::filesystem::path cache =
        std::filesystem::path(CLASSIC_BINARY_DIR) / "test-cache-empty" /
        ::testing::UnitTest::GetInstance()->current_test_info()->name();
    std::filesystem::remove_all(cache);
    std::filesystem::create_directories(cache);
    setenv("XDG_CACHE_HOME", cache.c_str(), 1);
  }
};

TEST_F(OutOfMemory, AtEveryPointOfStartUpTheApplicationErrorReachesTheUser) {
  testing_support::ProgramHarness h;
  long allowed = 0;
  for (;; ++allowed) {
    ASSERT_LT(allowed, 100000) << "start-up never got through";
    bool started = false;
    const Outcome o = RunOutOfMemory(h.Host(), allowed, [&] {
      started = h.Start(Form1);
      if (!started) shell::FinishProgram();
    });
    EXPECT_FALSE(o.escaped) << "after " << allowed << " allocations";
    if (started && o.failed == 0) break;
    if (started) {
      // Something that failed was worked around (an icon, a cache): the window was built anyway.
      shell::FinishProgram();
      continue;
    }
    EXPECT_NE(o.shown.find("Application Error: "), std::string::npos)
        << "after " << allowed << " allocations:\n"
        << o.shown;
    EXPECT_EQ(h.Host().MainWindow(), nullptr);
    EXPECT_EQ(Form1, nullptr);
  }
  shell::FinishProgram();
  EXPECT_GT(allowed, 100) << "start-up got through too soon to have tried much";
}

TEST_F(OutOfMemory, AnErrorInAnEventIsReportedWithNoMemoryLeft) {
  testing_support::ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  const std::string title = Application->Title();
  for (long allowed = 0;; ++allowed) {
    ASSERT_LT(allowed, 100000) << "the report never got through";
    const Outcome o =
        RunOutOfMemory(h.Host(), allowed, [] { Application->HandleException(std::bad_alloc()); });
    EXPECT_FALSE(o.escaped) << "after " << allowed << " allocations";
    EXPECT_NE(o.shown.find(title + ": std::bad_alloc"), std::string::npos)
        << "after " << allowed << " allocations:\n"
        << o.shown;
    for (const sys::HeadlessWindow* w : h.Host().Windows())
      EXPECT_FALSE(w->Params().isMessageBox && w->Visible()) << "a box was left up";
    if (o.failed == 0) break;
    h.Pump();  // the loop goes on between one report and the next
  }
  // The window goes on as before.
  EXPECT_FALSE(Application->Terminated());
  EXPECT_TRUE(h.Window().Visible());
}

}  // namespace
