// The timed part of bench/wayland-resize: with a resize of a window on weston under way (the
// pointer's button held on its bottom-right corner), moves the pointer a pixel to the right N
// times and waits after each move until weston's output shows the window's right edge a pixel
// further, then prints the CPU time the client and the compositor spent over the steps and the
// client's minor page faults.
//   wayland_resize_steps --window XID --edge X --row Y --steps N --client PID --compositor PID
//                        [--timeout-ms MS]
// XID is weston's X window, X the first column right of the window (in that X window), Y a row
// that crosses the window's right edge and nothing else that a step changes.
#include <sys/types.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "OutputWatch.h"
#include "ProcStats.h"

namespace {

using bench::OutputWatch;

constexpr char kUsage[] =
    "usage: wayland_resize_steps --window XID --edge X --row Y --steps N --client PID"
    " --compositor PID [--timeout-ms MS]\n";

struct Options {
  long window = -1;
  long edge = -1;
  long row = -1;
  long steps = -1;
  long client = -1;
  long compositor = -1;
  long timeoutMs = 2000;
};

std::optional<long> ParseNumber(const char* text) {
  char* end = nullptr;
  // Base 0: weston's window id may come in hex (0x...) or in decimal, as xdotool prints it.
  const long value = std::strtol(text, &end, 0);
  if (end == text || *end != '\0' || value < 0) return std::nullopt;
  return value;
}

std::optional<Options> ParseOptions(int argc, char** argv) {
  Options o;
  const struct {
    const char* name;
    long* value;
  } fields[] = {
      {"--window", &o.window},       {"--edge", &o.edge},     {"--row", &o.row},
      {"--steps", &o.steps},         {"--client", &o.client}, {"--compositor", &o.compositor},
      {"--timeout-ms", &o.timeoutMs}};
  for (int i = 1; i < argc; i += 2) {
    long* target = nullptr;
    for (const auto& f : fields)
      if (std::string(argv[i]) == f.name) target = f.value;
    if (target == nullptr || i + 1 >= argc) return std::nullopt;
    const auto value = ParseNumber(argv[i + 1]);
    if (!value) return std::nullopt;
    *target = *value;
  }
  for (const auto& f : fields)
    if (*f.value < 0) return std::nullopt;
  if (o.steps == 0 || o.edge < 16 || o.edge > 30000 || o.row > 30000) return std::nullopt;
  return o;
}

double Median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  const std::size_t n = values.size();
  return n % 2 == 1 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// Run time in milliseconds, all threads; the scheduler's count where the kernel keeps it.
std::optional<double> CpuMs(pid_t pid) {
  const auto sample = bench::ReadProcSample(pid);
  if (!sample) return std::nullopt;
  return sample->runMs ? *sample->runMs : sample->cpuMs;
}

// The minor page faults of the whole process (/proc/PID/stat's tenth field): a resize that maps
// new memory pays one for each page it first touches.
std::optional<long> MinorFaults(pid_t pid) {
  std::FILE* file = std::fopen(("/proc/" + std::to_string(pid) + "/stat").c_str(), "r");
  if (file == nullptr) return std::nullopt;
  char text[1024] = {};
  const std::size_t length = std::fread(text, 1, sizeof text - 1, file);
  std::fclose(file);
  // The name in parentheses may hold spaces: the fields are counted from the last ')'.
  const char* close = std::strrchr(text, ')');
  if (length == 0 || close == nullptr) return std::nullopt;
  long faults = 0;
  if (std::sscanf(close + 1, " %*c %*d %*d %*d %*d %*d %*u %ld", &faults) != 1) return std::nullopt;
  return faults;
}

// How far the row is read on either side of the edge.
constexpr int kReach = 16;

int Run(const Options& o) {
  OutputWatch watch(xcb_window_t(o.window));
  const int x0 = int(o.edge) - kReach;
  const int y = int(o.row);
  const std::vector<std::uint32_t> row = watch.ReadRow(x0, y, 2 * kReach + 1);
  if (row.empty()) {
    std::fprintf(stderr, "wayland_resize_steps: row %d at column %d cannot be read\n", y, x0);
    return 1;
  }
  // The last change of colour left of the edge: a step moves it a column to the right. Two
  // pixels are awaited, so that a frame of another width cannot pass for the step's.
  int change = -1;
  for (int i = kReach - 1; i >= 0 && change < 0; --i)
    if (row[std::size_t(i)] != row[std::size_t(i) + 1]) change = i;
  if (change < 0) {
    std::fprintf(stderr, "wayland_resize_steps: no edge in row %d left of column %ld\n", y, o.edge);
    return 1;
  }
  const std::vector<std::uint32_t> awaited{row[std::size_t(change)], row[std::size_t(change) + 1]};

  const auto client0 = CpuMs(pid_t(o.client));
  const auto compositor0 = CpuMs(pid_t(o.compositor));
  const auto faults0 = MinorFaults(pid_t(o.client));
  if (!client0 || !compositor0) {
    std::fprintf(stderr, "wayland_resize_steps: the client or the compositor is not running\n");
    return 1;
  }
  std::vector<double> frameMs;
  std::string failure;
  for (long step = 1; step <= o.steps; ++step) {
    const auto start = OutputWatch::Clock::now();
    watch.MovePointerBy(1, 0);
    if (!watch.WaitForRow(x0 + change + int(step), y, awaited,
                          start + std::chrono::milliseconds(o.timeoutMs))) {
      failure = "no frame of the width of step " + std::to_string(step) + " within " +
                std::to_string(o.timeoutMs) + " ms";
      break;
    }
    frameMs.push_back(
        std::chrono::duration<double, std::milli>(OutputWatch::Clock::now() - start).count());
  }
  const auto client1 = CpuMs(pid_t(o.client));
  const auto compositor1 = CpuMs(pid_t(o.compositor));
  const auto faults1 = MinorFaults(pid_t(o.client));
  std::printf("steps %zu\n", frameMs.size());
  if (client1) std::printf("client_ms %.3f\n", *client1 - *client0);
  if (compositor1) std::printf("compositor_ms %.3f\n", *compositor1 - *compositor0);
  if (faults0 && faults1) std::printf("client_faults %ld\n", *faults1 - *faults0);
  std::printf("frame_ms_median %.2f\n", Median(frameMs));
  if (!client1) failure = "the client ended during the steps";
  if (!failure.empty()) std::printf("failure %s\n", failure.c_str());
  return failure.empty() ? 0 : 1;
}

}  // namespace

int main(int argc, char** argv) {
  const auto options = ParseOptions(argc, argv);
  if (!options) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  try {
    return Run(*options);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "wayland_resize_steps: %s\n", e.what());
    return 1;
  }
}
