// Work put off until the loop is idle: it runs once the queue is empty and what was painted is
// presented, once per request; an icon that comes then reaches the windows already up.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "HeadlessHost.h"
#include "WindowSystem.h"

namespace {

class IdleWorkTest : public ::testing::Test {
 protected:
  IdleWorkTest() {
    auto host = std::make_unique<sys::HeadlessHost>(sys::HeadlessHost::Mode::Test);
    host_ = host.get();
    sys::WindowSystem::Initialize(std::move(host));
    sys::CreateParams p;
    p.rect = {0, 0, 120, 80};
    p.proc = [](sys::Message&) {};
    window_ = sys::CreateWindowEx(p);
    sys::ShowWindow(window_, sys::SW_SHOWNORMAL);
  }
  ~IdleWorkTest() override { sys::WindowSystem::Shutdown(); }

  static void Post(sys::Window* w, unsigned id) {
    sys::Message m;
    m.id = id;
    sys::PostMessageA(w, m);
  }
  // The next message other than a paint, which is handled as the loop would.
  static unsigned Next() {
    sys::Message m;
    while (sys::WindowSystem::Get().Get(m) && m.id == sys::WM_PAINT)
      sys::WindowSystem::Get().Dispatch(m);
    return m.id;
  }
  sys::HeadlessWindow& Shown() { return *host_->MainWindow(); }

  sys::HeadlessHost* host_;
  sys::Window* window_;
};

TEST_F(IdleWorkTest, RunsOnceAfterTheQueueIsEmptyAndTheFrameIsPresented) {
  std::vector<int> presentsSeen;
  sys::WindowSystem::Get().RunWhenIdle([&] {
    presentsSeen.push_back(Shown().PresentCount());
    // The loop's sleep is headless here: a message of its own brings Get back.
    Post(window_, sys::WM_USER + 1);
  });
  Post(window_, sys::WM_USER);
  EXPECT_EQ(Next(), sys::WM_USER);
  EXPECT_TRUE(presentsSeen.empty()) << "a message still waited";
  EXPECT_EQ(Next(), sys::WM_USER + 1);
  ASSERT_EQ(presentsSeen.size(), 1u);
  EXPECT_EQ(presentsSeen[0], 1) << "the first frame was not out first";

  Post(window_, sys::WM_USER + 2);
  EXPECT_EQ(Next(), sys::WM_USER + 2);
  sys::Message m;
  EXPECT_FALSE(sys::WindowSystem::Get().Peek(m));
  EXPECT_EQ(presentsSeen.size(), 1u);
}

TEST_F(IdleWorkTest, WorkAskedForFromIdleWorkWaitsForTheNextRound) {
  int outer = 0, inner = 0;
  sys::WindowSystem::Get().RunWhenIdle([&] {
    ++outer;
    sys::WindowSystem::Get().RunWhenIdle([&] {
      ++inner;
      Post(window_, sys::WM_USER);
    });
  });
  EXPECT_EQ(Next(), sys::WM_USER);
  EXPECT_EQ(outer, 1);
  EXPECT_EQ(inner, 1);
}

TEST_F(IdleWorkTest, AnIconGivenLateReachesTheWindowsUpAndThoseMadeAfter) {
  ASSERT_TRUE(Shown().Icons().empty());
  const std::vector<sys::IconImage> icons = {{1, {0xFF102030}}, {2, {1, 2, 3, 4}}};
  sys::WindowSystem::Get().SetApplicationIcon(icons);
  ASSERT_EQ(Shown().Icons().size(), 2u);
  EXPECT_EQ(Shown().Icons()[1].argb, icons[1].argb);

  sys::CreateParams p;
  p.rect = {0, 0, 60, 40};
  p.proc = [](sys::Message&) {};
  sys::Window* later = sys::CreateWindowEx(p);
  ASSERT_EQ(host_->Windows().size(), 2u);
  EXPECT_EQ(host_->Windows().back()->Icons().size(), 2u);

  sys::WindowSystem::Get().SetApplicationIcon({});
  EXPECT_TRUE(Shown().Icons().empty());
  sys::DestroyWindow(later);
}

}  // namespace
