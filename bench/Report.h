#pragma once
// The figures of one benchmark run and the table that shows them side by side.
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace bench {

// One start of one program.
struct RunResult {
  bool frame = false;
  double startupMs = 0;  // from just before the spawn to the first frame on the server
  std::string failure;   // why there was no frame or no clean exit
  std::optional<long> peakRssKb;
  // Measured in one run per program, over the idle interval that follows the first frame.
  std::optional<long> idleWakeups;    // context switches, voluntary and involuntary
  std::optional<long> idleVoluntary;  // of them, the voluntary ones: sleeps ended by a wakeup
  std::optional<double> idleCpuMs;
  std::optional<double> idleRunMs;        // the scheduler's run time, finer than idleCpuMs
  std::optional<long> idleRepaints;       // presented frames, bursts of DAMAGE merged
  std::optional<long> idleNotifications;  // DAMAGE notifications as they came
  std::optional<long> threads;
  std::string exit;              // "0", "3", "signal 9", "killed", "-" when never closed
  std::optional<double> exitMs;  // from the close request to the reaped exit
};

struct ProgramResult {
  std::string name;
  std::string unavailable;      // non-empty when the program was not measured at all
  std::vector<RunResult> runs;  // the warm-up run left out
};

// A program's allowed distance to the floor.
// What a program may cost beyond the floor; a goal not given is not checked.
struct Goal {
  std::string program;
  std::optional<double> startupMs;     // start-up median minus the floor's
  std::optional<double> rssMb;         // peak RSS minus the floor's
  std::optional<double> startupRatio;  // start-up median over the floor's
  std::optional<double> idleCpuRatio;  // CPU time of the idle interval over the floor's
};

void PrintTable(std::ostream& out, const std::vector<ProgramResult>& programs, double idleSeconds);
// The idle interval only, in totals and per second (per tick of a one-second timer).
void PrintIdleTable(std::ostream& out, const std::vector<ProgramResult>& programs,
                    double idleSeconds);
// Each program's CPU time and wakeups over the idle interval against the floor's, with the
// idle CPU goals checked.
void PrintIdleComparison(std::ostream& out, const std::vector<ProgramResult>& programs,
                         const std::string& floor, const std::vector<Goal>& goals);
// Each program's start-up median and peak memory against the floor's, with the goals checked.
void PrintComparison(std::ostream& out, const std::vector<ProgramResult>& programs,
                     const std::string& floor, const std::vector<Goal>& goals);
// A program's allowed start-up distance to another program of the same run.
struct Beside {
  std::string program;
  std::string other;
  double startupMs = 0;
};
// Each such program's start-up median and peak memory against the other's, with the goal checked.
void PrintBeside(std::ostream& out, const std::vector<ProgramResult>& programs,
                 const std::vector<Beside>& pairs);
// The failures of individual runs, one line each.
void PrintFailures(std::ostream& out, const std::vector<ProgramResult>& programs);

}  // namespace bench
