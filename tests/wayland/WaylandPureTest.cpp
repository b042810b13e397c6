// Pure rules of the Wayland host: what each buffer lacks before it is shown again, when a commit
// asks for a frame callback, the frame's pointer rules and the host's own key repeat.
#include <gtest/gtest.h>

#include <cstdint>
#include <iterator>
#include <vector>

#include "BufferDamage.h"
#include "FramePacer.h"
#include "FrameTracker.h"
#include "KeyRepeat.h"

namespace {

using sys::Rect;
using sys::Region;
using namespace sys::wayland;

TEST(BufferDamageTest, ReleasedBufferCatchesUpWithOtherBuffersCommits) {
  BufferDamage d;
  d.Reset(0, {100, 50});
  d.Reset(1, {100, 50});
  // The first use of each copies all of it.
  const Region digit(Rect{10, 10, 20, 30});
  EXPECT_EQ(d.Prepare(0, digit), Region(Rect{0, 0, 100, 50}));
  EXPECT_EQ(d.Prepare(1, digit), Region(Rect{0, 0, 100, 50}));
  // From then on: a tick's digit in buffer 0, another in buffer 1; each buffer gets its own and
  // the other's, and nothing else.
  const Region other(Rect{40, 10, 50, 30});
  EXPECT_EQ(d.Prepare(0, digit), digit);
  Region both = digit;
  both.Add(other);
  EXPECT_EQ(d.Prepare(1, other), both);
  EXPECT_EQ(d.Behind(0), other);
  EXPECT_TRUE(d.Behind(1).IsEmpty());
  // A lost buffer is whole again.
  d.Reset(1, {100, 50});
  EXPECT_EQ(d.Prepare(1, Region()), Region(Rect{0, 0, 100, 50}));
}

TEST(FramePacerTest, OnlyCommitsInABurstAskForAFrameCallback) {
  // Each step: a done comes first (or not), then a commit is tried at that time.
  struct Step {
    std::int64_t ms;
    bool done;
    bool mayCommit;  // before the commit
    bool asks;       // the commit asks for a frame callback
  };
  const Step clockTicks[] = {
      {0, false, true, false}, {1000, false, true, false}, {2000, false, true, false}};
  // A drag: the first commit stands alone, the next within the burst asks, and the one after
  // waits for its done; once the drawing stops, a commit stands alone again.
  const Step drag[] = {{0, false, true, false},
                       {10, false, true, true},
                       {20, false, false, false},
                       {26, true, true, true},
                       {43, true, true, true},
                       {500, true, true, false},
                       {500 + FramePacer::kBurstMs, false, true, false}};
  for (const auto& steps : {std::vector<Step>(std::begin(clockTicks), std::end(clockTicks)),
                            std::vector<Step>(std::begin(drag), std::end(drag))}) {
    FramePacer p;
    for (const Step& s : steps) {
      if (s.done) p.Done();
      ASSERT_EQ(p.MayCommit(), s.mayCommit) << "at " << s.ms;
      if (s.mayCommit) {
        EXPECT_EQ(p.Commit(s.ms), s.asks) << "at " << s.ms;
      }
    }
  }
}

TEST(FrameTrackerTest, PressesOnTheFrame) {
  struct Case {
    sys::wayland::FramePart part;
    FrameCommand press;
  };
  const Case cases[] = {
      {FramePart::Caption, {FrameAction::Move}},
      {FramePart::TopLeft, {FrameAction::Resize, FramePart::TopLeft}},
      {FramePart::Right, {FrameAction::Resize, FramePart::Right}},
      {FramePart::SystemMenu, {FrameAction::WindowMenu}},
      {FramePart::CloseBox, {}},  // held until released
  };
  for (const Case& c : cases) {
    FrameTracker t;
    EXPECT_EQ(t.Press(c.part, {50, 10}, 0, {}), c.press);
  }
}

TEST(FrameTrackerTest, BoxActsOnlyWhenReleasedOverIt) {
  FrameTracker t;
  t.Press(FramePart::CloseBox, {200, 10}, 0, {});
  EXPECT_EQ(t.Pushed(FramePart::CloseBox), FramePart::CloseBox);
  EXPECT_EQ(t.Pushed(FramePart::Caption), FramePart::None);  // dragged off: drawn up
  EXPECT_EQ(t.Release(FramePart::Caption).action, FrameAction::None);
  t.Press(FramePart::CloseBox, {200, 10}, 1000, {});
  EXPECT_EQ(t.Release(FramePart::CloseBox).action, FrameAction::Close);
  t.Press(FramePart::MinimizeBox, {160, 10}, 2000, {});
  EXPECT_EQ(t.Release(FramePart::MinimizeBox).action, FrameAction::Minimize);
  t.Press(FramePart::MaximizeBox, {180, 10}, 3000, {});
  EXPECT_EQ(t.Release(FramePart::MaximizeBox).action, FrameAction::ToggleMaximize);
  // A box released over another does nothing.
  t.Press(FramePart::MaximizeBox, {180, 10}, 4000, {});
  EXPECT_EQ(t.Release(FramePart::CloseBox).action, FrameAction::None);
}

TEST(FrameTrackerTest, DoubleClickOnCaptionTogglesMaximized) {
  const sys::DoubleClickSettings dbl{500, 2};
  FrameTracker t;
  EXPECT_EQ(t.Press(FramePart::Caption, {50, 10}, 0, dbl).action, FrameAction::Move);
  EXPECT_EQ(t.Press(FramePart::Caption, {51, 11}, 400, dbl).action, FrameAction::ToggleMaximize);
  // A third press starts anew.
  EXPECT_EQ(t.Press(FramePart::Caption, {51, 11}, 600, dbl).action, FrameAction::Move);
  // Too late, too far, or the first press elsewhere: no double click.
  EXPECT_EQ(t.Press(FramePart::Caption, {51, 11}, 1200, dbl).action, FrameAction::Move);
  EXPECT_EQ(t.Press(FramePart::Caption, {60, 11}, 1300, dbl).action, FrameAction::Move);
  t.Press(FramePart::CloseBox, {200, 10}, 2000, dbl);
  EXPECT_EQ(t.Press(FramePart::Caption, {200, 10}, 2100, dbl).action, FrameAction::Move);
}

TEST(KeyRepeatTest, RepeatsAfterDelayAtRateWithoutBursts) {
  KeyRepeat r;
  r.SetInfo(25, 600);  // every 40 ms after 600 ms
  r.Start(30, 1000);
  EXPECT_EQ(r.DueMs(), 1600);
  EXPECT_EQ(r.Take(1599), 0);
  EXPECT_EQ(r.Take(1600), 1);
  EXPECT_EQ(r.DueMs(), 1640);
  EXPECT_EQ(r.Take(1700), 2);  // 1640 and 1680
  EXPECT_EQ(r.DueMs(), 1720);
  // A loop that slept for seconds gets a few, then the rate from now.
  EXPECT_EQ(r.Take(9000), 3);
  EXPECT_EQ(r.DueMs(), 9040);
  r.Stop();
  EXPECT_EQ(r.DueMs(), -1);
  EXPECT_EQ(r.Take(20000), 0);
  // A rate of 0 repeats nothing.
  r.SetInfo(0, 600);
  r.Start(30, 0);
  EXPECT_EQ(r.DueMs(), -1);
}

}  // namespace
