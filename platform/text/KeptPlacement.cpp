/*
 * Compares the four inputs with the last call's, cheapest first, and runs PlaceText only on a
 * difference; a later differing call overwrites the placement returned here.
 */
#include "KeptPlacement.h"

namespace sys {

const TextPlacement& KeptPlacement::Place(const std::shared_ptr<const Font>& font,
                                          std::string_view text, const Rect& rect,
                                          unsigned format) {
  if (font_ == font && format_ == format && rect_ == rect && text_ == text) return placement_;
  placement_ = PlaceText(*font, text, rect, format);
  font_ = font;
  text_.assign(text);
  rect_ = rect;
  format_ = format;
  return placement_;
}

}  // namespace sys
