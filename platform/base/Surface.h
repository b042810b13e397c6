#pragma once
// A 32-bit pixel buffer (0x00RRGGBB, rows top-down). Top-level windows paint into one; so do
// off-screen images and the headless host's screen. A surface owns its pixels, or views memory a
// host lends it (the shared segment the display reads from), so that presenting needs no copy.
// Rows lie Stride() pixels apart, which may be more than the width: a window's surface keeps
// memory to spare, so that a resize moves no pixel and needs no new memory.
#include <cstdint>
#include <vector>

#include "Color.h"
#include "Geometry.h"

namespace sys {

class Surface {
 public:
  Surface() = default;
  Surface(int width, int height, Rgb fill = 0);
  // Copies always own their pixels, rows as far apart as the width, whatever the original does.
  Surface(const Surface& other);
  Surface& operator=(const Surface& other);
  Surface(Surface&& other) noexcept;
  Surface& operator=(Surface&& other) noexcept;

  int Width() const { return width_; }
  int Height() const { return height_; }
  Rect Bounds() const { return {0, 0, width_, height_}; }
  // Pixels from the start of one row to the start of the next.
  int Stride() const { return stride_; }
  // The largest size the memory holds: Stride() pixels by as many rows as there are.
  Size Capacity() const { return {stride_, rows_}; }

  // Resizing keeps the pixels that stay inside; new pixels get `fill`. The surface then owns its
  // pixels, rows as far apart as the width.
  void Resize(int width, int height, Rgb fill = 0);
  // The same in owned memory of `capacity` (grown to hold the new size where it is smaller).
  // While the surface already owns memory of that capacity nothing moves: only the pixels the new
  // size uncovers are filled. Throws std::bad_alloc and stays as it was when memory runs out.
  void Resize(int width, int height, Rgb fill, Size capacity);
  // Views `memory` (width x height pixels in rows `capacity.cx` apart, `capacity.cy` rows, kept
  // alive by its lender) instead of owning pixels. What the memory holds is left as it is.
  void View(std::uint32_t* memory, int width, int height, Size capacity);
  void View(std::uint32_t* memory, int width, int height) {
    View(memory, width, height, {width, height});
  }
  bool IsView() const { return data_ && own_.empty(); }
  // Fills what lies inside the surface but outside the top-left `before` (the strips a larger
  // size uncovered).
  void FillOutside(Size before, Rgb fill);

  Rgb Pixel(int x, int y) const { return Row(y)[x]; }
  void SetPixel(int x, int y, Rgb c) { Row(y)[x] = c; }
  Rgb* Row(int y) { return data_ + static_cast<std::size_t>(y) * stride_; }
  const Rgb* Row(int y) const { return data_ + static_cast<std::size_t>(y) * stride_; }
  // The first row; the others follow Stride() pixels apart.
  std::uint32_t* Data() { return data_; }
  const std::uint32_t* Data() const { return data_; }

 private:
  int width_ = 0;
  int height_ = 0;
  int stride_ = 0;
  int rows_ = 0;
  std::vector<Rgb> own_;
  Rgb* data_ = nullptr;
};

}  // namespace sys
