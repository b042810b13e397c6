#pragma once
// How a window's buffer pixels map to the compositor's surface coordinates: a whole number of
// pixels a coordinate (wl_surface.set_buffer_scale), or a fraction of 120ths, the unit the
// compositor prefers a scale in, which a viewport shows the buffer at: its pixels stay the
// screen's own either way, never scaled by the compositor.
#include "Geometry.h"

namespace sys::wayland {

class SurfaceScale {
 public:
  static constexpr int kUnit = 120;

  SurfaceScale() = default;
  static SurfaceScale Whole(int scale);
  // `per120` (scale × 120) as the compositor prefers it; whole scales come back as such.
  static SurfaceScale Fraction(int per120);

  int Per120() const { return per120_; }
  bool IsFraction() const { return per120_ % kUnit != 0; }
  // What wl_surface.set_buffer_scale takes: 1 for a fraction, which a viewport shows instead.
  int BufferScale() const { return IsFraction() ? 1 : per120_ / kUnit; }
  // The whole scale at least as large, for pictures that come only in whole scales (cursors).
  int Ceiling() const { return (per120_ + kUnit - 1) / kUnit; }
  // The dots per inch the programs lay out at: 96 a coordinate.
  int Dpi() const;

  // Surface coordinates to buffer pixels and back, rounded to the nearest.
  int ToPixels(int coordinate) const;
  double ToPixels(double coordinate) const;
  int ToCoordinates(int pixels) const;
  Size ToCoordinates(Size pixels) const {
    return {ToCoordinates(pixels.cx), ToCoordinates(pixels.cy)};
  }
  // The least size of at least `pixels` that a whole number of coordinates shows exactly, so that
  // no pixel of the buffer is stretched over two of the screen's.
  Size Exact(Size pixels) const { return {Exact(pixels.cx), Exact(pixels.cy)}; }

 private:
  explicit SurfaceScale(int per120) : per120_(per120) {}
  int Exact(int pixels) const;
  int per120_ = kUnit;
};

}  // namespace sys::wayland
