/*
 * Keeps a record for each compositor output, filled in by listener events, and derives the scale
 * and screen size from them. Each record has its own allocation because the listeners hold its
 * address, which must stay put when the vector grows. Outputs and the xdg-output manager may come
 * in either order: Add and SetManager both go through Describe, which makes the xdg-output once
 * both are there.
 */
#include "WaylandOutputs.h"

#include <algorithm>
#include <cstdint>

namespace sys::wayland {

Outputs::~Outputs() {
  Clear();
}

SurfaceScale OutputScale(int scale, Size mode, Size logical, bool fractions) {
  // Comparing the longer sides makes a turned output work: 3840x2160 shown as 1440x2560 compares
  // 3840 with 2560, one and a half times kUnit.
  const int pixels = std::max(mode.cx, mode.cy);
  const int coordinates = std::max(logical.cx, logical.cy);
  if (!fractions || pixels <= 0 || coordinates <= 0) return SurfaceScale::Whole(scale);
  // Adding half the divisor rounds to the nearest step, and 64 bits keep the product from
  // overflowing.
  const std::int64_t per120 =
      (std::int64_t{pixels} * SurfaceScale::kUnit + coordinates / 2) / coordinates;
  return SurfaceScale::Fraction(static_cast<int>(std::min<std::int64_t>(per120, 1 << 20)));
}

void Outputs::Destroy(Output& o) {
  if (o.xdgOutput) zxdg_output_v1_destroy(o.xdgOutput);
  wl_output_destroy(o.output);
}

void Outputs::Clear() {
  // A record does not destroy its proxies when it goes, so that comes first. Clearing the list and
  // the manager lets the destructor call this again after an explicit Clear.
  for (auto& o : outputs_) Destroy(*o);
  outputs_.clear();
  if (manager_) zxdg_output_manager_v1_destroy(manager_);
  manager_ = nullptr;
}

void Outputs::Describe(Output& o) {
  // An output already described is skipped, so SetManager can run over the whole list.
  if (!manager_ || o.xdgOutput) return;
  o.xdgOutput = zxdg_output_manager_v1_get_xdg_output(manager_, o.output);
  zxdg_output_v1_add_listener(o.xdgOutput, &kXdgListener, &o);
}

void Outputs::Add(wl_output* output) {
  outputs_.push_back(std::make_unique<Output>());
  outputs_.back()->output = output;
  wl_output_add_listener(output, &kListener, outputs_.back().get());
  Describe(*outputs_.back());
}

void Outputs::SetManager(zxdg_output_manager_v1* manager) {
  if (manager_) zxdg_output_manager_v1_destroy(manager_);
  manager_ = manager;
  for (auto& o : outputs_) Describe(*o);
}

void Outputs::Remove(wl_output* output) {
  std::erase_if(outputs_, [this, output](const std::unique_ptr<Output>& o) {
    if (o->output != output) return false;
    // The record is erased right after the predicate returns true, so its proxies go here. An
    // unknown output erases nothing.
    Destroy(*o);
    return true;
  });
}

SurfaceScale Outputs::Scale(bool fractions) const {
  SurfaceScale largest;
  for (const auto& o : outputs_) {
    const SurfaceScale s = OutputScale(o->scale, o->mode, o->logical, fractions);
    if (s.Per120() > largest.Per120()) largest = s;
  }
  return largest;
}

Size Outputs::ScreenSize() const {
  // Outputs that have not reported a mode are passed over; the fixed size below stands in until
  // one has.
  for (const auto& o : outputs_)
    if (o->mode.cx > 0 && o->mode.cy > 0) return o->mode;
  return {1024, 768};
}

const wl_output_listener Outputs::kListener = {
    // geometry
    [](void*, wl_output*, std::int32_t, std::int32_t, std::int32_t, std::int32_t, std::int32_t,
       const char*, const char*, std::int32_t) {},
    // mode
    [](void* data, wl_output*, std::uint32_t flags, std::int32_t width, std::int32_t height,
       std::int32_t) {
      // A compositor may also list modes that are not in use.
      if (flags & WL_OUTPUT_MODE_CURRENT) static_cast<Output*>(data)->mode = {width, height};
    },
    // done
    [](void*, wl_output*) {},
    // scale
    [](void* data, wl_output*, std::int32_t factor) {
      static_cast<Output*>(data)->scale = std::clamp(factor, 1, 10);
    },
    // name
    [](void*, wl_output*, const char*) {},
    // description
    [](void*, wl_output*, const char*) {},
};

const zxdg_output_v1_listener Outputs::kXdgListener = {
    // logical_position
    [](void*, zxdg_output_v1*, std::int32_t, std::int32_t) {},
    // logical_size
    [](void* data, zxdg_output_v1*, std::int32_t width, std::int32_t height) {
      static_cast<Output*>(data)->logical = {width, height};
    },
    // done
    [](void*, zxdg_output_v1*) {},
    // name
    [](void*, zxdg_output_v1*, const char*) {},
    // description
    [](void*, zxdg_output_v1*, const char*) {},
};

}  // namespace sys::wayland
