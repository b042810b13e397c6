/*
 * Times a window being widened pixel by pixel and prints the CPU cost per step. MeasureResizes
 * first brings the window to its base size, then takes one process sample before the steps and one
 * after, so the large first resize stays out of the figures. Each step blocks in the watcher until
 * its frame, a timeout or the process's exit. PrintResizeTable turns the totals into per-step
 * values and a ratio to the reference program.
 */
#include "ResizeMeasure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>

#include "ProcStats.h"

namespace bench {

namespace {

Clock::time_point After(int ms) {
  return Clock::now() + std::chrono::milliseconds(ms);
}

// Takes a copy because sorting reorders it. The list must not be empty, which the caller checks;
// an even count averages the middle pair, so {1, 2, 3, 10} gives 2.5.
double Median(std::vector<double> values) {
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Any outcome other than ProcessExited is worded as a timeout, so call it only after a wait that
// brought no frame.
std::string Describe(FrameWatcher::Outcome outcome, int width, int height, int timeoutMs) {
  const std::string size = std::to_string(width) + " x " + std::to_string(height);
  if (outcome == FrameWatcher::Outcome::ProcessExited) return "exited while resized to " + size;
  return "no frame within " + std::to_string(timeoutMs) + " ms of the resize to " + size;
}

}  // namespace

ResizeResult MeasureResizes(FrameWatcher& watcher, xcb_window_t window, pid_t pid, int exitFd,
                            const ResizeOptions& options, std::uint32_t colour) {
  ResizeResult result;
  // The uncovered column's pixel, halfway down: away from every control of the measured windows.
  const auto columnPixel = [&](int width) { return Probe{width - 1, options.height / 2, colour}; };
  // This first wait is not timed; if it fails, the result has zero steps and no CPU figure.
  auto outcome =
      watcher.ResizeAndWait(window, options.width, options.height, columnPixel(options.width),
                            After(options.stepTimeoutMs), exitFd);
  if (outcome != FrameWatcher::Outcome::Frame) {
    result.failure = Describe(outcome, options.width, options.height, options.stepTimeoutMs);
    return result;
  }
  const auto before = ReadProcSample(pid);
  for (int step = 1; step <= options.steps; ++step) {
    const int width = options.width + step;
    const Clock::time_point start = Clock::now();
    outcome = watcher.ResizeAndWait(window, width, options.height, columnPixel(width),
                                    After(options.stepTimeoutMs), exitFd);
    // Leaving the loop instead of returning keeps the steps already completed and still lets the
    // second sample be taken.
    if (outcome != FrameWatcher::Outcome::Frame) {
      result.failure = Describe(outcome, width, options.height, options.stepTimeoutMs);
      break;
    }
    result.stepMs.push_back(
        std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    result.steps = step;
  }
  const auto after = ReadProcSample(pid);
  if (before && after && result.steps > 0) {
    // The scheduler's run time resolves a fraction of a millisecond; utime and stime do not.
    if (before->runMs && after->runMs) {
      // Both samples must have runMs, so that values of two different clocks are never subtracted.
      result.cpuMs = *after->runMs - *before->runMs;
    } else {
      result.cpuMs = after->cpuMs - before->cpuMs;
    }
  }
  return result;
}

void PrintResizeTable(std::ostream& out, const std::vector<NamedResize>& programs,
                      const ResizeOptions& options, const std::string& reference) {
  out << "\nResizes: from " << options.width << " x " << options.height << ", " << options.steps
      << " steps of one pixel wider, each waited for until the new column is painted\n\n";
  std::size_t nameWidth = 7;
  for (const NamedResize& p : programs) nameWidth = std::max(nameWidth, p.name.size());
  // The reference needs a CPU figure, which MeasureResizes sets only after at least one step, so
  // the ratio's division by its steps is not by zero.
  const NamedResize* ref = nullptr;
  for (const NamedResize& p : programs)
    if (p.name == reference && p.result && p.result->cpuMs) ref = &p;
  char line[256];
  std::snprintf(line, sizeof line, "%-*s  %8s  %16s  %17s  %s\n", int(nameWidth), "program",
                "steps", "CPU us/resize", "frame ms median", ref ? ("/ " + reference).c_str() : "");
  out << line;
  for (const NamedResize& p : programs) {
    if (!p.result) continue;
    const ResizeResult& r = *p.result;
    std::string cpu = "-", frame = "-", ratio;
    if (r.cpuMs && r.steps > 0) {
      char text[32];
      // Milliseconds to microseconds per step: 12.5 ms over 50 steps prints 250.
      std::snprintf(text, sizeof text, "%.0f", *r.cpuMs * 1000 / r.steps);
      cpu = text;
      if (ref && &p != ref) {
        std::snprintf(text, sizeof text, "%.2f",
                      (*r.cpuMs / r.steps) / (*ref->result->cpuMs / ref->result->steps));
        ratio = text;
      }
    }
    if (!r.stepMs.empty()) {
      char text[32];
      std::snprintf(text, sizeof text, "%.2f", Median(r.stepMs));
      frame = text;
    }
    std::snprintf(line, sizeof line, "%-*s  %8d  %16s  %17s  %s\n", int(nameWidth), p.name.c_str(),
                  r.steps, cpu.c_str(), frame.c_str(), ratio.c_str());
    out << line;
  }
  // A program that stopped early keeps its row above; its reason follows the table.
  for (const NamedResize& p : programs)
    if (p.result && !p.result->failure.empty())
      out << "  " << p.name << ": " << p.result->failure << "\n";
}

}  // namespace bench
