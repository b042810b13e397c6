#include "ProcStats.h"

#include <dirent.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

namespace bench {

namespace {

std::optional<std::string> ReadWholeFile(const std::string& path) {
  std::ifstream in(path);
  if (!in) return std::nullopt;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The number after "key:" at the start of a line of a status file.
std::optional<long> StatusField(const std::string& status, std::string_view key) {
  std::size_t pos = 0;
  while (pos < status.size()) {
    std::size_t end = status.find('\n', pos);
    if (end == std::string::npos) end = status.size();
    std::string_view line(status.data() + pos, end - pos);
    if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == ':') {
      std::string number(line.substr(key.size() + 1));
      char* parsedEnd = nullptr;
      long value = std::strtol(number.c_str(), &parsedEnd, 10);
      if (parsedEnd == number.c_str()) return std::nullopt;
      return value;
    }
    pos = end + 1;
  }
  return std::nullopt;
}

// utime + stime in milliseconds. The command name in parentheses may hold spaces, so the fields
// are counted from the last ')'.
std::optional<double> CpuMsFromStat(const std::string& stat) {
  std::size_t close = stat.rfind(')');
  if (close == std::string::npos) return std::nullopt;
  std::istringstream fields(stat.substr(close + 1));
  std::string field;
  // After the name come state (field 3) ... utime (14) and stime (15).
  unsigned long long utime = 0, stime = 0;
  for (int index = 3; index <= 15; ++index) {
    if (!(fields >> field)) return std::nullopt;
    if (index == 14) utime = std::strtoull(field.c_str(), nullptr, 10);
    if (index == 15) stime = std::strtoull(field.c_str(), nullptr, 10);
  }
  long ticksPerSecond = sysconf(_SC_CLK_TCK);
  if (ticksPerSecond <= 0) return std::nullopt;
  return double(utime + stime) * 1000.0 / double(ticksPerSecond);
}

struct ThreadTotals {
  long voluntary = 0;
  long involuntary = 0;
  std::optional<double> runMs;
};

// The first field of a schedstat file: the time the thread ran, in nanoseconds.
std::optional<double> RunMsFromSchedstat(const std::string& schedstat) {
  char* end = nullptr;
  unsigned long long ns = std::strtoull(schedstat.c_str(), &end, 10);
  if (end == schedstat.c_str()) return std::nullopt;
  return double(ns) / 1e6;
}

// The process's own status file counts only its main thread's switches.
std::optional<ThreadTotals> SumOverThreads(pid_t pid) {
  std::string taskDir = "/proc/" + std::to_string(pid) + "/task";
  DIR* dir = opendir(taskDir.c_str());
  if (dir == nullptr) return std::nullopt;
  ThreadTotals total;
  total.runMs = 0.0;
  bool any = false;
  while (dirent* entry = readdir(dir)) {
    if (entry->d_name[0] == '.') continue;
    auto status = ReadWholeFile(taskDir + "/" + entry->d_name + "/status");
    if (!status) continue;  // the thread ended meanwhile
    auto voluntary = StatusField(*status, "voluntary_ctxt_switches");
    auto involuntary = StatusField(*status, "nonvoluntary_ctxt_switches");
    if (!voluntary || !involuntary) continue;
    total.voluntary += *voluntary;
    total.involuntary += *involuntary;
    auto schedstat = ReadWholeFile(taskDir + "/" + entry->d_name + "/schedstat");
    auto runMs = schedstat ? RunMsFromSchedstat(*schedstat) : std::nullopt;
    // A kernel without scheduler statistics has no schedstat files; then there is no run time.
    if (runMs && total.runMs) {
      *total.runMs += *runMs;
    } else {
      total.runMs.reset();
    }
    any = true;
  }
  closedir(dir);
  if (!any) return std::nullopt;
  return total;
}

}  // namespace

std::optional<ProcSample> ReadProcSample(pid_t pid) {
  std::string base = "/proc/" + std::to_string(pid);
  auto status = ReadWholeFile(base + "/status");
  auto stat = ReadWholeFile(base + "/stat");
  if (!status || !stat) return std::nullopt;
  auto peak = StatusField(*status, "VmHWM");
  auto threads = StatusField(*status, "Threads");
  auto cpuMs = CpuMsFromStat(*stat);
  auto totals = SumOverThreads(pid);
  // A zombie has no memory fields any more.
  if (!peak || !threads || !cpuMs || !totals) return std::nullopt;
  return ProcSample{
      *peak,  *threads,     totals->voluntary + totals->involuntary, totals->voluntary,
      *cpuMs, totals->runMs};
}

std::optional<double> ReadRunMs(pid_t pid) {
  const auto sample = ReadProcSample(pid);
  return sample ? sample->runMs : std::nullopt;
}

}  // namespace bench
