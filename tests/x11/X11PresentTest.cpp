// Presenting surfaces: through shared memory, and in plain requests when the server has neither
// MIT-SHM nor big requests (as over a remote connection).
#include <chrono>
#include <cstdio>
#include <ostream>

#include "X11Fixture.h"
#include "hosts/x11/X11Clock.h"
#include "hosts/x11/X11Host.h"
#include "hosts/x11/X11Window.h"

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
