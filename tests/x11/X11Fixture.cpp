/*
 * Gives each test a private X server, starts the host under test on it, and opens a second
 * connection that looks at the result from outside. The host is driven from the test's own thread,
 * so nothing reaches the listener unless a test pumps. PumpUntil is the base of that: showing a
 * window, awaiting a property and running a tool all wait through it. DISPLAY has to name the new
 * server before the host is created, and the connections are closed before the server stops.
 */
#include "X11Fixture.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>

#include "X11Clock.h"
#include "X11Host.h"
#include "X11Window.h"

namespace x11test {

void X11Fixture::SetUp() {
  if (!XvfbServer::Installed()) GTEST_SKIP() << "Xvfb is not installed";
  std::string error;
  ASSERT_TRUE(server_.Start(ServerArgs(), error)) << error;
  setenv("DISPLAY", server_.Display().c_str(), 1);
  // No cursor theme is installed for the host unless a test names a folder of them: the pointer
  // is then the server's own arrow, whatever the machine has.
  setenv("XCURSOR_PATH", "/nonexistent", 1);
  host_ = sys::CreateX11Host(error);
  ASSERT_TRUE(host_) << error;
  probe_ = std::make_unique<Probe>(server_.Display());
  ASSERT_TRUE(probe_->Ok());
}

void X11Fixture::TearDown() {
  probe_.reset();
  host_.reset();
  server_.Stop();
}

sys::HostWindowParams X11Fixture::Params(const std::string& caption) {
  sys::HostWindowParams params;
  params.outerSize = {370, 219};
  params.caption = caption;
  params.appTitle = "Project1";
  return params;
}

std::unique_ptr<sys::HostWindow> X11Fixture::MakeWindow(const sys::HostWindowParams& params) {
  return host_->CreateTopLevel(params, listener_);
}

xcb_window_t X11Fixture::IdOf(const sys::HostWindow& window) {
  return dynamic_cast<const sys::x11::Window&>(window).Id();
}

void X11Fixture::ShowAndWait(sys::HostWindow& window) {
  window.Show(sys::ShowState::Normal);
  const xcb_window_t id = IdOf(window);
  ASSERT_TRUE(PumpUntil([&] { return probe_->IsViewable(id); })) << "the window was not mapped";
}

// The condition is tested before the clock, so one that already holds succeeds even with no time
// left. Waits are cut into 20 ms pieces because some conditions, such as a child's end, bring no
// event to wake the host.
bool X11Fixture::PumpUntil(const std::function<bool()>& done, int timeoutMs) {
  const std::int64_t deadline = sys::x11::MonotonicMs() + timeoutMs;
  while (!done()) {
    if (sys::x11::MonotonicMs() >= deadline) return false;
    host_->WaitEvents(20);
  }
  return true;
}

std::optional<Probe::Property> X11Fixture::Await(
    xcb_window_t window, const std::string& name,
    const std::function<bool(const Probe::Property&)>& ready) {
  std::optional<Probe::Property> property;
  PumpUntil(
      [&] {
        property = probe_->Get(window, name);
        return property && (!ready || ready(*property));
      },
      3000);
  return property;
}

int X11Fixture::RunWhilePumping(const std::vector<std::string>& args) {
  const pid_t pid = Spawn(args);
  if (pid < 0) return -1;
  int status = 0;
  // With WNOHANG, waitpid gives 0 while the tool still runs, so the host goes on reading between
  // the checks.
  const bool ended = PumpUntil([&] { return waitpid(pid, &status, WNOHANG) == pid; }, 10000);
  if (!ended) {
    kill(pid, SIGKILL);
    // Reaps the killed child, which would otherwise stay behind as a zombie.
    waitpid(pid, nullptr, 0);
    return -1;
  }
  // Whatever the tool sent before it ended is read too.
  host_->WaitEvents(0);
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool ToolInstalled(const std::string& name) {
  for (const char* dir : {"/usr/bin/", "/usr/local/bin/", "/bin/"}) {
    if (access((std::string(dir) + name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

}  // namespace x11test
