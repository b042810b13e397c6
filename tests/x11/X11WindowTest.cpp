// Top-level windows as the server and a window manager see them.
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <functional>

#include "X11Fixture.h"

namespace x11test {
namespace {

using sys::ShowState;
using sys::Size;

class X11WindowTest : public X11Fixture {
 protected:
  bool HasAtom(const std::vector<std::uint32_t>& atoms, const std::string& name) {
    return std::find(atoms.begin(), atoms.end(), probe_->Atom(name)) != atoms.end();
  }

  // Runs the host until a new root message matching `match` has come (needs ListenToRoot); every
  // message seen is kept in `rootMessages_`.
  bool AwaitRootMessage(const std::function<bool(const Probe::Message&)>& match) {
    std::size_t checked = rootMessages_.size();
    return PumpUntil(
        [&] {
          for (Probe::Message& m : probe_->RootMessages()) rootMessages_.push_back(m);
          for (; checked < rootMessages_.size(); ++checked)
            if (match(rootMessages_[checked])) return true;
          return false;
        },
        3000);
  }
  // Pings the window as a window manager does and waits for the answer: the host has then
  // handled every event the server sent it before (needs ListenToRoot).
  bool Settle(xcb_window_t id) {
    probe_->Ping(id);
    const xcb_atom_t ping = probe_->Atom("_NET_WM_PING");
    return AwaitRootMessage([&](const Probe::Message& m) {
      return m.type == "WM_PROTOCOLS" && m.data[0] == ping && m.data[2] == id;
    });
  }

  // Plays the window manager framing the window: left, right, top, bottom.
  void SetFrame(xcb_window_t id, const std::vector<std::uint32_t>& extents) {
    probe_->SetCardinals(id, "_NET_FRAME_EXTENTS", XCB_ATOM_CARDINAL, extents);
  }
  void SetMaximized(xcb_window_t id, bool maximized) {
    std::vector<std::uint32_t> state;
    if (maximized) {
      state = {probe_->Atom("_NET_WM_STATE_MAXIMIZED_VERT"),
               probe_->Atom("_NET_WM_STATE_MAXIMIZED_HORZ")};
    }
    probe_->SetCardinals(id, "_NET_WM_STATE", XCB_ATOM_ATOM, state);
  }
  void SetManaged(xcb_window_t id) {
    probe_->SetCardinals(id, "WM_STATE", probe_->Atom("WM_STATE"), {1, 0});
  }

