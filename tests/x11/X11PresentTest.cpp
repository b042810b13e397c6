// Presenting surfaces: through shared memory, and in plain requests when the server has neither
// MIT-SHM nor big requests (as over a remote connection).
#include <chrono>
#include <cstdio>
#include <ostream>
#include <thread>

#include "X11Clock.h"
#include "X11Fixture.h"
#include "X11Host.h"
#include "X11Presenter.h"
#include "X11Window.h"

namespace x11test {
namespace {

using sys::Rect;
using sys::Region;
using sys::Size;
using sys::Surface;

// Every pixel differs from its neighbours, so an offset or stride fault shows.
std::uint32_t Pattern(int x, int y, std::uint32_t seed) {
  return ((static_cast<std::uint32_t>(x) * 2654435761u) ^ (static_cast<std::uint32_t>(y) * 40503u) ^
          seed) &
         0xFFFFFF;
}

Surface PatternSurface(Size size, std::uint32_t seed) {
  Surface s(size.cx, size.cy);
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) s.SetPixel(x, y, Pattern(x, y, seed));
  return s;
}

std::vector<std::uint32_t> Expected(const Surface& s) {
  return std::vector<std::uint32_t>(s.Data(),
                                    s.Data() + static_cast<std::size_t>(s.Width()) * s.Height());
}

struct PresentCase {
  const char* name;
  std::vector<std::string> serverArgs;
};

void PrintTo(const PresentCase& c, std::ostream* os) {
  *os << c.name;
}

class X11PresentTest : public X11Fixture, public ::testing::WithParamInterface<PresentCase> {
 protected:
  std::vector<std::string> ServerArgs() const override { return GetParam().serverArgs; }

  // Waits until the window shows `expected` (the server may read another client's requests
  // before ours).
  bool ShowsPixels(xcb_window_t id, const Rect& r, const std::vector<std::uint32_t>& expected) {
    return PumpUntil([&] { return probe_->Pixels(id, r) == expected; }, 3000);
  }
};

TEST_P(X11PresentTest, PresentedSurfaceIsWhatTheWindowShows) {
  auto window = MakeWindow(Params());
  const xcb_window_t id = IdOf(*window);
  ShowAndWait(*window);
  const Size size = window->ClientSize();
  Surface surface(size.cx, size.cy);
  // Quadrants of known colours.
  for (int y = 0; y < size.cy; ++y) {
    for (int x = 0; x < size.cx; ++x) {
      const bool right = x >= size.cx / 2, bottom = y >= size.cy / 2;
      surface.SetPixel(x, y,
                       bottom ? (right ? 0x123456 : 0x0000FF) : (right ? 0x00FF00 : 0xFF0000));
    }
  }
  window->Present(surface, Region(surface.Bounds()));
  ASSERT_TRUE(ShowsPixels(id, surface.Bounds(), Expected(surface)));
  EXPECT_EQ(probe_->Pixels(id, Rect::FromSize(5, 5, 1, 1)), (std::vector<std::uint32_t>{0xFF0000}));
  EXPECT_EQ(probe_->Pixels(id, Rect::FromSize(size.cx - 1, size.cy - 1, 1, 1)),
            (std::vector<std::uint32_t>{0x123456}));
}

TEST_P(X11PresentTest, OnlyTheDamagedRectanglesChange) {
  auto window = MakeWindow(Params());
  const xcb_window_t id = IdOf(*window);
  ShowAndWait(*window);
  const Size size = window->ClientSize();
  Surface first = PatternSurface(size, 0);
  window->Present(first, Region(first.Bounds()));
  ASSERT_TRUE(ShowsPixels(id, first.Bounds(), Expected(first)));

  Surface second = PatternSurface(size, 0xABCDEF);
  Region damage;
  damage.Add(Rect{10, 10, 60, 40});
  damage.Add(Rect{300, 150, 400, 400});  // reaches past the client area
  window->Present(second, damage);
  Surface expected = first;
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x)
      if (damage.Contains({x, y})) expected.SetPixel(x, y, second.Pixel(x, y));
  EXPECT_TRUE(ShowsPixels(id, first.Bounds(), Expected(expected)));
}

