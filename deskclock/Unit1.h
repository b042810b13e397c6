#pragma once
// The DeskClock window: the local time in large digits, in the user's time format.
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* owner) : TForm(owner) {}
  const char* ClassName() const override { return "TForm1"; }

  TTimer* Timer1 = nullptr;
  TLabel* Label1 = nullptr;
  CLASSIC_FIELDS(Timer1, Label1);

  void FormCreate(TObject* Sender);
  void Timer1Timer(TObject* Sender);

  TNotifyEvent MethodAddress(const std::string& name) override;

 private:
  // Ticks just after each second of the wall clock turns, at the form's interval.
  void KeepTickAfterSecond(int milliseconds);
  unsigned formInterval_ = 1000;
};

extern TForm1* Form1;