  std::vector<Probe::Message> rootMessages_;
};

TEST_F(X11WindowTest, ClientAreaIsOuterSizeLessDesignFrameWithoutWindowManager) {
  auto window = MakeWindow(Params());
  EXPECT_EQ(window->ClientSize(), (Size{362, 185}));
  ShowAndWait(*window);
  EXPECT_EQ(probe_->WindowSize(IdOf(*window)), (Size{362, 185}));
  // Mapping exposes the whole client area, which the window system then presents.
  ASSERT_TRUE(PumpUntil([&] { return !listener_.exposed.empty(); }));
  sys::Rect exposed;
  for (const sys::Rect& r : listener_.exposed) exposed = exposed.Union(r);
  EXPECT_EQ(exposed, (sys::Rect{0, 0, 362, 185}));
}

TEST_F(X11WindowTest, SizesBeyondWhatXAllowsAreClampedAndTheWindowIsMade) {
  // X sizes are 16 bits (a width of 65536 would be sent as 0, which the server refuses) and its
  // coordinates signed 16 bits.
  const struct {
    Size outer;
    bool isMessageBox;
    Size client;
  } cases[] = {
      {{65544, 219}, false, {32767, 185}},
      {{INT_MAX, INT_MAX}, false, {32767, 32767}},
      {{INT_MIN, 0}, false, {1, 1}},
      {{70000, 100}, true, {32767, 100}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outer.cx << " x " << c.outer.cy);
    sys::HostWindowParams params = Params();
    params.outerSize = c.outer;
    params.isMessageBox = c.isMessageBox;
    auto window = MakeWindow(params);
    EXPECT_EQ(window->ClientSize(), c.client);
    // The window is made without waiting for the server, which another client may ask first.
    EXPECT_TRUE(PumpUntil([&] { return probe_->WindowSize(IdOf(*window)) == c.client; }, 3000))
        << probe_->WindowSize(IdOf(*window)).cx << " x " << probe_->WindowSize(IdOf(*window)).cy;
  }
}

TEST_F(X11WindowTest, CaptionClassIconAndProtocolsAreSetForTheWindowManager) {
  sys::HostWindowParams params = Params("Цифровые часы");
  params.appTitle = "Часы";
  params.appName = "DeskClock";
  params.icons = {{1, {0xFF123456}}, {2, {0xFF0000FF, 0x80FF0000, 0x00000000, 0xFF00FF00}}};
  auto window = MakeWindow(params);
  const xcb_window_t id = IdOf(*window);
  const std::string utf8 = "UTF8_STRING";

  auto name = Await(id, "_NET_WM_NAME");
  ASSERT_TRUE(name);
  EXPECT_EQ(probe_->AtomName(name->type), utf8);
  EXPECT_EQ(name->bytes, "Цифровые часы");
  ASSERT_TRUE(Await(id, "WM_NAME"));
  EXPECT_EQ(probe_->Get(id, "WM_NAME")->bytes, "Цифровые часы");

  auto wmClass = Await(id, "WM_CLASS");
  ASSERT_TRUE(wmClass);
  // Instance: the executable's name, as launchers know the program; class: the title.
  EXPECT_EQ(wmClass->bytes, std::string("DeskClock\0Часы\0", sizeof("DeskClock\0Часы\0") - 1));
  ASSERT_TRUE(Await(id, "WM_ICON_NAME"));
  EXPECT_EQ(probe_->Get(id, "WM_ICON_NAME")->bytes, "Часы");
  ASSERT_TRUE(Await(id, "_NET_WM_ICON_NAME"));
  EXPECT_EQ(probe_->Get(id, "_NET_WM_ICON_NAME")->bytes, "Часы");

  auto icon = Await(id, "_NET_WM_ICON");
  ASSERT_TRUE(icon);
  EXPECT_EQ(probe_->AtomName(icon->type), "CARDINAL");
  // Each size as width, height and pixels, one after the other.
  EXPECT_EQ(icon->items, (std::vector<std::uint32_t>{1, 1, 0xFF123456, 2, 2, 0xFF0000FF, 0x80FF0000,
                                                     0x00000000, 0xFF00FF00}));

  auto protocols = Await(id, "WM_PROTOCOLS");
  ASSERT_TRUE(protocols);
  EXPECT_TRUE(HasAtom(protocols->items, "WM_DELETE_WINDOW"));
  auto pid = Await(id, "_NET_WM_PID");
  ASSERT_TRUE(pid);
  EXPECT_EQ(pid->items, (std::vector<std::uint32_t>{static_cast<std::uint32_t>(getpid())}));
  auto type = Await(id, "_NET_WM_WINDOW_TYPE");
  ASSERT_TRUE(type);
  EXPECT_TRUE(HasAtom(type->items, "_NET_WM_WINDOW_TYPE_NORMAL"));

  window->SetCaption("Other");
  const auto isOther = [](const Probe::Property& p) { return p.bytes == "Other"; };
  EXPECT_TRUE(Await(id, "_NET_WM_NAME", isOther));
  name = Await(id, "WM_NAME", isOther);
  ASSERT_TRUE(name);
  EXPECT_EQ(probe_->AtomName(name->type), "STRING");
}

TEST_F(X11WindowTest, IconOfTheWrongSizeIsLeftOut) {
  sys::HostWindowParams params = Params();
  params.icons = {{16, {0xFFFFFFFF, 0xFFFFFFFF}}, {0, {}}};
  auto window = MakeWindow(params);
  // The size hints are set after the icon would be.
  ASSERT_TRUE(Await(IdOf(*window), "WM_NORMAL_HINTS"));
  EXPECT_FALSE(probe_->Get(IdOf(*window), "_NET_WM_ICON"));

  params.icons = {{16, {0xFFFFFFFF, 0xFFFFFFFF}}, {1, {0xFF00FF00}}};
  auto other = MakeWindow(params);
  auto icon = Await(IdOf(*other), "_NET_WM_ICON");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->items, (std::vector<std::uint32_t>{1, 1, 0xFF00FF00}));
}

TEST_F(X11WindowTest, IconGivenOnceTheWindowIsUpIsSetAndAnEmptyOneTakesItAway) {
  auto window = MakeWindow(Params());
  const xcb_window_t id = IdOf(*window);
  ASSERT_TRUE(Await(id, "WM_NORMAL_HINTS"));
  EXPECT_FALSE(probe_->Get(id, "_NET_WM_ICON"));

  window->SetIcons({{1, {0xFF00FF00}}, {2, {0xFF0000FF, 0, 0, 0x80FF0000}}});
  auto icon = Await(id, "_NET_WM_ICON");
  ASSERT_TRUE(icon);
  EXPECT_EQ(icon->items,
            (std::vector<std::uint32_t>{1, 1, 0xFF00FF00, 2, 2, 0xFF0000FF, 0, 0, 0x80FF0000}));

  window->SetIcons({{3, {0xFFFFFFFF}}});  // no whole size: none
  EXPECT_TRUE(PumpUntil([&] { return !probe_->Get(id, "_NET_WM_ICON"); }, 3000));
}

TEST_F(X11WindowTest, MessageBoxIsAFixedSizeDialogOfTheMainWindow) {
  auto main = MakeWindow(Params());
  sys::HostWindowParams params = Params("Message");
  params.isMessageBox = true;
  params.outerSize = {200, 120};
  auto box = MakeWindow(params);
  const xcb_window_t id = IdOf(*box);

  auto type = Await(id, "_NET_WM_WINDOW_TYPE");
  ASSERT_TRUE(type);
  EXPECT_TRUE(HasAtom(type->items, "_NET_WM_WINDOW_TYPE_DIALOG"));
  auto hints = Await(id, "WM_NORMAL_HINTS");
  ASSERT_TRUE(hints);
  ASSERT_EQ(hints->items.size(), 18u);
  // PMinSize and PMaxSize, both the client size, which is the size a box asks for.
  EXPECT_EQ(hints->items[0] & 48u, 48u);
  EXPECT_EQ(hints->items[5], 200u);
  EXPECT_EQ(hints->items[6], 120u);
  EXPECT_EQ(hints->items[7], 200u);
  EXPECT_EQ(hints->items[8], 120u);
  auto owner = Await(id, "WM_TRANSIENT_FOR");
  ASSERT_TRUE(owner);
  EXPECT_EQ(owner->items, (std::vector<std::uint32_t>{IdOf(*main)}));
}

TEST_F(X11WindowTest, FirstFrameOfTheWindowManagerKeepsTheDesignedOuterSize) {
  struct Case {
    std::vector<std::uint32_t> extents;
    Size client;
  };
  const Case cases[] = {
      {{4, 4, 30, 4}, {362, 185}},  // the frame as designed changes nothing
      {{5, 5, 25, 5}, {360, 189}},  // a frame 10 wide and 30 high
  };
  probe_->ListenToRoot();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.extents[0]);
    listener_.resizes.clear();
    auto window = MakeWindow(Params());
    const xcb_window_t id = IdOf(*window);
    ShowAndWait(*window);
    SetFrame(id, c.extents);
    ASSERT_TRUE(Settle(id));
    EXPECT_EQ(window->ClientSize(), c.client);
    EXPECT_EQ(probe_->WindowSize(id), c.client);
    // The server's confirmation of that size is no second resize.
    EXPECT_LE(listener_.resizes.size(), 1u);

