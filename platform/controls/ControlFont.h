#pragma once
// The font a standard control draws its text in: the one given, else the system's own, made on
// first need. On a machine with no usable face there is none, and the control works and draws
// without its text: the lack is the program's to report, not a failure of every paint.
#include <memory>

#include "Font.h"

namespace sys {

// The cell height of the system's 8-point font, which the controls' measures are made for; they
// measure with it while they have no font.
constexpr int kSystemFontCell = 13;

// The system's font, MS Sans Serif at 8 points: a control given no font draws in it, and a form's
// font starts as it.
FontSpec SystemFontSpec();
// The font of the system's dialogs and message boxes: Tahoma at 8 points.
FontSpec DialogFontSpec();

class ControlFont {
 public:
  // The font, or null when none is given and the system's cannot be had; it is not asked for
  // again.
  const Font* Get() const;
  // Gives the control `font`; false for a null font or the one it has already.
  bool Set(std::shared_ptr<const Font> font);
  // The cell height of the text: the font's, else kSystemFontCell.
  int CellHeight() const;

 private:
  mutable std::shared_ptr<const Font> font_;
  mutable bool none_ = false;  // the system's font could not be had
};

}  // namespace sys
