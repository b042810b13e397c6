#pragma once
// Checks of what a window shows, whichever host shows it: the window's scroll bars drawn where
// they stand, and no pixel that a full repaint of the same state would change.
#include <gtest/gtest.h>

#include <functional>
#include <random>
#include <string>

#include "ScrollingWinControl.h"
#include "SysColors.h"
#include "WindowSystem.h"

namespace testing_support {

// Where two pictures of a window differ: how many pixels, and the first of them.
inline std::string Differences(const sys::Surface& shown, const sys::Surface& expected,
                               const sys::Rect& area) {
  if (shown.Width() != expected.Width() || shown.Height() != expected.Height())
    return "sizes differ";
  int count = 0;
  sys::Point first;
  const sys::Rect r = area.Intersect(shown.Bounds());
  for (int y = r.top; y < r.bottom; ++y)
    for (int x = r.left; x < r.right; ++x)
      if (shown.Pixel(x, y) != expected.Pixel(x, y) && count++ == 0) first = {x, y};
  if (count == 0) return "";
  char text[96];
  std::snprintf(text, sizeof text, "%d pixels differ, the first at (%d, %d): %06X, not %06X", count,
                first.x, first.y, shown.Pixel(first.x, first.y), expected.Pixel(first.x, first.y));
  return text;
}

// The form's bars, and the square where they meet, show exactly what the bar painter draws.
inline void ExpectScrollBarsShown(const sys::Surface& shown, const TScrollingWinControl& form,
                                  const std::string& when) {
  sys::Surface expected = shown;
  sys::Painter p(expected);
  const sys::ScrollBarLayout h = form.HorzScrollBarGeometry(), v = form.VertScrollBarGeometry();
  if (form.HorzScrollBarVisible()) {
    sys::DrawScrollBar(p, h, sys::ScrollPart::None);
    EXPECT_EQ(Differences(shown, expected, h.bar), "") << when << ": the horizontal bar";
  }
  if (form.VertScrollBarVisible()) {
    sys::DrawScrollBar(p, v, sys::ScrollPart::None);
    EXPECT_EQ(Differences(shown, expected, v.bar), "") << when << ": the vertical bar";
  }
  if (form.HorzScrollBarVisible() && form.VertScrollBarVisible()) {
    const sys::Rect corner{v.bar.left, h.bar.top, v.bar.right, h.bar.bottom};
    p.FillRect(corner, sys::GetSysColor(sys::COLOR_BTNFACE));
    EXPECT_EQ(Differences(shown, expected, corner), "") << when << ": the corner";
  }
}

// What the window shows equals what it shows once everything has been painted anew: nothing
// stale is left from before a resize or a scroll. `read` gives the pixels the user sees,
// `settle` handles everything waiting.
inline void ExpectNothingStale(const std::function<sys::Surface()>& read,
                               const std::function<void()>& settle, const std::string& when) {
  const sys::Surface before = read();
  sys::WindowSystem::Get().InvalidateAll();
  settle();
  const sys::Surface fresh = read();
  EXPECT_EQ(Differences(before, fresh, before.Bounds()), "") << when << ": stale pixels";
}

// A window as first shown, shrunk to `shrunk` (client size), scrolled each way and back, grown
// past its first size, and stepped a pixel each way in each direction: at every step the bars are
// drawn and nothing is stale. A window repaints only what a resize uncovers, so each step checks
// that the rest was right to stay, also in the surface it presents from when the display asks for
// all of it again. `Harness` gives Screen(), Pump(), ResizeClient(size) and ExposeAll().
template <typename Harness>
void ExpectBarsAndNothingStaleThroughResizesAndScroll(Harness& h, TScrollingWinControl& form,
                                                      sys::Size shrunk, const std::string& what) {
  const auto read = [&h] { return h.Screen(); };
  const auto settle = [&h] { h.Pump(); };
  const auto check = [&](const std::string& when) {
    ExpectScrollBarsShown(h.Screen(), form, what + ", " + when);
    h.ExposeAll();
    ExpectNothingStale(read, settle, what + ", " + when);
  };
  check("as first shown");
  const sys::Rect first = form.Handle()->WindowRect();
  h.ResizeClient(shrunk);
  ASSERT_EQ(form.Handle()->WindowRect().Width(), shrunk.cx);
  check("shrunk");
  const int h0 = form.HorzPosition(), v0 = form.VertPosition();
  if (form.VertScrollBarVisible()) {
    form.SetVertPosition(v0 + 21);
    h.Pump();
    check("scrolled down");
  }
  if (form.HorzScrollBarVisible()) {
    form.SetHorzPosition(h0 + 37);
    h.Pump();
    check("scrolled right");
  }
  form.SetHorzPosition(0);
  form.SetVertPosition(0);
  h.Pump();
  check("scrolled back");
  sys::Size size{first.Width() + 43, first.Height() + 29};
  h.ResizeClient(size);
  ASSERT_EQ(form.Handle()->WindowRect().Height(), size.cy);
  check("grown");
  const struct {
    int dx, dy;
    const char* name;
  } steps[] = {{1, 0, "a pixel wider"},
               {0, 1, "a pixel taller"},
               {-1, 0, "a pixel narrower"},
               {0, -1, "a pixel lower"}};
  for (const auto& step : steps) {
    size = {size.cx + step.dx, size.cy + step.dy};
    h.ResizeClient(size);
    ASSERT_EQ(form.Handle()->WindowRect().Height(), size.cy) << step.name;
    check(step.name);
  }
}

// Sizes one after another, as a user's drag gives them (seeded), each checked for its bars and
// against a full repaint.
template <typename Harness>
void ExpectBarsAndNothingStaleThroughSizes(Harness& h, const TScrollingWinControl& form,
                                           unsigned seed, const std::string& what) {
  std::mt19937 rng(seed);
  std::uniform_int_distribution<int> width(150, 700), height(80, 520);
  for (int step = 0; step < 12; ++step) {
    const sys::Size size{width(rng), height(rng)};
    h.ResizeClient(size);
    const std::string when = what + ", at " + std::to_string(size.cx) + " x " +
                             std::to_string(size.cy) + " (step " + std::to_string(step) + ")";
    ExpectScrollBarsShown(h.Screen(), form, when);
    ExpectNothingStale([&h] { return h.Screen(); }, [&h] { h.Pump(); }, when);
  }
}

}  // namespace testing_support