    // From then on the size is the window manager's: a new frame alone resizes nothing.
    SetFrame(id, {1, 1, 20, 5});
    ASSERT_TRUE(Settle(id));
    EXPECT_EQ(window->ClientSize(), c.client);
    EXPECT_EQ(probe_->WindowSize(id), c.client);
  }
}

TEST_F(X11WindowTest, MaximizingAndRestoringFollowTheWindowManagersConfigures) {
  probe_->ListenToRoot();
  auto window = MakeWindow(Params());
  const xcb_window_t id = IdOf(*window);
  ShowAndWait(*window);
  SetManaged(id);
  SetFrame(id, {1, 1, 20, 5});
  ASSERT_TRUE(Settle(id));
  ASSERT_EQ(probe_->WindowSize(id), (Size{368, 194}));

  // Maximizing: the state, the screen-sized client, then the thinner frame of a maximized window.
  SetMaximized(id, true);
  probe_->Resize(id, {1024, 749});
  SetFrame(id, {0, 0, 19, 0});
  ASSERT_TRUE(Settle(id));
  EXPECT_EQ(probe_->WindowSize(id), (Size{1024, 749}));
  EXPECT_EQ(window->ClientSize(), (Size{1024, 749}));

  // Restoring: the normal frame arrives while the client is still screen-sized.
  SetMaximized(id, false);
  SetFrame(id, {1, 1, 20, 5});
  probe_->Resize(id, {368, 194});
  ASSERT_TRUE(Settle(id));
  EXPECT_EQ(probe_->WindowSize(id), (Size{368, 194}));
  EXPECT_EQ(window->ClientSize(), (Size{368, 194}));
  ASSERT_FALSE(listener_.resizes.empty());
  EXPECT_EQ(listener_.resizes.back(), (Size{368, 194}));
}

