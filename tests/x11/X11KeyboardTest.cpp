// The keyboard as the first key after a start, or after a change of the layout, finds it. The
// keys come as one burst with no gap between them, as automation and on-screen keyboards send
// them: the server has handled the whole burst (and so changed its state back) before the host
// reads the first key.
#include <xkbcommon/xkbcommon-keysyms.h>

#include <cstdlib>
#include <optional>

#include "Keys.h"
#include "X11Clock.h"
#include "X11Fixture.h"
#include "X11Host.h"

namespace x11test {
namespace {

using sys::HostKeyEvent;
using Stroke = Probe::KeyStroke;

std::vector<Stroke> Tap(std::uint32_t sym) {
  return {{sym, true}, {sym, false}};
}
std::vector<Stroke> Chord(std::uint32_t modifier, std::uint32_t sym) {
  return {{modifier, true}, {sym, true}, {sym, false}, {modifier, false}};
}
std::vector<Stroke> operator+(std::vector<Stroke> a, const std::vector<Stroke>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class X11KeyboardTest : public X11Fixture {
 protected:
  void SetUp() override {
    X11Fixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!ToolInstalled("setxkbmap")) GTEST_SKIP() << "setxkbmap is not installed";
  }
  void TearDown() override {
    window_.reset();
    X11Fixture::TearDown();
  }

  // A server of its own for each case, whose keyboard is set up (layout, locks) before the host
  // connects.
  void FreshServer(const std::vector<std::string>& layout, const std::vector<Stroke>& typed) {
    window_.reset();
    host_.reset();
    probe_.reset();
    server_.Stop();
    std::string error;
    ASSERT_TRUE(server_.Start({}, error)) << error;
    setenv("DISPLAY", server_.Display().c_str(), 1);
    probe_ = std::make_unique<Probe>(server_.Display());
    ASSERT_TRUE(probe_->Ok());
    std::vector<std::string> args = {"setxkbmap", "-display", server_.Display()};
    args.insert(args.end(), layout.begin(), layout.end());
    ASSERT_EQ(RunTool(args), 0);
    if (!typed.empty()) {
      ASSERT_TRUE(probe_->SendKeys(typed));
    }
  }

  // Starts the host with a focused window. `idle`: its loop runs until it has nothing to do, as
  // a program's does before its user types; otherwise nothing of the loop has run when the keys
  // come.
  void StartHost(bool idle) {
    listener_ = RecordingListener{};
    std::string error;
    host_ = sys::CreateX11Host(error);
    ASSERT_TRUE(host_) << error;
    window_ = MakeWindow(Params());
    id_ = IdOf(*window_);
    window_->Show(sys::ShowState::Normal);
    if (idle) {
      ASSERT_TRUE(PumpUntil([&] { return probe_->IsViewable(id_); }));
      probe_->Focus(id_);
      ASSERT_TRUE(PumpUntil([&] { return !listener_.activations.empty(); }));
      PumpUntil([] { return false; }, 100);
    } else {
      const std::int64_t deadline = sys::x11::MonotonicMs() + 5000;
      while (!probe_->IsViewable(id_)) ASSERT_LT(sys::x11::MonotonicMs(), deadline);
      probe_->Focus(id_);
    }
  }

  // Sends the burst and returns the first press that typed a character.
  std::optional<HostKeyEvent> Type(const std::vector<Stroke>& burst) {
    listener_.keys.clear();
    EXPECT_TRUE(probe_->SendKeys(burst)) << "a key is missing from the layout, or XTEST";
    PumpUntil([&] { return listener_.keys.size() >= burst.size(); }, 3000);
    for (const HostKeyEvent& k : listener_.keys)
      if (k.down && k.ch) return k;
    return std::nullopt;
  }

  std::unique_ptr<sys::HostWindow> window_;
  xcb_window_t id_ = 0;
};

TEST_F(X11KeyboardTest, FirstBurstAfterStartIsReadInItsOwnState) {
  struct Case {
    const char* name;
    std::vector<std::string> layout;
    std::vector<Stroke> before;  // typed before the host connects
    std::vector<Stroke> burst;
    char32_t ch;
    int vk;
  };
  const std::vector<std::string> groupKey = {"-layout", "us,ru", "-option", "grp:caps_toggle"};
  const Case cases[] = {
      {"Shift+З", {"ru"}, {}, Chord(XKB_KEY_Shift_L, XKB_KEY_Cyrillic_ze), U'\u0417', 'P'},
      {"Shift+A", {"us"}, {}, Chord(XKB_KEY_Shift_L, XKB_KEY_a), U'A', 'A'},
      // Locked and unlocked again within the burst.
      {"Caps Lock, з, Caps Lock",
       {"ru"},
       {},
       Tap(XKB_KEY_Caps_Lock) + Tap(XKB_KEY_Cyrillic_ze) + Tap(XKB_KEY_Caps_Lock),
       U'\u0417',
       'P'},
      {"second group, Shift+з",
       groupKey,
       {},
       Tap(XKB_KEY_ISO_Next_Group) + Chord(XKB_KEY_Shift_L, XKB_KEY_p),
       U'\u0417',
       'P'},
      // Locks set before the start are in the state the host starts from.
      {"Caps Lock before the start",
       {"ru"},
       Tap(XKB_KEY_Caps_Lock),
       Tap(XKB_KEY_Cyrillic_ze),
       U'\u0417',
       'P'},
      {"second group before the start", groupKey, Tap(XKB_KEY_ISO_Next_Group), Tap(XKB_KEY_p),
       U'\u0437', 'P'},
  };
  for (const bool idle : {true, false}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (idle ? ", the loop idle first" : ", the loop not run"));
      FreshServer(c.layout, c.before);
      StartHost(idle);
      if (HasFatalFailure()) return;
      const auto key = Type(c.burst);
      ASSERT_TRUE(key);
      EXPECT_EQ(key->ch, c.ch);
      EXPECT_EQ(key->vk, c.vk);
    }
  }
}

