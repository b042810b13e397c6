#pragma once
// What the kernel tells about a running process: memory, threads, wakeups and CPU time.
#include <sys/types.h>

#include <optional>

namespace bench {

struct ProcSample {
  long peakRssKb = 0;  // VmHWM: the resident set's high-water mark
  long threads = 0;
  long contextSwitches = 0;    // voluntary + involuntary, summed over all threads
  long voluntarySwitches = 0;  // of them, the times a thread slept and was woken
  double cpuMs = 0;            // user + system time of the whole process, in 10 ms ticks
  // The same from the scheduler's own count, to the nanosecond; empty where the kernel has no
  // schedstat files.
  std::optional<double> runMs;
};

// Reads /proc/<pid>/status, /proc/<pid>/stat and the threads' status and schedstat files. Empty if
// the process is gone or a file cannot be read as expected.
std::optional<ProcSample> ReadProcSample(pid_t pid);
// The scheduler's run time of the process so far, in ms; empty as ReadProcSample's runMs is.
std::optional<double> ReadRunMs(pid_t pid);

}  // namespace bench
