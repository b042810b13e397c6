// The press tracker's rules for the mouse and the key as a table, its repeat on the virtual clock,
// and an owner destroyed inside its own click, also in a hook run inside another; and the
// scroll-bar tracker's owner destroyed by a step or a drag.
#include <memory>
#include <stdexcept>
#include <string>

#include "KitFixture.h"
#include "PressTracker.h"
#include "ScrollBarTracker.h"

namespace kit_test {
namespace {

// A tracker whose hooks write what they are asked: "hold" and "free" for the mouse, "t400" and
// "t0" for the repeat timer, "look" for a change of the pushed look, "click".
struct Recorder {
  // The hooks capture this, so a Recorder has to stay where it was built; a copy or a moved one
  // would go on writing to the first one's log.
  explicit Recorder(sys::PressRules rules = {})
      : tracker({.capture = [this](bool hold) { Note(hold ? "hold" : "free"); },
                 .setRepeat = [this](unsigned ms) { Note("t" + std::to_string(ms)); },
                 .pushedChanged = [this] { Note("look"); },
                 .click = [this] { Note("click"); }},
                rules) {}
  // Puts a space between entries but none in front, so the log can be compared with a step's text
  // as it stands.
  void Note(const std::string& what) { log += (log.empty() ? "" : " ") + what; }
  // Empties the log as it returns it, so each step sees only its own hooks.
  std::string Take() { return std::exchange(log, ""); }
  // Declared before the tracker, whose hooks write to it, so it is constructed first and destroyed
  // last.
  std::string log;
  sys::PressTracker tracker;
};

enum class Event {
  PressOver,
  PressOff,
  MoveOver,
  MoveOff,
  ReleaseOver,
  ReleaseOff,
  Tick,
  Lost,
  Cancel,
  KeyDown,
  KeyUp,
  FocusLost
};

void Feed(sys::PressTracker& t, Event e) {
  switch (e) {
    case Event::PressOver:
      t.Press(true);
      break;
    case Event::PressOff:
      t.Press(false);
      break;
    case Event::MoveOver:
      t.Move(true);
      break;
    case Event::MoveOff:
      t.Move(false);
      break;
    case Event::ReleaseOver:
      t.Release(true);
      break;
    case Event::ReleaseOff:
      t.Release(false);
      break;
    case Event::Tick:
      t.Tick();
      break;
    case Event::Lost:
      t.CaptureLost();
      break;
    case Event::Cancel:
      t.Cancel();
      break;
    case Event::KeyDown:
      t.KeyDown();
      break;
    case Event::KeyUp:
      t.KeyUp();
      break;
    case Event::FocusLost:
      t.FocusLost();
      break;
  }
}

// The hooks must match in order as well as in kind, and held and pushed are the state once the
// event has been handled.
struct Step {
  Event event;
  std::string hooks;  // what the tracker asked of its owner
  bool held, pushed;
};

// The steps build on each other: all of them go to one tracker, which keeps its state from one to
// the next.
struct Sequence {
  const char* what;
  sys::PressRules rules;
  std::vector<Step> steps;
};

TEST(PressTracker, FollowsThePointerAndClicksAsItsRulesSay) {
  using E = Event;
  const sys::PressRules spin{.repeatDelayMs = 400, .repeatMs = 100};
  const sys::PressRules arrow{.clickOnPress = true, .repeatDelayMs = 400, .repeatMs = 50};
  const Sequence sequences[] = {
      {"released over it",
       {},
       {{E::PressOver, "hold look", true, true},
        {E::MoveOver, "", true, true},
        {E::ReleaseOver, "free look click", false, false},
        {E::ReleaseOver, "", false, false},
        {E::MoveOff, "", false, false}}},
      {"out and back in",
       {},
       {{E::PressOver, "hold look", true, true},
        {E::MoveOff, "look", true, false},
        {E::MoveOff, "", true, false},
        {E::MoveOver, "look", true, true},
        {E::ReleaseOver, "free look click", false, false}}},
      {"released off it",
       {},
       {{E::PressOver, "hold look", true, true},
        {E::MoveOff, "look", true, false},
        {E::ReleaseOff, "free", false, false}}},
      {"a press whose release went elsewhere",
       {},
       {{E::PressOver, "hold look", true, true},
        {E::PressOver, "look hold look", true, true},
        {E::ReleaseOver, "free look click", false, false}}},
      {"repeating, clicking on release (a spin button's half)",
       spin,
       {{E::PressOver, "hold t400 look", true, true},
        {E::Tick, "t100 click", true, true},
        {E::MoveOff, "look", true, false},
        {E::Tick, "t100", true, false},
        {E::MoveOver, "look", true, true},
        {E::Tick, "t100 click", true, true},
        {E::ReleaseOver, "t0 free look click", false, false},
        {E::Tick, "", false, false}}},
      {"repeating, clicking on press (a scroll arrow)",
       arrow,
       {{E::PressOver, "hold t400 look click", true, true},
        {E::Tick, "t50 click", true, true},
        {E::ReleaseOver, "t0 free look", false, false}}},
      {"the mouse taken away",
       spin,
       {{E::PressOver, "hold t400 look", true, true},
        {E::Lost, "t0 look", false, false},
        {E::ReleaseOver, "", false, false}}},
      {"cancelled",
       {},
       {{E::PressOver, "hold look", true, true},
        {E::Cancel, "free look", false, false},
        {E::ReleaseOver, "", false, false}}},
      // The key's press holds no mouse; only the key's coming up clicks.
      {"the key down and up",
       {},
       {{E::KeyDown, "look", false, true},
        {E::KeyDown, "", false, true},
        {E::Lost, "", false, true},
        {E::KeyUp, "look click", false, false},
        {E::KeyUp, "", false, false}}},
      {"the key, and the focus lost",
       {},
       {{E::KeyDown, "look", false, true},
        {E::FocusLost, "look", false, false},
        {E::KeyUp, "", false, false}}},
      {"the key, and cancelled",
       {},
       {{E::KeyDown, "look", false, true},
        {E::Cancel, "look", false, false},
        {E::KeyUp, "", false, false}}},
      {"the key while the mouse holds it",
       {},
       {{E::PressOver, "hold look", true, true},
        {E::KeyDown, "", true, true},
        {E::ReleaseOver, "free look click", false, false},
        {E::KeyUp, "", false, false}}},
      {"the mouse while the key holds it",
       {},
       {{E::KeyDown, "look", false, true},
        {E::PressOver, "", false, true},
        {E::ReleaseOver, "", false, true},
        {E::KeyUp, "look click", false, false}}},
      // The mouse's press outlives the focus: it ends with the capture, which follows.
      {"the mouse, and the focus lost",
       {},
       {{E::PressOver, "hold look", true, true},
        {E::FocusLost, "", true, true},
        {E::Lost, "look", false, false}}},
  };
  for (const Sequence& s : sequences) {
    Recorder r(s.rules);
    int n = 0;
    for (const Step& step : s.steps) {
      Feed(r.tracker, step.event);
      EXPECT_EQ(r.Take(), step.hooks) << s.what << ", step " << n;
      EXPECT_EQ(r.tracker.Held(), step.held) << s.what << ", step " << n;
      EXPECT_EQ(r.tracker.Pushed(), step.pushed) << s.what << ", step " << n;
      ++n;
    }
  }
}

// The tick sets the timer again before it clicks, so a throwing click would leave it running. The
// tracker therefore asks for 0 and lets the error go on to the caller: "t100 click t0".
TEST(PressTracker, AFailingRepeatedClickStopsTheRepeatButNotThePress) {
  std::string log;
  bool fail = true;
  // The hooks left empty show that an owner may leave some out.
  sys::PressTracker tracker(
      {.capture = {},
       .setRepeat = [&](unsigned ms) { log += "t" + std::to_string(ms) + " "; },
       .pushedChanged = {},
       .click =
           [&] {
             log += "click ";
             if (fail) throw std::runtime_error("No room");
           }},
      {.repeatDelayMs = 400, .repeatMs = 100});
  tracker.Press(true);
  // Drops the t400 of the press, leaving only what the tick writes.
  log.clear();
  EXPECT_THROW(tracker.Tick(), std::runtime_error);
  EXPECT_EQ(log, "t100 click t0 ");
  EXPECT_TRUE(tracker.Pushed());
  fail = false;
  log.clear();
  tracker.Release(true);
  // The part was still pushed after the error, so the release clicks as usual; it asks for 0 again
  // although the repeat had already been stopped.
  EXPECT_EQ(log, "t0 click ");
}

// An owner that its click destroys, as a button that closes its window is.
struct Doomed {
  // The click refers to the caller's own pointer, so that pointer must outlive the object.
  // Resetting it destroys the tracker, and the running hook with it, while the tracker is still
  // inside its call.
  explicit Doomed(std::unique_ptr<Doomed>& self, sys::PressRules rules)
      : tracker({.capture = {},
                 .setRepeat = {},
                 .pushedChanged = {},
                 .click = [&self] { self.reset(); }},
                rules) {}
  sys::PressTracker tracker;
};

TEST(PressTracker, NoticesItsOwnerDestroyedInsideTheClick) {
  std::unique_ptr<Doomed> owner;
  owner = std::make_unique<Doomed>(owner, sys::PressRules{});
  ASSERT_TRUE(owner->tracker.Press(true));
  EXPECT_FALSE(owner->tracker.Release(true));
  EXPECT_EQ(owner, nullptr);

  owner = std::make_unique<Doomed>(owner, sys::PressRules{.repeatDelayMs = 400, .repeatMs = 100});
  ASSERT_TRUE(owner->tracker.Press(true));
  EXPECT_FALSE(owner->tracker.Tick());
  EXPECT_EQ(owner, nullptr);

  owner = std::make_unique<Doomed>(owner, sys::PressRules{.clickOnPress = true});
  EXPECT_FALSE(owner->tracker.Press(true));
  EXPECT_EQ(owner, nullptr);

  owner = std::make_unique<Doomed>(owner, sys::PressRules{});
  ASSERT_TRUE(owner->tracker.KeyDown());
  EXPECT_FALSE(owner->tracker.KeyUp());
  EXPECT_EQ(owner, nullptr);
}

TEST(PressTracker, AHookRunInsideAnotherPassesOnItsOwnersDestruction) {
  // The owner's hook drives the tracker again, whose click destroys the owner: the outer hook's
  // watch must hear of it from the inner one, or the owner would go on in a freed object.
  std::unique_ptr<Doomed> owner;
  owner = std::make_unique<Doomed>(owner, sys::PressRules{});
  sys::PressTracker& tracker = owner->tracker;
  ASSERT_TRUE(tracker.Press(true));
  bool innerSaw = true;
  EXPECT_FALSE(tracker.RunHook([&] { innerSaw = !tracker.Release(true); }));
  EXPECT_TRUE(innerSaw);
  EXPECT_EQ(owner, nullptr);
}

// A scroll bar's owner that its step or the thumb's drag destroys once armed, as a list whose
// scrolling closes its window would be.
struct DoomedBar {
  explicit DoomedBar(std::unique_ptr<DoomedBar>& self)
      : tracker({.capture = {},
                 .setRepeat = {},
                 .pressedChanged = {},
                 .step =
                     [this, &self](sys::ScrollPart) {
                       if (armed) self.reset();
                     },
                 .dragThumb = [&self](int) { self.reset(); }}) {}
  bool armed = false;
  sys::ScrollBarTracker tracker;
};

TEST(ScrollBarTracker, NoticesItsOwnerDestroyedByAStepOrTheThumbsDrag) {
  // 100 positions, 10 in view, on a bar 200 px long: the thumb at the top.
  const sys::ScrollBarLayout bar = sys::LayoutVScrollBar({0, 0, 16, 200}, {0, 99, 10, 0});
  const sys::Point thumb{8, bar.thumb.top + 2}, arrow{8, bar.downArrow.top + 2};
  std::unique_ptr<DoomedBar> owner;

  owner = std::make_unique<DoomedBar>(owner);
  ASSERT_TRUE(owner->tracker.Press(bar, sys::ScrollPart::Thumb, thumb));
  EXPECT_FALSE(owner->tracker.Move(bar, thumb + sys::Point{0, 30}));
  EXPECT_EQ(owner, nullptr);

  owner = std::make_unique<DoomedBar>(owner);
  owner->armed = true;
  EXPECT_FALSE(owner->tracker.Press(bar, sys::ScrollPart::LineDown, arrow));
  EXPECT_EQ(owner, nullptr);

  owner = std::make_unique<DoomedBar>(owner);
  ASSERT_TRUE(owner->tracker.Press(bar, sys::ScrollPart::LineDown, arrow));
  owner->armed = true;
  EXPECT_FALSE(owner->tracker.Tick(bar));
  EXPECT_EQ(owner, nullptr);
}

class PressRepeat : public KitTest {};

TEST_F(PressRepeat, RepeatsAfterTheDelayAtTheRateWhileThePointerIsOverThePart) {
  // A part of the main window driven by the window system's timer on the virtual clock.
  std::vector<std::int64_t> clicks;
  sys::PressTracker tracker({.capture = {},
                             .setRepeat =
                                 [this](unsigned ms) {
                                   // A non-zero request sets the same timer id again, so the
                                   // change from 400 to 100 ms leaves one timer; zero stops it.
                                   if (ms)
                                     sys::SetTimer(main_, 7, ms);
                                   else
                                     sys::KillTimer(main_, 7);
                                 },
                             .pushedChanged = {},
                             .click = [&] { clicks.push_back(sys::GetTickCount()); }},
                            {.repeatDelayMs = sys::kRepeatDelayMs, .repeatMs = 100});
  // The handler refers to the local tracker, so the repeat must be over before the test ends; the
  // release below sees to that.
  onMessage_ = [&](sys::Message& m) {
    if (m.id == sys::WM_TIMER && m.timerId == 7) tracker.Tick();
  };
  const std::int64_t start = sys::GetTickCount();
  tracker.Press(true);
  // One millisecond short of the delay, so a first click that came early would be caught.
  Wait(399);
  EXPECT_TRUE(clicks.empty());
  Wait(301);  // to 700
  tracker.Move(false);
  Wait(300);  // off the part to 1000: the timer runs on, without clicks
  tracker.Move(true);
  Wait(250);  // to 1250
  // Released off the part, so no click is added at 1250; the wait that follows would show a repeat
  // that went on.
  tracker.Release(false);
  Wait(500);
  std::vector<std::int64_t> at;
  // Times are taken from the press, as the clock need not start at 0.
  for (std::int64_t t : clicks) at.push_back(t - start);
  // The ticks at 800, 900 and 1000 fall while the pointer is off the part. The timer keeps its
  // beat meanwhile, so the clicks resume at 1100 and not a fresh 400 ms after the return at 1000.
  EXPECT_EQ(at, (std::vector<std::int64_t>{400, 500, 600, 700, 1100, 1200}));
}

}  // namespace
}  // namespace kit_test
