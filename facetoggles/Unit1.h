#pragma once
// The FaceToggles window: five face buttons on a top-aligned panel; three latch as one group, one
// is a plain push button and one is disabled. The window handles no event.
#include "Buttons.h"
#include "Forms.h"
#include "Panel.h"

class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* owner) : TForm(owner) {}
  const char* ClassName() const override { return "TForm1"; }

  TPanel* Panel1 = nullptr;
  TSpeedButton* SpeedButton1 = nullptr;
  TSpeedButton* SpeedButton2 = nullptr;
  TSpeedButton* SpeedButton3 = nullptr;
  TSpeedButton* SpeedButton4 = nullptr;
  TSpeedButton* SpeedButton5 = nullptr;
  CLASSIC_FIELDS(Panel1, SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton4, SpeedButton5);
};

extern TForm1* Form1;
