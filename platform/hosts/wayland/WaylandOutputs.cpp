#include "WaylandOutputs.h"

#include <algorithm>

namespace sys::wayland {

Outputs::~Outputs() {
  Clear();
}

void Outputs::Clear() {
  for (auto& o : outputs_) wl_output_destroy(o->output);
  outputs_.clear();
}

void Outputs::Add(wl_output* output) {
  outputs_.push_back(std::make_unique<Output>());
  outputs_.back()->output = output;
  wl_output_add_listener(output, &kListener, outputs_.back().get());
}

void Outputs::Remove(wl_output* output) {
  std::erase_if(outputs_, [output](const std::unique_ptr<Output>& o) {
    if (o->output != output) return false;
    wl_output_destroy(o->output);
    return true;
  });
}

int Outputs::Scale() const {
  int scale = 1;
  for (const auto& o : outputs_) scale = std::max(scale, o->scale);
  return scale;
}

Size Outputs::ScreenSize() const {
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

}  // namespace sys::wayland
