/*
 * Shows the local time in a label, once when the form is created and again on each timer event,
 * through the same handler.
 */
#include "Unit1.h"

#include "Clock.h"
#include "SysUtils.h"

TForm1* Form1 = nullptr;

void TForm1::FormCreate(TObject*) {
  Timer1Timer(Timer1);
}

void TForm1::Timer1Timer(TObject*) {
  sys::SYSTEMTIME now;
  sys::GetLocalTime(&now);
  Label1->SetCaption(TimeToStr(now));
}

// Names are matched exactly, case included; an unknown name gives an empty handler.
TNotifyEvent TForm1::MethodAddress(const std::string& name) {
  if (name == "FormCreate") return [this](TObject* s) { FormCreate(s); };
  if (name == "Timer1Timer") return [this](TObject* s) { Timer1Timer(s); };
  return nullptr;
}
