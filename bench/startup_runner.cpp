// Starts each program a number of times on the X server of $DISPLAY and measures, from the
// outside and without changing the programs, how long each takes to its first frame, how much
// memory it holds, how often it wakes while idle, and how it exits when asked to close.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <exception>
#include <filesystem>
#include <iostream>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChildProcess.h"
#include "FrameWatcher.h"
#include "KeyMeasure.h"
#include "PressMeasure.h"
#include "ProcStats.h"
#include "Report.h"
#include "ResizeMeasure.h"

namespace bench {
namespace {

// What one --program and the options after it describe. ParseOptions fills it, RunOnce reads it.
struct ProgramSpec {
  std::string name;
  // The --exec path comes first, then each --arg in the order given.
  std::vector<std::string> argv;
  std::vector<std::string> environment;  // NAME=VALUE, set for this program only
  // Optional only while the command line is being read: ParseOptions refuses a program without a
  // probe, and RunOnce dereferences it unchecked.
  std::optional<Probe> probe;
  // The colour an area the window's resize uncovers is painted with: its resizes are measured.
  std::optional<std::uint32_t> resizeColour;
  std::vector<KeySpec> keys;       // pressed in turn when key presses are measured
  std::vector<PressSpec> presses;  // clicked in turn when clicks are measured
  // Each start gets a new empty XDG_CACHE_HOME under this folder, removed after it: a first start.
  std::string freshCacheIn;
};

// The defaults here are repeated in kUsage and have to be changed in both places.
struct Options {
  // Counts the discarded warm-up, so 20 starts give 19 measured ones.
  int runs = 20;
  double idleSeconds = 10;
  int frameTimeoutMs = 5000;
  int exitTimeoutMs = 3000;
  std::vector<ProgramSpec> programs;
  // A program's name; while it is empty, no comparison with a floor is printed.
  std::string floor;
  std::vector<Goal> goals;
  std::vector<Beside> beside;
  bool idleTable = false;
  ResizeOptions resize;
  std::string resizeReference = "fltk";
  KeyOptions keys;
  PressOptions presses;
};

constexpr char kUsage[] =
    "usage: startup_runner [options] --program NAME --exec PATH [--arg ARG]... [--env "
    "NAME=VALUE]..."
    " --probe X,Y=RRGGBB [--program ...]\n"
    "  --runs N               starts per program, the first a discarded warm-up (default 20)\n"
    "  --idle-seconds S       idle interval after the first frame, in the last run (default 10)\n"
    "  --frame-timeout-ms MS  longest wait for a first frame (default 5000)\n"
    "  --exit-timeout-ms MS   longest wait for the exit after the close request (default 3000)\n"
    "  --floor NAME           compare every other program with this one\n"
    "  --goal NAME:MS:MB      the start-up and memory distance to the floor NAME may have\n"
    "  --beside NAME:OTHER:MS compare NAME with OTHER of the same run; MS is the start-up\n"
    "                         distance NAME may have\n"
    "  --ratio-goal NAME:X    the start-up median NAME may have, in multiples of the floor's\n"
    "  --idle-cpu-goal NAME:X the idle CPU time NAME may have, in multiples of the floor's\n"
    "  --idle-table           print only the idle interval's figures, totals and per second\n"
    "  --env NAME=VALUE       set in the environment of the program it follows\n"
    "  --fresh-cache-in DIR   (after --program) start the program every time with a new, empty\n"
    "                         XDG_CACHE_HOME made in DIR and removed after the start: a first\n"
    "                         start, with nothing kept from earlier ones\n"
    "  --resize-steps N       in the last run, resize the window to --resize-size and then N\n"
    "                         times a pixel wider, in the programs given --resize-colour\n"
    "  --resize-size WxH      where the resizes start (default 1920x1080)\n"
    "  --resize-colour RRGGBB (after --program) the colour the program paints an uncovered\n"
    "                         area with; measures its resizes\n"
    "  --resize-reference NAME  the program the others' resizes are compared with (fltk)\n"
    "  --keys N               in every start, after the first frame, press N keys in the\n"
    "                         programs given --key, and print only the keys' table\n"
    "  --key-rest-ms MS       the rest before the first key and after each (default 100)\n"
    "  --key NAME:X,Y=RRGGBB  (after --program, repeatable) a key (Right, Left, Up, Down, Tab,\n"
    "                         Return, space) and the pixel it makes the window show; the keys\n"
    "                         are pressed in turn\n"
    "  --presses N            in every start, after the first frame, click N times in the\n"
    "                         programs given --press, and print only the clicks' table\n"
    "  --press-rest-ms MS     the rest before the first click and after each (default 100)\n"
    "  --press NAME:X,Y:PX,PY=RRGGBB  (after --program, repeatable) a click at (X, Y) of the\n"
    "                         window and the pixel it makes the window show; clicked in turn\n"
    "  --press-against NAME   the program the others' clicks are set beside (default --floor)\n"
    "  --press-latency-goal X, --press-cpu-goal X  at most X times the reference's median\n"
    "  A program whose executable is missing is listed as not measured.\n";

// Callers count on this not returning: several use the value they have just checked in the next
// statement.
[[noreturn]] void UsageError(const std::string& message) {
  std::cerr << "startup_runner: " << message << "\n" << kUsage;
  std::exit(2);
}

// Accepts the text only if all of it is a number within the limits. The range test is written as a
// negated "inside" because strtod also reads "nan", for which every comparison is false; this way
// it is refused. Callers that store an int cut off the fraction.
double ParseNumber(const std::string& text, const std::string& flag, double min, double max) {
  char* end = nullptr;
  double value = std::strtod(text.c_str(), &end);
  if (text.empty() || *end != '\0' || !(value >= min && value <= max)) {
    UsageError(flag + " wants a number from " + std::to_string(min) + " to " + std::to_string(max) +
               ", not \"" + text + "\"");
  }
  return value;
}

// Splits at the last two colons, so the name may contain colons itself: "a:b:50:20" is program
// "a:b" with 50 ms and 20 MB.
Goal ParseGoal(const std::string& text) {
  std::size_t second = text.rfind(':');
  // With the last colon at position 0 there is nothing before it to search, and second - 1 would
  // wrap round to the largest position.
  std::size_t first =
      second == std::string::npos || second == 0 ? std::string::npos : text.rfind(':', second - 1);
  if (first == std::string::npos || first == 0) UsageError("--goal wants NAME:MS:MB");
  Goal goal;
  goal.program = text.substr(0, first);
  goal.startupMs = ParseNumber(text.substr(first + 1, second - first - 1), "--goal", 0, 1e6);
  goal.rssMb = ParseNumber(text.substr(second + 1), "--goal", 0, 1e6);
  return goal;
}

// Split from the right as in ParseGoal: "a:b:c:5" compares "a:b" with "c". Only the first name can
// therefore contain a colon. An empty second name shows as two adjacent colons and is refused.
Beside ParseBeside(const std::string& text) {
  std::size_t second = text.rfind(':');
  std::size_t first =
      second == std::string::npos || second == 0 ? std::string::npos : text.rfind(':', second - 1);
  if (first == std::string::npos || first == 0 || first + 1 == second)
    UsageError("--beside wants NAME:OTHER:MS");
  Beside beside;
  beside.program = text.substr(0, first);
  beside.other = text.substr(first + 1, second - first - 1);
  beside.startupMs = ParseNumber(text.substr(second + 1), "--beside", 0, 1e6);
  return beside;
}

// Finds the program's entry or adds one, so that --goal, --ratio-goal and --idle-cpu-goal for one
// name meet in a single Goal whatever their order. The reference holds until the next entry is
// added, as the vector may then move.
Goal& GoalOf(Options& options, const std::string& program) {
  for (Goal& g : options.goals)
    if (g.program == program) return g;
  options.goals.push_back(Goal{program, {}, {}, {}, {}});
  return options.goals.back();
}

// Reads the arguments from left to right; options that belong to a program apply to the latest
// --program before them. Wrong input ends the process through UsageError, so whatever is returned
// has passed the checks at the end.
Options ParseOptions(int argc, char** argv) {
  Options options;
  for (int i = 1; i < argc; ++i) {
    std::string flag = argv[i];
    if (flag == "--help" || flag == "-h") {
      std::cout << kUsage;
      std::exit(0);
    }
    // Takes no value, so it is handled before the next argument is fetched as one.
    if (flag == "--idle-table") {
      options.idleTable = true;
      continue;
    }
    if (i + 1 >= argc) UsageError(flag + " wants a value");
    std::string value = argv[++i];
    // The program being described. The reference must not be kept past the next --program, which
    // may move the vector's elements.
    auto current = [&]() -> ProgramSpec& {
      if (options.programs.empty()) UsageError(flag + " comes before any --program");
      return options.programs.back();
    };
    if (flag == "--runs") {
      // At least 2, since the first start is discarded and one must remain to be measured.
      options.runs = int(ParseNumber(value, flag, 2, 100000));
    } else if (flag == "--idle-seconds") {
      options.idleSeconds = ParseNumber(value, flag, 0, 86400);
    } else if (flag == "--frame-timeout-ms") {
      options.frameTimeoutMs = int(ParseNumber(value, flag, 1, 600000));
    } else if (flag == "--exit-timeout-ms") {
      options.exitTimeoutMs = int(ParseNumber(value, flag, 1, 600000));
    } else if (flag == "--resize-steps") {
      options.resize.steps = int(ParseNumber(value, flag, 0, 10000));
    } else if (flag == "--resize-size") {
      int w = 0, h = 0, consumed = 0;
      // %n stores how many characters were read and is not counted in the result, hence the 2.
      // Comparing it with the length refuses trailing text: "1920x1080px" reads 9 of 11
      // characters.
      if (std::sscanf(value.c_str(), "%dx%d%n", &w, &h, &consumed) != 2 ||
          consumed != int(value.size()) || w < 1 || h < 1 || w > 30000 || h > 30000) {
        UsageError("--resize-size wants WxH, not \"" + value + "\"");
      }
      options.resize.width = w;
      options.resize.height = h;
    } else if (flag == "--keys") {
      options.keys.presses = int(ParseNumber(value, flag, 0, 10000));
    } else if (flag == "--key-rest-ms") {
      options.keys.restMs = int(ParseNumber(value, flag, 0, 60000));
    } else if (flag == "--key") {
      const auto key = ParseKeySpec(value);
      if (!key) UsageError("--key wants NAME:X,Y=RRGGBB, not \"" + value + "\"");
      current().keys.push_back(*key);
    } else if (flag == "--presses") {
      options.presses.presses = int(ParseNumber(value, flag, 0, 10000));
    } else if (flag == "--press-rest-ms") {
      options.presses.restMs = int(ParseNumber(value, flag, 0, 60000));
    } else if (flag == "--press") {
      const auto press = ParsePressSpec(value);
      if (!press) UsageError("--press wants NAME:X,Y:PX,PY=RRGGBB, not \"" + value + "\"");
      current().presses.push_back(*press);
    } else if (flag == "--press-against") {
      options.presses.against = value;
    } else if (flag == "--press-latency-goal") {
      options.presses.latencyGoal = ParseNumber(value, flag, 0, 1e6);
    } else if (flag == "--press-cpu-goal") {
      options.presses.cpuGoal = ParseNumber(value, flag, 0, 1e6);
    } else if (flag == "--resize-reference") {
      options.resizeReference = value;
    } else if (flag == "--resize-colour") {
      // Borrows the probe parser for the colour by putting a dummy position in front; only the rgb
      // part is kept.
      auto probe = ParseProbe("0,0=" + value);
      if (!probe) UsageError("--resize-colour wants RRGGBB, not \"" + value + "\"");
      current().resizeColour = probe->rgb;
    } else if (flag == "--floor") {
      options.floor = value;
    } else if (flag == "--goal") {
      const Goal parsed = ParseGoal(value);
      // Only the two limits are copied, so a ratio set earlier for the same program survives.
      Goal& goal = GoalOf(options, parsed.program);
      goal.startupMs = parsed.startupMs;
      goal.rssMb = parsed.rssMb;
    } else if (flag == "--beside") {
      options.beside.push_back(ParseBeside(value));
    } else if (flag == "--ratio-goal") {
      const std::size_t colon = value.rfind(':');
      if (colon == std::string::npos || colon == 0) UsageError("--ratio-goal wants NAME:X");
      // The factor starts at 1 here, whereas --idle-cpu-goal also takes values below 1.
      GoalOf(options, value.substr(0, colon)).startupRatio =
          ParseNumber(value.substr(colon + 1), flag, 1, 1e6);
    } else if (flag == "--idle-cpu-goal") {
      const std::size_t colon = value.rfind(':');
      if (colon == std::string::npos || colon == 0) UsageError("--idle-cpu-goal wants NAME:X");
      GoalOf(options, value.substr(0, colon)).idleCpuRatio =
          ParseNumber(value.substr(colon + 1), flag, 0, 1e6);
    } else if (flag == "--program") {
      options.programs.push_back(
          ProgramSpec{value, {}, {}, std::nullopt, std::nullopt, {}, {}, {}});
    } else if (flag == "--exec") {
      // The path must become argv[0], so it may be given once and has to precede the arguments,
      // which the next branch checks.
      if (!current().argv.empty()) UsageError(current().name + " has two --exec");
      current().argv.push_back(value);
    } else if (flag == "--arg") {
      if (current().argv.empty()) UsageError("--arg comes before --exec");
      current().argv.push_back(value);
    } else if (flag == "--env") {
      // An empty value has no equals sign and is caught by the first test, so front() is not
      // reached with it.
      if (value.find('=') == std::string::npos || value.front() == '=')
        UsageError("--env wants NAME=VALUE, not \"" + value + "\"");
      current().environment.push_back(value);
    } else if (flag == "--fresh-cache-in") {
      if (value.empty() || value.front() != '/')
        UsageError("--fresh-cache-in wants an absolute folder, not \"" + value + "\"");
      current().freshCacheIn = value;
    } else if (flag == "--probe") {
      current().probe = ParseProbe(value);
      if (!current().probe) UsageError("--probe wants X,Y=RRGGBB, not \"" + value + "\"");
    } else {
      UsageError("unknown option " + flag);
    }
  }
  if (options.programs.empty()) UsageError("no --program given");
  // Done after the loop, so that --floor may stand before or after the click options.
  if (options.presses.against.empty()) options.presses.against = options.floor;
  // RunOnce and Run use argv[0] and the probe without asking again; this is where both are
  // guaranteed.
  for (const ProgramSpec& program : options.programs) {
    if (program.argv.empty()) UsageError(program.name + " has no --exec");
    if (!program.probe) UsageError(program.name + " has no --probe");
  }
  return options;
}

// Milliseconds may have a fraction; the cast brings them to the clock's own ticks, since a time
// point of this clock cannot take a fractional duration.
Clock::time_point After(Clock::time_point start, double ms) {
  return start +
         std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double, std::milli>(ms));
}

double MsBetween(Clock::time_point from, Clock::time_point to) {
  return std::chrono::duration<double, std::milli>(to - from).count();
}

// A new empty folder for one start's XDG_CACHE_HOME, removed with the object.
class FreshFolder {
 public:
  // mkdtemp replaces the six X in place with a unique ending, so name holds the real path
  // afterwards. If this throws, the destructor does not run, and there is no new folder to remove.
  explicit FreshFolder(const std::string& parent) {
    std::filesystem::create_directories(parent);
    std::string name = parent + "/cache-XXXXXX";
    if (mkdtemp(name.data()) == nullptr)
      throw std::runtime_error("cannot make a cache folder in " + parent);
    path_ = name;
  }
  ~FreshFolder() {
    std::error_code ignored;
    // The overload with an error code does not throw, as a destructor must not. A folder that
    // cannot be removed stays behind without a message.
    std::filesystem::remove_all(path_, ignored);
  }
  // Not copyable: the first copy to go would delete the folder under the other.
  FreshFolder(const FreshFolder&) = delete;
  FreshFolder& operator=(const FreshFolder&) = delete;
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

// One start of a program: to its first frame, through the idle interval if asked, to its exit.
RunResult RunOnce(FrameWatcher& watcher, const ProgramSpec& spec, const Options& options,
                  bool measureIdle, std::optional<ResizeResult>& resize,
                  std::optional<KeyRun>& keys, std::optional<PressRun>& presses) {
  RunResult result;
  // Declared before the child, so it is destroyed after it: the cache folder is removed only once
  // the child object is gone, on every way out of the function.
  std::optional<FreshFolder> cache;
  std::vector<std::string> environment = spec.environment;
  try {
    if (!spec.freshCacheIn.empty()) {
      cache.emplace(spec.freshCacheIn);
      // A value given with --env is taken out first, so that the environment names the cache
      // folder once, and it is the fresh one.
      std::erase_if(environment,
                    [](const std::string& e) { return e.rfind("XDG_CACHE_HOME=", 0) == 0; });
      environment.push_back("XDG_CACHE_HOME=" + cache->Path());
    }
  } catch (const std::exception& e) {
    // Nothing was started, so there is no exit to describe. frame stays false, which Run reads as
    // a start without a window.
    result.failure = e.what();
    result.exit = "-";
    return result;
  }
  // One watcher serves all starts, so it is cleared of the previous one before this child exists.
  watcher.Forget();
  // Taken before the child is created, so the cost of starting the process is part of the start-up
  // time. Making the cache folder came earlier and is not.
  Clock::time_point start = Clock::now();
  std::optional<ChildProcess> child;
  try {
    child.emplace(spec.argv, environment);
  } catch (const std::exception& e) {
    result.failure = e.what();
    result.exit = "-";
    return result;
  }
  // Ends at the frame, at the deadline or when the child exits, whichever comes first; the exit
  // descriptor spares a crashed program the full timeout.
  auto outcome =
      watcher.WaitForFrame(*spec.probe, After(start, options.frameTimeoutMs), child->ExitFd());
  if (outcome != FrameWatcher::Outcome::Frame) {
    if (outcome == FrameWatcher::Outcome::Timeout) {
      result.failure = "no frame within " + std::to_string(options.frameTimeoutMs) + " ms (" +
                       watcher.DescribeProbe(*spec.probe) + ")";
      // The child is still running after a timeout and has to be ended here, or it would disturb
      // the starts that follow.
      child->Kill();
      result.exit = "killed";
    } else {
      child->WaitExit(options.exitTimeoutMs);
      result.exit = child->DescribeExit();
      result.failure = "exited with " + result.exit + " before its first frame";
    }
    return result;
  }
  result.frame = true;
  // Uses the time the watcher noted for the frame, not the moment this line runs.
  result.startupMs = MsBetween(start, watcher.FrameTime());

  bool alive = true;
  if (measureIdle) {
    // The counters add up from the start of the process, so the interval's share is the difference
    // of two samples: 140 switches before and 165 after make 25 wake-ups.
    auto before = ReadProcSample(child->Pid());
    // False when the child went away during the interval. Its figures are then left unset, and the
    // exit is reported further down.
    alive = watcher.Idle(After(Clock::now(), options.idleSeconds * 1000), child->ExitFd());
    auto after = ReadProcSample(child->Pid());
    if (alive && before && after) {
      result.idleWakeups = after->contextSwitches - before->contextSwitches;
      result.idleVoluntary = after->voluntarySwitches - before->voluntarySwitches;
      result.idleCpuMs = after->cpuMs - before->cpuMs;
      // Checked separately because this figure can be absent from a sample that has the others.
      if (before->runMs && after->runMs) result.idleRunMs = *after->runMs - *before->runMs;
      result.idleRepaints = watcher.IdleRepaints().frames;
      result.idleNotifications = watcher.IdleRepaints().notifications;
    }
  }
  // Read before any keys, clicks or resizes, so the peak does not contain what they cause.
  if (auto last = ReadProcSample(child->Pid()); alive && last) {
    result.peakRssKb = last->peakRssKb;
    result.threads = last->threads;
  }
  // Done in each start, the warm-up included; Run throws that one's result away.
  if (alive && options.keys.presses > 0 && !spec.keys.empty()) {
    keys = MeasureKeys(watcher, watcher.FrameWindow(), child->Pid(), child->ExitFd(), options.keys,
                       spec.keys);
  }
  if (alive && options.presses.presses > 0 && !spec.presses.empty()) {
    presses = MeasurePresses(watcher, watcher.FrameWindow(), child->Pid(), child->ExitFd(),
                             options.presses, spec.presses);
  }
  // After the memory is read: the large window would count in it.
  if (measureIdle && alive && spec.resizeColour && options.resize.steps > 0) {
    resize = MeasureResizes(watcher, watcher.FrameWindow(), child->Pid(), child->ExitFd(),
                            options.resize, *spec.resizeColour);
  }
  // Only the idle interval can clear alive. There is no window left to close, so the exit is
  // collected and reported as a failure.
  if (!alive) {
    child->WaitExit(options.exitTimeoutMs);
    result.exit = child->DescribeExit();
    result.failure = "exited with " + result.exit + " while idle";
    return result;
  }

  // The exit time starts just before the close request and ends when the child is gone.
  Clock::time_point closeStart = Clock::now();
  watcher.RequestClose(watcher.FrameWindow());
  if (child->WaitExit(options.exitTimeoutMs)) {
    result.exitMs = MsBetween(closeStart, Clock::now());
    result.exit = child->DescribeExit();
    // The exit time is kept even if the program ended badly; the failure is recorded beside it.
    if (!child->ExitedCleanly()) result.failure = "exited with " + result.exit + " on close";
  } else {
    // Past the timeout the program is ended by force and exitMs stays unset, so that the limit is
    // not mistaken for a measured time.
    child->Kill();
    result.exit = "killed";
    result.failure =
        "still running " + std::to_string(options.exitTimeoutMs) + " ms after the close request";
  }
  return result;
}

// Starts the programs round by round, collects their results and prints the tables. The lists made
// here all follow the order of options.programs, so one index p finds a program's entry in each of
// them.
int Run(const Options& options) {
  FrameWatcher watcher;
  std::vector<ProgramResult> results;
  for (const ProgramSpec& spec : options.programs) {
    ProgramResult result;
    result.name = spec.name;
    // The path is checked as given, without a search through PATH. A program that fails keeps its
    // place in the results but is never started.
    if (access(spec.argv[0].c_str(), X_OK) != 0) {
      result.unavailable = spec.argv[0] + " is missing or not executable";
    }
    results.push_back(result);
  }
  // Rounds interleave the programs so that a slow moment of the machine does not fall on one
  // program only. The idle interval is measured once, in the last round.
  std::vector<bool> givenUp(options.programs.size(), false);
  // One slot per program and not a list, because resizes are measured in the last round only.
  std::vector<NamedResize> resizes;
  for (const ProgramSpec& spec : options.programs) resizes.push_back({spec.name, std::nullopt});
  std::vector<NamedKeyRuns> keyRuns;
  for (const ProgramSpec& spec : options.programs) keyRuns.push_back({spec.name, {}});
  std::vector<NamedPressRuns> pressRuns;
  for (const ProgramSpec& spec : options.programs)
    pressRuns.push_back({spec.name, spec.presses.size(), {}});
  // The progress line rewrites itself with carriage returns, which would only litter a log file,
  // so it is shown on a terminal alone.
  const bool showProgress = isatty(STDERR_FILENO);
  for (int round = 0; round < options.runs; ++round) {
    // With at least two rounds, the last one is never the warm-up, so the idle figures are not
    // discarded.
    bool last = round == options.runs - 1;
    for (std::size_t p = 0; p < options.programs.size(); ++p) {
      if (!results[p].unavailable.empty() || givenUp[p]) continue;
      if (showProgress) {
        std::cerr << "\r" << options.programs[p].name << " run " << round + 1 << "/" << options.runs
                  << (last && options.idleSeconds > 0 ? " (idle)" : "") << "          "
                  << std::flush;
      }
      std::optional<KeyRun> keys;
      std::optional<PressRun> presses;
      // The resize result goes straight into the program's slot, while keys and clicks are held
      // back until it is known whether this round counts.
      RunResult run =
          RunOnce(watcher, options.programs[p], options, last, resizes[p].result, keys, presses);
      // Round 0 is the warm-up: if it showed a frame, nothing of it is kept.
      if (round > 0) {
        results[p].runs.push_back(run);
        if (keys) keyRuns[p].runs.push_back(*keys);
        if (presses) pressRuns[p].runs.push_back(*presses);
      } else if (!run.frame) {
        // A program that cannot show its window once is not tried again and again.
        run.failure = "warm-up: " + run.failure;
        results[p].runs.push_back(run);
        // Keeps the program out of the remaining rounds, so its frame timeout is waited for once
        // and not in every round.
        givenUp[p] = true;
      }
    }
  }
  // Overwrites the last progress line with blanks so that the tables start on a clean line.
  if (showProgress) std::cerr << "\r" << std::string(60, ' ') << "\r";

  // One main table is printed, and the order of the tests decides which: clicks before keys, keys
  // before the idle table, and the full table if none was asked for.
  if (options.presses.presses > 0) {
    std::cout << options.runs - 1 << " measured starts per program after one warm-up\n";
    PrintPressTable(std::cout, pressRuns, options.presses);
  } else if (options.keys.presses > 0) {
    std::cout << options.runs - 1 << " measured starts per program after one warm-up\n";
    PrintKeyTable(std::cout, keyRuns, options.keys);
  } else if (options.idleTable) {
    std::cout << "Idle interval of " << options.idleSeconds
              << " s after the first frame, in the last of " << options.runs
              << " starts per program; a repaint is a burst of DAMAGE notifications on the"
                 " window, bursts at least "
              << kFrameGap.count() << " ms apart\n\n";
    PrintIdleTable(std::cout, results, options.idleSeconds);
    if (!options.floor.empty())
      PrintIdleComparison(std::cout, results, options.floor, options.goals);
  } else {
    std::cout << options.runs - 1 << " measured runs per program after one warm-up; idle interval "
              << options.idleSeconds << " s after the first frame in the last run\n\n";
    PrintTable(std::cout, results, options.idleSeconds);
    if (!options.floor.empty()) PrintComparison(std::cout, results, options.floor, options.goals);
    PrintBeside(std::cout, results, options.beside);
  }
  // Independent of the choice above, so it can follow any of those tables, as the list of failures
  // does.
  if (options.resize.steps > 0)
    PrintResizeTable(std::cout, resizes, options.resize, options.resizeReference);
  PrintFailures(std::cout, results);

  // The exit status tells whether each program that could be started showed a frame at least once.
  // Missing executables do not count against it, nor does a bad exit after a frame; those appear
  // in the printed output only.
  for (const ProgramResult& result : results) {
    if (!result.unavailable.empty()) continue;
    bool anyFrame = false;
    for (const RunResult& run : result.runs) anyFrame = anyFrame || run.frame;
    if (!anyFrame) return 1;
  }
  return 0;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  // Stands outside the try block because wrong arguments do not throw: UsageError prints the
  // message and exits with 2, while a failure while measuring gives 1.
  bench::Options options = bench::ParseOptions(argc, argv);
  try {
    return bench::Run(options);
  } catch (const std::exception& e) {
    std::cerr << "startup_runner: " << e.what() << "\n";
    return 1;
  }
}