TEST_P(X11PresentTest, LargeAndResizedWindowsArePresentedWhole) {
  sys::HostWindowParams params = Params();
  params.outerSize = {808, 634};
  auto window = MakeWindow(params);
  const xcb_window_t id = IdOf(*window);
  ShowAndWait(*window);
  Surface surface = PatternSurface(window->ClientSize(), 7);
  window->Present(surface, Region(surface.Bounds()));
  ASSERT_TRUE(ShowsPixels(id, surface.Bounds(), Expected(surface)));

  probe_->Resize(id, {1000, 700});
  ASSERT_TRUE(PumpUntil([&] { return window->ClientSize() == Size{1000, 700}; }));
  surface = PatternSurface(window->ClientSize(), 99);
  window->Present(surface, Region(surface.Bounds()));
  EXPECT_TRUE(ShowsPixels(id, surface.Bounds(), Expected(surface)));

  // A surface larger than the window is cut to the window.
  probe_->Resize(id, {300, 200});
  ASSERT_TRUE(PumpUntil([&] { return window->ClientSize() == Size{300, 200}; }));
  window->Present(surface, Region(surface.Bounds()));
  Surface cut = PatternSurface({300, 200}, 99);
  EXPECT_TRUE(ShowsPixels(id, cut.Bounds(), Expected(cut)));
}

// The window system draws into memory the host lends: a resize within its capacity keeps the
// memory and what it holds, a larger capacity brings memory that holds what the old one did, and
// a small damage goes in plain requests while the put before may still be read, leaving nothing
// to wait for before drawing again (a clock's tick then wakes the program once); an event the
// server sent after the put, or time, settles it. Without MIT-SHM there is nothing to lend.
TEST_P(X11PresentTest, LentMemoryKeepsItsPixelsAndSmallDamageLeavesNothingToWaitFor) {
  auto window = MakeWindow(Params());
  const xcb_window_t id = IdOf(*window);
  ShowAndWait(*window);
  auto& x11 = dynamic_cast<sys::x11::Window&>(*window);
  const Size size = window->ClientSize();  // 362 x 185: more than a small damage
  const Size capacity{size.cx + 40, size.cy + 20};
  sys::LentMemory lent = window->LendSurfaceMemory(size, capacity);
  if (GetParam().serverArgs.empty()) {
    ASSERT_NE(lent.pixels, nullptr);
  } else {
    EXPECT_EQ(lent.pixels, nullptr);
    return;
  }
  EXPECT_EQ(lent.capacity, capacity);
  Surface surface;
  surface.View(lent.pixels, size.cx, size.cy, lent.capacity);
  const Surface pattern = PatternSurface(size, 5);
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x) surface.SetPixel(x, y, pattern.Pixel(x, y));
  window->Present(surface, Region(surface.Bounds()));
  ASSERT_TRUE(ShowsPixels(id, surface.Bounds(), Expected(pattern)));
  EXPECT_TRUE(x11.ServerMayReadSurface()) << "the whole window went in plain requests";
  window->BeforeDrawing();
  EXPECT_FALSE(x11.ServerMayReadSurface());

  // A pixel wider, within the capacity: the same memory, as it was.
  const Size wider{size.cx + 1, size.cy};
  probe_->Resize(id, wider);
  ASSERT_TRUE(PumpUntil([&] { return window->ClientSize() == wider; }));
  const sys::LentMemory same = window->LendSurfaceMemory(wider, capacity);
  EXPECT_EQ(same.pixels, lent.pixels);
  surface.View(same.pixels, wider.cx, wider.cy, same.capacity);
  EXPECT_EQ(surface.Pixel(size.cx - 1, size.cy - 1), pattern.Pixel(size.cx - 1, size.cy - 1));
  // The new column alone, a small damage: the resize's event, sent after the server had done the
  // put before, says it has read the segment, so the column goes through it too.
  for (int y = 0; y < wider.cy; ++y) surface.SetPixel(size.cx, y, 0x00ABCD);
  window->Present(surface, Region(Rect{size.cx, 0, wider.cx, wider.cy}));
  EXPECT_TRUE(x11.ServerMayReadSurface()) << "an event after the put did not settle it";
  EXPECT_TRUE(ShowsPixels(id, Rect::FromSize(size.cx, 0, 1, wider.cy),
                          std::vector<std::uint32_t>(wider.cy, 0x00ABCD)));
  // At once again, no event since: the put before is not known read, and a small damage goes in
  // plain requests.
  window->BeforeDrawing();
  for (int y = 0; y < wider.cy; ++y) surface.SetPixel(size.cx, y, 0x00ABCE);
  window->Present(surface, Region(Rect{size.cx, 0, wider.cx, wider.cy}));
  EXPECT_FALSE(x11.ServerMayReadSurface()) << "a small damage went through the shared segment";
  EXPECT_TRUE(ShowsPixels(id, Rect::FromSize(size.cx, 0, 1, wider.cy),
                          std::vector<std::uint32_t>(wider.cy, 0x00ABCE)));

  // Once the last put through the segment has settled, a small damage goes through it too, a
  // request of a few bytes, and leaves nothing to wait for once it has settled in turn.
  const auto settle = [] {
    std::this_thread::sleep_for(std::chrono::milliseconds(sys::x11::Presenter::kPutSettledMs + 20));
  };
  settle();
  for (int y = 0; y < wider.cy; ++y) surface.SetPixel(size.cx, y, 0x00DCBA);
  window->Present(surface, Region(Rect{size.cx, 0, wider.cx, wider.cy}));
  EXPECT_TRUE(x11.ServerMayReadSurface()) << "the settled segment was not used";
  EXPECT_TRUE(ShowsPixels(id, Rect::FromSize(size.cx, 0, 1, wider.cy),
                          std::vector<std::uint32_t>(wider.cy, 0x00DCBA)));
  settle();
  EXPECT_FALSE(x11.ServerMayReadSurface());

  // Beyond the capacity: new memory holding what the old held.
  const Size taller{wider.cx, capacity.cy + 10};
  const Size more{capacity.cx, taller.cy + 20};
  const sys::LentMemory moved = window->LendSurfaceMemory(taller, more);
  ASSERT_NE(moved.pixels, nullptr);
  EXPECT_EQ(moved.capacity, more);
  surface.View(moved.pixels, taller.cx, taller.cy, moved.capacity);
  for (int y = 0; y < size.cy; ++y)
    for (int x = 0; x < size.cx; ++x)
      ASSERT_EQ(surface.Pixel(x, y), pattern.Pixel(x, y)) << "at " << x << "," << y;
  EXPECT_EQ(surface.Pixel(size.cx, 7), 0x00DCBAu);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, X11PresentTest,
    ::testing::Values(PresentCase{"SharedMemory", {}},
                      PresentCase{"PlainRequests",
                                  {"-extension", "MIT-SHM", "-extension", "BIG-REQUESTS"}}),
    [](const ::testing::TestParamInfo<PresentCase>& info) { return info.param.name; });

