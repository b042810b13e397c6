#include "TextLayout.h"

#include <cstdint>

#include "TextFormat.h"
#include "TextPrefix.h"
#include "TextUtf8.h"

namespace sys {

namespace {

// Calls each(line) for each hard line of `text`, views into it where no break is dropped.
template <typename Each>
void ForEachHardLine(std::u32string_view text, bool singleLine, Each&& each) {
  constexpr std::u32string_view kBreaks = U"\r\n";
  if (singleLine) {
    if (text.empty()) return;
    if (text.find_first_of(kBreaks) == std::u32string_view::npos) {
      each(text);
      return;
    }
    std::u32string joined;
    joined.reserve(text.size());
    for (const char32_t c : text)
      if (c != U'\r' && c != U'\n') joined.push_back(c);
    each(std::u32string_view(joined));
    return;
  }
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    if (c != U'\r' && c != U'\n') continue;
    each(text.substr(start, i - start));
    if (c == U'\r' && i + 1 < text.size() && text[i + 1] == U'\n') ++i;
    start = i + 1;
  }
  // A break at the very end opens no further line.
  if (start < text.size()) each(text.substr(start));
}

// A hard line and its accelerator marks, one per character; none marked without them.
struct MarkedText {
  std::u32string_view text;
  const std::vector<bool>* marked = nullptr;
};

TextLine MakeLine(const Font& font, const MarkedText& p, std::size_t from, std::size_t to,
                  bool expandTabs) {
  TextLine line;
  line.text = p.text.substr(from, to - from);
  if (p.marked) line.marked.assign(p.marked->begin() + from, p.marked->begin() + to);
  line.width = LineWidth(font, line.text, expandTabs);
  return line;
}

void WrapLine(const Font& font, const MarkedText& p, int wrapWidth, bool expandTabs,
              std::vector<TextLine>& out) {
  const std::u32string_view t = p.text;
  auto fits = [&](std::size_t from, std::size_t to) {
    return LineWidth(font, t.substr(from, to - from), expandTabs) <= wrapWidth;
  };
  std::size_t start = 0;
  while (true) {
    if (fits(start, t.size())) {
      out.push_back(MakeLine(font, p, start, t.size(), expandTabs));
      return;
    }
    // The last space that still lets the words before it fit.
    std::size_t cut = std::u32string_view::npos;
    bool sawWord = false;  // leading spaces belong to the first word
    for (std::size_t i = start; i < t.size(); ++i) {
      if (t[i] != U' ') {
        sawWord = true;
        continue;
      }
      if (!fits(start, i)) break;
      if (sawWord) cut = i;
    }
    if (cut == std::u32string_view::npos) {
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
    std::size_t end = cut;
    while (end > start && t[end - 1] == U' ') --end;
    out.push_back(MakeLine(font, p, start, end, expandTabs));
    start = cut;
    while (start < t.size() && t[start] == U' ') ++start;
    if (start == t.size()) return;
  }
}

}  // namespace

// Pens and widths are summed wide and held within int: a line of many wide glyphs saturates.
int TabWidth(const Font& font) {
  return SaturateToInt(std::int64_t{8} * font.Metrics().aveCharWidth);
}

int NextTabStop(const Font& font, int pen) {
  const std::int64_t tab = TabWidth(font);
  return tab > 0 ? SaturateToInt((pen / tab + 1) * tab) : pen;
}

int LineWidth(const Font& font, std::u32string_view text, bool expandTabs) {
  int pen = 0;
  for (char32_t c : text)
    pen = (expandTabs && c == U'\t') ? NextTabStop(font, pen)
                                     : SaturateToInt(std::int64_t{pen} + font.CharWidth(c));
  return pen;
}

std::vector<TextLine> LayoutText(const Font& font, std::string_view utf8, unsigned format,
                                 int wrapWidth) {
  const bool singleLine = format & DT_SINGLELINE;
  const bool expandTabs = format & DT_EXPANDTABS;
  const bool wrap = (format & DT_WORDBREAK) && !singleLine;
  const std::u32string text = DecodeUtf8(utf8);
  std::vector<TextLine> lines;
  ForEachHardLine(text, singleLine, [&](std::u32string_view hard) {
    // Most captions mark nothing: their lines are taken as they stand.
    PrefixedText prefixed;
    MarkedText p{hard};
    if (!(format & DT_NOPREFIX) && hard.find(U'&') != std::u32string_view::npos) {
      prefixed = ApplyPrefix(hard);
      p = {prefixed.text, &prefixed.marked};
    }
    if (wrap) {
      WrapLine(font, p, wrapWidth, expandTabs, lines);
    } else {
      lines.push_back(MakeLine(font, p, 0, p.text.size(), expandTabs));
    }
  });
  return lines;
}

}  // namespace sys
