// The window system on the desktop host: input that the host reads in one batch goes where the
// messages handled before it send it.
#include <algorithm>

#include "WindowSystem.h"
#include "X11Clock.h"
#include "X11Fixture.h"

namespace x11test {
namespace {

class X11InputOrderTest : public X11Fixture {
 protected:
  void SetUp() override {
    X11Fixture::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    if (!ToolInstalled("xdotool")) GTEST_SKIP() << "xdotool is not installed";
    sys::WindowSystem::Initialize(std::move(host_));
  }
  void TearDown() override {
    if (sys::WindowSystem::IsInitialized()) {
      if (top_) sys::DestroyWindow(top_);
      sys::WindowSystem::Shutdown();
    }
    X11Fixture::TearDown();
  }

  // Handles messages as the loop does until `done` holds; false after the deadline.
  bool RunUntil(const std::function<bool()>& done, int timeoutMs = 5000) {
    sys::WindowSystem& ws = sys::WindowSystem::Get();
    const std::int64_t deadline = sys::x11::MonotonicMs() + timeoutMs;
    while (!done()) {
      if (sys::x11::MonotonicMs() >= deadline) return false;
      sys::Message m;
      while (ws.Peek(m)) {
        ws.Translate(m);
        ws.Dispatch(m);
      }
      ws.TheHost().WaitEvents(20);
    }
    return true;
  }

  // A child that records its mouse messages; `captures` makes it take the mouse on a press.
  sys::HWND Child(sys::Rect r, std::vector<unsigned>& heard, bool captures) {
    sys::CreateParams p;
    p.parent = top_;
    p.rect = r;
    p.proc = [&heard, captures](sys::Message& m) {
      if (m.id >= sys::WM_MOUSEMOVE && m.id <= sys::WM_MBUTTONDBLCLK) heard.push_back(m.id);
      if (m.id == sys::WM_LBUTTONDOWN && captures) sys::SetCapture(m.window);
      if (m.id == sys::WM_LBUTTONUP && captures) sys::ReleaseCapture();
      sys::DefWindowProcA(m);
    };
    sys::HWND w = sys::CreateWindowEx(p);
    sys::ShowWindow(w, sys::SW_SHOW);
    return w;
  }

  sys::HWND top_ = nullptr;
};

TEST_F(X11InputOrderTest, AMoveReadWithThePressGoesToTheWindowThePressGaveTheCapture) {
  sys::CreateParams p;
  p.rect = {0, 0, 370, 219};
  p.text = "Input order";
  top_ = sys::CreateWindowEx(p);
  std::vector<unsigned> held, beside;
  Child({10, 10, 60, 60}, held, true);
  Child({100, 10, 150, 60}, beside, false);
  sys::ShowWindow(top_, sys::SW_SHOWNORMAL);
  const xcb_window_t id = IdOf(*top_->Host());
  ASSERT_TRUE(RunUntil([&] { return probe_->IsViewable(id); }));
  ASSERT_EQ(RunTool({"xdotool", "mousemove", "--window", std::to_string(id), "20", "20"}), 0);
  ASSERT_TRUE(RunUntil([&] { return !held.empty(); }));
  held.clear();

  // Nothing is read while the tool runs, so the press, the move onto the other child and the
  // release all wait on the connection together.
  ASSERT_EQ(RunTool({"xdotool", "mousedown", "1", "mousemove", "--window", std::to_string(id),
                     "120", "20", "mouseup", "1"}),
            0);
  ASSERT_TRUE(RunUntil(
      [&] { return std::find(held.begin(), held.end(), sys::WM_LBUTTONUP) != held.end(); }));
  EXPECT_EQ(held.front(), sys::WM_LBUTTONDOWN);
  EXPECT_NE(std::find(held.begin(), held.end(), sys::WM_MOUSEMOVE), held.end());
  EXPECT_TRUE(beside.empty()) << beside.size() << " messages went past the capture";
}

}  // namespace
}  // namespace x11test
