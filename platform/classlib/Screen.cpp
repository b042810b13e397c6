// TScreen: what the program knows of the desktop: its dots per inch, the active window and focus.
#include "Forms.h"

#include "Environment.h"
#include "WindowSystem.h"

TScreen* Screen = nullptr;

TScreen::TScreen(TComponent* owner) : TComponent(owner), pixelsPerInch_(sys::GetScreenDpi()) {}

TCustomForm* TScreen::ActiveForm() const {
  TWinControl* c = TWinControl::FromHandle(sys::GetActiveWindow());
  return dynamic_cast<TCustomForm*>(c);
}

TWinControl* TScreen::ActiveControl() const {
  return TWinControl::FromHandle(sys::GetFocus());
}
