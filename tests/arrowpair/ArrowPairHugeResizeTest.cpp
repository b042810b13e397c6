// ArrowPair's window on the desktop host resized far beyond any screen, as
// `xdotool windowsize WIN 65535 65535` does: the window system's surface stays within its bound
// and agrees with the window's rectangle, and the window keeps painting and closing. With no
// memory for the larger surface, the window goes on at the size it has.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "AddressSpaceLimit.h"
#include "SurfaceBound.h"
#include "SysColors.h"
#include "Unit1.h"
#include "X11ProgramHarness.h"

namespace {

using testing_support::AddressSpaceLimit;
using testing_support::X11ProgramHarness;

constexpr sys::Size kHuge{65535, 65535};
constexpr std::size_t kMiB = AddressSpaceLimit::kMiB;

sys::Window* Top() {
  return Form1->Handle();
}

sys::Size RectSize() {
  return {Top()->WindowRect().Width(), Top()->WindowRect().Height()};
}

sys::Size SurfaceSize() {
  return {Top()->TopSurface().Width(), Top()->TopSurface().Height()};
}

// Pumps until `done` holds, within a deadline of pumps.
bool PumpUntil(X11ProgramHarness& h, const std::function<bool()>& done) {
  for (int i = 0; i < 100 && !done(); ++i) h.Pump();
  return done();
}

// The window manager's close box still ends the program.
void ExpectCloseEndsTheLoop(X11ProgramHarness& h) {
  h.Probe().SendProtocol(h.Id(), "WM_DELETE_WINDOW");
  EXPECT_TRUE(PumpUntil(h, [] { return Application->Terminated(); }));
}

TEST(ArrowPairHugeResize, IsPaintedAsFarAsTheBoundAndTheWindowGoesOn) {
  X11ProgramHarness h;
  if (!h.Error().empty()) GTEST_SKIP() << h.Error();
  // Room for the bounded surface, not for the 17 GB of the whole area: a missing bound fails
  // here instead of filling the machine.
  AddressSpaceLimit limit(1024 * kMiB);
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  const sys::Size bound =
      sys::BoundSurfaceSize(kHuge, sys::WindowSystem::Get().TheHost().ScreenSize());
  ASSERT_LT(bound.cx, kHuge.cx);

  h.Probe().Resize(h.Id(), kHuge);
  ASSERT_TRUE(PumpUntil(h, [&] { return RectSize() == bound; }));
  EXPECT_EQ(SurfaceSize(), bound);
  // The form follows the size the window system works with.
  EXPECT_EQ(Form1->ClientWidth(), bound.cx);
  // Painted where the window did not reach before (the window lies at the screen's origin).
  const std::vector<std::uint32_t> face{sys::GetSysColor(sys::COLOR_BTNFACE)};
  EXPECT_TRUE(PumpUntil(
      h, [&] { return h.Probe().Pixels(h.Id(), sys::Rect::FromSize(1000, 700, 1, 1)) == face; }));

  h.ResizeClient({400, 300});
  EXPECT_EQ(RectSize(), (sys::Size{400, 300}));
  EXPECT_EQ(SurfaceSize(), (sys::Size{400, 300}));
  ExpectCloseEndsTheLoop(h);
}

TEST(ArrowPairHugeResize, WithoutMemoryForTheLargerSurfaceTheWindowKeepsItsSize) {
  X11ProgramHarness h;
  if (!h.Error().empty()) GTEST_SKIP() << h.Error();
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  const sys::Size before = RectSize();
  const sys::Surface shown = h.Screen();
  {
    // Less than the 256 MiB of the bounded surface, in shared memory or the process's own.
    AddressSpaceLimit limit(64 * kMiB);
    if (!limit.Active()) GTEST_SKIP() << "no address-space limit in this build (AddressSanitizer)";
    h.Probe().Resize(h.Id(), kHuge);
    ASSERT_TRUE(PumpUntil(h, [] { return Top()->Host()->ClientSize() == kHuge; }));
    h.Pump();
    EXPECT_EQ(RectSize(), before);
    EXPECT_EQ(SurfaceSize(), before);
    // Repainted whole, the window shows what it showed.
    sys::InvalidateRect(Top(), nullptr);
    h.Pump();
    const sys::Surface again = h.Screen();
    EXPECT_TRUE(std::equal(shown.Data(), shown.Data() + before.cx * before.cy, again.Data()));
  }
  // Memory back, the next size is taken.
  h.ResizeClient({400, 300});
  EXPECT_EQ(RectSize(), (sys::Size{400, 300}));
  EXPECT_EQ(SurfaceSize(), (sys::Size{400, 300}));
  ExpectCloseEndsTheLoop(h);
}

}  // namespace
