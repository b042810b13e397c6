/*
 * Asks for a font at each call, turning a thrown failure into null, and shortens captions by
 * measuring again after each character dropped.
 */
#include "FrameFonts.h"

#include <exception>

#include "TextUtf8.h"

namespace sys::wayland {
namespace {

std::shared_ptr<const Font> TryFont(bool bold) {
  try {
    return CreateFont({"Tahoma", -11, bold, DEFAULT_CHARSET});
  } catch (const std::exception&) {
    return nullptr;
  }
}

}  // namespace

std::shared_ptr<const Font> CaptionFont() {
  return TryFont(true);
}

std::shared_ptr<const Font> MenuFont() {
  return TryFont(false);
}

std::string FitCaption(const Font& font, std::string_view caption, int width) {
  if (font.TextWidth(caption) <= width) return std::string(caption);
  constexpr std::u32string_view kDots = U"...";
  // Code points, not bytes, are dropped below, so a UTF-8 sequence is never split.
  std::u32string text = DecodeUtf8(caption);
  // With a width of 60 and dots 9 wide, the text is cut until it measures 51 or less.
  const int room = width - font.TextWidth(kDots);
  if (room < 0) return {};
  while (!text.empty() && font.TextWidth(text) > room) text.pop_back();
  // Trailing spaces before the dots read as a gap.
  while (!text.empty() && text.back() == U' ') text.pop_back();
  return EncodeUtf8(text) + EncodeUtf8(kDots);
}

}  // namespace sys::wayland
