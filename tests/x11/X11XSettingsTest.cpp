// The desktop's settings from an XSETTINGS manager, here the probe's: read at start with the
// other start-up questions, followed as the manager changes its table, a manager that starts
// later followed too, and the resources alone again once no manager is left. Where the manager
// and the resources both name a setting, the manager's counts.
#include <sys/wait.h>

#include <algorithm>
#include <csignal>

#include "ListBox.h"
#include "WindowSystem.h"
#include "X11Clock.h"
#include "X11Fixture.h"
#include "X11Host.h"
#include "X11Window.h"
#include "XSettingsManager.h"

namespace x11test {
namespace {

using sys::TextRendering;
using HintStyle = TextRendering::HintStyle;
using Subpixel = TextRendering::Subpixel;
using Switch = TextRendering::Switch;

TextRendering Text(Switch antialias, Subpixel rgba, HintStyle style = HintStyle::Unset) {
  TextRendering t;
  t.antialias = antialias;
  t.rgba = rgba;
  t.hintStyle = style;
  return t;
}

class X11XSettingsTest : public X11Fixture {
 protected:
  void SetUp() override {
    X11Fixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    manager_ = std::make_unique<XSettingsManager>(*probe_);
  }
  void TearDown() override {
    manager_.reset();
    X11Fixture::TearDown();
  }
  // A host started now, when the server has the resources and the manager the test gave it.
  void RestartHost() {
    host_.reset();
    std::string error;
    host_ = sys::CreateX11Host(error);
    ASSERT_TRUE(host_) << error;
    host_->SetSystemHandlers([this] { ++changes_; }, nullptr);
  }
  bool AwaitChanges(int count) {
    return PumpUntil([&] { return changes_ >= count; });
  }

  std::unique_ptr<XSettingsManager> manager_;
  int changes_ = 0;
};

TEST_F(X11XSettingsTest, AtStartTheManagersSettingsWinAndItsChangesAreFollowed) {
  probe_->SetString(probe_->Root(), "RESOURCE_MANAGER",
                    "Xft.dpi:\t120\nXft.antialias:\t1\nXft.rgba:\tbgr\nXft.hintstyle:\thintfull\n");
  manager_->Start(XSettingsTable(false, 1)
                      .Integer("Xft/DPI", 144 * 1024)
                      .Integer("Xft/Antialias", 0)
                      .String("Xft/HintStyle", "hintslight")
                      .Integer("Net/DoubleClickTime", 1000)
                      .Integer("Net/DoubleClickDistance", 6));
  RestartHost();
  EXPECT_EQ(host_->ScreenDpi(), 144);
  EXPECT_EQ(host_->TextRenderingSettings(), Text(Switch::Off, Subpixel::Bgr, HintStyle::Slight));
  EXPECT_EQ(host_->DoubleClick(), (sys::DoubleClickSettings{1000, 6}));

  // A manager in the other byte order, as on a server of another kind.
  manager_->Publish(XSettingsTable(true, 2)
                        .Integer("Xft/DPI", 96 * 1024)
                        .Integer("Xft/Antialias", 1)
                        .String("Xft/RGBA", "rgb")
                        .Integer("Net/DoubleClickTime", 250));
  ASSERT_TRUE(AwaitChanges(1));
  EXPECT_EQ(host_->TextRenderingSettings(), Text(Switch::On, Subpixel::Rgb, HintStyle::Full));
  EXPECT_EQ(host_->DoubleClick(), (sys::DoubleClickSettings{250, 2}));
  // The dots per inch scaled the windows when they were built; they stay.
  EXPECT_EQ(host_->ScreenDpi(), 144);

  // The resources change under the manager: where it says nothing, they count at once.
  probe_->SetString(probe_->Root(), "RESOURCE_MANAGER", "Xft.rgba:\tvbgr\nXft.antialias:\t0\n");
  ASSERT_TRUE(AwaitChanges(2));
  EXPECT_EQ(host_->TextRenderingSettings(), Text(Switch::On, Subpixel::Rgb));

  manager_->Stop();
  ASSERT_TRUE(AwaitChanges(3));
  EXPECT_EQ(host_->TextRenderingSettings(), Text(Switch::Off, Subpixel::Vbgr));
  EXPECT_EQ(host_->DoubleClick(), sys::DoubleClickSettings{});
}

TEST_F(X11XSettingsTest, AManagerThatStartsLaterOrTakesOverIsFollowed) {
  // The fixture's host started with no manager.
  host_->SetSystemHandlers([this] { ++changes_; }, nullptr);
  EXPECT_EQ(host_->TextRenderingSettings(), TextRendering{});
  manager_->Start(XSettingsTable().Integer("Xft/Antialias", 0).Integer("Net/DoubleClickTime", 900));
  ASSERT_TRUE(PumpUntil([&] { return host_->DoubleClick().timeMs == 900; }));
  EXPECT_EQ(host_->TextRenderingSettings(), Text(Switch::Off, Subpixel::Unset));

  // Another manager replaces it, as a desktop's own daemon does a stand-in's: the new one takes
  // the selection and announces itself, and only then does the old one's window go.
  XSettingsManager successor(*probe_);
  successor.Start(XSettingsTable().String("Xft/RGBA", "bgr").Integer("Net/DoubleClickTime", 700));
  ASSERT_TRUE(PumpUntil([&] { return host_->DoubleClick().timeMs == 700; }));
  manager_->Stop();
  host_->WaitEvents(50);
  EXPECT_EQ(host_->TextRenderingSettings(), Text(Switch::Unset, Subpixel::Bgr));
  successor.Publish(XSettingsTable().Integer("Net/DoubleClickTime", 600));
  ASSERT_TRUE(PumpUntil([&] { return host_->DoubleClick().timeMs == 600; }));
  EXPECT_EQ(host_->TextRenderingSettings(), TextRendering{});
}

// A table that cannot be read is named once on standard error and leaves the resources in charge,
// until the manager publishes one that can be read.
TEST_F(X11XSettingsTest, AnUnreadableTableLeavesTheResources) {
  probe_->SetString(probe_->Root(), "RESOURCE_MANAGER", "Xft.dpi:\t120\nXft.antialias:\t0\n");
  std::string bad = XSettingsTable().Integer("Xft/DPI", 144 * 1024).Text();
  bad[8] = 100;  // a hundred settings in a table of one
  manager_->Start(bad);
  testing::internal::CaptureStderr();
  RestartHost();
  manager_->Publish(bad.substr(0, 5));
  ASSERT_TRUE(AwaitChanges(1));
  const std::string said = testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("the desktop's XSETTINGS table cannot be read (it claims 100 settings in 20 "
                      "bytes); using the X resources"),
            std::string::npos)
      << said;
  EXPECT_NE(said.find("(its header is cut short)"), std::string::npos) << said;
  EXPECT_EQ(host_->ScreenDpi(), 120);
  EXPECT_EQ(host_->TextRenderingSettings(), Text(Switch::Off, Subpixel::Unset));

