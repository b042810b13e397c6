#pragma once
// The compositor's outputs: their integer scale and current mode, for the dots per inch and the
// screen's size.
#include <wayland-client.h>

#include <memory>
#include <vector>

#include "Geometry.h"

namespace sys::wayland {

class Outputs {
 public:
  Outputs() = default;
  ~Outputs();
  // Destroys the outputs' proxies, as must happen before the display goes.
  void Clear();
  Outputs(const Outputs&) = delete;
  Outputs& operator=(const Outputs&) = delete;

  void Add(wl_output* output);
  void Remove(wl_output* output);
  // The largest scale of any output (1 when none said), and the first output's mode.
  int Scale() const;
  Size ScreenSize() const;

 private:
  struct Output {
    wl_output* output = nullptr;
    int scale = 1;
    Size mode;
  };
  static const wl_output_listener kListener;
  std::vector<std::unique_ptr<Output>> outputs_;
};

}  // namespace sys::wayland
