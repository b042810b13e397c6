#pragma once
// The compositor's outputs: their scale and current mode, for the dots per inch and the screen's
// size. The scale is the output's whole one, or, where the compositor shows buffers at fractions,
// the fraction its mode's size is of its size in surface coordinates (xdg-output).
#include <wayland-client.h>

#include <memory>
#include <vector>

#include "Geometry.h"
#include "SurfaceScale.h"
#include "xdg-output-unstable-v1-client-protocol.h"

namespace sys::wayland {

// The scale that shows `mode` (pixels) as `logical` (surface coordinates), whichever way the
// output is turned; the whole `scale` when either is unknown.
SurfaceScale OutputScale(int scale, Size mode, Size logical, bool fractions);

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
  // Where offered: the outputs' sizes in surface coordinates, for fractional scales.
  void SetManager(zxdg_output_manager_v1* manager);
  // The largest scale of any output (1 when none said), fractions only where `fractions`; and
  // the first output's mode.
  SurfaceScale Scale(bool fractions) const;
  Size ScreenSize() const;

 private:
  struct Output {
    wl_output* output = nullptr;
    zxdg_output_v1* xdgOutput = nullptr;
    int scale = 1;
    Size mode;
    Size logical;
  };
  static const wl_output_listener kListener;
  static const zxdg_output_v1_listener kXdgListener;
  void Describe(Output& o);
  void Destroy(Output& o);
  zxdg_output_manager_v1* manager_ = nullptr;
  std::vector<std::unique_ptr<Output>> outputs_;
};

}  // namespace sys::wayland
