#pragma once
// UTF-8 to code points and back. Text arrives from form descriptions and the keyboard, so a broken
// sequence must never stop drawing: each bad byte becomes U+FFFD.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace sys {

constexpr char32_t kReplacementChar = 0xFFFD;

// Decodes `utf8`. A byte that cannot start a sequence, and each broken sequence (overlong form,
// surrogate, value past U+10FFFF, missing continuation bytes), yields one U+FFFD; decoding resumes
// at the byte that broke the sequence.
std::u32string DecodeUtf8(std::string_view utf8);

// One well-formed sequence: its scalar value and its length in bytes.
struct Utf8Char {
  char32_t cp = 0;
  std::size_t length = 0;
};
// The sequence that starts at byte `at` of `utf8`, for a reader that refuses broken text rather
// than replacing it; nullopt where DecodeUtf8 would give U+FFFD, or when `at` is past the end.
std::optional<Utf8Char> DecodeUtf8At(std::string_view utf8, std::size_t at);

// Appends the UTF-8 form of `cp` (U+FFFD for a value that is no scalar value).
void AppendUtf8(std::string& out, char32_t cp);
std::string EncodeUtf8(std::u32string_view text);

}  // namespace sys
