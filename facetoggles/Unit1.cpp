/*
 * Connects the panel and its five buttons, by exact name, to the form's pointers; the || chain
 * stops at the first BindField that returns true.
 */
#include "Unit1.h"

TForm1* Form1 = nullptr;

bool TForm1::AssignField(const std::string& name, TComponent* object) {
  return BindField(name, object, "Panel1", Panel1) ||
         BindField(name, object, "SpeedButton1", SpeedButton1) ||
         BindField(name, object, "SpeedButton2", SpeedButton2) ||
         BindField(name, object, "SpeedButton3", SpeedButton3) ||
         BindField(name, object, "SpeedButton4", SpeedButton4) ||
         BindField(name, object, "SpeedButton5", SpeedButton5);
}
