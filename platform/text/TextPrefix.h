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

// Whether typing `ch` answers the caption's accelerator as buttons take it: the very character,
// or the same Latin letter a-z in the other case. No other letters fold, so a Cyrillic capital
// answers only to the capital.
bool IsAccel(char32_t ch, std::string_view caption);

}  // namespace sys
