#pragma once
// A colour as a standard control keeps it: one of the system colours, looked up each time it is
// drawn so that a change of the scheme shows at once, or a fixed one.
#include "Color.h"
#include "SysColors.h"

namespace sys {

class ControlColor {
 public:
  static constexpr ControlColor System(int index) { return ControlColor(index, 0); }
  static constexpr ControlColor Fixed(Rgb rgb) { return ControlColor(-1, rgb); }

  Rgb Resolve() const { return index_ >= 0 ? GetSysColor(index_) : rgb_; }
  friend constexpr bool operator==(const ControlColor&, const ControlColor&) = default;

 private:
  constexpr ControlColor(int index, Rgb rgb) : index_(index), rgb_(rgb) {}
  int index_;
  Rgb rgb_;
};

}  // namespace sys
