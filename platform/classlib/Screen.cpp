// TScreen: what the program knows of the desktop: its dots per inch and the focus.
#include "Forms.h"

#include "Environment.h"
#include "WindowSystem.h"

TScreen* Screen = nullptr;

TScreen::TScreen(TComponent* owner) : TComponent(owner), pixelsPerInch_(sys::GetScreenDpi()) {}

TWinControl* TScreen::ActiveControl() const {
  return TWinControl::FromHandle(sys::GetFocus());
}
