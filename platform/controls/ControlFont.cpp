#include "ControlFont.h"

#include <exception>

namespace sys {

const Font* ControlFont::Get() const {
  if (!font_ && !none_) {
    try {
      font_ = CreateFont({"MS Sans Serif", -11});
    } catch (const std::exception&) {
      none_ = true;
    }
  }
  return font_.get();
}

bool ControlFont::Set(std::shared_ptr<const Font> font) {
  if (!font || font == font_) return false;
  font_ = std::move(font);
  return true;
}

int ControlFont::CellHeight() const {
  const Font* font = Get();
  return font ? font->Metrics().height : kSystemFontCell;
}

}  // namespace sys
