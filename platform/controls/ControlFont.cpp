/*
 * Hands out a control's font, building the system's own on the first Get and remembering a
 * failure, so later calls return null without trying again.
 */
#include "ControlFont.h"

#include <exception>

namespace sys {

FontSpec SystemFontSpec() {
  return {"MS Sans Serif", -11, false, DEFAULT_CHARSET};
}

FontSpec DialogFontSpec() {
  return {"Tahoma", -11, false, DEFAULT_CHARSET};
}

const Font* ControlFont::Get() const {
  if (!font_ && !none_) {
    try {
      font_ = CreateFont(SystemFontSpec());
    } catch (const std::exception&) {
      none_ = true;
    }
  }
  return font_.get();
}

bool ControlFont::Set(std::shared_ptr<const Font> font) {
  // False lets a caller such as GroupBox::SetFont skip a needless repaint.
  if (!font || font == font_) return false;
  font_ = std::move(font);
  return true;
}

int ControlFont::CellHeight() const {
  const Font* font = Get();
  return font ? font->Metrics().height : kSystemFontCell;
}

}  // namespace sys