TEST_F(X11WindowTest, StartedMaximizedTakesTheDesignedOuterSizeWhenFirstRestored) {
  // Window managers restore in either order: the normal frame before the state or after it.
  for (const bool frameFirst : {false, true}) {
    SCOPED_TRACE(frameFirst ? "frame first" : "state first");
    probe_->ListenToRoot();
    auto window = MakeWindow(Params());
    const xcb_window_t id = IdOf(*window);
    window->Show(ShowState::Maximized);
    ASSERT_TRUE(PumpUntil([&] { return probe_->IsViewable(id); }));
    SetManaged(id);
    probe_->Resize(id, {1024, 749});
    SetFrame(id, {0, 0, 19, 0});
    ASSERT_TRUE(Settle(id));
    EXPECT_EQ(probe_->WindowSize(id), (Size{1024, 749}));

    // Back to the size the window was mapped with, in the normal frame.
    if (frameFirst) {
      // The frame changes while the window still looks maximized.
      SetFrame(id, {1, 1, 20, 5});
      ASSERT_TRUE(Settle(id));
      probe_->Resize(id, {362, 185});
      SetMaximized(id, false);
    } else {
      // Until the window manager frames the window anew, the maximized frame still stands.
      SetMaximized(id, false);
      SetFrame(id, {0, 0, 19, 0});
      ASSERT_TRUE(Settle(id));
      EXPECT_EQ(probe_->WindowSize(id), (Size{1024, 749}));
      SetFrame(id, {1, 1, 20, 5});
      probe_->Resize(id, {362, 185});
    }
    ASSERT_TRUE(PumpUntil([&] { return probe_->WindowSize(id) == Size{368, 194}; }));
    ASSERT_TRUE(Settle(id));
    EXPECT_EQ(window->ClientSize(), (Size{368, 194}));
  }
}

TEST_F(X11WindowTest, ResizeByAnotherClientReachesTheListener) {
  auto window = MakeWindow(Params());
  const xcb_window_t id = IdOf(*window);
  ShowAndWait(*window);
  probe_->Resize(id, {500, 300});
  ASSERT_TRUE(PumpUntil([&] { return !listener_.resizes.empty(); }));
  EXPECT_EQ(listener_.resizes.back(), (Size{500, 300}));
  EXPECT_EQ(window->ClientSize(), (Size{500, 300}));
}

