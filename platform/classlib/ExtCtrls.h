#pragma once
// TTimer: a non-visual component with a hidden window of its own that hears the system timer.
#include "Classes.h"
#include "Window.h"

class TTimer : public TComponent {
 public:
  explicit TTimer(TComponent* owner);
  ~TTimer() override;
  const char* ClassName() const override { return "TTimer"; }
  const ClassInfo* Info() const override;
  static const ClassInfo& StaticInfo();

  bool Enabled() const { return enabled_; }
  unsigned Interval() const { return interval_; }
  const TNotifyEvent& OnTimer() const { return onTimer_; }
  void SetEnabled(bool v);
  void SetInterval(int ms);
  void SetOnTimer(TNotifyEvent e);

 private:
  // Kills the system timer, then starts it again if interval, enabled and handler allow it.
  void UpdateTimer();
  void WndProc(sys::Message& m);

  sys::HWND window_ = nullptr;
  bool enabled_ = true;
  unsigned interval_ = 1000;
  TNotifyEvent onTimer_;
};
