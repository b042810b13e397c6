/*
 * Passes the static class information of twelve classes to RegisterClass; for TPanel and
 * TSpinButton, asking for it here also builds their property tables, unless an earlier call has
 * already done so.
 */
#include "Registration.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "Panel.h"
#include "Spin.h"
#include "StdCtrls.h"
#include "TypInfo.h"

void RegisterStandardClasses() {
  RegisterClass(TBitBtn::StaticInfo());
  RegisterClass(TButton::StaticInfo());
  RegisterClass(TLabel::StaticInfo());
  RegisterClass(TListBox::StaticInfo());
  RegisterClass(TPanel::StaticInfo());
  RegisterClass(TSpeedButton::StaticInfo());
  RegisterClass(TSpinButton::StaticInfo());
  RegisterClass(TTimer::StaticInfo());
  RegisterClass(TPageControl::StaticInfo());
  RegisterClass(TTabSheet::StaticInfo());
  RegisterClass(TGroupBox::StaticInfo());
  RegisterClass(TCheckBox::StaticInfo());
}
