// Runs a clock and the floor of a clock at the same time on the X server of $DISPLAY, a number
// of times, and sets the clock's CPU time and wakeups over an idle interval against the floor's
// of the same interval: a change of the machine's load falls on both alike.
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <iostream>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "ChildProcess.h"
#include "FrameWatcher.h"
#include "Median.h"
#include "ProcStats.h"

namespace bench {
namespace {

// ParseOptions hands on a Side only with argv[0] as the program's path and probe set, so the later
// code reads both without checking.
struct Side {
  std::string name;
  std::vector<std::string> argv;
  std::optional<Probe> probe;
};

// These defaults are repeated by hand in kUsage, so a change here needs one there too. The frame
// and exit timeouts have no flag.
struct Options {
  int runs = 5;
  double idleSeconds = 60;
  int settleMs = 2000;
  int frameTimeoutMs = 5000;
  int exitTimeoutMs = 3000;
  double cpuGoal = 1.25;
  Side clock{"DeskClock", {}, std::nullopt};
  Side floor{"bare-xcb --tick", {}, std::nullopt};
};

constexpr char kUsage[] =
    "usage: clock_runner [options] --clock PATH --clock-probe X,Y=RRGGBB --floor PATH"
    " [--floor-arg ARG]... --floor-probe X,Y=RRGGBB\n"
    "  --runs N               runs, both programs at the same time in each (default 5)\n"
    "  --idle-seconds S       the measured interval of each run (default 60)\n"
    "  --settle-ms MS         after both first frames, before the interval (default 2000)\n"
    "  --cpu-goal X           the median CPU time the clock may have, in multiples of the\n"
    "                         floor's (default 1.25)\n"
    "  --clock-name NAME, --floor-name NAME   the names printed (DeskClock, bare-xcb --tick)\n"
    "  --clock-arg ARG        an argument of the clock\n";

// Status 2 marks a bad command line, while a failed benchmark ends with 1. The process ends here,
// so callers go on as if the value were good.
[[noreturn]] void UsageError(const std::string& message) {
  std::cerr << "clock_runner: " << message << "\n" << kUsage;
  std::exit(2);
}

double ParseNumber(const std::string& text, const std::string& flag, double min, double max) {
  char* end = nullptr;
  const double value = std::strtod(text.c_str(), &end);
  // The whole text has to be read: for "5x" strtod stops at the x, which is not the terminator.
  // Empty text needs its own test, as there the end pointer already stands on the terminator. The
  // range is tested in the negated form so that NaN, which fails both comparisons, is refused too.
  if (text.empty() || *end != '\0' || !(value >= min && value <= max))
    UsageError(flag + " wants a number from " + std::to_string(min) + " to " + std::to_string(max) +
               ", not \"" + text + "\"");
  return value;
}

// Apart from help, a flag takes the next argument as its value whatever it looks like, so
// "--clock-arg --help" passes --help on to the clock.
Options ParseOptions(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      std::cout << kUsage;
      std::exit(0);
    }
    if (i + 1 >= argc) UsageError(flag + " wants a value");
    const std::string value = argv[++i];
    const auto probe = [&](Side& side) {
      side.probe = ParseProbe(value);
      if (!side.probe) UsageError(flag + " wants X,Y=RRGGBB, not \"" + value + "\"");
    };
    const auto exec = [&](Side& side) {
      if (!side.argv.empty()) UsageError(flag + " given twice");
      side.argv.insert(side.argv.begin(), value);
    };
    if (flag == "--runs") {
      // The cast drops a fraction: 2.9 gives 2 runs. The lower bound of 1 holds after it as well.
      o.runs = static_cast<int>(ParseNumber(value, flag, 1, 1000));
    } else if (flag == "--idle-seconds") {
      o.idleSeconds = ParseNumber(value, flag, 1, 86400);
    } else if (flag == "--settle-ms") {
      o.settleMs = static_cast<int>(ParseNumber(value, flag, 0, 600000));
    } else if (flag == "--cpu-goal") {
      o.cpuGoal = ParseNumber(value, flag, 0, 1e6);
    } else if (flag == "--clock") {
      exec(o.clock);
    } else if (flag == "--floor") {
      exec(o.floor);
    } else if (flag == "--clock-arg" || flag == "--floor-arg") {
      Side& side = flag == "--clock-arg" ? o.clock : o.floor;
      // Without this check the argument would land in argv[0] and stand where the program's path
      // belongs.
      if (side.argv.empty()) UsageError(flag + " comes before its program");
      side.argv.push_back(value);
    } else if (flag == "--clock-probe") {
      probe(o.clock);
    } else if (flag == "--floor-probe") {
      probe(o.floor);
    } else if (flag == "--clock-name") {
      o.clock.name = value;
    } else if (flag == "--floor-name") {
      o.floor.name = value;
    } else {
      UsageError("unknown option " + flag);
    }
  }
  // Checked after the loop because a side's program and probe may come in either order. The
  // message uses the side's name, which a name flag may have changed by then.
  for (const Side* side : {&o.clock, &o.floor}) {
    if (side->argv.empty()) UsageError(side->name + " has no program");
    if (!side->probe) UsageError(side->name + " has no probe");
  }
  return o;
}

