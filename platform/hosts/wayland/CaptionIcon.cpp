/*
 * Picks the best-fitting icon image and paints it pixel by pixel: clear pixels are skipped, opaque
 * ones set, and the rest mixed with what the target already holds.
 */
#include "CaptionIcon.h"

#include <cstdlib>

namespace sys::wayland {
namespace {

Rgb Blend(Rgb under, std::uint32_t argb) {
  const int a = static_cast<int>(argb >> 24);
  // Adding 127 rounds to nearest: alpha 1 with 200 over 0 gives 327 / 255 = 1 rather than 0.
  const auto mix = [a](int over, int below) { return (over * a + below * (255 - a) + 127) / 255; };
  return MakeRgb(mix(RedOf(argb), RedOf(under)), mix(GreenOf(argb), GreenOf(under)),
                 mix(BlueOf(argb), BlueOf(under)));
}

}  // namespace

const IconImage* NearestIcon(const std::vector<IconImage>& icons, int size) {
  const IconImage* best = nullptr;
  for (const IconImage& image : icons) {
    // Images with too few pixels are passed over, since DrawIconImage indexes size * size of them
    // unchecked.
    if (image.size <= 0 || image.argb.size() < static_cast<std::size_t>(image.size) * image.size)
      continue;
    if (!best) {
      best = &image;
      continue;
    }
    const int d = std::abs(image.size - size), bestD = std::abs(best->size - size);
    if (d < bestD || (d == bestD && image.size > best->size)) best = &image;
  }
  return best;
}

void DrawIconImage(Painter& p, const IconImage& image, const Rect& r) {
  const int side = r.Width();
  if (side <= 0 || image.size <= 0) return;
  const Surface& target = p.Target();
  for (int y = 0; y < side; ++y) {
    // Scaling 32 down to 16 takes every second row.
    const int sy = y * image.size / side;
    for (int x = 0; x < side; ++x) {
      const std::uint32_t argb = image.argb[static_cast<std::size_t>(sy) * image.size +
                                            static_cast<std::size_t>(x * image.size / side)];
      const int alpha = static_cast<int>(argb >> 24);
      if (alpha == 0) continue;
      const Point at{r.left + x, r.top + y};
      if (alpha == 255) {
        p.SetPixel(at.x, at.y, argb & 0xFFFFFF);
        continue;
      }
      // Pixel() reads in surface coordinates, so the origin is added and the bounds are tested
      // here.
      const Point s = at + p.Origin();
      if (s.x < 0 || s.y < 0 || s.x >= target.Width() || s.y >= target.Height()) continue;
      p.SetPixel(at.x, at.y, Blend(target.Pixel(s.x, s.y), argb));
    }
  }
}

}  // namespace sys::wayland
