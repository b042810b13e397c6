#include "TextUtf8.h"

namespace sys {

namespace {

// Length of the sequence a lead byte opens, 0 for a byte that cannot lead one.
int SequenceLength(unsigned char lead) {
  if (lead < 0x80) return 1;
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 0;
}

bool IsContinuation(unsigned char b) {
  return (b & 0xC0) == 0x80;
}

// What the bytes from `i` on hold: a scalar value, or a broken sequence (`valid` false) whose
// maximal valid prefix, `taken` bytes, counts as one error; the byte that broke it starts afresh.
struct Scanned {
  char32_t cp = 0;
  std::size_t taken = 0;
  bool valid = false;
};

Scanned Scan(std::string_view utf8, std::size_t i) {
  const auto lead = static_cast<unsigned char>(utf8[i]);
  const int len = SequenceLength(lead);
  if (len == 1) return {lead, 1, true};
  if (len == 0) return {kReplacementChar, 1, false};
  char32_t cp = lead & (0x7F >> len);
  std::size_t taken = 1;
  for (; taken < static_cast<std::size_t>(len) && i + taken < utf8.size(); ++taken) {
    const auto b = static_cast<unsigned char>(utf8[i + taken]);
    if (!IsContinuation(b)) break;
    // The second byte's range rules out overlong forms, surrogates and values past U+10FFFF.
    if (taken == 1) {
      if ((lead == 0xE0 && b < 0xA0) || (lead == 0xED && b > 0x9F) || (lead == 0xF0 && b < 0x90) ||
          (lead == 0xF4 && b > 0x8F))
        break;
    }
    cp = (cp << 6) | (b & 0x3F);
  }
  if (taken != static_cast<std::size_t>(len)) return {kReplacementChar, taken, false};
  return {cp, taken, true};
}

}  // namespace

std::u32string DecodeUtf8(std::string_view utf8) {
  std::u32string out;
  out.reserve(utf8.size());
  for (std::size_t i = 0; i < utf8.size();) {
    const Scanned s = Scan(utf8, i);
    out.push_back(s.cp);
    i += s.taken;
  }
  return out;
}

std::optional<Utf8Char> DecodeUtf8At(std::string_view utf8, std::size_t at) {
  if (at >= utf8.size()) return std::nullopt;
  const Scanned s = Scan(utf8, at);
  if (!s.valid) return std::nullopt;
  return Utf8Char{s.cp, s.taken};
}

void AppendUtf8(std::string& out, char32_t cp) {
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) cp = kReplacementChar;
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

std::string EncodeUtf8(std::u32string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char32_t cp : text) AppendUtf8(out, cp);
  return out;
}

}  // namespace sys