// One program's figures over the interval.
struct Figures {
  double cpuMs = 0;  // the scheduler's run time of all threads (utime + stime without it)
  long wakeups = 0;  // voluntary context switches: sleeps ended by a wakeup
  // The context switches that were not voluntary.
  long preempted = 0;
  long repaints = 0;
};

// A non-empty failure makes Run drop the whole run, even when the interval was measured and only
// the closing went wrong.
struct RunFigures {
  Figures clock, floor;
  std::string failure;
};

// A program started and shown, with its own connection watching its window.
struct Running {
  FrameWatcher watcher;
  // Empty until Start launches the program, and still empty when the launch throws; Close then has
  // nothing to do.
  std::optional<ChildProcess> child;
};

// Starts `side` and waits for its first frame; the watcher then watches that window only.
std::string Start(Running& r, const Side& side, const Options& o) {
  r.watcher.Forget();
  // Read before the launch, so the frame timeout covers the time that starting the process takes.
  const Clock::time_point start = Clock::now();
  try {
    r.child.emplace(side.argv);
  } catch (const std::exception& e) {
    return side.name + ": " + e.what();
  }
  const auto deadline = start + std::chrono::milliseconds(o.frameTimeoutMs);
  // The child's exit descriptor is passed along so that a program that dies early is reported as
  // exited rather than as a timeout.
  switch (r.watcher.WaitForFrame(*side.probe, deadline, r.child->ExitFd())) {
    case FrameWatcher::Outcome::Frame:
      return {};
    case FrameWatcher::Outcome::Timeout:
      return side.name + ": no frame within " + std::to_string(o.frameTimeoutMs) + " ms (" +
             r.watcher.DescribeProbe(*side.probe) + ")";
    case FrameWatcher::Outcome::ProcessExited:
      r.child->WaitExit(o.exitTimeoutMs);
      return side.name + ": exited with " + r.child->DescribeExit() + " before its first frame";
  }
  return {};
}

// Serves both watchers until `deadline`, each on a thread of its own, so that neither program's
// window waits on the other's; false when either program exited.
bool IdleBoth(Running& a, Running& b, Clock::time_point deadline) {
  // Written by the other thread and read only after join, which is what makes a plain bool enough
  // here.
  bool aliveB = true;
  std::thread other([&] { aliveB = b.watcher.Idle(deadline, b.child->ExitFd()); });
  const bool aliveA = a.watcher.Idle(deadline, a.child->ExitFd());
  // Joined even when the first program has already exited, so neither the reference to aliveB nor
  // the watcher is still in use on return.
  other.join();
  return aliveA && aliveB;
}

// Gives nothing when either sample is missing. The repaints are already a count for the interval
// and pass through unchanged.
std::optional<Figures> Difference(const std::optional<ProcSample>& before,
                                  const std::optional<ProcSample>& after, long repaints) {
  if (!before || !after) return std::nullopt;
  Figures f;
  // Run time is used only when both samples carry it, so one kind of measure is never subtracted
  // from the other. With 120.5 before and 126.5 after the result is 6 ms; if one of them lacks it,
  // cpuMs serves for both.
  f.cpuMs =
      before->runMs && after->runMs ? *after->runMs - *before->runMs : after->cpuMs - before->cpuMs;
  f.wakeups = after->voluntarySwitches - before->voluntarySwitches;
  // For 10 switches before, 8 of them voluntary, and 75 after, 70 of them voluntary, this is 5 - 2
  // = 3, beside 62 wakeups.
  f.preempted = (after->contextSwitches - after->voluntarySwitches) -
                (before->contextSwitches - before->voluntarySwitches);
  f.repaints = repaints;
  return f;
}

