// How the cost of a window grows with its number of controls: a form of 10 to 10,000 controls is
// parsed, read (its native windows made), painted, painted again and destroyed on the headless
// host inside this process, and each phase is timed. Every count runs in a process of its own, so
// that its peak resident set is its own.
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "FormParser.h"
#include "FormReader.h"
#include "HeadlessHost.h"
#include "PngWriter.h"
#include "ScaleForm.h"
#include "Startup.h"
#include "WindowSystem.h"

namespace bench {
namespace {

// Main prints this for --help on standard output, UsageError on standard error. The defaults it
// names are set in Main, so the two change together.
constexpr char kUsage[] =
    "usage: scale_bench [--counts N,N,...] [--runs R] [--layouts grid,overlap,fields]\n"
    "  --counts   the numbers of controls (default 10,100,1000,10000)\n"
    "  --runs     measured runs per count after one warm-up; the median is shown (default 5)\n"
    "  --layouts  grid: no two controls overlap; overlap: each reaches over its neighbours;\n"
    "             fields: the grid read into a form class with a field per control\n"
    "             (default all three)\n"
    "  --pictures DIR  writes what each count's window showed after its first paint, as\n"
    "             DIR/LAYOUT-COUNT.png\n";

// The figures of a count, medians over the measured runs.
struct Figures {
  // Milliseconds for the whole form, not per control; PrintLayout divides them by the number of
  // controls.
  double parseMs = 0, readMs = 0, paintMs = 0, repaintMs = 0, destroyMs = 0;
  long peakRssKb = 0;
  // Equal values mean that the repaint left the same pixels as the first paint.
  std::uint64_t firstHash = 0, repaintHash = 0;  // of the pixels the window showed
  // Stays false until MeasureCount has been through its last run, so a child that dies half-way is
  // not taken for a measured one.
  bool ok = false;
  std::string error;
};

// One row of the comparison. The layout shapes the description text, while fields goes to the
// constructor of the form, so grid and fields read the same text.
struct Layout {
  std::string name;
  ScaleLayout layout;
  bool fields;
  const char* what;
};

// The names are what --layouts accepts, and they also begin the picture file names. Main keeps
// pointers into this table.
const Layout kLayouts[] = {
    {"grid", ScaleLayout::Grid, false, "every control in a cell of its own, none overlapping"},
    {"overlap", ScaleLayout::Overlap, false,
     "each control reaching over its right and lower neighbours"},
    {"fields", ScaleLayout::Grid, true, "the grid read into a class with a field per control"},
};

// The steady clock does not jump when the system time is set, so a phase cannot come out negative.
double MsSince(std::chrono::steady_clock::time_point t0) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
}

// Takes a copy, since sorting would otherwise reorder the caller's samples. The list must not be
// empty; ParseCount sees to that by refusing --runs below 1. For 1, 2, 3, 10 the result is (2 + 3)
// / 2 = 2.5.
double Median(std::vector<double> v) {
  std::sort(v.begin(), v.end());
  const std::size_t n = v.size();
  return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
}

// Linux keeps the highest resident set of the process in the VmHWM line. The 6 skips that label,
// and strtol passes over the blanks and stops before the unit. Without such a line the result is
// 0.
long PeakRssKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("VmHWM:", 0) == 0) return std::strtol(line.c_str() + 6, nullptr, 10);
  return 0;
}

// Mixes the pixels in row by row, so that the same colours in other places change the result. The
// top byte of a pixel is masked off and does not count.
std::uint64_t HashOf(const sys::Surface& s) {
  std::uint64_t h = 1469598103934665603ull;
  for (int y = 0; y < s.Height(); ++y) {
    const sys::Rgb* row = s.Row(y);
    for (int x = 0; x < s.Width(); ++x) h = (h ^ (row[x] & 0xFFFFFF)) * 1099511628211ull;
  }
  return h;
}

