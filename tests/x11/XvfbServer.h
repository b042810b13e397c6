#pragma once
// A private X server for one test: Xvfb on a free display number, ended with the object.
#include <sys/types.h>

#include <string>
#include <vector>

namespace x11test {

class XvfbServer {
 public:
  XvfbServer() = default;
  XvfbServer(const XvfbServer&) = delete;
  XvfbServer& operator=(const XvfbServer&) = delete;
  ~XvfbServer() { Stop(); }

  static bool Installed();

  // Starts the server with `extraArgs` after the screen options and waits for its socket.
  bool Start(const std::vector<std::string>& extraArgs, std::string& error);
  void Stop();

  const std::string& Display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// Runs a program with the test's environment; returns its pid, or -1.
pid_t Spawn(const std::vector<std::string>& args);
// Waits for a spawned program; returns its exit code, or -1 if it did not end in time.
int WaitExit(pid_t pid, int timeoutMs);
// Spawn and WaitExit in one.
int RunTool(const std::vector<std::string>& args, int timeoutMs = 10000);

}  // namespace x11test
