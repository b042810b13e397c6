// Message boxes as a window manager sees them, through the whole window system on the X11 host.
#include <stdexcept>

#include "AppTitle.h"
#include "Environment.h"
#include "MessageBox.h"
#include "Startup.h"
#include "WindowSystem.h"
#include "X11Fixture.h"
#include "X11Window.h"

namespace x11test {
namespace {

class X11MessageBoxTest : public X11Fixture {
 protected:
  void SetUp() override {
    X11Fixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    sys::WindowSystem::Initialize(std::move(host_));
  }
  void TearDown() override {
    shell::FinishProgram();
    if (sys::WindowSystem::IsInitialized()) sys::WindowSystem::Shutdown();
    X11Fixture::TearDown();
  }

  // The message box that is open, or null.
  static sys::Window* OpenBoxWindow() {
    for (sys::Window* w : sys::WindowSystem::Get().TopLevels()) {
      const auto* native = dynamic_cast<const sys::x11::Window*>(w->Host());
      if (native && native->IsMessageBox()) return w;
    }
    return nullptr;
  }
  // Its X window, or XCB_NONE.
  static xcb_window_t OpenBox() {
    sys::Window* w = OpenBoxWindow();
    return w ? dynamic_cast<const sys::x11::Window*>(w->Host())->Id() : XCB_NONE;
  }
};

TEST_F(X11MessageBoxTest, BoxDestroyedByAnotherClientIsAnswered) {
  bool destroyed = false, closedByTest = false;
  std::int64_t deadline = sys::GetTickCount() + 5000;
  // A timer of a window of the test's destroys the box once it is on the screen, as
  // `xdotool windowclose` does; should the box outlive the deadline, the test closes it itself.
  sys::CreateParams watcher;
  watcher.messageOnly = true;
  watcher.proc = [&](sys::Message& m) {
    if (m.id != sys::WM_TIMER || closedByTest) return;
    const xcb_window_t box = OpenBox();
    if (!destroyed && box != XCB_NONE && probe_->IsViewable(box)) {
      destroyed = true;
      xcb_destroy_window(probe_->Conn(), box);
      probe_->Sync();
      deadline = sys::GetTickCount() + 5000;
    } else if (sys::GetTickCount() > deadline) {
      closedByTest = true;
      sys::Message close;
      close.id = sys::WM_CLOSE;
      if (sys::Window* w = OpenBoxWindow()) sys::PostMessageA(w, close);
    }
  };
  sys::HWND watcherWindow = sys::CreateWindowEx(watcher);
  sys::SetTimer(watcherWindow, 1, 10);
  EXPECT_EQ(sys::MessageBoxA(nullptr, "Text", "Caption", sys::MB_OK), sys::IDOK);
  sys::DestroyWindow(watcherWindow);
  EXPECT_TRUE(destroyed) << "the box was not on the screen";
  EXPECT_FALSE(closedByTest) << "the box outlived its window";
  EXPECT_EQ(OpenBoxWindow(), nullptr);
}

TEST_F(X11MessageBoxTest, StartUpErrorBoxCarriesTheApplicationsNamesAndOffersOnlyMoveAndClose) {
  const std::string title = shell::DeriveTitle(sys::GetModuleFileNameA());
  std::optional<Probe::Property> wmClass, iconName, motif, sizeHints;
  bool seen = false;
  int ticks = 0;
  // The box waits for its answer in a loop of its own. A timer of a window of the test's reads
  // the box's properties once the box is on the screen, then closes it as a close box does.
  sys::CreateParams watcher;
  watcher.messageOnly = true;
  watcher.proc = [&](sys::Message& m) {
    if (m.id != sys::WM_TIMER || seen) return;
    const xcb_window_t box = OpenBox();
    if (box != XCB_NONE && probe_->IsViewable(box)) {
      seen = true;
      wmClass = probe_->Get(box, "WM_CLASS");
      iconName = probe_->Get(box, "WM_ICON_NAME");
      motif = probe_->Get(box, "_MOTIF_WM_HINTS");
      sizeHints = probe_->Get(box, "WM_NORMAL_HINTS");
      probe_->SendProtocol(box, "WM_DELETE_WINDOW");
    } else if (++ticks > 500) {
      seen = true;  // no box on the screen in time; close it all the same
      if (box != XCB_NONE) probe_->SendProtocol(box, "WM_DELETE_WINDOW");
    }
  };
  sys::HWND watcherWindow = nullptr;
  const bool started = shell::StartProgram([&] {
    watcherWindow = sys::CreateWindowEx(watcher);
    sys::SetTimer(watcherWindow, 1, 10);
    throw std::runtime_error("Resource TForm1 not found");
  });
  EXPECT_FALSE(started);
  sys::DestroyWindow(watcherWindow);
  ASSERT_TRUE(seen);
  ASSERT_TRUE(wmClass && iconName && sizeHints) << "the box was not on the screen";

  // Taskbars and window-manager rules know the box by the executable's name and the
  // application's title.
  const std::string exe = sys::GetModuleFileNameA();
  EXPECT_EQ(wmClass->bytes, exe.substr(exe.find_last_of('/') + 1) + '\0' + title + '\0');
  EXPECT_EQ(iconName->bytes, title);

  // The centred place is the program's choice (PPosition), not the user's (USPosition).
  ASSERT_FALSE(sizeHints->items.empty());
  EXPECT_EQ(sizeHints->items[0] & 5u, 4u);

  // Motif hints: flags, functions, decorations. Functions and decorations are given; neither
  // offers "all", minimizing, maximizing or resizing.
  ASSERT_TRUE(motif);
  ASSERT_GE(motif->items.size(), 3u);
  EXPECT_EQ(motif->items[0] & 3u, 3u);
  const std::uint32_t funcAllResizeMinimizeMaximize = 1 | 2 | 8 | 16;
  EXPECT_EQ(motif->items[1] & funcAllResizeMinimizeMaximize, 0u);
  EXPECT_NE(motif->items[1] & 32u, 0u);  // close
  const std::uint32_t decorAllResizeMinimizeMaximize = 1 | 4 | 32 | 64;
  EXPECT_EQ(motif->items[2] & decorAllResizeMinimizeMaximize, 0u);
  EXPECT_NE(motif->items[2] & 8u, 0u);  // title
}

}  // namespace
}  // namespace x11test
