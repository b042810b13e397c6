// DrawTextA and Font::Draw checked on the pixels of a memory surface.
#include <gtest/gtest.h>

#include <string>

#include "TextCanvas.h"
#include "TextLayout.h"

namespace {

using namespace sys;
using namespace text_testing;

// The tests take widths, heights and baselines from the returned font instead of fixed numbers, so
// they hold for whatever face the engine gives. Larger heights are passed where single pixels of a
// stem or a clip edge matter.
std::shared_ptr<const Font> Tahoma(int height = -11) {
  return CreateFont({"Tahoma", height, false, DEFAULT_CHARSET});
}

// One unaligned draw at x 100 gives the reference ink, and each case must show the same box moved
// sideways. Comparing ink with ink cancels the blank space a glyph has beside its pen position.
// DT_NOCLIP is needed because some rectangles are narrower than the text and would cut the box.
TEST(DrawText, HorizontalPlacement) {
  auto font = Tahoma();
  const std::string text = "Hello";
  const int w = font->TextWidth(text);
  Canvas reference;
  reference.Draw(*font, text, {100, 10, 400, 40}, DT_NOCLIP);
  const Rect ink = InkBox(reference.surface);
  ASSERT_FALSE(ink.IsEmpty());
  struct Case {
    unsigned format;
    int rectWidth;
    int expectedLeft;  // where the line's pen starts, relative to the rectangle
  };
  // With w the text's width, centring starts the pen at (rectWidth - w) / 2 and right alignment at
  // rectWidth - w. So w + 11 gives 11 / 2 = 5, and w - 11 gives -11 / 2 = -5, where rounding down
  // would give -6.
  const Case cases[] = {
      {DT_LEFT, 60, 0},        {DT_CENTER, w + 10, 5},
      {DT_CENTER, w + 11, 5},   // the odd pixel goes to the right
      {DT_CENTER, w - 11, -5},  // wider than the rectangle: truncated toward zero
      {DT_RIGHT, w + 7, 7},    {DT_RIGHT, w - 3, -3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "format " << c.format << " width " << c.rectWidth);
    Canvas canvas;
    const Rect rect{100, 10, 100 + c.rectWidth, 40};
    EXPECT_EQ(canvas.Draw(*font, text, rect, c.format | DT_NOCLIP), font->Metrics().height);
    EXPECT_EQ(InkBox(canvas.surface), ink.Offset(c.expectedLeft, 0));
  }
}

// The expected picture is built from two left-aligned draws, each started at half of what its own
// line leaves of the 200 pixels, the second one cell height lower.
TEST(DrawText, EachLineIsCentredOnItsOwn) {
  auto font = Tahoma();
  Canvas canvas;
  const Rect rect{0, 0, 200, 100};
  canvas.Draw(*font, "i\nWWWW", rect, DT_CENTER);
  Canvas first, second;
  first.Draw(*font, "i", {(200 - font->TextWidth("i")) / 2, 0, 300, 50}, 0);
  second.Draw(*font, "WWWW", {(200 - font->TextWidth("WWWW")) / 2, font->Metrics().height, 300, 50},
              0);
  EXPECT_EQ(InkBox(canvas.surface), InkBox(first.surface).Union(InkBox(second.surface)));
}

TEST(DrawText, VerticalPlacementOnlyForSingleLines) {
  auto font = Tahoma();
  const int h = font->Metrics().height;
  Canvas top;
  top.Draw(*font, "Ж", {10, 0, 100, 100}, DT_SINGLELINE);
  const Rect ink = InkBox(top.surface);
  struct Case {
    unsigned format;
    int dy;
    int result;
  };
  // The result is the distance from the rectangle's top to the text's bottom, so it includes the
  // offset: a cell of 14 in 100 pixels would be centred at 43 and return 57, and at the bottom
  // return 100. The last two cases lack DT_SINGLELINE, so the vertical flags change neither ink
  // nor result.
  const Case cases[] = {
      {DT_SINGLELINE, 0, h},
      {DT_SINGLELINE | DT_VCENTER, (100 - h) / 2, (100 - h) / 2 + h},
      {DT_SINGLELINE | DT_BOTTOM, 100 - h, 100},
      {DT_VCENTER, 0, h},
      {DT_BOTTOM, 0, h},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.format);
    Canvas canvas;
    EXPECT_EQ(canvas.Draw(*font, "Ж", {10, 0, 100, 100}, c.format), c.result);
    EXPECT_EQ(InkBox(canvas.surface), ink.Offset(0, c.dy));
  }
}

