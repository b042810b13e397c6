// The client side of bench/access-children: asks the window of access_many for its children over
// the accessibility bus, as a screen reader does, and times each answer from the call to its
// arrival (sd-bus reads the answer; its elements are counted, not copied out).
//   access_children_client ADDRESS COUNT CALLS GOAL_MS
#include <systemd/sd-bus.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

// Finds the measured window by walking down the accessibility tree from the registry's root to the
// applications and then to their windows, retrying until one turns up. It then puts the same
// GetChildren call to that window over and over, checks the size of each answer and judges the
// median time against the goal. A bus name and object path pair carries each step to the next.
struct Ref {
  std::string bus, path;
};

// The (so) elements of an a(so) answer.
std::vector<Ref> ReadRefs(sd_bus_message* m) {
  std::vector<Ref> refs;
  if (sd_bus_message_enter_container(m, 'a', "(so)") <= 0) return refs;
  const char* bus = nullptr;
  const char* path = nullptr;
  while (sd_bus_message_read(m, "(so)", &bus, &path) > 0) refs.push_back({bus, path});
  return refs;
}

// Returns -1 for an answer of another type, which keeps it apart from an empty array's 0.
int CountRefs(sd_bus_message* m) {
  int n = 0;
  if (sd_bus_message_enter_container(m, 'a', "(so)") <= 0) return -1;
  while (sd_bus_message_skip(m, "(so)") > 0) ++n;
  return n;
}

// The caller owns the reply and must unref it; null means the call failed.
sd_bus_message* Children(sd_bus* bus, const Ref& of) {
  sd_bus_message* reply = nullptr;
  sd_bus_error error = SD_BUS_ERROR_NULL;
  const int r = sd_bus_call_method(bus, of.bus.c_str(), of.path.c_str(),
                                   "org.a11y.atspi.Accessible", "GetChildren", &error, &reply, "");
  sd_bus_error_free(&error);
  return r < 0 ? nullptr : reply;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::fprintf(stderr, "usage: access_children_client ADDRESS COUNT CALLS GOAL_MS\n");
    return 2;
  }
  // At least one call, so that the median and minimum below have an element to read.
  const int count = std::atoi(argv[2]), calls = std::max(1, std::atoi(argv[3]));
  const double goal = std::atof(argv[4]);
  sd_bus* bus = nullptr;
  if (sd_bus_new(&bus) < 0 || sd_bus_set_address(bus, argv[1]) < 0 ||
      sd_bus_set_bus_client(bus, 1) < 0 || sd_bus_start(bus) < 0) {
    std::fprintf(stderr, "access_children_client: cannot connect to %s\n", argv[1]);
    return 1;
  }
  Ref frame;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  // The deadline is checked only between rounds. Within a round the last application that has a
  // window wins.
  while (frame.path.empty() && std::chrono::steady_clock::now() < deadline) {
    if (sd_bus_message* apps =
            Children(bus, {"org.a11y.atspi.Registry", "/org/a11y/atspi/accessible/root"})) {
      for (const Ref& app : ReadRefs(apps))
        if (sd_bus_message* tops = Children(bus, app)) {
          const std::vector<Ref> windows = ReadRefs(tops);
          if (!windows.empty()) frame = windows[0];
          sd_bus_message_unref(tops);
        }
      sd_bus_message_unref(apps);
    }
    if (frame.path.empty()) std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  if (frame.path.empty()) {
    std::fprintf(stderr, "access_children_client: the program did not appear on the bus\n");
    return 1;
  }
  std::vector<double> times;
  // Runs calls + 1 times, as the first answer is reported apart: with CALLS 5, six are timed and
  // the median is rest[2] of the other five.
  for (int i = 0; i <= calls; ++i) {
    const auto start = std::chrono::steady_clock::now();
    sd_bus_message* reply = Children(bus, frame);
    times.push_back(
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
            .count());
    const int got = reply ? CountRefs(reply) : -1;
    if (reply) sd_bus_message_unref(reply);
    // One wrong or failed answer ends the run, so a quick but incomplete reply never counts
    // towards the median.
    if (got != count) {
      std::fprintf(stderr, "access_children_client: %d children, not %d\n", got, count);
      return 1;
    }
  }
  const double first = times[0];
  std::vector<double> rest(times.begin() + 1, times.end());
  std::sort(rest.begin(), rest.end());
  const double median = rest[rest.size() / 2];
  std::printf(
      "GetChildren of a window of %d objects: first %.1f ms (paths handed out), then median "
      "%.1f ms, min %.1f ms over %d calls (goal %g ms: %s)\n",
      count, first, median, rest.front(), calls, goal, median <= goal ? "met" : "missed");
  sd_bus_unref(bus);
  // Status 3 sets a missed goal apart from 1, a failed run, and 2, wrong usage.
  return median <= goal ? 0 : 3;
}
