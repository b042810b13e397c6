// DeskClock whose tick fails every second, as one that can no longer open its face does: the
// error box comes up once and the clock does not stack another on it each second; the user may
// still close the clock while the box waits, which ends the program and takes the box with it. The
// clock's paint failing for the same cause shows no second box over the first.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Exceptions.h"
#include "ProgramHarness.h"
#include "Unit1.h"

namespace {

using testing_support::ProgramHarness;

class DeskClockFailingTick : public ::testing::Test {
 protected:
  void SetUp() override {
    // A little after a second turns, where the clock keeps its ticks: a second apart from the
    // start.
    h.Host().SetLocalTime({2026, 3, 2, 1, 10, 0, 0, 20});
    ASSERT_TRUE(h.Start(Form1));
    h.Show();
    Form1->Timer1->SetOnTimer([this](TObject*) {
      ++calls;
      // Bounded, so that on a loop that lets ticks nest the test still ends.
      if (failing && calls <= 5)
        throw Exception("FreeType: cannot open P052-Bold.otf: Too many open files");
    });
  }
  int VisibleBoxes() {
    int n = 0;
    for (const sys::HeadlessWindow* w : h.Host().Windows())
      n += w->Params().isMessageBox && w->Visible();
    return n;
  }

  ProgramHarness h;
  int calls = 0;
  bool failing = true;
};

TEST_F(DeskClockFailingTick, OneBoxWaitsAndTheHandlerIsNotCalledAgainMeanwhile) {
  // Ten seconds pass while the box waits, the user moving the mouse over it now and then.
  struct Seen {
    int calls, boxes;
  };
  std::vector<Seen> seen;
  std::vector<sys::HeadlessHost::BoxResponder> steps;
  for (int i = 0; i < 10; ++i)
    steps.push_back([&](sys::HeadlessWindow& box) {
      seen.push_back({calls, VisibleBoxes()});
      h.Host().Advance(1000);
      h.Host().MouseMove({5, 5}, &box);
    });
  steps.push_back([&](sys::HeadlessWindow&) { failing = false; });  // then Enter answers it
  h.Host().SetBoxSteps(steps);
  h.Advance(1000);

  ASSERT_GE(seen.size(), 10u);
  for (std::size_t i = 0; i < seen.size(); ++i) {
    EXPECT_EQ(seen[i].calls, 1) << "after " << i << " s";
    EXPECT_EQ(seen[i].boxes, 1) << "after " << i << " s";
  }
  ASSERT_EQ(h.Host().MessageBoxes().size(), 1u);
  EXPECT_EQ(h.Host().MessageBoxes()[0].caption, Application->Title());
  EXPECT_EQ(h.Host().MessageBoxes()[0].text,
            "FreeType: cannot open P052-Bold.otf: Too many open files.");
  EXPECT_EQ(VisibleBoxes(), 0);
  // Answered, the clock ticks on: once for the time that passed, then once a second.
  EXPECT_EQ(calls, 2);
  h.Advance(1000);
  EXPECT_EQ(calls, 3);
  EXPECT_FALSE(Application->Terminated());
}

// A control of the clock's window whose painting fails as the tick does, for want of its face.
class FailingPaint : public TGraphicControl {
 public:
  FailingPaint(TComponent* owner, const bool& failing)
      : TGraphicControl(owner), failing_(failing) {}
  void Paint(TCanvas&) override {
    ++paints;
    if (failing_) throw Exception("FreeType: cannot open P052-Bold.otf: Too many open files");
  }
  int paints = 0;

 private:
  const bool& failing_;
};

TEST_F(DeskClockFailingTick, APaintFailingAsTheTickDoesShowsNoSecondBox) {
  auto* control = Form1->Adopt(std::make_unique<FailingPaint>(Form1, failing));
  control->SetBounds(0, 0, 20, 20);
  control->SetParent(Form1);
  std::vector<int> boxesSeen;
  std::vector<sys::HeadlessHost::BoxResponder> steps;
  for (int i = 0; i < 5; ++i)
    steps.push_back([&](sys::HeadlessWindow& box) {
      boxesSeen.push_back(VisibleBoxes());
      h.Host().Advance(1000);
      h.Host().MouseMove({5, 5}, &box);
    });
  steps.push_back([&](sys::HeadlessWindow&) { failing = false; });
  h.Host().SetBoxSteps(steps);
  h.Advance(1000);
  ASSERT_GE(boxesSeen.size(), 5u);
  for (std::size_t i = 0; i < boxesSeen.size(); ++i)
    EXPECT_EQ(boxesSeen[i], 1) << "after " << i << " s";
  EXPECT_EQ(h.Host().MessageBoxes().size(), 1u);
  EXPECT_GE(control->paints, 1);
  EXPECT_EQ(VisibleBoxes(), 0);
  EXPECT_FALSE(Application->Terminated());
}

TEST_F(DeskClockFailingTick, TheMainWindowClosedWhileTheBoxWaitsEndsTheProgram) {
  bool answered = false;
  h.Host().SetBoxSteps({
      [&](sys::HeadlessWindow& box) {
        h.Host().Advance(1000);
        h.Host().MouseMove({5, 5}, &box);
      },
      [&](sys::HeadlessWindow&) { h.Host().CloseBox(); },
      [&](sys::HeadlessWindow&) {
        answered = true;  // the box outlived the window it belongs to
        failing = false;
      },
  });
  h.Advance(1000);
  EXPECT_FALSE(answered);
  EXPECT_TRUE(Application->Terminated()) << "the loop goes on without the clock's window";
  EXPECT_EQ(VisibleBoxes(), 0);
  EXPECT_EQ(calls, 1);
}

}  // namespace
