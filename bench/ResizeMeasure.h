#pragma once
// The cost of resizing a program's window: the runner makes the window large, then widens it a
// pixel at a time, as a window manager does while the user drags the right edge, and waits for
// each step's frame (the uncovered column painted). The program's CPU time over the steps,
// from the kernel's scheduler statistics, divided by their number, is the cost of one resize.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FrameWatcher.h"

namespace bench {

struct ResizeOptions {
  int steps = 0;  // 0: not measured
  int width = 1920;
  int height = 1080;
  int stepTimeoutMs = 2000;
};

struct ResizeResult {
  int steps = 0;                // steps whose frame was seen
  std::optional<double> cpuMs;  // the program's run time over those steps
  std::vector<double> stepMs;   // from each configure to its frame on the server
  std::string failure;          // why the measurement stopped early
};

// Resizes `window` of process `pid` to the options' size, then `steps` times a pixel wider; a
// step is done when the new column's pixel halfway down shows `colour` (0xRRGGBB), the colour the
// program paints an uncovered area with.
ResizeResult MeasureResizes(FrameWatcher& watcher, xcb_window_t window, pid_t pid, int exitFd,
                            const ResizeOptions& options, std::uint32_t colour);

struct NamedResize {
  std::string name;
  std::optional<ResizeResult> result;  // empty: not measured
};

// One row a program: CPU per resize, in microseconds, and the median time to each step's frame;
// each program beside `reference` (FLTK), as a ratio.
void PrintResizeTable(std::ostream& out, const std::vector<NamedResize>& programs,
                      const ResizeOptions& options, const std::string& reference);

}  // namespace bench