// One count, in this process: a warm-up run (fonts loaded, caches filled), then `runs` measured.
Figures MeasureCount(const Layout& layout, int count, int runs, const std::string& pictures) {
  Figures f;
  auto hostOwner = std::make_unique<sys::HeadlessHost>(sys::HeadlessHost::Mode::Test);
  // The pointer is kept because ownership moves to the window system in the next line, while the
  // loop still has to ask the host for its window.
  sys::HeadlessHost* host = hostOwner.get();
  sys::WindowSystem::Initialize(std::move(hostOwner));
  if (!shell::StartProgram([] {})) {
    f.error = "the program's start-up failed";
    return f;
  }
  // Built once and before any clock starts, so that making the text is in none of the phases.
  const std::string text = ScaleFormText(count, layout.layout);
  std::vector<double> parse, read, paint, repaint, destroy;
  // Runs from 0 to runs inclusive: with 5 measured runs the body is executed 6 times, and run 0 is
  // dropped.
  for (int run = 0; run <= runs; ++run) {
    auto t0 = std::chrono::steady_clock::now();
    auto desc =
        std::make_unique<shell::FormObject>(shell::ParseFormDescription(text, "scale.form"));
    const double parseMs = MsSince(t0);

    t0 = std::chrono::steady_clock::now();
    // The clock is already running, so constructing the form counts as reading, and for the fields
    // layout so do its fields.
    auto form = std::make_unique<TScaleForm>(count, layout.fields);
    shell::ReadForm(*form, *desc, "scale.form");
    form->HandleNeeded();
    const double readMs = MsSince(t0);

    t0 = std::chrono::steady_clock::now();
    form->Show();
    // Show alone does not end the phase: the messages it leaves behind are worked off inside the
    // measured time.
    Application->ProcessMessages();
    const double paintMs = MsSince(t0);
    sys::HeadlessWindow* window = host->MainWindow();
    if (!window) {
      f.error = "no window was shown";
      return f;
    }
    // Taken after the clock was read, so hashing costs the paint nothing. Each run overwrites it,
    // so the values reported are those of the last run.
    f.firstHash = HashOf(window->Screen());
    if (run == 0 && !pictures.empty())
      sys::WritePng(window->Screen(),
                    pictures + "/" + layout.name + "-" + std::to_string(count) + ".png");

    // The clock is set anew here, which keeps the hashing and the writing of the picture out of
    // the repaint.
    t0 = std::chrono::steady_clock::now();
    sys::WindowSystem::Get().InvalidateAll();
    Application->ProcessMessages();
    const double repaintMs = MsSince(t0);
    f.repaintHash = HashOf(window->Screen());

    t0 = std::chrono::steady_clock::now();
    // Deleting the form and handling the messages that follow are timed together. The description
    // is released afterwards, outside the measurement.
    form.reset();
    Application->ProcessMessages();
    const double destroyMs = MsSince(t0);
    desc.reset();
    // Skipped only here, at the end, so that the warm-up goes through the same phases as a
    // measured run.
    if (run == 0) continue;  // the warm-up
    parse.push_back(parseMs);
    read.push_back(readMs);
    paint.push_back(paintMs);
    repaint.push_back(repaintMs);
    destroy.push_back(destroyMs);
  }
  f.parseMs = Median(parse);
  f.readMs = Median(read);
  f.paintMs = Median(paint);
  f.repaintMs = Median(repaint);
  f.destroyMs = Median(destroy);
  // Covers the whole life of the process up to here, the warm-up included.
  f.peakRssKb = PeakRssKb();
  f.ok = true;
  shell::FinishProgram();
  sys::WindowSystem::Shutdown();
  return f;
}

// One line of fields separated by blanks, in the order Deserialize reads them. Seventeen digits
// bring a double back unchanged. The error comes last because it may itself contain blanks.
std::string Serialize(const Figures& f) {
  std::ostringstream out;
  out.precision(17);
  out << f.ok << ' ' << f.parseMs << ' ' << f.readMs << ' ' << f.paintMs << ' ' << f.repaintMs
      << ' ' << f.destroyMs << ' ' << f.peakRssKb << ' ' << f.firstHash << ' ' << f.repaintHash
      << ' ' << f.error;
  return out.str();
}

// Empty input leaves the defaults, with ok false and no error, which MeasureInChild recognises as
// a child that sent nothing. The error is the rest of the line after the numbers.
Figures Deserialize(const std::string& s) {
  Figures f;
  std::istringstream in(s);
  in >> f.ok >> f.parseMs >> f.readMs >> f.paintMs >> f.repaintMs >> f.destroyMs >> f.peakRssKb >>
      f.firstHash >> f.repaintHash;
  std::getline(in >> std::ws, f.error);
  return f;
}