TEST_F(X11KeyboardTest, FirstKeyAfterAChangeOfTheKeyboardReadsTheNewMap) {
  // Each change, and the key that must read it: a layout set as setxkbmap sets it, and a spare
  // key given a character by a core client, as tools do for a moment to type one the layout lacks.
  struct Step {
    std::string layout;                // set with setxkbmap, or
    std::vector<std::uint32_t> remap;  // given to the spare key
    std::vector<Stroke> burst;
    char32_t ch;
  };
  const std::vector<Step> layouts = {
      {"ru", {}, Chord(XKB_KEY_Shift_L, XKB_KEY_Cyrillic_ze), U'\u0417'},
      // And back: the same key types Latin at once.
      {"us", {}, Tap(XKB_KEY_p), U'p'},
  };
  const std::vector<Step> remaps = {
      {"",
       {XKB_KEY_Cyrillic_ha, XKB_KEY_Cyrillic_HA},
       Chord(XKB_KEY_Shift_L, XKB_KEY_Cyrillic_ha),
       U'\u0425'},
      {"", {XKB_KEY_Cyrillic_zhe, XKB_KEY_Cyrillic_ZHE}, Tap(XKB_KEY_Cyrillic_zhe), U'\u0436'},
  };
  for (const auto* steps : {&layouts, &remaps}) {
    for (const bool keyBefore : {true, false}) {
      // `pumping`: the host reads the change before the keys come; otherwise it reads it in one
      // batch with them.
      for (const bool pumping : {true, false}) {
        SCOPED_TRACE(std::string(steps == &layouts ? "layout" : "remap") +
                     (keyBefore ? ", a key typed before" : ", nothing typed before") +
                     (pumping ? ", the change read first" : ", the change read with the keys"));
        FreshServer({"us"}, {});
        StartHost(true);
        if (HasFatalFailure()) return;
        const xcb_keycode_t spare = probe_->SpareKeycode();
        ASSERT_NE(spare, 0);
        if (keyBefore) {
          const auto a = Type(Tap(XKB_KEY_a));
          ASSERT_TRUE(a);
          EXPECT_EQ(a->ch, U'a');
        }
        for (const Step& step : *steps) {
          SCOPED_TRACE(step.layout.empty() ? "remapped" : step.layout);
          if (!step.layout.empty()) {
            const std::vector<std::string> args = {"setxkbmap", "-display", server_.Display(),
                                                   step.layout};
            ASSERT_EQ(pumping ? RunWhilePumping(args) : RunTool(args), 0);
          } else {
            probe_->MapKey(spare, step.remap);
            if (pumping) PumpUntil([] { return false; }, 100);
          }
          const auto key = Type(step.burst);
          ASSERT_TRUE(key);
          EXPECT_EQ(key->ch, step.ch);
        }
      }
    }
  }
}

}  // namespace
}  // namespace x11test
