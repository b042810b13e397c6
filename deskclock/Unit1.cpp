#include "Unit1.h"

#include "Clock.h"
#include "SysUtils.h"

TForm1* Form1 = nullptr;

namespace {

// The tick falls this long after the wall clock's second turns: a wakeup that comes a little
// early against the wall clock (both clocks are read to the millisecond) still reads the new
// second, and one nearly a second late still reads the right one.
constexpr int kTickAfterSecondMs = 20;
// A tick read outside [kTickAfterSecondMs / 2, kTickAfterSecondMs + kTickSlackMs) after its
// second is moved back: at start, after the clock was set, or after a wakeup that late.
constexpr int kTickSlackMs = 80;

}  // namespace

void TForm1::FormCreate(TObject*) {
  formInterval_ = Timer1->Interval();
  Timer1Timer(Timer1);
}

void TForm1::Timer1Timer(TObject*) {
  sys::SYSTEMTIME now;
  sys::GetLocalTime(&now);
  Label1->SetCaption(TimeToStr(now));
  KeepTickAfterSecond(now.milliseconds);
}

void TForm1::KeepTickAfterSecond(int milliseconds) {
  // The timer's deadlines keep their place against the clock they run on, so the tick stays
  // where it was put; only one interval, the one that moves it, differs from the form's. A tick
  // near the second's turn would read the same second twice or skip one as wakeups jitter.
  if (formInterval_ == 0 || formInterval_ % 1000 != 0) return;  // no place in the second to keep
  const bool inPlace =
      milliseconds >= kTickAfterSecondMs / 2 && milliseconds < kTickAfterSecondMs + kTickSlackMs;
  Timer1->SetInterval(inPlace ? static_cast<int>(formInterval_)
                              : 1000 - milliseconds + kTickAfterSecondMs);
}

// Names are matched exactly, case included; an unknown name gives an empty handler.
TNotifyEvent TForm1::MethodAddress(const std::string& name) {
  if (name == "FormCreate") return [this](TObject* s) { FormCreate(s); };
  if (name == "Timer1Timer") return [this](TObject* s) { Timer1Timer(s); };
  return nullptr;
}
