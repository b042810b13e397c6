/*
 * Starts a program with posix_spawn and opens a pidfd for it, so that its exit can be awaited with
 * poll. TryReap and Kill both call waitpid and set reaped_; from then on the pid is neither waited
 * for nor signalled, because the system may give it to another process. WaitExit builds on
 * TryReap, and the exit queries read the stored status.
 */
#include "ChildProcess.h"

#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string_view>

extern char** environ;

namespace {

// glibc 2.36 declares pidfd_open in <sys/pidfd.h> without C linkage, so a C++ call to it does not
// link; the system call itself is the same everywhere.
int OpenPidFd(pid_t pid) {
  return static_cast<int>(syscall(SYS_pidfd_open, pid, 0));
}

}  // namespace

namespace bench {

ChildProcess::ChildProcess(const std::vector<std::string>& argv,
                           const std::vector<std::string>& environment) {
  if (argv.empty()) throw std::runtime_error("no program to start");
  std::vector<char*> args;
  // The pointers borrow the strings' storage, which outlives the spawn call; posix_spawn takes
  // char* but does not write through it.
  for (const std::string& arg : argv) args.push_back(const_cast<char*>(arg.c_str()));
  args.push_back(nullptr);
  std::vector<char*> env;
  for (char** e = environ; *e; ++e) {
    const std::string_view entry(*e);
    // Whole names are compared: a given "PATH=/x" drops the inherited "PATH=/bin" but keeps
    // "PATHEXT=y".
    const std::string_view name = entry.substr(0, entry.find('='));
    bool replaced = false;
    for (const std::string& set : environment)
      replaced = replaced || set.substr(0, set.find('=')) == name;
    if (!replaced) env.push_back(*e);
  }
  for (const std::string& set : environment) env.push_back(const_cast<char*>(set.c_str()));
  env.push_back(nullptr);
  // posix_spawn reports a failed exec as its own error, so a missing or broken file is told
  // apart from a program that starts and fails.
  int error = posix_spawn(&pid_, args[0], nullptr, nullptr, args.data(), env.data());
  if (error != 0) {
    throw std::runtime_error("cannot start " + argv[0] + ": " + std::strerror(error));
  }
  pidFd_ = OpenPidFd(pid_);
  if (pidFd_ < 0) {
    // Kill makes system calls that may overwrite errno. It must run here because a throwing
    // constructor gets no destructor call, which would leave the child running.
    int openError = errno;
    Kill();
    throw std::runtime_error(std::string("pidfd_open: ") + std::strerror(openError));
  }
}

ChildProcess::~ChildProcess() {
  if (!reaped_) Kill();
  if (pidFd_ >= 0) close(pidFd_);
}

bool ChildProcess::TryReap() {
  if (reaped_) return true;
  int status = 0;
  pid_t got = waitpid(pid_, &status, WNOHANG);
  if (got == pid_) {
    reaped_ = true;
    status_ = status;
  }
  return reaped_;
}

bool ChildProcess::WaitExit(int timeoutMs) {
  if (TryReap()) return true;
  // A pidfd turns readable when its process exits, but the status still has to be collected by
  // waitpid.
  pollfd fd{pidFd_, POLLIN, 0};
  int ready;
  do {
    ready = poll(&fd, 1, timeoutMs);
  } while (ready < 0 && errno == EINTR);
  return ready > 0 && TryReap();
}

void ChildProcess::Kill() {
  if (reaped_ || pid_ <= 0) return;
  kill(pid_, SIGKILL);
  int status = 0;
  while (waitpid(pid_, &status, 0) < 0 && errno == EINTR) {
  }
  reaped_ = true;
  status_ = status;
}

std::string ChildProcess::DescribeExit() const {
  if (!reaped_) return "running";
  if (WIFEXITED(status_)) return std::to_string(WEXITSTATUS(status_));
  if (WIFSIGNALED(status_)) return "signal " + std::to_string(WTERMSIG(status_));
  return "?";
}

bool ChildProcess::ExitedCleanly() const {
  return reaped_ && WIFEXITED(status_) && WEXITSTATUS(status_) == 0;
}

}  // namespace bench
