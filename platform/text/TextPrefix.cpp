/*
 * The caption functions all go through ApplyPrefix, so the text shown, the underlines and the
 * answering key come from one parse.
 */
#include "TextPrefix.h"

#include "TextUtf8.h"

namespace sys {

PrefixedText ApplyPrefix(std::u32string_view text) {
  PrefixedText out;
  out.text.reserve(text.size());
  out.marked.reserve(text.size());
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != U'&') {
      out.text.push_back(text[i]);
      out.marked.push_back(false);
      continue;
    }
    if (i + 1 == text.size()) break;
    ++i;
    out.text.push_back(text[i]);
    // The second "&" of a pair is kept unmarked: "A&&B&C" shows "A&BC" with only C marked.
    out.marked.push_back(text[i] != U'&');
  }
  return out;
}

std::string StripAccelerator(std::string_view caption) {
  return EncodeUtf8(ApplyPrefix(DecodeUtf8(caption)).text);
}

char32_t AcceleratorChar(std::string_view caption) {
  const PrefixedText p = ApplyPrefix(DecodeUtf8(caption));
  // Searched from the end, so the last mark wins: "&Save &As" gives A.
  for (std::size_t i = p.text.size(); i-- > 0;)
    if (p.marked[i]) return p.text[i];
  return 0;
}

bool IsAccel(char32_t ch, std::string_view caption) {
  const char32_t accel = AcceleratorChar(caption);
  // Without this a `ch` of 0 would answer a caption that marks nothing.
  if (accel == 0) return false;
  if (accel == ch) return true;
  const auto latinLower = [](char32_t c) { return c >= U'A' && c <= U'Z' ? c + 32 : c; };
  const char32_t a = latinLower(accel), c = latinLower(ch);
  return a == c && c >= U'a' && c <= U'z';
}

}  // namespace sys
