#pragma once
// The end of the user's session as POSIX tells a program of it: SIGTERM (a logout or a shutdown)
// and SIGHUP (the session or terminal went away). The handler does nothing but note the signal
// and wake the host's wait through a pipe; the host then ends the session in its loop. A signal
// the process was started ignoring (nohup) stays ignored; SIGINT keeps its own meaning.
namespace sys {

class SessionEndWatch {
 public:
  // Takes the two signals for as long as the watch lives; the handlers there were before come
  // back with its end. One watch holds them at a time: a second one watches nothing.
  SessionEndWatch();
  ~SessionEndWatch();
  SessionEndWatch(const SessionEndWatch&) = delete;
  SessionEndWatch& operator=(const SessionEndWatch&) = delete;

  // The descriptor that becomes readable when a signal came, for the host's poll; -1 when the
  // watch holds nothing.
  int Descriptor() const { return readFd_; }
  // Whether a signal came since the last call. Costs no system call while none came.
  bool Take();

 private:
  int readFd_ = -1;
  bool holds_ = false;
};

}  // namespace sys