TEST_F(X11WindowTest, PositionIsLeftToTheWindowManagerUnlessGiven) {
  auto placed = MakeWindow(Params());
  auto hints = Await(IdOf(*placed), "WM_NORMAL_HINTS");
  ASSERT_TRUE(hints);
  EXPECT_EQ(hints->items[0] & 5u, 0u);  // neither USPosition nor PPosition

  sys::HostWindowParams params = Params();
  params.hasPosition = true;
  params.position = {40, 30};
  auto positioned = MakeWindow(params);
  hints = Await(IdOf(*positioned), "WM_NORMAL_HINTS");
  ASSERT_TRUE(hints);
  EXPECT_EQ(hints->items[0] & 5u, 4u);  // the program's position, not the user's
  EXPECT_EQ(hints->items[1], 40u);
  EXPECT_EQ(hints->items[2], 30u);
}

TEST_F(X11WindowTest, ShowStatesAskTheWindowManagerBeforeMapping) {
  auto maximized = MakeWindow(Params());
  maximized->Show(ShowState::Maximized);
  auto state = Await(IdOf(*maximized), "_NET_WM_STATE");
  ASSERT_TRUE(state);
  EXPECT_TRUE(HasAtom(state->items, "_NET_WM_STATE_MAXIMIZED_VERT"));
  EXPECT_TRUE(HasAtom(state->items, "_NET_WM_STATE_MAXIMIZED_HORZ"));

  // WM_HINTS: flags, input, initial_state.
  auto minimized = MakeWindow(Params());
  minimized->Show(ShowState::Minimized);
  const auto iconic = [](const Probe::Property& p) {
    return p.items.size() == 9 && p.items[2] == 3;
  };
  auto hints = Await(IdOf(*minimized), "WM_HINTS", iconic);
  ASSERT_TRUE(hints);
  EXPECT_EQ(hints->items[1], 1u);
  EXPECT_EQ(hints->items[2], 3u);

  auto quiet = MakeWindow(Params());
  quiet->Show(ShowState::MinimizedNoActivate);
  hints = Await(IdOf(*quiet), "WM_HINTS", iconic);
  ASSERT_TRUE(hints);
  EXPECT_EQ(hints->items[1], 0u);
  EXPECT_EQ(hints->items[2], 3u);
}

TEST_F(X11WindowTest, ShowStateChangesByTheWindowManagerAreReported) {
  auto window = MakeWindow(Params());
  const xcb_window_t id = IdOf(*window);
  ShowAndWait(*window);
  const xcb_atom_t wmState = probe_->Atom("WM_STATE");

  // Playing the window manager: iconify, then restore maximized.
  probe_->SetCardinals(id, "WM_STATE", wmState, {3, 0});
  ASSERT_TRUE(PumpUntil([&] { return listener_.showStates.size() == 1; }));
  EXPECT_EQ(listener_.showStates[0], ShowState::Minimized);

  probe_->SetCardinals(
      id, "_NET_WM_STATE", XCB_ATOM_ATOM,
      {probe_->Atom("_NET_WM_STATE_MAXIMIZED_VERT"), probe_->Atom("_NET_WM_STATE_MAXIMIZED_HORZ")});
  probe_->SetCardinals(id, "WM_STATE", wmState, {1, 0});
  ASSERT_TRUE(PumpUntil([&] { return listener_.showStates.size() == 2; }));
  EXPECT_EQ(listener_.showStates[1], ShowState::Maximized);

  probe_->SetCardinals(id, "_NET_WM_STATE", XCB_ATOM_ATOM, {});
  ASSERT_TRUE(PumpUntil([&] { return listener_.showStates.size() == 3; }));
  EXPECT_EQ(listener_.showStates[2], ShowState::Normal);
}

