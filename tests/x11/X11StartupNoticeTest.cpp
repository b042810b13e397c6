// A program a launcher started with a start-up id names the launch on its window and ends it,
// with the freedesktop "remove" message on the root, once its window is shown.
#include <cstdlib>
#include <map>

#include "X11Fixture.h"
#include "X11Host.h"
#include "X11StartupNotice.h"

namespace x11test {
namespace {

class X11StartupNoticeTest : public X11Fixture {
 protected:
  // A host started as a launcher starts a program: with DESKTOP_STARTUP_ID set, or unset.
  void RestartHost(const char* startupId) {
    host_.reset();
    if (startupId) {
      setenv("DESKTOP_STARTUP_ID", startupId, 1);
    } else {
      unsetenv("DESKTOP_STARTUP_ID");
    }
    std::string error;
    host_ = sys::CreateX11Host(error);
    ASSERT_TRUE(host_) << error;
  }

  // The start-up notices that reached the root so far, each put together from its pieces: the
  // text up to its nul. A notice that does not begin with _NET_STARTUP_INFO_BEGIN, or whose
  // pieces come in another order, shows as "broken".
  std::vector<std::string> Notices() {
    std::vector<Probe::Message> messages = std::move(pending_);
    pending_.clear();
    for (Probe::Message& m : probe_->RootMessages()) messages.push_back(std::move(m));
    for (const Probe::Message& m : messages) {
      if (m.format != 8) continue;
      if (m.type == "_NET_STARTUP_INFO_BEGIN") {
        if (pieces_.count(m.window)) notices_.push_back("broken");
        pieces_[m.window] = m.bytes;
      } else if (m.type == "_NET_STARTUP_INFO") {
        if (!pieces_.count(m.window)) {
          notices_.push_back("broken");
          continue;
        }
        pieces_[m.window] += m.bytes;
      } else {
        continue;
      }
      const std::string& text = pieces_[m.window];
      if (const std::size_t nul = text.find('\0'); nul != std::string::npos) {
        notices_.push_back(text.substr(0, nul));
        pieces_.erase(m.window);
      }
    }
    return notices_;
  }

  // The notices once the host has handled everything before now: a window manager's ping to
  // `pinged` is answered after them.
  std::vector<std::string> SettledNotices(xcb_window_t pinged) {
    // A ping sent before the server made the window would go nowhere.
    EXPECT_TRUE(Await(pinged, "WM_PROTOCOLS"));
    probe_->Ping(pinged);
    const xcb_atom_t ping = probe_->Atom("_NET_WM_PING");
    bool answered = false;
    std::vector<std::string> notices;
    PumpUntil([&] {
      // Notices() keeps the start-up pieces; the rest of the root's messages are looked at here.
      for (const Probe::Message& m : probe_->RootMessages()) {
        if (m.format == 8) {
          pending_.push_back(m);
        } else if (m.type == "WM_PROTOCOLS" && m.data[0] == ping && m.data[2] == pinged) {
          answered = true;
        }
      }
      return answered;
    });
    EXPECT_TRUE(answered) << "the ping was not answered";
    return Notices();
  }

  std::vector<Probe::Message> pending_;  // start-up pieces read while waiting for a ping
  std::map<xcb_window_t, std::string> pieces_;
  std::vector<std::string> notices_;
};

TEST(X11StartupNotice, RemoveMessageQuotesTheId) {
  struct Case {
    const char* id;
    const char* message;
  };
  const Case cases[] = {
      {"openbox-12-host-ArrowPair-0_TIME42", R"(remove: ID="openbox-12-host-ArrowPair-0_TIME42")"},
      {"with space", R"(remove: ID="with space")"},
      {R"(a"b\c)", R"(remove: ID="a\"b\\c")"},
      {"Часы", R"(remove: ID="Часы")"},
  };
  for (const Case& c : cases) EXPECT_EQ(sys::x11::StartupRemoveMessage(c.id), c.message) << c.id;
}

// The id is longer than one piece, and the message with its nul fills the pieces exactly, so the
// text travels in several and the nul in a piece of its own.
TEST_F(X11StartupNoticeTest, FirstWindowShownEndsTheLaunchOnce) {
  const std::string id = R"(launcher-7 "one" \two_TIME42424242424242424)";
  ASSERT_EQ((sys::x11::StartupRemoveMessage(id).size() + 1) % 20, 0u);
  RestartHost(id.c_str());
  EXPECT_EQ(std::getenv("DESKTOP_STARTUP_ID"), nullptr) << "the id stays in the environment";
  probe_->ListenToRoot();

  auto window = MakeWindow(Params());
  const xcb_window_t xid = IdOf(*window);
  auto named = Await(xid, "_NET_STARTUP_ID");
  ASSERT_TRUE(named);
  EXPECT_EQ(probe_->AtomName(named->type), "UTF8_STRING");
  EXPECT_EQ(named->bytes, id);
  EXPECT_TRUE(SettledNotices(xid).empty()) << "the launch ended before the window was shown";

  ShowAndWait(*window);
  EXPECT_EQ(SettledNotices(xid), (std::vector<std::string>{sys::x11::StartupRemoveMessage(id)}));

  // The launch is over: neither showing the window again nor another window repeats it.
  window->Hide();
  window->Show(sys::ShowState::Normal);
  auto second = MakeWindow(Params("Second"));
  ShowAndWait(*second);
  EXPECT_EQ(SettledNotices(xid).size(), 1u);
  EXPECT_FALSE(probe_->Get(IdOf(*second), "_NET_STARTUP_ID"));
}

TEST_F(X11StartupNoticeTest, WindowDestroyedUnshownOrNoWindowAtAllStillEndsTheLaunch) {
  RestartHost("unshown_TIME1");
  probe_->ListenToRoot();
  auto window = MakeWindow(Params());
  ASSERT_TRUE(Await(IdOf(*window), "_NET_STARTUP_ID"));
  window.reset();
  auto other = MakeWindow(Params());
  EXPECT_EQ(SettledNotices(IdOf(*other)),
            (std::vector<std::string>{R"(remove: ID="unshown_TIME1")"}));
  other.reset();

  // The host's last requests before it disconnects: the server must not drop them.
  RestartHost("windowless_TIME2");
  RestartHost(nullptr);
  ASSERT_TRUE(PumpUntil([&] { return Notices().size() == 2; }, 3000));
  EXPECT_EQ(Notices().back(), R"(remove: ID="windowless_TIME2")");
}

TEST_F(X11StartupNoticeTest, WithoutAnIdNothingIsSentOrNamed) {
  RestartHost(nullptr);
  probe_->ListenToRoot();
  auto window = MakeWindow(Params());
  ShowAndWait(*window);
  EXPECT_TRUE(SettledNotices(IdOf(*window)).empty());
  EXPECT_FALSE(probe_->Get(IdOf(*window), "_NET_STARTUP_ID"));
}

}  // namespace
}  // namespace x11test
