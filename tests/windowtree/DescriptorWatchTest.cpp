// The loop waits on the descriptors modules above the window system watch: a ready descriptor or
// a time run out calls its watch after the wait, nested loops serve the watches too, and a watch
// another one ends is not called.
#include <gtest/gtest.h>
#include <poll.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "DescriptorWatch.h"
#include "HeadlessHost.h"
#include "WindowSystem.h"

namespace {

class PipeWatch final : public sys::DescriptorWatch {
 public:
  PipeWatch() {
    if (pipe(fds_) != 0) fds_[0] = fds_[1] = -1;
  }
  ~PipeWatch() {
    sys::StopWatching(*this);
    close(fds_[0]);
    close(fds_[1]);
  }
  void Poke() { EXPECT_EQ(write(fds_[1], "x", 1), 1); }

  int WatchedDescriptor(short& events, int& timeoutMs) override {
    events = POLLIN;
    timeoutMs = -1;
    if (deadline) {
      // As sd-bus gives it: what is left until a fixed time.
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
          *deadline - std::chrono::steady_clock::now());
      timeoutMs = static_cast<int>(std::max<std::int64_t>(0, left.count()));
    }
    return useDescriptor ? fds_[0] : -1;
  }
  void OnWatchReady(short revents) override {
    ++calls;
    lastRevents = revents;
    if (revents & POLLIN) {
      char c;
      EXPECT_EQ(read(fds_[0], &c, 1), 1);
    }
    if (onReady) onReady();
  }

  std::optional<std::chrono::steady_clock::time_point> deadline;
  bool useDescriptor = true;
  int calls = 0;
  short lastRevents = 0;
  std::function<void()> onReady;

 private:
  int fds_[2];
};

class DescriptorWatchTest : public ::testing::Test {
 protected:
  DescriptorWatchTest() {
    auto host = std::make_unique<sys::HeadlessHost>(sys::HeadlessHost::Mode::Test);
    host_ = host.get();
    sys::WindowSystem::Initialize(std::move(host));
  }
  ~DescriptorWatchTest() override { sys::WindowSystem::Shutdown(); }

  // Get, which comes back with a WM_NULL once a watch was called.
  static sys::Message Next() {
    sys::Message m;
    m.id = sys::WM_QUIT;
    EXPECT_TRUE(sys::WindowSystem::Get().Get(m));
    return m;
  }

  sys::HeadlessHost* host_;
};

TEST_F(DescriptorWatchTest, AReadyDescriptorOrATimeRunOutCallsTheWatch) {
  PipeWatch readable;
  sys::WatchDescriptor(readable);
  sys::WatchDescriptor(readable);  // once is enough
  readable.Poke();
  EXPECT_EQ(Next().id, sys::WM_NULL);
  EXPECT_EQ(readable.calls, 1);
  EXPECT_TRUE(readable.lastRevents & POLLIN);

  // Nothing ready and no limit: the loop is not woken for it (Peek waits not at all).
  sys::Message m;
  EXPECT_FALSE(sys::WindowSystem::Get().Peek(m));
  EXPECT_EQ(readable.calls, 1);

  PipeWatch timed;
  timed.useDescriptor = false;
  timed.deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(5);
  sys::WatchDescriptor(timed);
  EXPECT_EQ(Next().id, sys::WM_NULL);
  EXPECT_EQ(timed.calls, 1);
  EXPECT_EQ(timed.lastRevents, 0);
  EXPECT_EQ(readable.calls, 1);

  sys::StopWatching(timed);
  sys::StopWatching(readable);
  EXPECT_TRUE(host_->WatchedDescriptors().empty());
}

TEST_F(DescriptorWatchTest, MessagesWaitingGoFirstAndANestedLoopServesTheWatches) {
  PipeWatch outer, inner;
  sys::WatchDescriptor(outer);
  sys::WatchDescriptor(inner);
  bool innerSeenInside = false;
  outer.onReady = [&] {
    // As an action that runs a modal loop: the other watch is served inside it.
    inner.Poke();
    EXPECT_EQ(Next().id, sys::WM_NULL);
    innerSeenInside = inner.calls == 1;
  };
  sys::CreateParams p;
  p.rect = {0, 0, 100, 100};
  p.proc = [](sys::Message&) {};
  sys::Window* w = sys::CreateWindowEx(p);
  sys::Message posted;
  posted.id = sys::WM_USER;
  sys::PostMessageA(w, posted);
  outer.Poke();
  EXPECT_EQ(Next().id, sys::WM_USER);
  EXPECT_EQ(outer.calls, 0);
  EXPECT_EQ(Next().id, sys::WM_NULL);
  EXPECT_EQ(outer.calls, 1);
  EXPECT_TRUE(innerSeenInside);
  sys::DestroyWindow(w);
}

TEST_F(DescriptorWatchTest, AWatchEndedByAnotherIsNotCalled) {
  PipeWatch first, second;
  sys::WatchDescriptor(first);
  sys::WatchDescriptor(second);
  first.onReady = [&] { sys::StopWatching(second); };
  first.Poke();
  second.Poke();
  EXPECT_EQ(Next().id, sys::WM_NULL);
  EXPECT_EQ(first.calls, 1);
  EXPECT_EQ(second.calls, 0);
}

}  // namespace