  manager_->Publish(XSettingsTable().Integer("Xft/Antialias", 1));
  ASSERT_TRUE(AwaitChanges(2));
  EXPECT_EQ(host_->TextRenderingSettings(), Text(Switch::On, Subpixel::Unset));
}

// The whole window system on the X11 host, with a list box of the ArrowPair list's size and font.
class X11XSettingsWindowTest : public X11XSettingsTest {
 protected:
  void TearDown() override {
    if (sys::WindowSystem::IsInitialized()) sys::WindowSystem::Shutdown();
    X11XSettingsTest::TearDown();
  }

  void StartWindowSystem() {
    RestartHost();
    if (HasFatalFailure()) return;
    sys::WindowSystem::Initialize(std::move(host_));
    sys::CreateParams tp;
    tp.rect = {0, 0, 300, 250};
    tp.text = "List";
    tp.proc = [this](sys::Message& m) {
      if (m.id == sys::WM_COMMAND && m.code == sys::LBN_DBLCLK) ++doubleClicks_;
      sys::DefWindowProcA(m);
    };
    top_ = sys::CreateWindowEx(tp);
    sys::ShowWindow(top_, sys::SW_SHOWNORMAL);
    sys::CreateParams lp;
    lp.parent = top_;
    lp.rect = sys::Rect::FromSize(kList.left, kList.top, kList.Width(), kList.Height());
    sys::HWND list = sys::CreateListBox(lp);
    sys::ShowWindow(list, sys::SW_SHOW);
    sys::ListBox* lb = sys::ListBoxOf(list);
    lb->SetFont(sys::CreateFont({"Tahoma", -11, true, sys::DEFAULT_CHARSET}));
    for (const char* name : {"Великобритания", "Германия", "Дания", "Ирландия", "Исландия"})
      lb->AddString(name);
    id_ = dynamic_cast<const sys::x11::Window*>(top_->Host())->Id();
  }

