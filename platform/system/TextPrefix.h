#pragma once
// The accelerator prefix of captions: "&" hides itself and marks the next character, "&&" stands
// for one "&", and a lone "&" at the end is dropped.
#include <string>
#include <string_view>
#include <vector>

namespace sys {

struct PrefixedText {
  std::u32string text;       // what is shown
  std::vector<bool> marked;  // one per character of `text`: underlined as an accelerator
};

PrefixedText ApplyPrefix(std::u32string_view text);

// The caption as shown, without its markers.
std::string StripAccelerator(std::string_view caption);

// The character after the last marking "&", as written (no case folding); 0 if nothing is marked.
char32_t AcceleratorChar(std::string_view caption);

}  // namespace sys
