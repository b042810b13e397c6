#pragma once
// One text's placement kept while its font, text, rectangle and format stay, so that a control
// lays its caption out once per change: finding what the change repaints and painting it both
// take the same placement.
#include <memory>
#include <string>
#include <string_view>

#include "TextPlacement.h"

namespace sys {

class KeptPlacement {
 public:
  // Where DrawTextA of `text` into `rect` with `font` and `format` puts each character: kept
  // from the last call when all four are the same, laid out again otherwise. The font is held,
  // so that another font made later at the same place is never taken for it.
  const TextPlacement& Place(const std::shared_ptr<const Font>& font, std::string_view text,
                             const Rect& rect, unsigned format);

 private:
  std::shared_ptr<const Font> font_;  // null until the first Place
  std::string text_;
  Rect rect_;
  unsigned format_ = 0;
  TextPlacement placement_;
};

}  // namespace sys
