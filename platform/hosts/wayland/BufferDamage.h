#pragma once
// Which pixels of each of a window's buffers are behind the window's image. A buffer the
// compositor has released still holds what it showed last: before it is shown again it needs what
// changed since, in the other buffers' commits, besides the new damage.
#include <cstddef>
#include <vector>

#include "Geometry.h"
#include "Region.h"

namespace sys::wayland {

class BufferDamage {
 public:
  // Buffer `index` is new (or its pixels are lost): all of `size` is behind.
  void Reset(std::size_t index, Size size);
  // Buffer `index` is about to be shown with `damage`: returns what must be copied into it first
  // (its own backlog and the damage), and adds the damage to every other buffer's backlog.
  Region Prepare(std::size_t index, const Region& damage);
  const Region& Behind(std::size_t index) const;

 private:
  void Grow(std::size_t index);
  std::vector<Region> behind_;
};

}  // namespace sys::wayland
