// A periodic timer's ticks fall due at the time it was set plus whole intervals, however long the
// loop takes to wake or the handler to run; a loop held up past several deadlines hears one tick,
// and the next falls on the grid again. Run as a program's loop runs on the headless host, whose
// sleep moves the virtual clock to the next due timer.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "HeadlessHost.h"
#include "WindowSystem.h"

namespace {

class TimerDeadline : public ::testing::Test {
 protected:
  void SetUp() override { Start(sys::HeadlessHost::Mode::Program); }
  void TearDown() override { sys::WindowSystem::Shutdown(); }
  // A window system of its own, its clock at 0 and no quit posted. A program's loop sleeps until
  // the next timer is due; a test's moves only as the test moves the clock.
  void Start(sys::HeadlessHost::Mode mode) {
    ticks_.clear();
    auto host = std::make_unique<sys::HeadlessHost>(mode);
    host->RunFor(sys::HeadlessHost::kMaxRunMs);
    host_ = host.get();
    sys::WindowSystem::Initialize(std::move(host));
    sys::CreateParams p;
    p.messageOnly = true;
    p.proc = [this](sys::Message& m) {
      if (m.id != sys::WM_TIMER) return;
      ticks_.push_back(host_->NowMs());
      if (onTick_) onTick_(ticks_.size());
      if (ticks_.size() == wanted_) sys::PostQuitMessage(0);
    };
    window_ = sys::CreateWindowEx(p);
  }

  // Runs the loop from a timer of `interval` set now until it has ticked `count` times; returns
  // the ticks' times from the moment it was set.
  std::vector<std::int64_t> Run(unsigned interval, std::size_t count) {
    wanted_ = count;
    const std::int64_t start = host_->NowMs();
    sys::SetTimer(window_, 1, interval);
    sys::Message m;
    while (sys::GetMessageA(m)) sys::DispatchMessageA(m);
    std::vector<std::int64_t> fromStart;
    for (std::int64_t t : ticks_) fromStart.push_back(t - start);
    return fromStart;
  }

  // Handles what is due now, as the loop does when it wakes.
  void Wake() {
    sys::Message m;
    while (sys::PeekMessageA(m)) sys::DispatchMessageA(m);
  }

  sys::HeadlessHost* host_ = nullptr;
  sys::HWND window_ = nullptr;
  std::vector<std::int64_t> ticks_;
  std::size_t wanted_ = 0;
  // Called in each tick with its number from 1; may move the clock, as slow work does.
  std::function<void(std::size_t)> onTick_;
};

// The loop wakes up to 63 ms after each deadline and the handler takes as long again: counting
// the next deadline from either would put the hour's last tick minutes late.
TEST_F(TimerDeadline, AnHourOfLateWakeupsLeavesEveryTickOnItsDeadline) {
  TearDown();
  Start(sys::HeadlessHost::Mode::Test);
  std::uint32_t seed = 12345;
  const auto late = [&] {
    seed = seed * 1664525u + 1013904223u;
    return static_cast<std::int64_t>(seed >> 26);  // 0 to 63 ms
  };
  onTick_ = [&](std::size_t) { host_->Advance(late()); };
  sys::SetTimer(window_, 1, 1000);
  for (std::int64_t k = 1; k <= 3600; ++k) {
    host_->Advance(k * 1000 - 1 - host_->NowMs());
    Wake();
    ASSERT_EQ(ticks_.size(), static_cast<std::size_t>(k - 1)) << "early, before tick " << k;
    const std::int64_t woke = k * 1000 + late();
    host_->Advance(woke - host_->NowMs());
    Wake();
    ASSERT_EQ(ticks_.size(), static_cast<std::size_t>(k)) << "tick " << k << " did not come";
    ASSERT_EQ(ticks_.back(), woke) << "tick " << k;
  }
}

TEST_F(TimerDeadline, ALateWakeupIsOneTickAndTheNextKeepsTheGrid) {
  const struct {
    unsigned interval;
    std::int64_t heldMs;  // the second tick's handler holds the loop this long
    std::vector<std::int64_t> ticks;
  } cases[] = {
      {1000, 999, {1000, 2000, 3000, 4000}},      // ends just before the next deadline
      {1000, 1000, {1000, 2000, 3000, 4000}},     // ends on it: that tick, not two
      {1000, 1001, {1000, 2000, 3001, 4000}},     // the next deadline passed: late, then on time
      {1000, 2500, {1000, 2000, 4500, 5000}},     // two deadlines passed: one tick for both
      {1000, 10000, {1000, 2000, 12000, 13000}},  // ten deadlines passed: one tick
      {7, 20, {7, 14, 34, 35}},                   // an interval that does not divide the delay
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("interval " + std::to_string(c.interval) + ", held " + std::to_string(c.heldMs));
    TearDown();
    Start(sys::HeadlessHost::Mode::Program);
    onTick_ = [&](std::size_t n) {
      if (n == 2) host_->Advance(c.heldMs);
    };
    EXPECT_EQ(Run(c.interval, c.ticks.size()), c.ticks);
  }
}

}  // namespace
