/*
 * Measures key presses and prints their cost. ParseKeySpec turns a text into a key and its
 * expected pixel, MeasureKeys presses such keys one at a time for one start of a program, and
 * PrintKeyTable sets the first press of the starts beside the later ones. A run that breaks off
 * keeps the values it already has along with a failure text, and the table uses both.
 */
#include "KeyMeasure.h"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <thread>

#include "Median.h"
#include "ProcStats.h"

namespace bench {

namespace {

struct NamedKeysym {
  const char* name;
  std::uint32_t keysym;
};
constexpr NamedKeysym kKeysyms[] = {
    {"Right", 0xFF53}, {"Left", 0xFF51},   {"Up", 0xFF52},  {"Down", 0xFF54},
    {"Tab", 0xFF09},   {"Return", 0xFF0D}, {"space", 0x20},
};

}  // namespace

// "Right:10,20=FF8000" splits at the first colon: the name selects keysym 0xFF53 and the remainder
// goes to ParseProbe. A name not in the table leaves the keysym at 0, which is refused below.
std::optional<KeySpec> ParseKeySpec(const std::string& text) {
  const std::size_t colon = text.find(':');
  if (colon == std::string::npos) return std::nullopt;
  KeySpec spec;
  spec.name = text.substr(0, colon);
  for (const NamedKeysym& k : kKeysyms)
    if (spec.name == k.name) spec.keysym = k.keysym;
  const auto pixel = ParseProbe(text.substr(colon + 1));
  if (spec.keysym == 0 || !pixel) return std::nullopt;
  spec.pixel = *pixel;
  return spec;
}

// The window must be one the watcher already tracks, and `keys` must not be empty when there are
// presses to make, since the press number is taken modulo its size. With two keys, presses 0, 1
// and 2 use keys 0, 1 and 0.
KeyRun MeasureKeys(FrameWatcher& watcher, xcb_window_t window, pid_t pid, int exitFd,
                   const KeyOptions& options, const std::vector<KeySpec>& keys) {
  KeyRun run;
  std::vector<xcb_keycode_t> keycodes;
  for (const KeySpec& key : keys) {
    // Keycodes are looked up before the first press, so a missing key ends the run before any
    // input is sent and the lookup is not part of a latency.
    keycodes.push_back(watcher.Keycode(key.keysym));
    if (keycodes.back() == 0) {
      run.failure = "no key types " + key.name;
      return run;
    }
  }
  const auto rest = [&] { std::this_thread::sleep_for(std::chrono::milliseconds(options.restMs)); };
  watcher.Focus(window);
  // Lets the work caused by the focus change settle, so it is not charged to the first key.
  rest();
  for (int press = 0; press < options.presses; ++press) {
    const std::size_t k = std::size_t(press) % keys.size();
    const auto before = ReadRunMs(pid);
    // Read after the scheduler statistics, so that reading them does not count as latency.
    const Clock::time_point start = Clock::now();
    const auto outcome =
        watcher.PressKeyAndWait(window, keycodes[k], keys[k].pixel,
                                start + std::chrono::milliseconds(options.keyTimeoutMs), exitFd);
    if (outcome != FrameWatcher::Outcome::Frame) {
      run.failure =
          (outcome == FrameWatcher::Outcome::ProcessExited ? "exited after " : "no frame for ") +
          keys[k].name + " (press " + std::to_string(press + 1) + ")";
      return run;
    }
    // The latency is stored before the CPU time is known, so latencyMs can end up one longer than
    // cpuUs, never shorter.
    run.latencyMs.push_back(
        std::chrono::duration<double, std::milli>(watcher.AwaitedTime() - start).count());
    // The program finishes the key (the release, the rest of the frame) and sleeps again.
    rest();
    const auto after = ReadRunMs(pid);
    if (!before || !after) {
      run.failure = "the kernel has no scheduler statistics for the program";
      return run;
    }
    // Milliseconds to microseconds: from 12.5 to 12.75 ms is 250 us.
    run.cpuUs.push_back((*after - *before) * 1000);
  }
  return run;
}

void PrintKeyTable(std::ostream& out, const std::vector<NamedKeyRuns>& programs,
                   const KeyOptions& options) {
  out << "\nKeys: in each start, the focus given and " << options.restMs << " ms of rest, then "
      << options.presses << " presses, each followed by " << options.restMs
      << " ms of rest; medians over the starts\n\n";
  // Seven is the length of the heading "program"; longer names widen the column.
  std::size_t nameWidth = 7;
  for (const NamedKeyRuns& p : programs) nameWidth = std::max(nameWidth, p.name.size());
  char line[256];
  std::snprintf(line, sizeof line, "%-*s  %6s  %17s  %17s  %16s  %16s\n", int(nameWidth), "program",
                "starts", "first key CPU us", "later keys CPU us", "first key ms", "later keys ms");
  out << line;
  for (const NamedKeyRuns& p : programs) {
    if (p.runs.empty()) continue;
    std::vector<double> firstCpu, laterCpu, firstMs, laterMs;
    int starts = 0;
    for (const KeyRun& run : p.runs) {
      // One press leaves nothing to compare the first key with. As latencyMs has at least as many
      // entries as cpuUs, this test covers both.
      if (run.cpuUs.size() < 2) continue;
      ++starts;
      firstCpu.push_back(run.cpuUs.front());
      firstMs.push_back(run.latencyMs.front());
      // Later presses of the starts are pooled, not reduced to a median per start: two starts of
      // ten presses give 2 first values and 18 later ones.
      laterCpu.insert(laterCpu.end(), run.cpuUs.begin() + 1, run.cpuUs.end());
      laterMs.insert(laterMs.end(), run.latencyMs.begin() + 1, run.latencyMs.end());
    }
    // Median needs at least one value, and without a usable start the four lists are empty.
    if (starts == 0) {
      std::snprintf(line, sizeof line, "%-*s  %6d\n", int(nameWidth), p.name.c_str(), 0);
      out << line;
      continue;
    }
    std::snprintf(line, sizeof line, "%-*s  %6d  %17.0f  %17.0f  %16.2f  %16.2f\n", int(nameWidth),
                  p.name.c_str(), starts, Median(firstCpu), Median(laterCpu), Median(firstMs),
                  Median(laterMs));
    out << line;
    // Medians of 900 and 250 us print as +650; a negative number means the first key was the
    // cheaper one.
    const double extra = Median(firstCpu) - Median(laterCpu);
    std::snprintf(line, sizeof line,
                  "  %s: the first key costs %+.0f us of CPU beside a later one\n", p.name.c_str(),
                  extra);
    out << line;
  }
  // Failures are listed even for starts whose values went into the table, numbered from 1.
  for (const NamedKeyRuns& p : programs) {
    for (std::size_t i = 0; i < p.runs.size(); ++i) {
      if (!p.runs[i].failure.empty())
        out << "  " << p.name << ", start " << i + 1 << ": " << p.runs[i].failure << "\n";
    }
  }
}

}  // namespace bench
