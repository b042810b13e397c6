#pragma once
// Work that may crash or hang, run in a child process with a deadline: a test then fails at once
// with what became of the child (its exit code or signal, that it was killed at the deadline, its
// standard error and its peak resident memory) instead of dying or blocking with it.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

extern char** environ;

namespace testing_support {

struct ChildResult {
  bool finished = false;  // false: killed at the deadline
  int exitCode = -1;      // when it exited
  int signal = 0;         // when a signal ended it
  // Its peak resident memory (VmHWM) as last seen, a millisecond or so before it ended: the
  // rusage of a child counts the memory of the process that started it too.
  long maxRssKiB = 0;
  std::string err;  // its standard error

  bool Clean() const { return finished && signal == 0 && exitCode == 0; }
  std::string Describe() const {
    std::ostringstream s;
    if (!finished) {
      s << "still running at the deadline";
    } else if (signal) {
      s << "ended by signal " << signal;
    } else {
      s << "exit code " << exitCode;
    }
    s << "; peak RSS " << maxRssKiB / 1024 << " MB; stderr: " << err;
    return s.str();
  }
};

namespace child_run_detail {

inline std::string TempErrFile() {
  const char* dir = std::getenv("TMPDIR");
  std::string pattern = std::string(dir && *dir ? dir : "/tmp") + "/child-err-XXXXXX";
  const int fd = mkstemp(pattern.data());
  if (fd >= 0) close(fd);
  return pattern;
}

inline std::string Slurp(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

// VmHWM of a running process; 0 once it has ended.
inline long PeakRssKiB(pid_t pid) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string key;
  while (status >> key) {
    if (key == "VmHWM:") {
      long kib = 0;
      status >> kib;
      return kib;
    }
  }
  return 0;
}

// Waits for `pid` until the deadline, then kills it; fills the result's status and memory.
inline void Reap(pid_t pid, std::chrono::steady_clock::time_point deadline, ChildResult& r) {
  const int pidfd = static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
  int status = 0;
  while (true) {
    r.maxRssKiB = std::max(r.maxRssKiB, PeakRssKiB(pid));
    if (waitpid(pid, &status, WNOHANG) == pid) {
      r.finished = true;
      break;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        deadline - std::chrono::steady_clock::now());
    if (left.count() <= 0) {
      kill(pid, SIGKILL);
      waitpid(pid, &status, 0);
      break;
    }
    // Looked at again each millisecond, for its memory, or as soon as it ends.
    pollfd p{pidfd, POLLIN, 0};
    poll(&p, pidfd >= 0 ? 1 : 0, 1);
  }
  if (pidfd >= 0) close(pidfd);
  if (r.finished && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  if (r.finished && WIFSIGNALED(status)) r.signal = WTERMSIG(status);
}

}  // namespace child_run_detail

// Runs `work` in a forked child, whose exit code is what `work` returns.
inline ChildResult RunInChild(const std::function<int()>& work, int seconds) {
  const std::string errFile = child_run_detail::TempErrFile();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
  std::fflush(nullptr);
  const pid_t pid = fork();
  if (pid == 0) {
    const int fd = open(errFile.c_str(), O_WRONLY | O_TRUNC | O_CLOEXEC);
    if (fd >= 0) dup2(fd, STDERR_FILENO);
    const int code = work();
    std::fflush(nullptr);
    _exit(code);
  }
  ChildResult r;
  if (pid > 0) child_run_detail::Reap(pid, deadline, r);
  r.err = child_run_detail::Slurp(errFile);
  unlink(errFile.c_str());
  return r;
}

// A program started with the test's environment and `env` ("NAME=value", overriding), its
// standard output and error taken.
class Program {
 public:
  Program(const std::string& exe, const std::vector<std::string>& env) {
    errFile_ = child_run_detail::TempErrFile();
    std::vector<std::string> all = env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      bool overridden = false;
      for (const std::string& mine : env) overridden |= mine.rfind(name + "=", 0) == 0;
      if (!overridden) all.push_back(entry);
    }
    std::vector<char*> envp;
    for (std::string& e : all) envp.push_back(e.data());
    envp.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errFile_.c_str(), O_WRONLY, 0);
    std::string path = exe;
    char* argv[] = {path.data(), nullptr};
    if (posix_spawn(&pid_, exe.c_str(), &actions, nullptr, argv, envp.data()) != 0) pid_ = -1;
    posix_spawn_file_actions_destroy(&actions);
  }
  ~Program() {
    if (pid_ > 0 && !reaped_) Wait(0);
    unlink(errFile_.c_str());
  }
  Program(const Program&) = delete;
  Program& operator=(const Program&) = delete;

  bool Started() const { return pid_ > 0; }
  // Waits until it ends, at most `seconds`; kills it then.
  ChildResult Wait(int seconds) {
    ChildResult r;
    if (pid_ > 0) {
      child_run_detail::Reap(pid_, std::chrono::steady_clock::now() + std::chrono::seconds(seconds),
                             r);
      reaped_ = true;
    }
    r.err = child_run_detail::Slurp(errFile_);
    return r;
  }

 private:
  pid_t pid_ = -1;
  bool reaped_ = false;
  std::string errFile_;
};

}  // namespace testing_support
