#pragma once
// The cost of a mouse press, from the outside: once a start's first frame is out, the runner
// clicks through XTEST at given places of the window in turn, each followed by a rest, and waits
// for the pixel each click must change. A click's latency is the time from its flush to the
// reply that showed the pixel; its CPU time is the program's scheduler run time from just before
// the click to the end of the rest after it, so it holds the press, the release and the frame.
#include <sys/types.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "FrameWatcher.h"

namespace bench {

// A place to click, named, and the pixel the click makes the program show.
struct PressSpec {
  std::string name;
  int x = 0;
  int y = 0;
  Probe pixel;
};

// Reads "NAME:X,Y:PX,PY=RRGGBB".
std::optional<PressSpec> ParsePressSpec(const std::string& text);

struct PressOptions {
  int presses = 0;  // per start; 0: not measured
  int restMs = 100;
  int timeoutMs = 2000;
  std::string against;     // the program the others are set beside
  double latencyGoal = 0;  // at most this many times the reference's latency; 0: none
  double cpuGoal = 0;      // at most this many times the reference's CPU time; 0: none
};

struct PressRun {
  std::vector<std::string> names;  // per click, in order
  std::vector<double> cpuUs;
  std::vector<double> latencyMs;
  std::string failure;  // why the clicks stopped early
};

// Clicks `options.presses` times, cycling through `presses`, on the window of process `pid`.
PressRun MeasurePresses(FrameWatcher& watcher, xcb_window_t window, pid_t pid, int exitFd,
                        const PressOptions& options, const std::vector<PressSpec>& presses);

struct NamedPressRuns {
  std::string name;
  std::size_t kinds = 0;       // the program's press specs: its first round of clicks is dropped
  std::vector<PressRun> runs;  // one per measured start; empty: not measured
};

// One row a program and click name: medians over its starts of the clicks after each start's
// first round; then each program beside `options.against` for the names they share.
void PrintPressTable(std::ostream& out, const std::vector<NamedPressRuns>& programs,
                     const PressOptions& options);

}  // namespace bench