// Returns an empty string on success and also when there is nothing left to close. Needing a kill,
// or exiting uncleanly after the request, counts as a failure of the run.
std::string Close(Running& r, const Side& side, const Options& o) {
  if (!r.child || r.child->Reaped()) return {};
  r.watcher.RequestClose(r.watcher.FrameWindow());
  if (!r.child->WaitExit(o.exitTimeoutMs)) {
    r.child->Kill();
    return side.name + ": still running " + std::to_string(o.exitTimeoutMs) +
           " ms after the close request";
  }
  if (!r.child->ExitedCleanly()) return side.name + ": exited with " + r.child->DescribeExit();
  return {};
}

RunFigures RunOnce(const Options& o, bool clockFirst) {
  RunFigures result;
  Running clock, floor;
  // Either may start first; the interval begins once both show their windows and settled.
  Running& first = clockFirst ? clock : floor;
  // The programs and their sides are swapped by the same flag and have to stay paired; a mismatch
  // would start one program and watch for the other's probe.
  Running& second = clockFirst ? floor : clock;
  const Side& firstSide = clockFirst ? o.clock : o.floor;
  const Side& secondSide = clockFirst ? o.floor : o.clock;
  result.failure = Start(first, firstSide, o);
  // The second program starts only once the first has shown its frame, and the first failure is
  // the one kept.
  if (result.failure.empty()) result.failure = Start(second, secondSide, o);
  // With no window manager both windows come up at the root's corner, the second hiding the
  // first, whose drawing the server would then neither show nor report.
  if (result.failure.empty()) second.watcher.Move(second.watcher.FrameWindow(), 600, 0);
  if (result.failure.empty()) {
    const auto settled = Clock::now() + std::chrono::milliseconds(o.settleMs);
    // Both ends are fixed from one reading of the time: with the defaults, settled is 2 s from now
    // and end 62 s. Time spent on sampling thus does not push the end back.
    const auto end = settled + std::chrono::duration_cast<Clock::duration>(
                                   std::chrono::duration<double>(o.idleSeconds));
    // Both windows are served while they settle, and the CPU time this takes falls before the
    // first samples.
    bool alive = IdleBoth(clock, floor, settled);
    // The two programs are sampled back to back, here and at the end, so that their intervals
    // cover nearly the same time.
    const auto clockBefore = ReadProcSample(clock.child->Pid());
    const auto floorBefore = ReadProcSample(floor.child->Pid());
    // Skipped when a program exited while settling, which saves waiting out an interval that could
    // not be used.
    alive = alive && IdleBoth(clock, floor, end);
    const auto clockAfter = ReadProcSample(clock.child->Pid());
    const auto floorAfter = ReadProcSample(floor.child->Pid());
    const auto c = Difference(clockBefore, clockAfter, clock.watcher.IdleRepaints().frames);
    const auto f = Difference(floorBefore, floorAfter, floor.watcher.IdleRepaints().frames);
    if (!alive || !c || !f) {
      result.failure = "a program exited during the interval";
    } else {
      result.clock = *c;
      result.floor = *f;
    }
  }
  // Both sides are closed however the run went, so a program that did start is not left behind
  // when the other failed. A closing error is reported only if nothing failed earlier.
  for (auto [r, side] : {std::pair{&clock, &o.clock}, std::pair{&floor, &o.floor}}) {
    const std::string closing = Close(*r, *side, o);
    if (result.failure.empty()) result.failure = closing;
  }
  return result;
}

// The format must take exactly one double. Text beyond 63 characters is cut off.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// "median (min to max)"
std::string Spread(const std::vector<double>& v, const char* format) {
  // The vector must not be empty, as both iterators are dereferenced; Run returns before this
  // point when no run gave figures. The values 1.30, 1.10 and 1.20 with "%.2f" give "1.20 (1.10 to
  // 1.30)".
  const auto [min, max] = std::minmax_element(v.begin(), v.end());
  return Format(format, Median(v)) + " (" + Format(format, *min) + " to " + Format(format, *max) +
         ")";
}