TEST(DrawText, ClipsToTheRectangleUnlessNoClip) {
  auto font = CreateFont({"Times New Roman", -40, true, DEFAULT_CHARSET});
  const Rect rect{50, 30, 90, 45};  // cuts through the glyphs on every side
  Canvas clipped;
  clipped.Draw(*font, "WWWW", rect, DT_CENTER);
  const Rect ink = InkBox(clipped.surface);
  EXPECT_FALSE(ink.IsEmpty());
  // The intersection equals the ink only if no ink lies outside the rectangle; the two edge checks
  // then show that the text was cut at the sides and not merely placed inside.
  EXPECT_EQ(ink.Intersect(rect), ink);
  EXPECT_EQ(ink.left, rect.left);
  EXPECT_EQ(ink.right, rect.right);

  // The same text without clipping must overhang, which proves that the checks above had something
  // to cut. Layout starts at the rectangle's top, so the overhang is looked for left, right and
  // below.
  Canvas free;
  free.Draw(*font, "WWWW", rect, DT_CENTER | DT_NOCLIP);
  const Rect all = InkBox(free.surface);
  EXPECT_LT(all.left, rect.left);
  EXPECT_GT(all.right, rect.right);
  EXPECT_GT(all.bottom, rect.bottom);
}

// DT_NOCLIP lifts only the rectangle's limit. The painter's own clip still holds, and its right
// edge is exclusive, so column 59 is the last that may show ink.
TEST(DrawText, ClipsToThePainterClipToo) {
  auto font = Tahoma(-20);
  Canvas canvas;
  canvas.painter.IntersectClip({0, 0, 60, 120});
  canvas.Draw(*font, "MMMMMMMM", {0, 0, 300, 120}, DT_NOCLIP);
  EXPECT_LE(InkBox(canvas.surface).right, 60);
}

TEST(DrawText, InkIsTheTextColourBlendedWithTheBackground) {
  auto font = Tahoma(-40);
  Canvas canvas;
  canvas.Draw(*font, "Il", {10, 10, 300, 120}, 0);
  int solid = 0;
  for (int y = 0; y < canvas.surface.Height(); ++y) {
    for (int x = 0; x < canvas.surface.Width(); ++x) {
      const Rgb c = canvas.surface.Pixel(x, y);
      if (c == kInk) ++solid;
      // Every pixel lies between paper and ink, channel by channel.
      EXPECT_LE(RedOf(kInk), RedOf(c));
      EXPECT_LE(GreenOf(kInk), GreenOf(c));
      EXPECT_LE(BlueOf(kInk), BlueOf(c));
    }
  }
  // The stems of I and l at 40 pixels are several pixels wide and fully covered.
  EXPECT_GT(solid, 40);
  // The middle of the I's stem, halfway down its cap height.
  const int baseline = 10 + font->Metrics().ascent;
  const Rect ink = InkBox(canvas.surface);
  // The stem's left edge may be only partly covered, so the scan walks to the first solid pixel.
  // The one after it must be solid too, and the ink's right edge ends the walk if none is found.
  int x = ink.left;
  while (canvas.surface.Pixel(x, baseline - 10) != kInk && x < ink.right) ++x;
  EXPECT_EQ(canvas.surface.Pixel(x + 1, baseline - 10), kInk);
}

