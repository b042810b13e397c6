#pragma once
// The ArrowPair window: a list of ten names and a spin button that moves the selected name.
#include "Forms.h"
#include "Spin.h"
#include "StdCtrls.h"

class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* owner) : TForm(owner) {}
  const char* ClassName() const override { return "TForm1"; }

  TLabel* Label1 = nullptr;
  TSpinButton* SpinButton1 = nullptr;
  TListBox* ListBox1 = nullptr;
  CLASSIC_FIELDS(Label1, SpinButton1, ListBox1);

  void SpinButton1UpClick(TObject* Sender);
  void SpinButton1DownClick(TObject* Sender);

  TNotifyEvent MethodAddress(const std::string& name) override;
};

extern TForm1* Form1;
