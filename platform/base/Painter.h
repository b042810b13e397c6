#pragma once
// Drawing into a surface in a window's coordinates, clipped to the region the window may touch.
// One Painter is handed to each WM_PAINT; graphic controls narrow its origin and clip.
#include <cstdint>
#include <optional>

#include "Region.h"
#include "Surface.h"

namespace sys {

class Painter {
 public:
  // `origin` is where the window's (0, 0) lies on the surface; `clip` is in surface coordinates.
  Painter(Surface& target, Point origin, Region clip);
  // A painter over a whole surface, for off-screen images.
  explicit Painter(Surface& target);
  // A painter over the part `local` of another's area: (0, 0) at its top-left corner, the clip
  // narrowed to it. Cheaper than Save, IntersectClip and Translate on a clip of many rectangles.
  Painter(const Painter& outer, const Rect& local);

  struct State {
    Point origin;
    Region clip;
  };
  State Save() const { return {origin_, clip_}; }
  void Restore(State s) {
    origin_ = s.origin;
    clip_ = std::move(s.clip);
  }

  Point Origin() const { return origin_; }
  // Moves (0, 0) by `d` local pixels; the clip stays where it is on the surface.
  void Translate(Point d) { origin_ = origin_ + d; }
  // Narrows the clip to `r`, given in local coordinates.
  void IntersectClip(const Rect& r);
  void ExcludeClip(const Rect& r);
  void ExcludeClip(const Region& r);
  // The clip's bounds in local coordinates.
  Rect ClipBounds() const;
  bool IsVisible(const Rect& r) const;
  Surface& Target() { return target_; }

  void FillRect(const Rect& r, Rgb c);
  void FrameRect(const Rect& r, Rgb c);
  void SetPixel(int x, int y, Rgb c);
  // A line from (x0, y0) to (x1, y1), the end point excluded, as LineTo draws it.
  void Line(int x0, int y0, int x1, int y1, Rgb c);
  // Alternating pixels of `a` and `b`, `a` where x + y (surface coordinates) is even.
  void FillChecker(const Rect& r, Rgb a, Rgb b);
  // Inverts every other pixel of the rectangle's outline: the dotted focus rectangle. Drawing it
  // twice restores what was there.
  void DrawFocusRect(const Rect& r);
  // Copies `src` (a part of `image`) to `dest`; with `transparent`, pixels of that colour are
  // skipped.
  void Blit(const Surface& image, const Rect& src, Point dest,
            std::optional<Rgb> transparent = std::nullopt);
  // Blends `color` through an 8-bit coverage mask (glyph images), top-left at (x, y).
  void BlendMask(int x, int y, const std::uint8_t* mask, int width, int height, int pitch,
                 Rgb color);
  // The same with three coverage bytes a pixel, for its red, green and blue (subpixel glyphs):
  // each channel is blended by its own; `pitch` counts bytes.
  void BlendSubpixelMask(int x, int y, const std::uint8_t* mask, int width, int height, int pitch,
                         Rgb color);

 private:
  template <typename F>
  void ForEachClipped(const Rect& local, F&& f);

  Surface& target_;
  Point origin_;
  Region clip_;
};

}  // namespace sys
