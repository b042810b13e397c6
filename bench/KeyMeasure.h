#pragma once
// The cost of a key press, the first of a start beside the later ones: the runner gives the
// program's window the focus, lets it rest, then presses and releases keys through XTEST, each
// followed by the same rest, and waits for the pixel each key must change. A key's CPU time is
// the program's scheduler run time from the press to the next one, so it holds all the program
// did for the key; its latency is the time from the press to the reply that showed the pixel.
#include <sys/types.h>

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FrameWatcher.h"

namespace bench {

// A key and the pixel it makes the program show.
struct KeySpec {
  std::uint32_t keysym = 0;
  std::string name;
  Probe pixel;
};

// Reads "NAME:X,Y=RRGGBB" with NAME one of Right, Left, Up, Down, Tab, Return, space.
std::optional<KeySpec> ParseKeySpec(const std::string& text);

struct KeyOptions {
  int presses = 0;  // per start; 0: not measured
  int restMs = 100;
  int keyTimeoutMs = 2000;
};

struct KeyRun {
  std::vector<double> cpuUs;      // per press, in order
  std::vector<double> latencyMs;  // per press, in order
  std::string failure;            // why the presses stopped early
};

// Presses `options.presses` keys, cycling through `keys`, on the window of process `pid`.
KeyRun MeasureKeys(FrameWatcher& watcher, xcb_window_t window, pid_t pid, int exitFd,
                   const KeyOptions& options, const std::vector<KeySpec>& keys);

struct NamedKeyRuns {
  std::string name;
  std::vector<KeyRun> runs;  // one per measured start; empty: not measured
};

// One row a program: the medians over its starts of the first press and of all later ones.
void PrintKeyTable(std::ostream& out, const std::vector<NamedKeyRuns>& programs,
                   const KeyOptions& options);

}  // namespace bench