// Runs MeasureCount in a child process and reads back its figures.
Figures MeasureInChild(const Layout& layout, int count, int runs, const std::string& pictures) {
  int fds[2];
  auto failed = [](const char* why) {
    Figures f;
    f.error = why;
    return f;
  };
  if (pipe(fds) != 0) return failed("pipe failed");
  // The child inherits a copy of the stdio buffers; emptying them first keeps pending output from
  // being written twice.
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid < 0) return failed("fork failed");
  if (pid == 0) {
    close(fds[0]);
    Figures f;
    // An exception must not leave this block, or the child would go on running the parent's code.
    // Its text travels to the parent as the error.
    try {
      f = MeasureCount(layout, count, runs, pictures);
    } catch (const std::exception& e) {
      f.ok = false;
      f.error = e.what();
    }
    const std::string line = Serialize(f);
    const ssize_t written = write(fds[1], line.data(), line.size());
    // Leaves without the exit handlers and static destructors inherited from the parent.
    _exit(written == static_cast<ssize_t>(line.size()) ? 0 : 1);
  }
  // The parent's copy of the write end has to go: while it is open, the read loop below would
  // never see the end of the data.
  close(fds[1]);
  std::string text;
  char buffer[4096];
  // Read to the end before waiting for the child; the other way round, a child blocked on a full
  // pipe and a waiting parent would hold each other up.
  for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;) text.append(buffer, n);
  close(fds[0]);
  int status = 0;
  waitpid(pid, &status, 0);
  Figures f = Deserialize(text);
  // An error the child sent itself takes precedence. Otherwise its end is described: a child
  // stopped by signal 11 gives "killed by signal 11".
  if (!f.ok && f.error.empty()) {
    f.error = WIFSIGNALED(status)
                  ? "killed by signal " + std::to_string(WTERMSIG(status))
                  : "no figures came back, exit code " + std::to_string(WEXITSTATUS(status));
  }
  return f;
}

// The targets: reading 10,000 controls in 30 ms, painting at 10 microseconds a control, and a
// tear-down whose cost per control stays flat (at most 1.3 times that of a tenth as many).
constexpr double kReadTargetMs = 30;
// Compared with the count after rounding to tens, so 9,991 to 10,000 requested controls are all
// judged.
constexpr int kReadTargetCount = 10000;
constexpr double kPaintTargetUs = 10;
constexpr double kLinearFactor = 1.3;

const char* Verdict(bool met) {
  return met ? "met" : "MISSED";
}

// Prints the table first, then the verdicts. counts and figures run in parallel: figures[i]
// belongs to counts[i].
void PrintLayout(const Layout& layout, const std::vector<int>& counts,
                 const std::vector<Figures>& figures, int runs) {
  std::printf("\n%s: %s (median of %d runs)\n", layout.name.c_str(), layout.what, runs);
  std::printf("%9s | %8s %8s %9s %9s %9s | %7s %7s %7s %7s | %7s | %s\n", "controls", "parse",
              "read", "paint", "repaint", "destroy", "read", "paint", "repaint", "destroy", "peak",
              "pixels");
  std::printf("%9s | %8s %8s %9s %9s %9s | %7s %7s %7s %7s | %7s | %s\n", "", "ms", "ms", "ms",
              "ms", "ms", "us/ctl", "us/ctl", "us/ctl", "us/ctl", "RSS MB", "first/repaint");
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const Figures& f = figures[i];
    // Controls come in groups of ten, so the request is rounded up to full groups: 15 gives (15 +
    // 9) / 10 = 2 groups, that is 20 controls.
    const int n = (std::max(1, (counts[i] + 9) / 10)) * 10;
    if (!f.ok) {
      std::printf("%9d | failed: %s\n", n, f.error.c_str());
      continue;
    }
    // Turns milliseconds for the form into microseconds per control: 30 ms for 10,000 controls is
    // 30 * 0.1 = 3 us.
    const double us = 1000.0 / n;
    std::printf(
        "%9d | %8.2f %8.2f %9.2f %9.2f %9.2f | %7.2f %7.2f %7.2f %7.2f | %7.1f | %08x/%08x\n", n,
        f.parseMs, f.readMs, f.paintMs, f.repaintMs, f.destroyMs, f.readMs * us, f.paintMs * us,
        f.repaintMs * us, f.destroyMs * us, f.peakRssKb / 1024.0,
        static_cast<unsigned>(f.firstHash), static_cast<unsigned>(f.repaintHash));
  }
  // The targets, where the counts measured allow a verdict.
  for (std::size_t i = 0; i < counts.size(); ++i) {
    const Figures& f = figures[i];
    const int n = (std::max(1, (counts[i] + 9) / 10)) * 10;
    if (!f.ok) continue;
    if (n == kReadTargetCount)
      std::printf("  target: reading %d controls <= %.0f ms: %.2f ms, %s\n", n, kReadTargetMs,
                  f.readMs, Verdict(f.readMs <= kReadTargetMs));
    if (n >= 1000) {
      // Both paints must keep the limit: 80 ms for 10,000 controls is 8 us and passes, but a
      // repaint of 120 ms, 12 us, makes the verdict a miss.
      const double paintUs = f.paintMs * 1000 / n, repaintUs = f.repaintMs * 1000 / n;
      std::printf(
          "  target: painting %d controls <= %.0f us each: first %.2f us, repaint %.2f us, %s\n", n,
          kPaintTargetUs, paintUs, repaintUs,
          Verdict(paintUs <= kPaintTargetUs && repaintUs <= kPaintTargetUs));
    }
    // Looks for a measured count a tenth as large, of at least 100 controls. With the default
    // counts that pairs 100 with 1,000 and 1,000 with 10,000. Tear-downs of 2 ms and 25 ms for the
    // latter pair are 2 and 2.5 us each, a factor of 1.25, which meets the target.
    for (std::size_t j = 0; j < counts.size(); ++j) {
      const int m = (std::max(1, (counts[j] + 9) / 10)) * 10;
      if (m * 10 != n || !figures[j].ok || m < 100) continue;
      const double per = f.destroyMs / n, perBefore = figures[j].destroyMs / m;
      std::printf(
          "  target: tear-down linear, %d to %d controls: %.2f to %.2f us each (x%.2f, "
          "<= x%.1f), %s\n",
          m, n, perBefore * 1000, per * 1000, per / perBefore, kLinearFactor,
          Verdict(per <= kLinearFactor * perBefore));
    }
  }
}

