#pragma once
// A measured program started by the runner, which is always reaped: a child still running when
// its owner goes away is killed.
#include <sys/types.h>

#include <string>
#include <vector>

namespace bench {

class ChildProcess {
 public:
  // Starts argv[0] with the given arguments, in the runner's environment with the NAME=VALUE
  // entries of `environment` set; throws std::runtime_error if it cannot.
  explicit ChildProcess(const std::vector<std::string>& argv,
                        const std::vector<std::string>& environment = {});
  ~ChildProcess();
  ChildProcess(const ChildProcess&) = delete;
  ChildProcess& operator=(const ChildProcess&) = delete;

  pid_t Pid() const { return pid_; }
  // Becomes readable when the child exits, for poll() beside other descriptors.
  int ExitFd() const { return pidFd_; }
  // Waits up to `timeoutMs` for the child to exit and reaps it; returns whether it did.
  bool WaitExit(int timeoutMs);
  // SIGKILL, then reaps.
  void Kill();
  bool Reaped() const { return reaped_; }
  // The exit as a short text: "0", "3", "signal 11".
  std::string DescribeExit() const;
  bool ExitedCleanly() const;

 private:
  bool TryReap();

  pid_t pid_ = -1;
  int pidFd_ = -1;
  bool reaped_ = false;
  int status_ = 0;
};

}  // namespace bench
