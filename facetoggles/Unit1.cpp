#include "Unit1.h"

TForm1* Form1 = nullptr;

TComponent** TForm1::FieldAddress(const std::string& name) {
  if (name == "Panel1") return reinterpret_cast<TComponent**>(&Panel1);
  if (name == "SpeedButton1") return reinterpret_cast<TComponent**>(&SpeedButton1);
  if (name == "SpeedButton2") return reinterpret_cast<TComponent**>(&SpeedButton2);
  if (name == "SpeedButton3") return reinterpret_cast<TComponent**>(&SpeedButton3);
  if (name == "SpeedButton4") return reinterpret_cast<TComponent**>(&SpeedButton4);
  if (name == "SpeedButton5") return reinterpret_cast<TComponent**>(&SpeedButton5);
  return nullptr;
}
