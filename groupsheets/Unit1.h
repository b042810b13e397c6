#pragma once
// The GroupSheets window: three page controls, one in each tab style, whose pages are the groups
// of a football tournament, with the teams as check boxes. Most of the check boxes belong to the
// window and lie over a page control, so they stay in view on every page. The window handles no
// event.
#include "ComCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"

class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* owner) : TForm(owner) {}
  const char* ClassName() const override { return "TForm1"; }

  TLabel* Label1 = nullptr;
  TLabel* Label2 = nullptr;
  TLabel* Label3 = nullptr;
  TPageControl* PageControl1 = nullptr;
  TTabSheet* TabSheet1 = nullptr;
  TGroupBox* GroupBox1 = nullptr;
  TCheckBox* CheckBox4 = nullptr;
  TTabSheet* TabSheet2 = nullptr;
  TTabSheet* TabSheet3 = nullptr;
  TTabSheet* TabSheet4 = nullptr;
  TPageControl* PageControl2 = nullptr;
  TTabSheet* TabSheet5 = nullptr;
  TGroupBox* GroupBox2 = nullptr;
  TCheckBox* CheckBox5 = nullptr;
  TCheckBox* CheckBox6 = nullptr;
  TTabSheet* TabSheet6 = nullptr;
  TPageControl* PageControl3 = nullptr;
  TTabSheet* TabSheet7 = nullptr;
  TTabSheet* TabSheet8 = nullptr;
  TGroupBox* GroupBox3 = nullptr;
  TCheckBox* CheckBox1 = nullptr;
  TCheckBox* CheckBox2 = nullptr;
  TCheckBox* CheckBox3 = nullptr;
  TCheckBox* CheckBox9 = nullptr;
  TCheckBox* CheckBox10 = nullptr;
  TCheckBox* CheckBox11 = nullptr;
  TCheckBox* CheckBox12 = nullptr;
  TCheckBox* CheckBox7 = nullptr;
  TCheckBox* CheckBox8 = nullptr;
  CLASSIC_FIELDS(Label1, Label2, Label3, PageControl1, TabSheet1, GroupBox1, CheckBox4, TabSheet2,
                 TabSheet3, TabSheet4, PageControl2, TabSheet5, GroupBox2, CheckBox5, CheckBox6,
                 TabSheet6, PageControl3, TabSheet7, TabSheet8, GroupBox3, CheckBox1, CheckBox2,
                 CheckBox3, CheckBox9, CheckBox10, CheckBox11, CheckBox12, CheckBox7, CheckBox8);
};

extern TForm1* Form1;
