/*
 * Runs Xvfb as a child process and finds it a display number by trial: Start skips numbers whose
 * socket or lock file exists, spawns the server on the next and learns from a pipe whether it came
 * up. Spawn and WaitExit do the process work for the server and for other tools alike. Whoever
 * gets -1 from WaitExit still has the child to kill and reap.
 */
#include "XvfbServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace x11test {

namespace {

bool Exists(const std::string& path) {
  struct stat st {};
  return stat(path.c_str(), &st) == 0;
}

std::int64_t NowMs() {
  timespec ts{};
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return static_cast<std::int64_t>(ts.tv_sec) * 1000 + ts.tv_nsec / 1000000;
}

void SleepMs(int ms) {
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

// The display numbers to try: from 200 up, each process starting elsewhere; on a machine shared
// with other builds, CLASSIC_TEST_DISPLAYS=N-M keeps to those displays, tried in turn until the
// tests running beside this one leave one free.
std::vector<int> DisplayNumbers() {
  std::vector<int> numbers;
  const char* range = std::getenv("CLASSIC_TEST_DISPLAYS");
  int first = 0;
  int last = -1;
  char end = 0;
  // The trailing %c catches leftover text: "5-9" converts two fields and is taken, "5-9x" converts
  // three and falls back to the default numbers.
  if (range && std::sscanf(range, "%d-%d%c", &first, &last, &end) == 2 && first >= 0 &&
      first <= last) {
    for (int round = 0; round < 20; ++round)
      for (int n = first; n <= last; ++n) numbers.push_back(n);
    return numbers;
  }
  // Process 1234 starts at 200 + 34 and tries 234, 241, 248 and so on, 40 numbers in all.
  const int base = 200 + static_cast<int>(getpid() % 600);
  for (int attempt = 0; attempt < 40; ++attempt) numbers.push_back(base + attempt * 7);
  return numbers;
}

}  // namespace

bool XvfbServer::Installed() {
  const char* path = std::getenv("PATH");
  std::string dirs = path ? path : "/usr/bin:/bin";
  std::size_t start = 0;
  while (start <= dirs.size()) {
    const std::size_t end = dirs.find(':', start);
    const std::string dir = dirs.substr(start, end == std::string::npos ? end : end - start);
    if (!dir.empty() && access((dir + "/Xvfb").c_str(), X_OK) == 0) return true;
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return false;
}

bool XvfbServer::Start(const std::vector<std::string>& extraArgs, std::string& error) {
  // A clash makes Xvfb exit at once (its lock file is taken) and the next number is tried.
  const std::vector<int> numbers = DisplayNumbers();
  for (std::size_t attempt = 0; attempt < numbers.size(); ++attempt) {
    // A number that does not rise means a new round over the given range, so there is a pause for
    // a display to come free. The default numbers only rise and never wait here.
    if (attempt > 0 && numbers[attempt] <= numbers[attempt - 1]) SleepMs(100);
    const int number = numbers[attempt];
    const std::string name = std::to_string(number);
    std::string socket = "/tmp/.X11-unix/X";
    socket += name;
    std::string lock = "/tmp/.X";
    lock += name;
    lock += "-lock";
    if (Exists(socket) || Exists(lock)) continue;
    // The server writes its display number to the pipe once it takes connections; one that
    // lost the number to another (whose socket may be there by then) ends without a word.
    int ready[2];
    if (pipe(ready) != 0) {
      error = "cannot make a pipe for Xvfb";
      return false;
    }
    std::vector<std::string> args = {
        "Xvfb",    ":" + name, "-noreset",    "-nolisten",  "tcp",
        "-screen", "0",        "1024x768x24", "-displayfd", std::to_string(ready[1])};
    args.insert(args.end(), extraArgs.begin(), extraArgs.end());
    const pid_t pid = Spawn(args);
    // The child has its own copy of the write end. Were this one left open, a server that exits
    // would not bring end of file, and the poll would run to its timeout.
    close(ready[1]);
    if (pid < 0) {
      close(ready[0]);
      error = "cannot start Xvfb";
      return false;
    }
    pollfd wait{ready[0], POLLIN, 0};
    char said = 0;
    const ssize_t got = poll(&wait, 1, 10000) == 1 ? read(ready[0], &said, 1) : -1;
    close(ready[0]);
    // End of file without a byte: the server has closed its end by exiting, so it is reaped and
    // the next number tried.
    if (got == 0) {
      waitpid(pid, nullptr, 0);
      continue;
    }
    // Silence for ten seconds or a failed poll or read ends the search, and the child is killed so
    // that it does not outlive the attempt.
    if (got != 1) {
      kill(pid, SIGKILL);
      waitpid(pid, nullptr, 0);
      error = "Xvfb did not open " + socket + " in time";
      return false;
    }
    pid_ = pid;
    display_ = ":" + name;
    return true;
  }
  error = "no free display number for Xvfb";
  return false;
}

void XvfbServer::Stop() {
  if (pid_ < 0) return;
  kill(pid_, SIGTERM);
  // SIGTERM lets the server remove its socket and lock file; SIGKILL is for one that has not ended
  // after five seconds.
  if (WaitExit(pid_, 5000) == -1) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  pid_ = -1;
}

pid_t Spawn(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  // The pointers refer to the strings in args, which outlive the exec; the array is built before
  // the fork, leaving the child little to do.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int devNull = open("/dev/null", O_RDWR);
    if (devNull >= 0) {
      dup2(devNull, STDIN_FILENO);
      dup2(devNull, STDOUT_FILENO);
      dup2(devNull, STDERR_FILENO);
    }
    execvp(argv[0], argv.data());
    // Reached only if the exec failed. _exit keeps the child from running the test's exit handlers
    // or flushing its copied output buffers, and the caller sees exit code 127.
    _exit(127);
  }
  return pid;
}

int WaitExit(pid_t pid, int timeoutMs) {
  const std::int64_t deadline = NowMs() + timeoutMs;
  for (;;) {
    int status = 0;
    const pid_t done = waitpid(pid, &status, WNOHANG);
    // A program ended by a signal gives 128 plus its number, 137 for SIGKILL, so -1 is left for a
    // timeout or a failed wait.
    if (done == pid) return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    if (done < 0 || NowMs() >= deadline) return -1;
    SleepMs(2);
  }
}

int RunTool(const std::vector<std::string>& args, int timeoutMs) {
  const pid_t pid = Spawn(args);
  if (pid < 0) return -1;
  const int code = WaitExit(pid, timeoutMs);
  if (code == -1) {
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
  }
  return code;
}

}  // namespace x11test
