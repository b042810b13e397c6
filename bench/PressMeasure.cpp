/*
 * Clicks through a watcher at given places of a window, times how soon each click's pixel appears,
 * and prints the results as medians. ParsePressSpec turns text into the specs that MeasurePresses
 * cycles through, once per start, filling a PressRun. PrintPressTable takes the runs grouped by
 * program, reduces them with MediansByName and, if asked, sets the programs beside a reference.
 * The three vectors of a PressRun grow together, so one index means the same click in each.
 */
#include "PressMeasure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <map>
#include <thread>

#include "Median.h"
#include "ProcStats.h"

namespace bench {

namespace {

struct Medians {
  std::size_t clicks = 0;
  double latencyMs = 0;
  double cpuUs = 0;
};

// The medians of each click name, over the clicks after each start's first round.
std::map<std::string, Medians> MediansByName(const NamedPressRuns& program) {
  // For each click name, the latencies come first and the CPU times second, both in the order
  // measured.
  std::map<std::string, std::pair<std::vector<double>, std::vector<double>>> samples;
  for (const PressRun& run : program.runs) {
    // Starting at `kinds` skips the first round: with 3 specs and 10 clicks, indices 3 to 9 count.
    // A start that stopped within its first round adds nothing.
    for (std::size_t i = program.kinds; i < run.latencyMs.size() && i < run.cpuUs.size(); ++i) {
      samples[run.names[i]].first.push_back(run.latencyMs[i]);
      samples[run.names[i]].second.push_back(run.cpuUs[i]);
    }
  }
  std::map<std::string, Medians> out;
  for (const auto& [name, values] : samples)
    out[name] = {values.first.size(), Median(values.first), Median(values.second)};
  return out;
}

}  // namespace

std::optional<PressSpec> ParsePressSpec(const std::string& text) {
  const std::size_t first = text.find(':');
  // Without a first colon, `second` becomes npos too, so the one test below catches either colon
  // missing, as well as an empty name.
  const std::size_t second = first == std::string::npos ? first : text.find(':', first + 1);
  if (first == 0 || second == std::string::npos) return std::nullopt;
  PressSpec spec;
  spec.name = text.substr(0, first);
  int consumed = 0;
  const std::string place = text.substr(first + 1, second - first - 1);
  // %n stores how many characters were read and is not counted in the result, hence 2. For
  // "menu:10,20:5,6=ff0000" the place is "10,20" and `consumed` is 5, its full length; "10,20x"
  // also gives 5 but has length 6 and is refused.
  if (std::sscanf(place.c_str(), "%d,%d%n", &spec.x, &spec.y, &consumed) != 2 ||
      consumed != int(place.size()) || spec.x < 0 || spec.y < 0)
    return std::nullopt;
  const auto pixel = ParseProbe(text.substr(second + 1));
  if (!pixel) return std::nullopt;
  spec.pixel = *pixel;
  return spec;
}

// Returns at the first failure with `failure` set; the clicks completed before it stay in the run.
// `presses` must not be empty when `options.presses` is above 0, because the index is taken modulo
// its size.
PressRun MeasurePresses(FrameWatcher& watcher, xcb_window_t window, pid_t pid, int exitFd,
                        const PressOptions& options, const std::vector<PressSpec>& presses) {
  PressRun run;
  const auto rest = [&] { std::this_thread::sleep_for(std::chrono::milliseconds(options.restMs)); };
  // Lets work left over from the first frame finish, so that it is not charged to the first click.
  rest();
  for (int press = 0; press < options.presses; ++press) {
    const PressSpec& spec = presses[std::size_t(press) % presses.size()];
    // Read before the clock starts, so the time spent reading /proc does not count as latency.
    const auto before = ReadRunMs(pid);
    const Clock::time_point start = Clock::now();
    const auto outcome =
        watcher.ClickAndWait(window, spec.x, spec.y, spec.pixel,
                             start + std::chrono::milliseconds(options.timeoutMs), exitFd);
    if (outcome != FrameWatcher::Outcome::Frame) {
      run.failure =
          (outcome == FrameWatcher::Outcome::ProcessExited ? "exited after " : "no frame for ") +
          spec.name + " (click " + std::to_string(press + 1) + ", " +
          watcher.DescribeProbe(spec.pixel) + ")";
      return run;
    }
    // Taken from the watcher's own time for the awaited pixel, not from the clock now.
    const double latency =
        std::chrono::duration<double, std::milli>(watcher.AwaitedTime() - start).count();
    // The program finishes the click (the release, the rest of the frame) and sleeps again.
    rest();
    const auto after = ReadRunMs(pid);
    if (!before || !after) {
      run.failure = "the kernel has no scheduler statistics for the program";
      return run;
    }
    run.names.push_back(spec.name);
    run.latencyMs.push_back(latency);
    // Milliseconds to microseconds: from 12.1 to 12.5 ms of run time is 400 us.
    run.cpuUs.push_back((*after - *before) * 1000);
  }
  return run;
}

void PrintPressTable(std::ostream& out, const std::vector<NamedPressRuns>& programs,
                     const PressOptions& options) {
  out << "\nClicks: in each start, after the first frame, " << options.presses
      << " clicks in turn, each followed by " << options.restMs
      << " ms of rest; medians over the starts of the clicks after each start's first round\n\n";
  std::size_t nameWidth = 7;
  for (const NamedPressRuns& p : programs) nameWidth = std::max(nameWidth, p.name.size());
  char line[256];
  std::snprintf(line, sizeof line, "%-*s  %-12s  %6s  %10s  %10s\n", int(nameWidth), "program",
                "click", "clicks", "latency ms", "CPU us");
  out << line;
  // Sorted by name, so the comparison below runs in name order while the table above it keeps the
  // order of `programs`.
  std::map<std::string, std::map<std::string, Medians>> medians;
  for (const NamedPressRuns& p : programs) {
    // A program without runs gets no entry, so it can't serve as the reference either.
    if (p.runs.empty()) continue;
    medians[p.name] = MediansByName(p);
    for (const auto& [click, m] : medians[p.name]) {
      std::snprintf(line, sizeof line, "%-*s  %-12s  %6zu  %10.3f  %10.1f\n", int(nameWidth),
                    p.name.c_str(), click.c_str(), m.clicks, m.latencyMs, m.cpuUs);
      out << line;
    }
  }
  const auto reference = medians.find(options.against);
  if (!options.against.empty() && reference != medians.end()) {
    out << "\nBeside " << options.against << ", click by click:\n";
    for (const auto& [program, clicks] : medians) {
      if (program == options.against) continue;
      for (const auto& [click, m] : clicks) {
        const auto ref = reference->second.find(click);
        // Specs may differ between programs; a click the reference lacks has nothing to be divided
        // by.
        if (ref == reference->second.end()) continue;
        const double latency = m.latencyMs / ref->second.latencyMs;
        const double cpu = m.cpuUs / ref->second.cpuUs;
        std::snprintf(
            line, sizeof line,
            "  %s, %s: latency %.3f ms = %.2f x (%.3f ms), CPU %.1f us = %.2f x (%.1f us)",
            program.c_str(), click.c_str(), m.latencyMs, latency, ref->second.latencyMs, m.cpuUs,
            cpu, ref->second.cpuUs);
        out << line;
        // The verdict uses the unrounded ratio: 1.204 prints as 1.20 x yet misses a goal of 1.20.
        if (options.latencyGoal > 0) {
          std::snprintf(line, sizeof line, "; latency goal <= %.2f x: %s", options.latencyGoal,
                        latency <= options.latencyGoal ? "met" : "MISSED");
          out << line;
        }
        if (options.cpuGoal > 0) {
          std::snprintf(line, sizeof line, "; CPU goal <= %.2f x: %s", options.cpuGoal,
                        cpu <= options.cpuGoal ? "met" : "MISSED");
          out << line;
        }
        out << "\n";
      }
    }
  }
  for (const NamedPressRuns& p : programs) {
    for (std::size_t i = 0; i < p.runs.size(); ++i) {
      if (!p.runs[i].failure.empty())
        out << "  " << p.name << ", start " << i + 1 << ": " << p.runs[i].failure << "\n";
    }
  }
}

}  // namespace bench
