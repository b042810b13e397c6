/*
 * Turns UTF-8 text into measured lines. The text is decoded and cut at its line breaks, then each
 * piece loses its prefix markers before it is measured, so hidden "&" characters take no width
 * when wrapping. All widths come from `LineWidth`, with the pen starting at 0 on each line, which
 * keeps tab stops relative to the line's start.
 */
#include "TextLayout.h"

#include "TextFormat.h"
#include "TextPrefix.h"
#include "TextUtf8.h"

namespace sys {

namespace {

// A break ends a line but begins none: "a\n" gives one line, "a\n\nb" gives three with an empty
// one between. With `singleLine` breaks vanish, so "a\nb" becomes "ab".
std::vector<std::u32string> SplitHardLines(std::u32string_view text, bool singleLine) {
  std::vector<std::u32string> lines;
  std::u32string current;
  bool open = false;  // whether `current` is a line begun, even if still empty
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c != U'\r' && c != U'\n') {
      current.push_back(c);
      open = true;
      continue;
    }
    if (singleLine) continue;
    // CR LF is one break; counted separately it would add an empty line.
    if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
    lines.push_back(std::move(current));
    current.clear();
    open = false;
  }
  // Text made of breaks alone never sets `open`, yet in single-line mode still gives one empty
  // line.
  if (open || (singleLine && !text.empty())) lines.push_back(std::move(current));
  return lines;
}

TextLine MakeLine(const Font& font, const PrefixedText& p, std::size_t from, std::size_t to,
                  bool expandTabs) {
  TextLine line;
  line.text = p.text.substr(from, to - from);
  line.marked.assign(p.marked.begin() + from, p.marked.begin() + to);
  line.width = LineWidth(font, line.text, expandTabs);
  return line;
}

// Breaks greedily at spaces. With characters 1 wide and `wrapWidth` 5, "aa bb cc" is cut at the
// second space, giving "aa bb" and "cc". A word is never split, so a line's width can exceed
// `wrapWidth`.
void WrapLine(const Font& font, const PrefixedText& p, int wrapWidth, bool expandTabs,
              std::vector<TextLine>& out) {
  const std::u32string& t = p.text;
  auto fits = [&](std::size_t from, std::size_t to) {
    return LineWidth(font, std::u32string_view(t).substr(from, to - from), expandTabs) <= wrapWidth;
  };
  std::size_t start = 0;
  while (true) {
    if (fits(start, t.size())) {
      out.push_back(MakeLine(font, p, start, t.size(), expandTabs));
      return;
    }
    // The last space that still lets the words before it fit.
    std::size_t cut = std::u32string::npos;
    // Without this a cut at a leading space would give an empty line.
    bool sawWord = false;  // leading spaces belong to the first word
    for (std::size_t i = start; i < t.size(); ++i) {
      if (t[i] != U' ') {
        sawWord = true;
        continue;
      }
      if (!fits(start, i)) break;
      if (sawWord) cut = i;
    }
    if (cut == std::u32string::npos) {
      // The first word alone is too wide: it keeps its own line.
      std::size_t i = start;
      while (i < t.size() && t[i] == U' ') ++i;
      while (i < t.size() && t[i] != U' ') ++i;
      if (i >= t.size()) {
        out.push_back(MakeLine(font, p, start, t.size(), expandTabs));
        return;
      }
      cut = i;
    }
    // In a run of spaces the cut may be a later one; those before it are dropped too.
    std::size_t end = cut;
    while (end > start && t[end - 1] == U' ') --end;
    out.push_back(MakeLine(font, p, start, end, expandTabs));
    start = cut;
    while (start < t.size() && t[start] == U' ') ++start;
    // Trailing spaces were skipped with the break; going on would add an empty line.
    if (start == t.size()) return;
  }
}

}  // namespace

int TabWidth(const Font& font) {
  return 8 * font.Metrics().aveCharWidth;
}

// Strictly beyond `pen`: with tabs 48 wide, 0 goes to 48 and 48 to 96. A tab width of 0 would
// divide by zero, so the pen then stays.
int NextTabStop(const Font& font, int pen) {
  const int tab = TabWidth(font);
  return tab > 0 ? (pen / tab + 1) * tab : pen;
}

int LineWidth(const Font& font, std::u32string_view text, bool expandTabs) {
  int pen = 0;
  for (char32_t c : text)
    pen = (expandTabs && c == U'\t') ? NextTabStop(font, pen) : pen + font.CharWidth(c);
  return pen;
}

std::vector<TextLine> LayoutText(const Font& font, std::string_view utf8, unsigned format,
                                 int wrapWidth) {
  const bool singleLine = format & DT_SINGLELINE;
  const bool expandTabs = format & DT_EXPANDTABS;
  // Single-line wins when both flags are set.
  const bool wrap = (format & DT_WORDBREAK) && !singleLine;
  std::vector<TextLine> lines;
  for (const std::u32string& hard : SplitHardLines(DecodeUtf8(utf8), singleLine)) {
    PrefixedText p;
    if (format & DT_NOPREFIX) {
      p.text = hard;
      // `MakeLine` slices `marked` by the same indices as the text, so the lengths must match.
      p.marked.assign(hard.size(), false);
    } else {
      p = ApplyPrefix(hard);
    }
    if (wrap) {
      WrapLine(font, p, wrapWidth, expandTabs, lines);
    } else {
      lines.push_back(MakeLine(font, p, 0, p.text.size(), expandTabs));
    }
  }
  return lines;
}

}  // namespace sys
