/*
 * Draws into a surface by adding the origin to local coordinates and cutting the result to the
 * clip, which is kept in surface coordinates. Each drawing method reaches the pixels through
 * ForEachClipped, directly or by way of FillRect, and its callback writes to surface rows without
 * bounds checks of its own. That relies on the clip lying inside the surface, which the
 * constructors establish and the clip methods keep, since they only narrow it. A state given to
 * Restore should therefore come from a painter on the same surface.
 */
#include "Painter.h"

#include <algorithm>
#include <cstdlib>

#include "PixelRows.h"

namespace sys {

Painter::Painter(Surface& target, Point origin, Region clip)
    : target_(target), origin_(origin), clip_(std::move(clip)) {
  // Without this, a clip larger than the surface would let the row loops write outside its memory.
  clip_.Intersect(target.Bounds());
}

Painter::Painter(Surface& target) : Painter(target, {0, 0}, Region(target.Bounds())) {}

// `local` is in the outer painter's coordinates, so it is shifted by the outer origin: with that
// at (10, 20) and a corner at (5, 5), the new origin is (15, 25). The clip needs no cut to the
// surface, as the outer one already has it.
Painter::Painter(const Painter& outer, const Rect& local)
    : target_(outer.target_),
      origin_(outer.origin_ + local.TopLeft()),
      clip_(outer.clip_.Clipped(local.Offset(outer.origin_))) {}

void Painter::IntersectClip(const Rect& r) {
  clip_.Intersect(r.Offset(origin_));
}

void Painter::ExcludeClip(const Rect& r) {
  clip_.Subtract(r.Offset(origin_));
}

void Painter::ExcludeClip(const Region& r) {
  // Shifts a copy, as the caller's region stays in local coordinates.
  Region onSurface = r;
  onSurface.Offset(origin_.x, origin_.y);
  clip_.Subtract(onSurface);
}

Rect Painter::ClipBounds() const {
  return clip_.Bounds().Offset(-origin_.x, -origin_.y);
}

bool Painter::IsVisible(const Rect& r) const {
  return clip_.Intersects(r.Offset(origin_));
}

// Calls f(surfaceRect) for each part of `local` inside the clip.
template <typename F>
void Painter::ForEachClipped(const Rect& local, F&& f) {
  clip_.ForEachPartOf(local.Offset(origin_), f);
}

void Painter::FillRect(const Rect& r, Rgb c) {
  ForEachClipped(r, [&](const Rect& x) {
    for (int y = x.top; y < x.bottom; ++y) FillPixels(target_.Row(y) + x.left, x.Width(), c);
  });
}

void Painter::FrameRect(const Rect& r, Rgb c) {
  // The edges below are one pixel thick whatever the size, so an empty rectangle would still leave
  // marks.
  if (r.IsEmpty()) return;
  FillRect({r.left, r.top, r.right, r.top + 1}, c);
  FillRect({r.left, r.bottom - 1, r.right, r.bottom}, c);
  FillRect({r.left, r.top + 1, r.left + 1, r.bottom - 1}, c);
  FillRect({r.right - 1, r.top + 1, r.right, r.bottom - 1}, c);
}

void Painter::SetPixel(int x, int y, Rgb c) {
  FillRect({x, y, x + 1, y + 1}, c);
}

void Painter::Line(int x0, int y0, int x1, int y1, Rgb c) {
  if (y0 == y1) {
    if (x0 < x1) FillRect({x0, y0, x1, y0 + 1}, c);
    // Leftwards the start is still drawn and the end is not: from 5 to 2 covers pixels 3, 4 and 5,
    // the half-open range 3 to 6.
    if (x1 < x0) FillRect({x1 + 1, y0, x0 + 1, y0 + 1}, c);
    return;
  }
  if (x0 == x1) {
    if (y0 < y1) FillRect({x0, y0, x0 + 1, y1}, c);
    if (y1 < y0) FillRect({x0, y1 + 1, x0 + 1, y0 + 1}, c);
    return;
  }
  // Bresenham, stopping one short of the end point.
  const int dx = std::abs(x1 - x0), sx = x0 < x1 ? 1 : -1;
  // dy is kept negative, so one error term serves both axes. From (0, 0) to (3, 1), err starts at
  // 3 - 1 = 2 and the pixels drawn are (0, 0), (1, 0) and (2, 1).
  const int dy = -std::abs(y1 - y0), sy = y0 < y1 ? 1 : -1;
  int err = dx + dy;
  while (x0 != x1 || y0 != y1) {
    SetPixel(x0, y0, c);
    const int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x0 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y0 += sy;
    }
  }
}

void Painter::FillChecker(const Rect& r, Rgb a, Rgb b) {
  ForEachClipped(r, [&](const Rect& x) {
    for (int y = x.top; y < x.bottom; ++y) {
      Rgb* row = target_.Row(y);
      // The parity comes from surface coordinates, so areas filled separately join without a break
      // in the pattern.
      for (int i = x.left; i < x.right; ++i) row[i] = ((i + y) & 1) ? b : a;
    }
  });
}