TEST_F(X11WindowTest, ShowStatesOfAMappedWindowAreAskedOfTheWindowManager) {
  probe_->ListenToRoot();
  auto window = MakeWindow(Params());
  const xcb_window_t id = IdOf(*window);
  ShowAndWait(*window);
  std::vector<Probe::Message> messages;
  const auto await = [&](const std::string& type) {
    return PumpUntil(
        [&] {
          for (Probe::Message& m : probe_->RootMessages()) messages.push_back(m);
          return std::any_of(messages.begin(), messages.end(), [&](const Probe::Message& m) {
            return m.type == type && m.window == id;
          });
        },
        3000);
  };
  ASSERT_TRUE(await("_NET_REQUEST_FRAME_EXTENTS"));

  messages.clear();
  window->Show(ShowState::Maximized);
  ASSERT_TRUE(await("_NET_WM_STATE"));
  const Probe::Message& add = messages.back();
  EXPECT_EQ(add.data[0], 1u);  // add
  EXPECT_EQ(add.data[1], probe_->Atom("_NET_WM_STATE_MAXIMIZED_VERT"));
  EXPECT_EQ(add.data[2], probe_->Atom("_NET_WM_STATE_MAXIMIZED_HORZ"));

  messages.clear();
  window->Show(ShowState::Minimized);
  ASSERT_TRUE(await("WM_CHANGE_STATE"));
  EXPECT_EQ(messages.back().data[0], 3u);  // IconicState
}

TEST_F(X11WindowTest, PointerOverTheWindowIsTheClassicArrow) {
  auto window = MakeWindow(Params());
  ShowAndWait(*window);
  probe_->MovePointer(IdOf(*window), {100, 80});
  const auto cursor = probe_->CursorImage();
  ASSERT_TRUE(cursor);
  // The arrow points up and left from its hot spot (the server's own cross has its hot spot in
  // the middle): a white arrow with a black rim.
  EXPECT_LE(cursor->hotSpot.x, 2);
  EXPECT_LE(cursor->hotSpot.y, 2);
  EXPECT_GE(cursor->height, 10);
  const auto count = [&](std::uint32_t argb) {
    return std::count(cursor->argb.begin(), cursor->argb.end(), argb);
  };
  EXPECT_GT(count(0xFFFFFFFF), 20);
  EXPECT_GT(count(0xFF000000), 20);
  // White lies only inside the rim: the arrow's tip, its top row, is rim alone.
  EXPECT_EQ(std::count(cursor->argb.begin(), cursor->argb.begin() + cursor->width, 0xFFFFFFFFu), 0);
}

TEST_F(X11WindowTest, HideUnmapsAndShowMapsAgain) {
  auto window = MakeWindow(Params());
  const xcb_window_t id = IdOf(*window);
  ShowAndWait(*window);
  window->Hide();
  ASSERT_TRUE(PumpUntil([&] { return !probe_->IsViewable(id); }));
  ShowAndWait(*window);
}

TEST_F(X11WindowTest, WindowDestroyedByAnotherClientIsClosed) {
  auto window = MakeWindow(Params());
  const xcb_window_t id = IdOf(*window);
  ShowAndWait(*window);
  // As `xdotool windowclose` does.
  xcb_destroy_window(probe_->Conn(), id);
  probe_->Sync();
  ASSERT_TRUE(PumpUntil([&] { return listener_.closeRequests == 1; }));
  // What the window system does next, presenting and hiding, goes nowhere.
  sys::Surface surface(362, 185);
  window->Present(surface, sys::Region(surface.Bounds()));
  window->Hide();
  window.reset();
}

TEST_F(X11WindowTest, DestroyedWindowLeavesTheServer) {
  auto window = MakeWindow(Params());
  const xcb_window_t id = IdOf(*window);
  ShowAndWait(*window);
  window.reset();
  EXPECT_TRUE(PumpUntil([&] { return probe_->WindowSize(id) == Size{0, 0}; }));
}

}  // namespace
}  // namespace x11test
