// What window managers read of a window beyond its names and take part in: the client leader and
// the locale, the time of the user's last action (focus-stealing prevention), and the counter
// they resize in step with (_NET_WM_SYNC_REQUEST).
#include <locale.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <optional>

#include "Painter.h"
#include "WindowSystem.h"
#include "X11Clock.h"
#include "X11Fixture.h"
#include "X11Host.h"
#include "X11LocaleName.h"
#include "X11StartupNotice.h"
#include "X11Window.h"

namespace x11test {
namespace {

using sys::Rect;
using sys::Size;

// Sets environment variables for the scope of a test, and puts back what was there.
class ScopedEnv {
 public:
  ScopedEnv(std::initializer_list<std::pair<const char*, const char*>> values) {
    for (const auto& [name, value] : values) {
      const char* old = std::getenv(name);
      saved_.push_back({name, old ? std::optional<std::string>(old) : std::nullopt});
      if (value) {
        setenv(name, value, 1);
      } else {
        unsetenv(name);
      }
    }
  }
  ~ScopedEnv() {
    for (const auto& [name, value] : saved_) {
      if (value) {
        setenv(name, value->c_str(), 1);
      } else {
        unsetenv(name);
      }
    }
  }

 private:
  std::vector<std::pair<const char*, std::optional<std::string>>> saved_;
};

bool LocaleInstalled(const char* name) {
  locale_t l = newlocale(LC_CTYPE_MASK, name, static_cast<locale_t>(0));
  if (l) freelocale(l);
  return l != static_cast<locale_t>(0);
}

TEST(X11LocaleName, IsTheLocaleSetlocaleWouldChooseForCharacterTypes) {
  struct Case {
    const char *lcAll, *lcCtype, *lang;
    const char* expected;
    const char* needs;  // a locale the case needs installed, or null
  };
  const Case cases[] = {
      {nullptr, nullptr, nullptr, "C", nullptr},
      {nullptr, nullptr, "C.UTF-8", "C.UTF-8", nullptr},
      {nullptr, nullptr, "ru_RU.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8"},
      {nullptr, "el_GR.iso88597", "ru_RU.UTF-8", "el_GR.iso88597", "el_GR.iso88597"},
      {"ru_RU.UTF-8", "el_GR.iso88597", "C", "ru_RU.UTF-8", "ru_RU.UTF-8"},
      // An empty variable counts as unset.
      {"", "", "ru_RU.UTF-8", "ru_RU.UTF-8", "ru_RU.UTF-8"},
      // A locale that is not installed gives the C locale, also when a later variable names one
      // that is: the first one set decides.
      {nullptr, nullptr, "xx_YY.UTF-8", "C", nullptr},
      {nullptr, "xx_YY.UTF-8", "C.UTF-8", "C", nullptr},
      {nullptr, nullptr, "POSIX", "C", nullptr},
      {nullptr, nullptr, "ru RU", "C", nullptr},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("LC_ALL=") + (c.lcAll ? c.lcAll : "(unset)") + " LC_CTYPE=" +
                 (c.lcCtype ? c.lcCtype : "(unset)") + " LANG=" + (c.lang ? c.lang : "(unset)"));
    if (c.needs && !LocaleInstalled(c.needs)) {
      std::printf("skipped: %s is not installed\n", c.needs);
      continue;
    }
    ScopedEnv env{{"LC_ALL", c.lcAll}, {"LC_CTYPE", c.lcCtype}, {"LANG", c.lang}};
    EXPECT_EQ(sys::x11::CtypeLocaleName(), c.expected);
    // The C library's own choice, which the process does not otherwise make.
    const char* chosen = setlocale(LC_CTYPE, "");
    EXPECT_EQ(sys::x11::CtypeLocaleName(), chosen ? chosen : "C");
    setlocale(LC_CTYPE, "C");
  }
}

TEST(X11UserTime, LaunchTimeIsTheStartupIdsTimeSuffix) {
  const struct {
    const char* id;
    std::optional<std::uint32_t> time;
  } cases[] = {
      {"xfce4-panel/|usr|bin|ArrowPair/1234-0-host_TIME5678", 5678},
      {"launcher-1_TIME4294967295", 4294967295u},
      {"a_TIME12_TIME34", 34},
      {"launcher-1", std::nullopt},
      {"launcher-1_TIME", std::nullopt},
      {"launcher-1_TIME0", std::nullopt},
      {"launcher-1_TIME4294967296", std::nullopt},
      {"launcher-1_TIME99999999999999999999", std::nullopt},
      {"launcher-1_TIME12x", std::nullopt},
      {"launcher-1_TIME-5", std::nullopt},
      {"", std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sys::x11::StartupTime(c.id), c.time) << c.id;
  }
}

class X11WmPropertiesTest : public X11Fixture {
 protected:
  void SetUp() override {
    X11Fixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    probe_->ListenToRoot();
  }