  bool PumpSystemUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    const std::int64_t deadline = sys::x11::MonotonicMs() + timeoutMs;
    for (;;) {
      sys::Message m;
      while (sys::PeekMessageA(m) && m.id != sys::WM_QUIT) {
        if (m.id == sys::WM_LBUTTONUP) ++releases_;
        sys::TranslateMessage(m);
        sys::DispatchMessageA(m);
      }
      if (done()) return true;
      if (sys::x11::MonotonicMs() >= deadline) return false;
      sys::WindowSystem::Get().TheHost().WaitEvents(20);
    }
  }

  // The text of the list's items as the server shows it: the pixels that are not the list's white.
  struct Ink {
    int dark = 0;      // not white
    int grey = 0;      // between black and white, the three channels alike
    int coloured = 0;  // channels that differ, as subpixel text gives
  };
  Ink ListInk() {
    const sys::Rect items{kList.left + 3, kList.top + 3, kList.right - 3, kList.top + 60};
    Ink ink;
    for (const std::uint32_t p : probe_->Pixels(id_, items)) {
      const int r = p >> 16 & 0xFF, g = p >> 8 & 0xFF, b = p & 0xFF;
      if (p == 0xFFFFFF) continue;
      ++ink.dark;
      if (r != g || g != b) {
        ++ink.coloured;
      } else if (r != 0) {
        ++ink.grey;
      }
    }
    return ink;
  }
  // Waits until the list's text is on the screen as `looks` has it.
  bool AwaitInk(const std::function<bool(const Ink&)>& looks) {
    return PumpSystemUntil([&] {
      const Ink ink = ListInk();
      return ink.dark > 100 && looks(ink);
    });
  }

  // Runs xdotool while the window system takes its input.
  int Xdotool(const std::vector<std::string>& args) {
    std::vector<std::string> command = {"xdotool"};
    command.insert(command.end(), args.begin(), args.end());
    const pid_t pid = Spawn(command);
    int status = 0;
    if (!PumpSystemUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 10000)) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      return -1;
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  static constexpr sys::Rect kList{20, 10, 140, 147};
  sys::HWND top_ = nullptr;
  xcb_window_t id_ = XCB_NONE;
  int doubleClicks_ = 0;
  int releases_ = 0;  // of the left button, as the window system delivered them
};

TEST_F(X11XSettingsWindowTest, TheManagersTextSettingsDrawTheTextAndAChangeRedrawsIt) {
  probe_->SetString(probe_->Root(), "RESOURCE_MANAGER", "Xft.antialias:\t0\nXft.rgba:\tnone\n");
  manager_->Start(XSettingsTable().Integer("Xft/Antialias", 1));
  StartWindowSystem();
  ASSERT_TRUE(AwaitInk([](const Ink& ink) { return ink.grey > 20; }))
      << "smoothed text was not drawn";
  EXPECT_EQ(ListInk().coloured, 0);

  manager_->Publish(XSettingsTable().Integer("Xft/Antialias", 0));
  ASSERT_TRUE(AwaitInk([](const Ink& ink) { return ink.grey == 0 && ink.coloured == 0; }))
      << "the text was not drawn again in one-bit glyphs";

  manager_->Publish(XSettingsTable().Integer("Xft/Antialias", 1).String("Xft/RGBA", "rgb"));
  ASSERT_TRUE(AwaitInk([](const Ink& ink) { return ink.coloured > 20; }))
      << "the text was not drawn again in subpixel glyphs";
}

TEST_F(X11XSettingsWindowTest, TheManagersDoubleClickTimeDecidesWhatADoubleClickIs) {
  if (!ToolInstalled("xdotool")) GTEST_SKIP() << "xdotool is not installed";
  manager_->Start(XSettingsTable().Integer("Net/DoubleClickTime", 1000));
  StartWindowSystem();
  ASSERT_TRUE(AwaitInk([](const Ink&) { return true; })) << "the list was not drawn";
  // On the second item, 700 ms apart: a double click in 1000 ms, two clicks in 300 ms.
  const std::vector<std::string> clicks = {
      "mousemove", "--window", std::to_string(id_), "50", "32", "click", "1", "sleep", "0.7",
      "click",     "1"};
  ASSERT_EQ(Xdotool(clicks), 0);
  ASSERT_TRUE(PumpSystemUntil([&] { return releases_ == 2; }));
  EXPECT_EQ(doubleClicks_, 1);

  manager_->Publish(XSettingsTable().Integer("Net/DoubleClickTime", 300));
  ASSERT_TRUE(PumpSystemUntil([&] { return sys::GetDoubleClickTime() == 300; }));
  ASSERT_EQ(Xdotool(clicks), 0);
  ASSERT_TRUE(PumpSystemUntil([&] { return releases_ == 4; }));
  EXPECT_EQ(doubleClicks_, 1);
}

}  // namespace
}  // namespace x11test