// Start-up cost: from connecting to the first frame on the server.
TEST(X11StartupTest, FirstFrameReachesTheServerQuickly) {
  if (!XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  XvfbServer server;
  std::string error;
  ASSERT_TRUE(server.Start({}, error)) << error;
  setenv("DISPLAY", server.Display().c_str(), 1);
  Probe probe(server.Display());
  ASSERT_TRUE(probe.Ok());
  // A desktop's server has served programs before: one start warms it up.
  probe.Sync();
  ASSERT_TRUE(sys::CreateX11Host(error)) << error;
  RecordingListener listener;

  using Clock = std::chrono::steady_clock;
  const auto msSince = [](Clock::time_point from) {
    return std::chrono::duration<double, std::milli>(Clock::now() - from).count();
  };
  const Clock::time_point start = Clock::now();
  auto host = sys::CreateX11Host(error);
  ASSERT_TRUE(host) << error;
  const double connected = msSince(start);
  sys::HostWindowParams params;
  params.outerSize = {370, 219};
  params.caption = "Start";
  params.appTitle = "Start";
  auto window = host->CreateTopLevel(params, listener);
  window->Show(sys::ShowState::Normal);
  Surface surface(362, 185, 0x336699);
  window->Present(surface, Region(surface.Bounds()));
  const double presented = msSince(start);
  const xcb_window_t id = dynamic_cast<const sys::x11::Window&>(*window).Id();
  while (probe.Pixels(id, Rect::FromSize(361, 184, 1, 1)) != std::vector<std::uint32_t>{0x336699}) {
    ASSERT_LT(msSince(start), 5000) << "the first frame never arrived";
  }
  const double shown = msSince(start);
  std::printf(
      "X11 start-up: connected %.2f ms, first Present sent %.2f ms, seen on the server %.2f ms\n",
      connected, presented, shown);
  RecordProperty("first_frame_us", static_cast<int>(shown * 1000));
}

}  // namespace
}  // namespace x11test