  // Starts the host again, as a program starts: after the window manager set up the root (with
  // `supported` as its _NET_SUPPORTED, unless empty) and with the launcher's start-up id, if any.
  void RestartHost(const std::vector<std::string>& supported, const char* startupId = nullptr) {
    host_.reset();
    if (!supported.empty()) {
      std::vector<std::uint32_t> atoms;
      for (const std::string& name : supported) atoms.push_back(probe_->Atom(name));
      probe_->SetCardinals(probe_->Root(), "_NET_SUPPORTED", XCB_ATOM_ATOM, atoms);
    }
    if (startupId) {
      setenv("DESKTOP_STARTUP_ID", startupId, 1);
    } else {
      unsetenv("DESKTOP_STARTUP_ID");
    }
    std::string error;
    host_ = sys::CreateX11Host(error);
    ASSERT_TRUE(host_) << error;
  }

  // Waits until the host has handled everything the server sent it before now: a window
  // manager's ping is answered after it.
  bool Settle(xcb_window_t id) {
    probe_->Ping(id);
    const xcb_atom_t ping = probe_->Atom("_NET_WM_PING");
    return PumpUntil(
        [&] {
          for (const Probe::Message& m : probe_->RootMessages())
            if (m.type == "WM_PROTOCOLS" && m.data[0] == ping && m.data[2] == id) return true;
          return false;
        },
        3000);
  }

  std::optional<std::uint32_t> Cardinal(xcb_window_t window, const std::string& name) {
    const auto p = probe_->Get(window, name);
    if (!p || p->items.size() != 1) return std::nullopt;
    return p->items[0];
  }

  // Runs xdotool while the host reads its events.
  void Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> command{"xdotool"};
    command.insert(command.end(), args.begin(), args.end());
    ASSERT_EQ(RunWhilePumping(command), 0);
  }
};

TEST_F(X11WmPropertiesTest, EveryWindowNamesOneUnmappedLeaderAndTheLocale) {
  // The locale is read with the first window.
  ScopedEnv env{{"LC_ALL", nullptr}, {"LC_CTYPE", "C.UTF-8"}, {"LANG", "C"}};
  sys::HostWindowParams params = Params();
  params.appName = "ArrowPair";
  auto main = MakeWindow(params);
  sys::HostWindowParams boxParams = Params("Error");
  boxParams.isMessageBox = true;
  auto box = MakeWindow(boxParams);
  const xcb_window_t mainId = IdOf(*main), boxId = IdOf(*box);
  ShowAndWait(*main);
  ShowAndWait(*box);

  const auto leader = Await(mainId, "WM_CLIENT_LEADER");
  ASSERT_TRUE(leader);
  EXPECT_EQ(probe_->AtomName(leader->type), "WINDOW");
  ASSERT_EQ(leader->items.size(), 1u);
  const xcb_window_t leaderId = leader->items[0];
  EXPECT_NE(leaderId, mainId);
  EXPECT_EQ(Cardinal(boxId, "WM_CLIENT_LEADER"), leaderId);
  // The leader names itself and never shows; it has no class, so that a search for the
  // program's windows by their class finds only those that show.
  EXPECT_EQ(Cardinal(leaderId, "WM_CLIENT_LEADER"), leaderId);
  EXPECT_FALSE(probe_->Get(leaderId, "WM_CLASS"));
  EXPECT_FALSE(probe_->IsViewable(leaderId));

  for (const xcb_window_t id : {mainId, boxId}) {
    const auto locale = probe_->Get(id, "WM_LOCALE_NAME");
    ASSERT_TRUE(locale) << id;
    EXPECT_EQ(probe_->AtomName(locale->type), "STRING");
    EXPECT_EQ(locale->bytes, "C.UTF-8");
  }

  // A box that outlives the main window still has its leader.
  main.reset();
  ASSERT_TRUE(Settle(boxId));
  EXPECT_EQ(Cardinal(leaderId, "WM_CLIENT_LEADER"), leaderId);
}

