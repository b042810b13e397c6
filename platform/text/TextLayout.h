#pragma once
// Breaking text into the lines DrawTextA shows and measuring them.
#include <climits>
#include <string>
#include <string_view>
#include <vector>

#include "Font.h"

namespace sys {

struct TextLine {
  std::u32string text;
  std::vector<bool> marked;  // accelerator underlines, one per character; empty when none
  bool Marked(std::size_t i) const { return i < marked.size() && marked[i]; }
  int width = 0;
};

// Hard breaks ("\r\n", "\n", "\r") unless DT_SINGLELINE, which drops CR and LF instead; a break at
// the very end opens no further line, and empty text has no lines. The prefix rule applies unless
// DT_NOPREFIX. With DT_WORDBREAK (and not DT_SINGLELINE) lines wrap at spaces to fit `wrapWidth`;
// a word wider than that stays whole on its own line.
std::vector<TextLine> LayoutText(const Font& font, std::string_view utf8, unsigned format,
                                 int wrapWidth = INT_MAX);

// A line's width as drawn; with `expandTabs` a tab moves to the next stop.
int LineWidth(const Font& font, std::u32string_view text, bool expandTabs);

// With DT_EXPANDTABS tabs stop every eight average character widths from the line's start.
int TabWidth(const Font& font);
int NextTabStop(const Font& font, int pen);

}  // namespace sys
