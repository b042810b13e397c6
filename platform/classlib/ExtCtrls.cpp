#include "ExtCtrls.h"

#include "Controls.h"
#include "PropertyRanges.h"
#include "TypInfo.h"
#include "WindowSystem.h"

const ClassInfo& TTimer::StaticInfo() {
  static const ClassInfo info(
      "TTimer", nullptr, &MakeComponent<TTimer>,
      {
          BoolProp("Enabled", &TTimer::SetEnabled),
          IntProp("Interval", &TTimer::SetInterval, kMillisecondsRange),
          EventProp("OnTimer", &TTimer::SetOnTimer),
          // Where the designer drew the component's icon: no effect at run time.
          IgnoredProp("Left"),
          IgnoredProp("Top"),
      });
  return info;
}

const ClassInfo* TTimer::Info() const {
  return &StaticInfo();
}

TTimer::TTimer(TComponent* owner) : TComponent(owner) {
  sys::CreateParams p;
  p.messageOnly = true;
  p.proc = [this](sys::Message& m) { WndProc(m); };
  window_ = sys::CreateWindowEx(p);
}

TTimer::~TTimer() {
  // Switching off first kills the system timer, so no tick arrives afterwards.
  enabled_ = false;
  // The window system may already be shut down when a late owner destroys its timers.
  if (sys::WindowSystem::IsInitialized()) {
    sys::KillTimer(window_, 1);
    sys::DestroyWindow(window_);
  }
}

void TTimer::SetEnabled(bool v) {
  if (v == enabled_) return;
  enabled_ = v;
  UpdateTimer();
}

void TTimer::SetInterval(int ms) {
  // A negative interval is stored as 0, which UpdateTimer treats as off.
  const unsigned v = ms < 0 ? 0u : static_cast<unsigned>(ms);
  if (v == interval_) return;
  interval_ = v;
  UpdateTimer();
}

void TTimer::SetOnTimer(TNotifyEvent e) {
  onTimer_ = std::move(e);
  UpdateTimer();
}

void TTimer::UpdateTimer() {
  // Killing first makes every effective change start a full new interval.
  sys::KillTimer(window_, 1);
  if (interval_ != 0 && enabled_ && onTimer_) {
    if (sys::SetTimer(window_, 1, interval_) == 0)
      throw EOutOfResources("Not enough timers available");
  }
}

void TTimer::WndProc(sys::Message& m) {
  if (m.id == sys::WM_TIMER) {
    try {
      if (onTimer_) onTimer_(this);
    } catch (const std::exception& e) {
      // The form reports it; with no form to hand it to, the loop that runs the timer does.
      if (FormServices* form = FormOfOwner(this))
        form->ReportError(e);
      else
        throw;
    }
    return;
  }
  sys::DefWindowProcA(m);
}
