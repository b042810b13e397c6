// Keyboard, mouse, focus and close requests, sent the way a user's desktop sends them.
#include <optional>

#include "Keys.h"
#include "X11Fixture.h"

namespace x11test {
namespace {

using sys::HostKeyEvent;
using sys::HostMouseEvent;

// Each test starts with a shown, focused window, and its first activation is already recorded in
// the listener.
class X11InputTest : public X11Fixture {
 protected:
  void SetUp() override {
    X11Fixture::SetUp();
    // A skip or a failed assertion in the base SetUp returns from that function alone, so without
    // this check the code below would use a host that was never created.
    if (IsSkipped() || HasFatalFailure()) return;
    if (!ToolInstalled("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    window_ = MakeWindow(Params());
    id_ = IdOf(*window_);
    ShowAndWait(*window_);
    // The fixture starts no window manager that would hand out the focus, so the probe gives it to
    // the window; keys are typed to the window with the focus.
    probe_->Focus(id_);
    ASSERT_TRUE(PumpUntil([&] { return !listener_.activations.empty(); }));
    listener_.keys.clear();
  }
  void TearDown() override {
    // The window belongs to the host that the base TearDown destroys, so it goes first. After a
    // skipped SetUp the pointer is empty and this does nothing.
    window_.reset();
    X11Fixture::TearDown();
  }

  // The first press of a key that is not a modifier, after typing `keys` with xdotool.
  std::optional<HostKeyEvent> Type(const std::string& keys) {
    // Drops keys left from earlier typing, such as a late release, so the press found belongs to
    // this call.
    listener_.keys.clear();
    EXPECT_EQ(RunWhilePumping({"xdotool", "key", keys}), 0);
    // The tool may end before its last events have reached the host, so pumping goes on until the
    // press is there. On a timeout the result is empty, and callers assert on it.
    PumpUntil([&] { return FirstPress().has_value(); }, 3000);
    return FirstPress();
  }
  // Typing "shift+a" presses Shift first; passing over modifiers and releases leaves the press of
  // the letter itself.
  std::optional<HostKeyEvent> FirstPress() const {
    for (const HostKeyEvent& k : listener_.keys) {
      if (k.down && k.vk != sys::VK_SHIFT && k.vk != sys::VK_CONTROL && k.vk != sys::VK_MENU)
        return k;
    }
    return std::nullopt;
  }

  std::unique_ptr<sys::HostWindow> window_;
  xcb_window_t id_ = 0;
};

TEST_F(X11InputTest, FocusActivatesAndDeactivates) {
  EXPECT_EQ(listener_.activations, (std::vector<bool>{true}));
  probe_->Focus(probe_->Root());
  ASSERT_TRUE(PumpUntil([&] { return listener_.activations.size() == 2; }));
  EXPECT_FALSE(listener_.activations[1]);
}

// The virtual key names the key and does not change with the modifiers, while the character does:
// Shift turns 'a' into 'A', Ctrl leaves none, and Alt keeps the letter. Keys such as Delete, the
// arrows and the function keys have no character, so 0 is expected.
TEST_F(X11InputTest, TypedKeysGiveVirtualKeyCharacterAndModifiers) {
  struct Case {
    const char* keys;
    int vk;
    char32_t ch;
    unsigned modifiers;
  };
  const Case cases[] = {
      {"a", 'A', U'a', 0},
      {"shift+a", 'A', U'A', sys::kModShift},
      {"ctrl+a", 'A', 0, sys::kModCtrl},
      {"alt+a", 'A', U'a', sys::kModAlt},
      {"7", '7', U'7', 0},
      {"Return", sys::VK_RETURN, U'\r', 0},
      {"Escape", sys::VK_ESCAPE, 0x1B, 0},
      {"BackSpace", sys::VK_BACK, 0x08, 0},
      {"Tab", sys::VK_TAB, U'\t', 0},
      {"shift+Tab", sys::VK_TAB, U'\t', sys::kModShift},
      {"space", sys::VK_SPACE, U' ', 0},
      {"Delete", sys::VK_DELETE, 0, 0},
      {"Left", sys::VK_LEFT, 0, 0},
      {"Next", sys::VK_NEXT, 0, 0},
      {"F4", sys::VK_F4, 0, 0},
      {"F12", sys::VK_F1 + 11, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    const auto key = Type(c.keys);
    ASSERT_TRUE(key);
    EXPECT_EQ(key->vk, c.vk);
    EXPECT_EQ(key->ch, c.ch);
    EXPECT_EQ(key->modifiers, c.modifiers);
    EXPECT_FALSE(key->repeat);
  }
}

TEST_F(X11InputTest, PressAndReleaseArriveInOrder) {
  ASSERT_TRUE(Type("a"));
  // Type returns as soon as the press is seen, so the release may still be on its way.
  ASSERT_TRUE(PumpUntil([&] { return listener_.keys.size() >= 2; }));
  ASSERT_EQ(listener_.keys.size(), 2u);
  EXPECT_TRUE(listener_.keys[0].down);
  EXPECT_FALSE(listener_.keys[1].down);
  EXPECT_EQ(listener_.keys[1].vk, 'A');
  EXPECT_EQ(listener_.keys[1].ch, 0u);
}

// X servers normally report auto-repeat as pairs of a release and a press. The listener should
// hear one plain press, then presses marked as repeats, and a single release when the key really
// goes up.
TEST_F(X11InputTest, KeyHeldDownRepeatsWithoutReleases) {
  listener_.keys.clear();
  // Held past the server's auto-repeat delay.
  EXPECT_EQ(RunWhilePumping({"xdotool", "keydown", "b", "sleep", "1", "keyup", "b"}), 0);
  ASSERT_TRUE(PumpUntil([&] { return !listener_.keys.empty() && !listener_.keys.back().down; }));
  const auto& keys = listener_.keys;
  ASSERT_GE(keys.size(), 3u);
  EXPECT_TRUE(keys.front().down);
  EXPECT_FALSE(keys.front().repeat);
  // Leaves out the first and the last entry: with three keys just index 1 is checked.
  for (std::size_t i = 1; i + 1 < keys.size(); ++i) {
    EXPECT_TRUE(keys[i].down) << i;
    EXPECT_TRUE(keys[i].repeat) << i;
    EXPECT_EQ(keys[i].ch, U'b') << i;
  }
  EXPECT_FALSE(keys.back().repeat);
}

TEST_F(X11InputTest, CyrillicLetterArrivesAsItself) {
  // xdotool types a letter the layout lacks on a spare key it maps for the moment and maps back
  // soon after; the host reads the changed map before the key, in the moments between.
  const auto key = Type("Cyrillic_ze");
  ASSERT_TRUE(key);
  // No virtual key is checked, since the letter sits on whichever spare key the tool picked.
  EXPECT_EQ(key->ch, U'\u0437');
}

// Virtual keys follow the key's position when the layout has no Latin letter there, so shortcuts
// go on working: the key for Cyrillic es is the one that types 'c' in the US layout, and with Ctrl
// it gives 'C' and no character.
TEST_F(X11InputTest, LayoutSwitchIsFollowed) {
  if (!ToolInstalled("setxkbmap")) GTEST_SKIP() << "setxkbmap is not installed";
  ASSERT_EQ(RunWhilePumping({"setxkbmap", "-display", server_.Display(), "ru"}), 0);
  // The key that types 'a' in the US layout types 'ф' now, and keeps the virtual key 'A'.
  auto key = Type("Cyrillic_ef");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ch, U'\u0444');
  EXPECT_EQ(key->vk, 'A');
  key = Type("alt+Cyrillic_ef");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->ch, U'\u0444');
  EXPECT_EQ(key->modifiers, sys::kModAlt);
  key = Type("ctrl+Cyrillic_es");
  ASSERT_TRUE(key);
  EXPECT_EQ(key->vk, 'C');
  EXPECT_EQ(key->ch, 0u);
}

TEST_F(X11InputTest, ClickArrivesAsPressAndReleaseInClientCoordinates) {
  const std::string id = std::to_string(id_);
  EXPECT_EQ(RunWhilePumping({"xdotool", "mousemove", "--window", id, "10", "10", "click", "1"}), 0);
  // Moving the pointer there also brings moves, whose number is not fixed, so they are left out
  // before counting.
  const auto presses = [&] {
    std::vector<HostMouseEvent> out;
    for (const HostMouseEvent& m : listener_.mouse)
      if (m.kind != HostMouseEvent::Kind::Move) out.push_back(m);
    return out;
  };
  ASSERT_TRUE(PumpUntil([&] { return presses().size() >= 2; }));
  const auto clicks = presses();
  ASSERT_EQ(clicks.size(), 2u);
  EXPECT_EQ(clicks[0].kind, HostMouseEvent::Kind::Press);
  EXPECT_EQ(clicks[1].kind, HostMouseEvent::Kind::Release);
  for (const HostMouseEvent& m : clicks) {
    EXPECT_EQ(m.button, sys::MouseButton::Left);
    EXPECT_EQ(m.pos, (sys::Point{10, 10}));
  }
  // Stamped on the host's clock when read.
  const std::int64_t now = host_->NowMs();
  // The host stamps the event from the same clock as NowMs, so the time cannot lie ahead of now;
  // the lower bound shows that it is not a time of some other origin.
  EXPECT_LE(clicks[1].timeMs, now);
  EXPECT_GT(clicks[1].timeMs, now - 10000);
}

// Buttons 4 and 5 turn the vertical wheel by +1 and -1 notches, 6 and 7 the horizontal one by -1
// and +1. The order of clicks in the command is the order expected below.
TEST_F(X11InputTest, ButtonsMapAndTheWheelTurnsInNotches) {
  const std::string id = std::to_string(id_);
  EXPECT_EQ(RunWhilePumping({"xdotool", "mousemove", "--window", id, "20", "30", "click", "3",
                             "click", "4", "click", "5", "click", "6", "click", "7", "click", "2"}),
            0);
  // Each press as a button, or as a turn of the wheel (notches, horizontal); releases of the
  // wheel's buttons give nothing.
  using Seen = std::pair<int, int>;
  std::vector<Seen> seen;
  // The list is built anew from all recorded events on each check, so it is cleared first;
  // otherwise earlier events would be counted again.
  PumpUntil([&] {
    seen.clear();
    for (const HostMouseEvent& m : listener_.mouse) {
      if (m.kind == HostMouseEvent::Kind::Press) seen.push_back({static_cast<int>(m.button), 0});
      if (m.kind == HostMouseEvent::Kind::Wheel)
        seen.push_back({100 + m.wheelNotches, m.horizontal ? 1 : 0});
    }
    return seen.size() >= 6;
  });
  host_->WaitEvents(50);
  const auto button = [](sys::MouseButton b) { return Seen{static_cast<int>(b), 0}; };
  EXPECT_EQ(seen, (std::vector<Seen>{button(sys::MouseButton::Right),
                                     {101, 0},
                                     {99, 0},
                                     {99, 1},
                                     {101, 1},
                                     button(sys::MouseButton::Middle)}));
}

// With the button down the pointer stays with the window it was pressed in, so moves and the
// release arrive from beyond its 370 x 219 area. The second move names no window, so 600, 500 are
// screen coordinates; they equal the client position because the window's client area starts at
// the screen's origin.
TEST_F(X11InputTest, DragOutsideTheWindowKeepsReportingMoves) {
  const std::string id = std::to_string(id_);
  EXPECT_EQ(RunWhilePumping({"xdotool", "mousemove", "--window", id, "10", "10", "mousedown", "1",
                             "mousemove", "600", "500", "mouseup", "1"}),
            0);
  ASSERT_TRUE(PumpUntil([&] {
    return !listener_.mouse.empty() && listener_.mouse.back().kind == HostMouseEvent::Kind::Release;
  }));
  const HostMouseEvent& release = listener_.mouse.back();
  EXPECT_EQ(release.pos, (sys::Point{600, 500}));
  bool movedOutside = false;
  for (const HostMouseEvent& m : listener_.mouse) {
    if (m.kind == HostMouseEvent::Kind::Move && m.pos == sys::Point{600, 500}) movedOutside = true;
  }
  EXPECT_TRUE(movedOutside);
}

TEST_F(X11InputTest, DeleteWindowMessageIsACloseRequest) {
  probe_->SendProtocol(id_, "WM_DELETE_WINDOW");
  ASSERT_TRUE(PumpUntil([&] { return listener_.closeRequests == 1; }));
  // Pings from the window manager are answered, not passed on.
  probe_->SendProtocol(id_, "_NET_WM_PING");
  // Gives the ping time to be read, so that a wrongly passed on request would be counted by the
  // check below.
  host_->WaitEvents(100);
  EXPECT_EQ(listener_.closeRequests, 1);
}

}  // namespace
}  // namespace x11test