// Empty items are dropped, so "10,,20," gives 10 and 20, and a lone comma gives an empty list,
// which Main refuses.
std::vector<std::string> SplitList(const std::string& text) {
  std::vector<std::string> out;
  std::stringstream in(text);
  for (std::string item; std::getline(in, item, ',');)
    if (!item.empty()) out.push_back(item);
  return out;
}

[[noreturn]] void UsageError(const std::string& message) {
  std::fprintf(stderr, "scale_bench: %s\n%s", message.c_str(), kUsage);
  std::exit(2);
}

// The whole text must be a number: "10x" stops at the x and is refused. A number too large for
// long is clamped by strtol and then fails the range check.
int ParseCount(const std::string& text, int min, int max, const char* what) {
  char* end = nullptr;
  const long v = std::strtol(text.c_str(), &end, 10);
  if (text.empty() || *end || v < min || v > max)
    UsageError(std::string(what) + " must be a whole number from " + std::to_string(min) + " to " +
               std::to_string(max) + ", not \"" + text + "\"");
  return static_cast<int>(v);
}

int Main(int argc, char** argv) {
  std::vector<int> counts{10, 100, 1000, 10000};
  int runs = 5;
  std::string pictures;
  std::vector<const Layout*> layouts;
  for (const Layout& l : kLayouts) layouts.push_back(&l);
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") {
      std::printf("%s", kUsage);
      return 0;
    }
    // Past this point an option needs a value, so one that stands last is refused before argv is
    // read beyond its end.
    if (i + 1 >= argc) UsageError("unknown option or missing value: " + arg);
    const std::string value = argv[++i];
    if (arg == "--counts") {
      counts.clear();
      for (const std::string& c : SplitList(value))
        counts.push_back(ParseCount(c, 1, 100000, "a count"));
      if (counts.empty()) UsageError("--counts needs at least one count");
    } else if (arg == "--pictures") {
      pictures = value;
    } else if (arg == "--runs") {
      runs = ParseCount(value, 1, 1000, "--runs");
    } else if (arg == "--layouts") {
      layouts.clear();
      for (const std::string& name : SplitList(value)) {
        const Layout* found = nullptr;
        for (const Layout& l : kLayouts)
          if (l.name == name) found = &l;
        if (!found) UsageError("unknown layout \"" + name + "\"");
        layouts.push_back(found);
      }
      if (layouts.empty()) UsageError("--layouts needs at least one layout");
    } else {
      UsageError("unknown option: " + arg);
    }
  }
  std::printf(
      "Controls on the headless host, in groups of ten: 4 labels, 2 list boxes and a panel"
      " with 3 speed buttons.\n"
      "read = the description read into the form and its native windows made; paint = "
      "shown and painted;\nrepaint = everything invalidated and painted again; destroy = "
      "the form deleted. pixels: a hash of the shown picture.\n");
  // Becomes 1 when a count could not be measured. A missed target is only printed and leaves the
  // status at 0.
  int status = 0;
  for (const Layout* layout : layouts) {
    std::vector<Figures> figures;
    for (int count : counts) {
      figures.push_back(MeasureInChild(*layout, count, runs, pictures));
      if (!figures.back().ok) status = 1;
    }
    PrintLayout(*layout, counts, figures, runs);
    // Brings out the finished table before the next layout starts.
    std::fflush(stdout);
  }
  return status;
}

}  // namespace
}  // namespace bench

int main(int argc, char** argv) {
  return bench::Main(argc, argv);
}