// Returns 1 when a program cannot be executed or any run failed, otherwise 0. A missed goal is
// only printed and does not change the result.
int Run(const Options& o) {
  // access takes the path as given and does not search PATH, so a bare name has to be a file in
  // the current directory.
  for (const Side* side : {&o.clock, &o.floor})
    if (access(side->argv[0].c_str(), X_OK) != 0) {
      std::cerr << "clock_runner: " << side->argv[0] << " is missing or not executable\n";
      return 1;
    }
  const double s = o.idleSeconds;
  std::printf("%s and %s running at the same time: %d runs, %g s each after %d ms to settle\n\n",
              o.clock.name.c_str(), o.floor.name.c_str(), o.runs, s, o.settleMs);
  // Each name spans four columns of the row below: 10 + 10 + 5 + 6 and three spaces make 34. The
  // widths have to change together.
  std::printf("%-4s  %-34s  %-34s  %9s\n", "", o.clock.name.c_str(), o.floor.name.c_str(), "");
  std::printf("%-4s  %10s %10s %5s %6s  %10s %10s %5s %6s  %9s\n", "run", "CPU ms/s", "wakeups/s",
              "prmt", "frames", "CPU ms/s", "wakeups/s", "prmt", "frames", "CPU ratio");
  std::vector<double> ratios, clockWakeups, floorWakeups;
  int failed = 0;
  for (int run = 0; run < o.runs; ++run) {
    // The starting order alternates, so being first does not always favour the same program: of
    // five runs, the clock starts first in three.
    const RunFigures r = RunOnce(o, run % 2 == 0);
    if (!r.failure.empty()) {
      // A failed run adds nothing to the vectors, and the remaining runs still take place.
      std::printf("%-4d  %s\n", run + 1, r.failure.c_str());
      ++failed;
      continue;
    }
    const double ratio = r.floor.cpuMs > 0 ? r.clock.cpuMs / r.floor.cpuMs : 0;
    ratios.push_back(ratio);
    clockWakeups.push_back(r.clock.wakeups / s);
    floorWakeups.push_back(r.floor.wakeups / s);
    std::printf("%-4d  %10.4f %10.2f %5ld %6ld  %10.4f %10.2f %5ld %6ld  %9.2f\n", run + 1,
                r.clock.cpuMs / s, r.clock.wakeups / s, r.clock.preempted, r.clock.repaints,
                r.floor.cpuMs / s, r.floor.wakeups / s, r.floor.preempted, r.floor.repaints, ratio);
    // Shows each row as its run ends, even when the output goes to a pipe or a file and is
    // buffered in blocks.
    std::fflush(stdout);
  }
  if (ratios.empty()) {
    std::printf("\nno run gave figures\n");
    return 1;
  }
  const double median = Median(ratios);
  // Compared as printed, to two decimals. Over 60 s, 60 wakeups pass and 61 give 1.02 and fail;
  // over 300 s, 301 give 1.0033 and still pass.
  const bool everyRunOnce = std::all_of(clockWakeups.begin(), clockWakeups.end(),
                                        [](double w) { return Format("%.2f", w) == "1.00"; });
  std::printf("\n%s against %s, median (min to max) of %zu runs:\n", o.clock.name.c_str(),
              o.floor.name.c_str(), ratios.size());
  std::printf("  CPU %s x the floor's (goal at most %g x: %s)\n", Spread(ratios, "%.2f").c_str(),
              o.cpuGoal, median <= o.cpuGoal ? "met" : "missed");
  // Failed runs have no entry in clockWakeups, so the goal for every run also requires that none
  // failed.
  std::printf("  wakeups a second %s, the floor %s (goal 1.00 in every run: %s)\n",
              Spread(clockWakeups, "%.2f").c_str(), Spread(floorWakeups, "%.2f").c_str(),
              everyRunOnce && failed == 0 ? "met" : "missed");
  return failed == 0 ? 0 : 1;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  const bench::Options options = bench::ParseOptions(argc, argv);
  try {
    return bench::Run(options);
  } catch (const std::exception& e) {
    std::cerr << "clock_runner: " << e.what() << "\n";
    return 1;
  }
}