// The time of the last press and key, on the window itself or, when the window manager supports
// it, on a window of its own that the top-level names.
struct UserTimeCase {
  const char* name;
  std::vector<std::string> supported;  // the window manager's _NET_SUPPORTED
  bool ownWindow;
};

void PrintTo(const UserTimeCase& c, std::ostream* os) {
  *os << c.name;
}

class X11UserTimeTest : public X11WmPropertiesTest,
                        public ::testing::WithParamInterface<UserTimeCase> {};

TEST_P(X11UserTimeTest, PressesAndKeysSetItReleasesAndOtherClientsEventsDoNot) {
  if (!ToolInstalled("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  RestartHost(GetParam().supported);
  auto window = MakeWindow(Params());
  const xcb_window_t id = IdOf(*window);
  ShowAndWait(*window);
  probe_->Focus(id);
  ASSERT_TRUE(Settle(id));

  xcb_window_t holder = id;
  if (GetParam().ownWindow) {
    const auto named = Cardinal(id, "_NET_WM_USER_TIME_WINDOW");
    ASSERT_TRUE(named);
    holder = *named;
    EXPECT_NE(holder, id);
    // A child, gone with the window, and never shown.
    EXPECT_EQ(probe_->Parent(holder), id);
    EXPECT_FALSE(probe_->IsViewable(holder));
  } else {
    EXPECT_FALSE(probe_->Get(id, "_NET_WM_USER_TIME_WINDOW"));
  }
  // Nothing the user did is known before the first action (there was no launcher's time).
  EXPECT_FALSE(probe_->Get(holder, "_NET_WM_USER_TIME"));

  const std::string wid = std::to_string(id);
  Xdotool({"mousemove", "--window", wid, "10", "10"});
  const struct {
    const char* what;
    std::vector<std::string> press, release;
  } actions[] = {
      {"button", {"mousedown", "1"}, {"mouseup", "1"}},
      {"key", {"keydown", "a"}, {"keyup", "a"}},
      {"wheel", {"click", "4"}, {}},
  };
  std::uint32_t last = 0;
  for (const auto& action : actions) {
    SCOPED_TRACE(action.what);
    const xcb_timestamp_t before = probe_->ServerTime();
    Xdotool(action.press);
    const xcb_timestamp_t after = probe_->ServerTime();
    // The server's time of the press, later than the last action's.
    const auto time = Await(holder, "_NET_WM_USER_TIME", [&](const Probe::Property& p) {
      return p.items.size() == 1 && p.items[0] != last;
    });
    ASSERT_TRUE(time && time->items.size() == 1);
    EXPECT_EQ(probe_->AtomName(time->type), "CARDINAL");
    EXPECT_GE(time->items[0], before);
    EXPECT_LE(time->items[0], after);
    last = time->items[0];
    if (action.release.empty()) continue;
    // A release later than the press leaves it.
    PumpUntil([&] { return probe_->ServerTime() > last; });
    Xdotool(action.release);
    ASSERT_TRUE(Settle(id));
    EXPECT_EQ(Cardinal(holder, "_NET_WM_USER_TIME"), last);
  }

  // A press another client made up is no action of the user's, whatever time it claims.
  probe_->SendSyntheticPress(id, last + 100000);
  ASSERT_TRUE(Settle(id));
  EXPECT_EQ(Cardinal(holder, "_NET_WM_USER_TIME"), last);
  if (GetParam().ownWindow) {
    EXPECT_FALSE(probe_->Get(id, "_NET_WM_USER_TIME"));
  }
}

INSTANTIATE_TEST_SUITE_P(
    WindowManagers, X11UserTimeTest,
    ::testing::Values(UserTimeCase{"none", {}, false},
                      UserTimeCase{"without a user time window", {"_NET_WM_USER_TIME"}, false},
                      UserTimeCase{"with a user time window",
                                   {"_NET_WM_USER_TIME", "_NET_WM_USER_TIME_WINDOW"},
                                   true}),
    [](const ::testing::TestParamInfo<UserTimeCase>& info) {
      std::string name = info.param.name;
      std::replace(name.begin(), name.end(), ' ', '_');
      return name;
    });

TEST_F(X11WmPropertiesTest, ShownWindowsStartFromTheLaunchOrTheLastAction) {
  if (!ToolInstalled("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  RestartHost({}, "launcher-7_TIME123456");
  auto window = MakeWindow(Params());
  const xcb_window_t id = IdOf(*window);
  // The launcher's click, there when the window manager takes the window on.
  ShowAndWait(*window);
  EXPECT_EQ(Cardinal(id, "_NET_WM_USER_TIME"), 123456u);

  const xcb_timestamp_t before = probe_->ServerTime();
  Xdotool({"mousemove", "--window", std::to_string(id), "10", "10", "click", "1"});
  const auto clicked = Await(id, "_NET_WM_USER_TIME", [](const Probe::Property& p) {
    return p.items.size() == 1 && p.items[0] != 123456u;
  });
  ASSERT_TRUE(clicked && clicked->items.size() == 1);
  EXPECT_GE(clicked->items[0], before);

  // A box the click opened tells the window manager of that click.
  sys::HostWindowParams boxParams = Params("Error");
  boxParams.isMessageBox = true;
  auto box = MakeWindow(boxParams);
  const xcb_window_t boxId = IdOf(*box);
  EXPECT_FALSE(probe_->Get(boxId, "_NET_WM_USER_TIME"));
  ShowAndWait(*box);
  EXPECT_EQ(Cardinal(boxId, "_NET_WM_USER_TIME"), clicked->items[0]);
}

// The window manager's part of the resize protocol, played by the probe, against a window of the
// window system that paints itself in a colour of its size.
class X11ResizeSyncTest : public X11WmPropertiesTest {
 protected:
  void SetUp() override {
    X11WmPropertiesTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    sys::WindowSystem::Initialize(std::move(host_));
  }
  void TearDown() override {
    if (sys::WindowSystem::IsInitialized()) sys::WindowSystem::Shutdown();
    X11WmPropertiesTest::TearDown();
  }

  static sys::Rgb ColourFor(Size size) {
    return 0x400000 | static_cast<sys::Rgb>((size.cx & 0xFF) << 8 | (size.cy & 0xFF));
  }

  // Runs the window system's loop as a program does until `done` holds when it has nothing
  // left to do.
  bool Run(const std::function<bool()>& done, int timeoutMs = 5000) {
    const std::int64_t deadline = sys::x11::MonotonicMs() + timeoutMs;
    for (;;) {
      sys::Message m;
      while (sys::PeekMessageA(m)) sys::DispatchMessageA(m);
      if (done()) return true;
      if (sys::x11::MonotonicMs() >= deadline) return false;
      sys::WindowSystem::Get().TheHost().WaitEvents(10);
    }
  }

  bool Shows(xcb_window_t id, sys::Point at, sys::Rgb colour) {
    return probe_->Pixels(id, Rect::FromSize(at.x, at.y, 1, 1)) ==
           std::vector<std::uint32_t>{colour};
  }
};

TEST_F(X11ResizeSyncTest, CounterTakesTheNumberOnceTheConfigureIsHandledAndItsFrameShown) {
  std::uint32_t counter = 0;
  // What the counter held whenever the window learnt a new size or painted.
  std::vector<std::int64_t> seenWhileDrawing;
  bool redrawsOnSize = true;
  sys::CreateParams p;
  p.rect = {0, 0, 370, 219};
  p.text = "Sync";
  p.proc = [&](sys::Message& m) {
    if (m.id == sys::WM_SIZE || m.id == sys::WM_PAINT) {
      if (counter) seenWhileDrawing.push_back(probe_->CounterValue(counter).value_or(-1));
    }
    if (m.id == sys::WM_SIZE && redrawsOnSize) sys::InvalidateRect(m.window, nullptr);
    if (m.id == sys::WM_PAINT) {
      const Rect client = m.window->ClientRect();
      m.painter->FillRect(client, ColourFor({client.Width(), client.Height()}));
      return;
    }
    sys::DefWindowProcA(m);
  };
  sys::HWND w = sys::CreateWindowEx(p);
  sys::ShowWindow(w, sys::SW_SHOWNORMAL);
  const xcb_window_t id = dynamic_cast<const sys::x11::Window*>(w->Host())->Id();
  Size size = probe_->WindowSize(id);
  Size drawnWhole = size;  // the size the whole window was last painted at
  ASSERT_TRUE(Run([&] { return Shows(id, {0, 0}, ColourFor(size)); }));

  // The window takes part: the protocol is listed and the counter can be read.
  const auto protocols = probe_->Get(id, "WM_PROTOCOLS");
  ASSERT_TRUE(protocols);
  const xcb_atom_t syncRequest = probe_->Atom("_NET_WM_SYNC_REQUEST");
  EXPECT_TRUE(std::count(protocols->items.begin(), protocols->items.end(), syncRequest))
      << "WM_PROTOCOLS lacks _NET_WM_SYNC_REQUEST";
  const auto named = Cardinal(id, "_NET_WM_SYNC_REQUEST_COUNTER");
  ASSERT_TRUE(named);
  counter = *named;
  ASSERT_TRUE(probe_->CounterValue(counter));

  enum class Configure { Resize, SameSize, Moved };
  const struct {
    const char* name;
    std::vector<std::uint64_t> requests;  // sent in this order before the configure
    Configure configure;
    Size size;  // Resize: the client size the window manager gives
    bool redrawsOnSize;
  } cases[] = {
      {"grown, drawn anew at the size", {0x100000001}, Configure::Resize, {420, 240}, true},
      {"two requests: the last one counts", {7, 8}, Configure::Resize, {400, 230}, true},
      {"shrunk, with nothing to draw", {9}, Configure::Resize, {300, 160}, false},
      {"grown, only the uncovered part drawn", {10}, Configure::Resize, {360, 200}, false},
      // The server sends no configure for a size that does not change.
      {"the same size", {11}, Configure::SameSize, {}, false},
      // A window manager that moves the frame tells the window with a synthetic configure.
      {"moved", {12}, Configure::Moved, {}, false},
      {"every bit of the number", {0xFFFFFFFFFFFFFFFF}, Configure::Resize, {380, 210}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    redrawsOnSize = c.redrawsOnSize;
    seenWhileDrawing.clear();
    for (const std::uint64_t value : c.requests) probe_->SendSyncRequest(id, value);
    switch (c.configure) {
      case Configure::Resize:
        probe_->Resize(id, c.size);
        break;
      case Configure::SameSize:
        probe_->Resize(id, size);
        break;
      case Configure::Moved:
        probe_->SendConfigureNotify(id, Rect::FromSize(40, 60, size.cx, size.cy));
        break;
    }
    const auto value = static_cast<std::int64_t>(c.requests.back());
    ASSERT_TRUE(Run([&] { return probe_->CounterValue(counter) == value; }))
        << "the counter holds " << probe_->CounterValue(counter).value_or(-1);
    // Whatever the window drew for the new size, it had drawn when the counter took the value.
    const Size before = size;
    if (c.configure == Configure::Resize) size = c.size;
    EXPECT_EQ(probe_->WindowSize(id), size);
    const sys::Point corner{size.cx - 1, size.cy - 1};
    if (c.redrawsOnSize) {
      EXPECT_TRUE(Shows(id, {0, 0}, ColourFor(size)));
      EXPECT_TRUE(Shows(id, corner, ColourFor(size)));
      EXPECT_FALSE(seenWhileDrawing.empty());
      drawnWhole = size;
    } else if (size.cx > before.cx && size.cy > before.cy) {
      EXPECT_TRUE(Shows(id, corner, ColourFor(size)));
      EXPECT_TRUE(Shows(id, {0, 0}, ColourFor(drawnWhole)));
    }
    for (const std::int64_t seen : seenWhileDrawing) EXPECT_NE(seen, value);
  }

  // A malformed request is no request: the counter stays.
  const std::int64_t held = probe_->CounterValue(counter).value_or(0);
  probe_->SendSyncRequest(id, 99, 8);
  probe_->Resize(id, {330, 190});
  ASSERT_TRUE(Run([&] { return Shows(id, {329, 189}, ColourFor({330, 190})); }));
  probe_->Ping(id);
  ASSERT_TRUE(Run([&] {
    for (const Probe::Message& m : probe_->RootMessages())
      if (m.type == "WM_PROTOCOLS" && m.data[2] == id) return true;
    return false;
  }));
  EXPECT_EQ(probe_->CounterValue(counter), held);
  sys::DestroyWindow(w);
}

}  // namespace
}  // namespace x11test