void Painter::DrawFocusRect(const Rect& r) {
  if (r.IsEmpty()) return;
  // Every other pixel of the outline, in a pattern anchored at the rectangle's corner, so that the
  // dots do not depend on where the window lies. Each edge is clipped as a whole, so that only its
  // visible part is walked, however large the rectangle.
  const long long anchor = static_cast<long long>(r.left) + r.top + origin_.x + origin_.y;
  const auto invert = [&](const Rect& edge) {
    ForEachClipped(edge, [&](const Rect& s) {
      for (int y = s.top; y < s.bottom; ++y) {
        Rgb* row = target_.Row(y);
        // Starts at the first pixel with the anchor's parity, wherever the clip cuts the edge.
        // With the corner at surface (3, 4) the anchor is 7: the whole top edge starts at 3, and
        // one clipped to start at 4 begins at 5.
        for (int x = s.left + static_cast<int>((s.left + y - anchor) & 1); x < s.right; x += 2)
          row[x] ^= 0x00FFFFFF;
      }
    });
  };
  invert({r.left, r.top, r.right, r.top + 1});
  // A pixel inverted twice would be back as it was. So a rectangle one row high skips its bottom
  // edge, one a column wide skips its right edge, and the sides leave out the corners.
  if (r.bottom - 1 > r.top) invert({r.left, r.bottom - 1, r.right, r.bottom});
  invert({r.left, r.top + 1, r.left + 1, r.bottom - 1});
  if (r.right - 1 > r.left) invert({r.right - 1, r.top + 1, r.right, r.bottom - 1});
}

void Painter::Blit(const Surface& image, const Rect& src, Point dest,
                   std::optional<Rgb> transparent) {
  const Rect from = src.Intersect(image.Bounds());
  if (from.IsEmpty()) return;
  // Moves the destination by what was cut from the source: with src.left at -2 and dest.x at 10,
  // image column 0 lands at 12.
  const Point shift{dest.x + (from.left - src.left), dest.y + (from.top - src.top)};
  const Rect local = Rect::FromSize(shift.x, shift.y, from.Width(), from.Height());
  ForEachClipped(local, [&](const Rect& s) {
    // Added to a surface position, these give the image position: with the shifted x at 12 and the
    // origin at 100, dx is -112 and surface column 112 reads image column 0.
    const int dx = from.left - (shift.x + origin_.x);
    const int dy = from.top - (shift.y + origin_.y);
    for (int y = s.top; y < s.bottom; ++y) {
      const Rgb* in = image.Row(y + dy);
      Rgb* out = target_.Row(y);
      for (int x = s.left; x < s.right; ++x) {
        // The top byte is dropped before comparing, so `transparent` matches only if its own top
        // byte is zero.
        const Rgb c = in[x + dx] & 0x00FFFFFF;
        if (!transparent || c != *transparent) out[x] = c;
      }
    }
  });
}

void Painter::BlendMask(int x, int y, const std::uint8_t* mask, int width, int height, int pitch,
                        Rgb color) {
  ForEachClipped(Rect::FromSize(x, y, width, height), [&](const Rect& s) {
    const int mx = x + origin_.x, my = y + origin_.y;
    for (int yy = s.top; yy < s.bottom; ++yy) {
      // Starts at the first visible mask byte, skipping the rows and columns the clip cut off. The
      // product is widened first, so a large mask cannot overflow an int.
      const std::uint8_t* m = mask + static_cast<std::ptrdiff_t>(yy - my) * pitch + (s.left - mx);
      BlendCoverage(target_.Row(yy) + s.left, m, s.Width(), color);
    }
  });
}

void Painter::BlendSubpixelMask(int x, int y, const std::uint8_t* mask, int width, int height,
                                int pitch, Rgb color) {
  const int fg[3] = {RedOf(color), GreenOf(color), BlueOf(color)};
  ForEachClipped(Rect::FromSize(x, y, width, height), [&](const Rect& s) {
    const int mx = x + origin_.x, my = y + origin_.y;
    for (int yy = s.top; yy < s.bottom; ++yy) {
      const std::uint8_t* m = mask + static_cast<std::ptrdiff_t>(yy - my) * pitch;
      Rgb* out = target_.Row(yy);
      for (int xx = s.left; xx < s.right; ++xx) {
        const std::uint8_t* a = m + static_cast<std::ptrdiff_t>(xx - mx) * 3;
        // Zero coverage in all three channels leaves the pixel untouched.
        if ((a[0] | a[1] | a[2]) == 0) continue;
        // The AND is 255 only if each of the three bytes is 255; then the mix is not needed.
        if ((a[0] & a[1] & a[2]) == 255) {
          out[xx] = color;
          continue;
        }
        const Rgb d = out[xx];
        const int bg[3] = {RedOf(d), GreenOf(d), BlueOf(d)};
        int mixed[3];
        // Adding 127 rounds to the nearest value: colour 200 over 100 at coverage 50 gives 30500 /
        // 255, about 119.6, which becomes 120.
        for (int c = 0; c < 3; ++c) mixed[c] = (fg[c] * a[c] + bg[c] * (255 - a[c]) + 127) / 255;
        out[xx] = MakeRgb(mixed[0], mixed[1], mixed[2]);
      }
    }
  });
}

}  // namespace sys
