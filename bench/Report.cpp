/*
 * Turns the raw runs of each program into tables, comparisons and goal verdicts on a stream. The
 * print functions share no state: each reduces a program's runs through Summarize on its own, so
 * they can be called in any order or left out. Figures stay optional all the way, and a missing
 * one becomes a dash in a table or "no figures" in a comparison. The two comparisons with a floor
 * program get it through FloorFor, which decides whether there is anything to compare.
 */
#include "Report.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "Median.h"

namespace bench {

namespace {

// One program's runs reduced to one row. An empty optional means that no run supplied the figure,
// which is different from a measured zero.
struct Summary {
  // Runs that showed a frame; medianMs and minMs are set exactly when this is above 0.
  int framed = 0;
  std::optional<double> medianMs, minMs, peakMb, idleCpuMs, idleRunMs, exitMs;
  std::optional<long> wakeups, voluntary, repaints, notifications, threads;
  std::string exits;
};

// Equal exits collapse: "0", or "0 x18, killed x1" when they differ.
std::string DescribeExits(const std::vector<RunResult>& runs) {
  // A vector rather than a map keeps the exits in the order they first occurred.
  std::vector<std::pair<std::string, int>> counts;
  for (const RunResult& run : runs) {
    auto it = std::find_if(counts.begin(), counts.end(),
                           [&](const auto& entry) { return entry.first == run.exit; });
    if (it == counts.end()) {
      counts.emplace_back(run.exit, 1);
    } else {
      ++it->second;
    }
  }
  if (counts.size() == 1) return counts.front().first;
  std::string text;
  for (const auto& [exit, count] : counts) {
    if (!text.empty()) text += ", ";
    text += exit + " x" + std::to_string(count);
  }
  return text;
}

// Combines the runs in three ways: medians for start-up and exit times, the maximum for peak
// memory, and the last value present for the idle figures and the thread count.
Summary Summarize(const ProgramResult& program) {
  Summary summary;
  std::vector<double> startups, exitTimes;
  for (const RunResult& run : program.runs) {
    // Without a frame there is no start-up time to count, so such a run is left out of the median
    // instead of entering it as a number.
    if (run.frame) startups.push_back(run.startupMs);
    if (run.exitMs) exitTimes.push_back(*run.exitMs);
    if (run.peakRssKb) {
      double mb = double(*run.peakRssKb) / 1024.0;
      // The highest peak of all runs, not a median; value_or(0.0) lets the first run that has the
      // figure set it.
      summary.peakMb = std::max(summary.peakMb.value_or(0.0), mb);
    }
    // Each of these is overwritten by a later run that has it, and a run without it leaves the
    // earlier value alone.
    if (run.idleWakeups) summary.wakeups = run.idleWakeups;
    if (run.idleVoluntary) summary.voluntary = run.idleVoluntary;
    if (run.idleCpuMs) summary.idleCpuMs = run.idleCpuMs;
    if (run.idleRunMs) summary.idleRunMs = run.idleRunMs;
    if (run.idleRepaints) summary.repaints = run.idleRepaints;
    if (run.idleNotifications) summary.notifications = run.idleNotifications;
    if (run.threads) summary.threads = run.threads;
  }
  summary.framed = int(startups.size());
  // min_element on an empty vector returns end(), which must not be dereferenced.
  if (!startups.empty()) {
    summary.medianMs = Median(startups);
    summary.minMs = *std::min_element(startups.begin(), startups.end());
  }
  if (!exitTimes.empty()) summary.exitMs = Median(exitTimes);
  summary.exits = program.runs.empty() ? "-" : DescribeExits(program.runs);
  return summary;
}

// `format` must take exactly one double. The result is cut at 63 characters, ample for the short
// numeric formats used here.
std::string Format(const char* format, double value) {
  char text[64];
  std::snprintf(text, sizeof text, format, value);
  return text;
}

// Integers are converted to double as well, so counts need a format such as "%.0f", not "%ld".
template <typename T>
std::string OrDash(const std::optional<T>& value, const char* format) {
  return value ? Format(format, double(*value)) : "-";
}

// The first program of that name, or null. The pointer refers into `programs` and lasts only as
// long as that vector is left unchanged.
const ProgramResult* Find(const std::vector<ProgramResult>& programs, const std::string& name) {
  for (const ProgramResult& program : programs) {
    if (program.name == name) return &program;
  }
  return nullptr;
}

// The width of the program column: the longest name, at least as wide as its heading.
int NameWidth(const std::vector<ProgramResult>& programs) {
  // 7 is the length of the heading "program".
  std::size_t width = 7;
  for (const ProgramResult& program : programs) width = std::max(width, program.name.size());
  return static_cast<int>(width);
}

// A row for a program that could not be measured; false for one that was.
bool PrintUnavailable(std::ostream& out, const ProgramResult& program, int nameWidth) {
  // A non-empty `unavailable` is what marks a program as not measured; callers skip the normal row
  // when this returns true.
  if (program.unavailable.empty()) return false;
  char line[512];
  std::snprintf(line, sizeof line, "%-*s  not measured: %s\n", nameWidth, program.name.c_str(),
                program.unavailable.c_str());
  out << line;
  return true;
}

// The last goal given for `program`, if any.
const Goal* GoalFor(const std::vector<Goal>& goals, const std::string& program) {
  // No early exit: a later goal for the same program replaces an earlier one as a whole, not limit
  // by limit.
  const Goal* goal = nullptr;
  for (const Goal& g : goals)
    if (g.program == program) goal = &g;
  return goal;
}

}  // namespace

void PrintTable(std::ostream& out, const std::vector<ProgramResult>& programs, double idleSeconds) {
  const int nameWidth = NameWidth(programs);
  // Becomes part of the headings: 60 gives "wakeups/60 s".
  std::string idle = Format("%g s", idleSeconds);
  char line[512];
  std::snprintf(line, sizeof line, "%-*s  %-19s  %11s  %12s  %11s  %13s  %7s  %-10s  %7s\n",
                nameWidth, "program", "start-up median/min", "peak RSS MB",
                ("wakeups/" + idle).c_str(), ("CPU ms/" + idle).c_str(),
                ("repaints/" + idle).c_str(), "threads", "exit code", "exit ms");
  out << line;
  for (const ProgramResult& program : programs) {
    if (PrintUnavailable(out, program, nameWidth)) continue;
    Summary s = Summarize(program);
    std::string startup;
    // Must be tested first, since the median and minimum dereferenced in the other branch are
    // empty without a frame.
    if (s.framed == 0) {
      startup = "no frame";
    } else {
      startup = Format("%.1f", *s.medianMs) + " / " + Format("%.1f", *s.minMs) + " ms";
      // With 20 runs of which 18 showed a frame, the cell ends in "(2 missed)".
      if (s.framed < int(program.runs.size())) {
        startup += " (" + std::to_string(program.runs.size() - s.framed) + " missed)";
      }
    }
    // The widths repeat those of the heading row and have to change together with them, or the
    // columns no longer line up.
    std::snprintf(line, sizeof line, "%-*s  %-19s  %11s  %12s  %11s  %13s  %7s  %-10s  %7s\n",
                  nameWidth, program.name.c_str(), startup.c_str(),
                  OrDash(s.peakMb, "%.1f").c_str(), OrDash(s.wakeups, "%.0f").c_str(),
                  OrDash(s.idleCpuMs, "%.0f").c_str(), OrDash(s.repaints, "%.0f").c_str(),
                  OrDash(s.threads, "%.0f").c_str(), s.exits.c_str(),
                  OrDash(s.exitMs, "%.1f").c_str());
    out << line;
  }
}

void PrintIdleTable(std::ostream& out, const std::vector<ProgramResult>& programs,
                    double idleSeconds) {
  const int nameWidth = NameWidth(programs);
  std::string idle = Format("%g s", idleSeconds);
  // A total and its rate, "61  1.02".
  auto perSecond = [&](const auto& total, const char* format, const char* rateFormat) {
    // Without a total there is only the dash, and without a positive idle time only the total,
    // which also avoids dividing by zero.
    if (!total || idleSeconds <= 0) return OrDash(total, format);
    return OrDash(total, format) + Format(rateFormat, double(*total) / idleSeconds);
  };
  char line[512];
  std::snprintf(line, sizeof line, "%-*s  %18s  %9s  %18s  %18s  %13s  %7s  %11s  %-9s\n",
                nameWidth, "program", ("wakeups/" + idle + ", /s").c_str(), "preempted",
                ("CPU ms/" + idle + ", /s").c_str(), ("repaints/" + idle + ", /s").c_str(),
                "DAMAGE events", "threads", "peak RSS MB", "exit code");
  out << line;
  for (const ProgramResult& program : programs) {
    if (PrintUnavailable(out, program, nameWidth)) continue;
    Summary s = Summarize(program);
    std::optional<long> involuntary;
    // The total includes the voluntary switches, so the rest are preemptions: 70 in all with 61
    // voluntary leaves 9. The wakeups column of this table shows the voluntary count alone,
    // whereas PrintTable shows the total.
    if (s.wakeups && s.voluntary) involuntary = *s.wakeups - *s.voluntary;
    // The scheduler's run time resolves the little an idle program does; the 10 ms ticks of
    // utime and stime are the fallback.
    std::optional<double> cpuMs = s.idleRunMs ? s.idleRunMs : s.idleCpuMs;
    std::snprintf(
        line, sizeof line, "%-*s  %18s  %9s  %18s  %18s  %13s  %7s  %11s  %-9s\n", nameWidth,
        program.name.c_str(), perSecond(s.voluntary, "%.0f", "  %5.2f").c_str(),
        OrDash(involuntary, "%.0f").c_str(), perSecond(cpuMs, "%.2f", "  %6.3f").c_str(),
        perSecond(s.repaints, "%.0f", "  %5.2f").c_str(), OrDash(s.notifications, "%.0f").c_str(),
        OrDash(s.threads, "%.0f").c_str(), OrDash(s.peakMb, "%.1f").c_str(), s.exits.c_str());
    out << line;
  }
}

// The floor's run and summary under the heading of a comparison with it, when the floor was run
// and `hasFigures` takes its summary; otherwise says why nothing is compared.
template <typename HasFigures>
std::optional<std::pair<const ProgramResult*, Summary>> FloorFor(
    std::ostream& out, const std::vector<ProgramResult>& programs, const std::string& floor,
    const char* heading, HasFigures hasFigures) {
  const ProgramResult* base = Find(programs, floor);
  // A floor that is not among the programs prints nothing at all, not even the heading.
  if (base == nullptr) return std::nullopt;
  out << "\n" << heading << " (" << floor << "):\n";
  Summary summary = Summarize(*base);
  if (!base->unavailable.empty() || !hasFigures(summary)) {
    out << "  the floor has no figures; nothing to compare\n";
    return std::nullopt;
  }
  // Callers compare addresses with `base` to skip the floor's own row, so it has to point into the
  // same vector they loop over.
  return std::pair{base, summary};
}

void PrintIdleComparison(std::ostream& out, const std::vector<ProgramResult>& programs,
                         const std::string& floor, const std::vector<Goal>& goals) {
  // The same preference as in the idle table: the scheduler's run time, else the ticks. It is made
  // for each program separately.
  const auto cpuOf = [](const Summary& s) { return s.idleRunMs ? s.idleRunMs : s.idleCpuMs; };
  // The floor's CPU time must be above zero because every other program's is divided by it.
  const auto found =
      FloorFor(out, programs, floor, "Idle against the floor",
               [&](const Summary& s) { return cpuOf(s) && *cpuOf(s) > 0 && s.voluntary; });
  if (!found) return;
  const auto& [base, baseSummary] = *found;
  const double baseCpu = *cpuOf(baseSummary);
  for (const ProgramResult& program : programs) {
    if (&program == base) continue;
    const Goal* goal = GoalFor(goals, program.name);
    out << "  " << program.name << ": ";
    const Summary s = Summarize(program);
    const std::optional<double> cpu = cpuOf(s);
    // The same figures are asked of the program as of the floor, except that zero CPU time is fine
    // here: it is only the numerator.
    if (!program.unavailable.empty() || !cpu || !s.voluntary) {
      out << "no figures" << (goal != nullptr && goal->idleCpuRatio ? "; goal not checked" : "")
          << "\n";
      continue;
    }
    // 3 ms against the floor's 2 ms gives 1.50 x. The goal is checked on this unrounded value.
    const double ratio = *cpu / baseCpu;
    out << "CPU " << Format("%.2f", ratio) << " x the floor's";
    if (goal != nullptr && goal->idleCpuRatio) {
      out << " (goal " << Format("%g", *goal->idleCpuRatio)
          << " x: " << (ratio <= *goal->idleCpuRatio ? "met" : "missed") << ")";
    }
    out << ", wakeups " << Format("%.0f", double(*s.voluntary)) << " against "
        << Format("%.0f", double(*baseSummary.voluntary)) << "\n";
  }
}

void PrintComparison(std::ostream& out, const std::vector<ProgramResult>& programs,
                     const std::string& floor, const std::vector<Goal>& goals) {
  const auto found = FloorFor(out, programs, floor, "Differences to the floor",
                              [](const Summary& s) { return s.medianMs && s.peakMb; });
  if (!found) return;
  const auto& [base, baseSummary] = *found;
  for (const ProgramResult& program : programs) {
    if (&program == base) continue;
    const Goal* goal = GoalFor(goals, program.name);
    out << "  " << program.name << ": ";
    Summary s = Summarize(program);
    if (!program.unavailable.empty() || !s.medianMs || !s.peakMb) {
      out << "no figures" << (goal != nullptr ? "; goal not checked" : "") << "\n";
      continue;
    }
    // A program at 120 ms against a floor of 100 ms gives +20.0 ms and 1.20 x; the two can carry
    // separate goals.
    double startup = *s.medianMs - *baseSummary.medianMs;
    double ratio = *s.medianMs / *baseSummary.medianMs;
    double rss = *s.peakMb - *baseSummary.peakMb;
    // Limits are inclusive, and a negative difference, better than the floor, meets any limit of
    // zero or more.
    auto verdict = [](double value, double limit) { return value <= limit ? "met" : "missed"; };
    out << "start-up " << Format("%+.1f", startup) << " ms";
    // Each limit of a goal is optional; one that was not given leaves its figure printed without a
    // verdict.
    if (goal != nullptr && goal->startupMs) {
      out << " (goal " << Format("%g", *goal->startupMs)
          << " ms: " << verdict(startup, *goal->startupMs) << ")";
    }
    out << ", " << Format("%.2f", ratio) << " x the floor";
    if (goal != nullptr && goal->startupRatio) {
      out << " (goal " << Format("%g", *goal->startupRatio)
          << " x: " << verdict(ratio, *goal->startupRatio) << ")";
    }
    out << ", peak RSS " << Format("%+.1f", rss) << " MB";
    if (goal != nullptr && goal->rssMb) {
      out << " (goal " << Format("%g", *goal->rssMb) << " MB: " << verdict(rss, *goal->rssMb)
          << ")";
    }
    out << "\n";
  }
  // Goals are otherwise looked up from the programs, so one naming a program that is not in the
  // list would go unmentioned without this pass.
  for (const Goal& goal : goals) {
    if (Find(programs, goal.program) == nullptr) {
      out << "  " << goal.program << ": not measured; goal not checked\n";
    }
  }
}

// Compares pairs directly, without a floor: each pair names its two programs and its own start-up
// limit.
void PrintBeside(std::ostream& out, const std::vector<ProgramResult>& programs,
                 const std::vector<Beside>& pairs) {
  if (pairs.empty()) return;
  out << "\nSide by side in this run:\n";
  for (const Beside& pair : pairs) {
    out << "  " << pair.program << " beside " << pair.other << ": ";
    const ProgramResult* program = Find(programs, pair.program);
    const ProgramResult* other = Find(programs, pair.other);
    // Tested before the summaries are made, since those dereference both pointers.
    if (program == nullptr || other == nullptr) {
      out << "not both measured; goal not checked\n";
      continue;
    }
    const Summary a = Summarize(*program), b = Summarize(*other);
    if (!program->unavailable.empty() || !other->unavailable.empty() || !a.medianMs ||
        !b.medianMs || !a.peakMb || !b.peakMb) {
      out << "no figures; goal not checked\n";
      continue;
    }
    // Positive when `program` is slower than `other`. Only this difference has a goal; the memory
    // difference is printed for information.
    const double startup = *a.medianMs - *b.medianMs;
    out << "start-up " << Format("%+.2f", startup) << " ms (goal " << Format("%g", pair.startupMs)
        << " ms: " << (startup <= pair.startupMs ? "met" : "missed") << "), peak RSS "
        << Format("%+.1f", *a.peakMb - *b.peakMb) << " MB\n";
  }
}

void PrintFailures(std::ostream& out, const std::vector<ProgramResult>& programs) {
  // The heading waits for the first failure, so nothing is printed when no run has one.
  bool header = false;
  for (const ProgramResult& program : programs) {
    for (std::size_t i = 0; i < program.runs.size(); ++i) {
      const RunResult& run = program.runs[i];
      if (run.failure.empty()) continue;
      if (!header) out << "\nProblems:\n";
      header = true;
      // Runs are numbered from 1, in the order they are stored.
      out << "  " << program.name << " run " << i + 1 << ": " << run.failure << "\n";
    }
  }
}

}  // namespace bench