TEST(DrawText, UnderlinesTheMarkedCharacter) {
  auto font = Tahoma();
  const TextMetrics& m = font->Metrics();
  const int a = font->CharWidth(U'A');
  const int full = font->TextWidth("Abc");
  // The underline's position counts downward from the baseline, which lies one ascent below the
  // rectangle's top at 10.
  const int row = 10 + m.ascent + m.underlinePosition;
  struct Case {
    const char* text;
    unsigned format;
    int from, to;  // underlined span, relative to the pen
  };
  // A marker takes no width, so in "Ab&c" the span is the last character's advance, ending at the
  // width of "Abc". A doubled ampersand is a literal one and marks nothing.
  const Case cases[] = {
      {"&Abc", 0, 0, a},
      {"Ab&c", 0, full - font->CharWidth(U'c'), full},
      {"&Abc", DT_HIDEPREFIX, 0, 0},
      {"&&Abc", 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Canvas canvas;
    canvas.Draw(*font, c.text, {20, 10, 200, 60}, c.format);
    // Ten columns on either side of the text are scanned as well, so an underline that starts
    // early or runs on is caught. None of the letters descends, which leaves these rows to the
    // underline alone.
    for (int x = 10; x < 20 + full + 10; ++x) {
      const bool under = x >= 20 + c.from && x < 20 + c.to;
      for (int t = 0; t < m.underlineThickness; ++t)
        EXPECT_EQ(canvas.surface.Pixel(x, row + t) == kInk, under) << "x " << x;
    }
  }
}

// DT_HIDEPREFIX applies the marker rule without underlining, while DT_NOPREFIX draws the stripped
// string literally, so equal pixels mean that both read markers alike. In "a&&&b" the first two
// make one ampersand and the third marks the b.
TEST(DrawText, PrefixRuleDrawsWhatStripAcceleratorShows) {
  auto font = Tahoma();
  for (const char* text : {"&&Fish", "Tail&", "&Abc", "a&&&b"}) {
    SCOPED_TRACE(text);
    Canvas drawn, plain;
    drawn.Draw(*font, text, {5, 5, 200, 60}, DT_HIDEPREFIX);
    plain.Draw(*font, StripAccelerator(text), {5, 5, 200, 60}, DT_NOPREFIX);
    EXPECT_TRUE(SamePixels(drawn.surface, plain.surface));
  }
  Canvas raw, amp;
  raw.Draw(*font, "&&", {5, 5, 200, 60}, DT_NOPREFIX);
  amp.Draw(*font, "&", {5, 5, 200, 60}, DT_NOPREFIX);
  EXPECT_FALSE(SamePixels(raw.surface, amp.surface));
}

TEST(DrawText, SingleLineDropsBreaksAndTabsExpand) {
  auto font = Tahoma();
  Canvas joined, plain;
  joined.Draw(*font, "ab\r\ncd\ne", {5, 5, 200, 60}, DT_SINGLELINE);
  plain.Draw(*font, "abcde", {5, 5, 200, 60}, DT_SINGLELINE);
  EXPECT_TRUE(SamePixels(joined.surface, plain.surface));

  // The tab moves the pen to the next stop counted from the line's start, not by a fixed width
  // after the a, so b stands one TabWidth from the left edge.
  Canvas tabbed, placed;
  tabbed.Draw(*font, "a\tb", {5, 5, 290, 60}, DT_EXPANDTABS);
  placed.Draw(*font, "a", {5, 5, 290, 60}, 0);
  placed.Draw(*font, "b", {5 + TabWidth(*font), 5, 290, 60}, 0);
  EXPECT_TRUE(SamePixels(tabbed.surface, placed.surface));
}

TEST(DrawText, CalcRectMeasuresAndDrawsNothing) {
  auto font = Tahoma();
  const int h = font->Metrics().height;
  struct Case {
    const char* text;
    unsigned format;
    int rectWidth;
    Size expected;
  };
  // The width is that of the widest line and the height counts cells, with "\r\n" as a single
  // break. Without DT_WORDBREAK a width of 5 wraps nothing. A line that fits exactly stays whole,
  // and the space at the break adds no width. Empty text measures 0 by 0, not one line high.
  const Case cases[] = {
      {"ab\nabcdef\r\nabc", 0, 5, {font->TextWidth("abcdef"), 3 * h}},
      {"&File", DT_CENTER, 500, {font->TextWidth("File"), h}},
      {"one two three",
       DT_WORDBREAK,
       font->TextWidth("one two"),
       {font->TextWidth("one two"), 2 * h}},
      {"a\tb", DT_EXPANDTABS, 0, {TabWidth(*font) + font->CharWidth(U'b'), h}},
      {"", 0, 50, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    Canvas canvas;
    Rect rect{7, 9, 7 + c.rectWidth, 10};
    EXPECT_EQ(DrawTextA(canvas.painter, *font, kInk, c.text, rect, c.format | DT_CALCRECT),
              c.expected.cy);
    // The rectangle is rewritten in place: left and top stay at 7 and 9, even with DT_CENTER, and
    // only right and bottom follow the measured size.
    EXPECT_EQ(rect, Rect::FromSize(7, 9, c.expected.cx, c.expected.cy));
    EXPECT_TRUE(InkBox(canvas.surface).IsEmpty());
  }
}

TEST(DrawText, MultipleLinesStackByCellHeight) {
  auto font = Tahoma();
  const int h = font->Metrics().height;
  Canvas two, one;
  EXPECT_EQ(two.Draw(*font, "x\nx", {5, 5, 200, 100}, 0), 2 * h);
  one.Draw(*font, "x", {5, 5, 200, 100}, 0);
  const Rect ink = InkBox(one.surface);
  EXPECT_EQ(InkBox(two.surface), ink.Union(ink.Offset(0, h)));
}

// The last family does not exist, so the engine has to fall back to a face that still has Cyrillic
// letters.
TEST(DrawText, CyrillicDrawsInEveryChosenFace) {
  for (const char* family :
       {"Tahoma", "Times New Roman", "Palatino Linotype", "No Such Family Qx"}) {
    for (bool bold : {false, true}) {
      SCOPED_TRACE(std::string(family) + (bold ? " bold" : ""));
      auto font = CreateFont({family, -16, bold, RUSSIAN_CHARSET});
      Canvas canvas;
      canvas.Draw(*font, "Жщ", {5, 5, 200, 100}, 0);
      const Rect ink = InkBox(canvas.surface);
      EXPECT_FALSE(ink.IsEmpty());
      // Two letters side by side, not one box over both.
      EXPECT_GE(ink.Width(), font->CharWidth(U'Ж'));
    }
  }
}

TEST(DrawText, BrokenInputIsDrawnAsItsRepairAndKeepsToItsRectangle) {
  auto font = Tahoma();
  // Each broken sequence stands for one U+FFFD, drawn as it is (the missing-glyph box where no
  // face has it): a maximal valid prefix is one, and the byte that broke it starts afresh.
  const std::string fffd = "\xEF\xBF\xBD";
  // E2 82 is the valid start of a three-byte sequence and becomes one U+FFFD. F4 may not be
  // followed by 90, nor ED by A0, so there each byte is replaced on its own. The later entries are
  // valid and stay as they are; the one with a zero byte needs its length given, or the string
  // would end there.
  const struct {
    std::string text, repaired;
  } inputs[] = {
      {"\xFF\xFE\xFD", fffd + fffd + fffd},
      {"&\xD0", "&" + fffd},
      {"\xE2\x82", fffd},
      {"\xF4\x90\x80\x80", fffd + fffd + fffd + fffd},
      {"\xED\xA0\x80&", fffd + fffd + fffd + "&"},
      {std::string("a\0b", 3), std::string("a\0b", 3)},
      {"&", "&"},
      {"&&&", "&&&"},
      {"\r", "\r"},
      {std::string(20, '\t'), std::string(20, '\t')},
  };
  const Rect surface = Canvas().surface.Bounds();
  for (const auto& [text, repaired] : inputs) {
    for (unsigned format : {0u, DT_SINGLELINE | DT_VCENTER | DT_CENTER,
                            DT_WORDBREAK | DT_EXPANDTABS, DT_RIGHT | DT_NOCLIP}) {
      SCOPED_TRACE(testing::Message()
                   << "text " << testing::PrintToString(text) << " format " << format);
      const Rect room{20, 10, 280, 110};
      Canvas broken, whole;
      EXPECT_EQ(broken.Draw(*font, text, room, format), whole.Draw(*font, repaired, room, format));
      EXPECT_TRUE(SamePixels(broken.surface, whole.surface));
      // Ink is demanded only where a replacement character is drawn, since a lone break or a run
      // of tabs may leave none.
      if (repaired.find(fffd) != std::string::npos) {
        EXPECT_FALSE(InkBox(broken.surface).IsEmpty());
      }

      // Partly off the surface: the ink keeps to the rectangle unless told not to clip.
      Canvas edge;
      const Rect partly{-50, -5, 20, 8};
      edge.Draw(*font, text, partly, format);
      const Rect ink = InkBox(edge.surface);
      if (!(format & DT_NOCLIP)) {
        EXPECT_EQ(ink.Intersect(partly), ink);
      }
      // An empty or inverted rectangle shows nothing of a clipped text.
      for (const Rect r : {Rect{10, 10, 10, 10}, Rect{100, 100, 0, 0}}) {
        Canvas none;
        none.Draw(*font, text, r, format);
        if (!(format & DT_NOCLIP)) {
          EXPECT_TRUE(InkBox(none.surface).IsEmpty());
        }
      }
    }
  }
  // Font::Draw far off the surface touches nothing; a line that runs off its right and bottom
  // edges is cut there.
  Canvas canvas;
  // Font::Draw takes no rectangle, so only the painter's clip and the surface's edges limit it.
  // The text is malformed as well: C3 lacks its continuation byte, and A0 and A1 are continuation
  // bytes without a lead.
  font->Draw(canvas.painter, -1000, -1000, "\xC3\x28 \xA0\xA1", kInk);
  EXPECT_TRUE(InkBox(canvas.surface).IsEmpty());
  font->Draw(canvas.painter, 290, 110, "WWWW", kInk);
  const Rect ink = InkBox(canvas.surface);
  EXPECT_EQ(ink.right, surface.right);
  EXPECT_EQ(ink.bottom, surface.bottom);
  EXPECT_GE(ink.left, 290);
}

// The y passed to Font::Draw is the top of the character cell, not the baseline, so the letter's
// foot is expected one ascent below 20.
TEST(FontDraw, TopEdgeAndBaseline) {
  auto font = Tahoma(-40);
  Canvas canvas;
  font->Draw(canvas.painter, 10, 20, "H", kInk);
  const Rect ink = InkBox(canvas.surface);
  // The hinted H stands exactly on the baseline, below the cell's internal leading.
  EXPECT_EQ(ink.bottom, 20 + font->Metrics().ascent);
  EXPECT_GE(ink.top, 20 + font->Metrics().internalLeading);
  EXPECT_GE(ink.left, 10);
  EXPECT_LE(ink.right, 10 + font->CharWidth(U'H'));
}

}  // namespace
