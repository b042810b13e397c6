#pragma once
// What a new text changes in the picture DrawTextA draws, so that a control whose caption changes
// repaints only that: a clock's tick, one digit.
#include <string_view>

#include "Font.h"
#include "Region.h"
#include "TextPlacement.h"

namespace sys {

// The pixels where DrawTextA of `after` into `afterRect` may differ from DrawTextA of `before`
// into `beforeRect`, both with `font` and `format`: the image boxes and underlines of the
// characters that are not drawn the same at the same place in both, within the rectangles unless
// DT_NOCLIP. Characters drawn the same in both keep their order, as the pen only moves forward,
// so every other pixel comes out as it was.
Region TextChangeArea(const Font& font, std::string_view before, const Rect& beforeRect,
                      std::string_view after, const Rect& afterRect, unsigned format);
// The same from both texts' placements (PlaceText with the same font, rectangles and format).
Region TextChangeArea(const Font& font, const TextPlacement& before, const Rect& beforeRect,
                      const TextPlacement& after, const Rect& afterRect, unsigned format);

}  // namespace sys
