// What KindGallery's buttons look like as the focus moves, while the window is inactive, for the
// disabled hand, the old style value and a caption too wide for its button.
#include "AddressSpaceLimit.h"
#include "Gallery.h"

namespace gallery {
namespace {

class Look : public Gallery {
 protected:
  // The black frame on the button's outermost pixels.
  bool Framed(TBitBtn* b) {
    const sys::Rgb frame = Sys(sys::COLOR_WINDOWFRAME);
    return PixelOf(b, 0, 0) == frame && PixelOf(b, b->Width() - 1, b->Height() - 1) == frame &&
           PixelOf(b, b->Width() / 2, 0) == frame && PixelOf(b, 0, b->Height() / 2) == frame;
  }
  // The dotted rectangle 4 pixels inside the button, whose corner dot inverts the face.
  bool Dotted(TBitBtn* b) { return PixelOf(b, 4, 4) == (Sys(sys::COLOR_BTNFACE) ^ 0xFFFFFF); }
  // Only `framed` has the black frame and only `dotted` the focus rectangle.
  void ExpectOnly(TBitBtn* framed, TBitBtn* dotted) {
    for (TBitBtn* b : Buttons()) {
      EXPECT_EQ(Framed(b), b == framed) << b->Name();
      EXPECT_EQ(Dotted(b), b == dotted) << b->Name();
    }
  }
  sys::Surface ButtonPixels(TBitBtn* b) {
    const sys::Surface screen = h_.Screen();
    sys::Surface s(b->Width(), b->Height());
    for (int y = 0; y < b->Height(); ++y)
      for (int x = 0; x < b->Width(); ++x)
        s.SetPixel(x, y, screen.Pixel(b->Left() + x, b->Top() + y));
    return s;
  }
};

TEST_F(Look, TheFrameAndTheFocusRectangleFollowTheFocus) {
  ExpectOnly(Form1->BitBtn1, Form1->BitBtn1);
  for (TBitBtn* b : TabSequence()) {
    SCOPED_TRACE(b->Name());
    Focus(b);
    ExpectOnly(b, b);  // BitBtn8 and BitBtn10, Default by their kinds, show nothing of their own
  }
  h_.Click(Centre(Form1->BitBtn8));
  ExpectOnly(Form1->BitBtn8, Form1->BitBtn8);
}

TEST_F(Look, AnInactiveWindowKeepsTheActiveFrameAndDropsTheFocusRectangle) {
  Focus(Form1->BitBtn6);
  h_.Host().SetActive(false);
  h_.Pump();
  EXPECT_EQ(sys::GetFocus(), nullptr);
  EXPECT_TRUE(Form1->BitBtn6->Active());
  ExpectOnly(Form1->BitBtn6, nullptr);
  h_.Host().SetActive(true);
  h_.Pump();
  EXPECT_EQ(Focused(), Form1->BitBtn6);
  ExpectOnly(Form1->BitBtn6, Form1->BitBtn6);
}

TEST_F(Look, TheDisabledHandShowsItsGrayUnchangedAndItsCaptionEtched) {
  // Colours of their own, so that each pixel tells which colour it came from.
  const sys::Rgb hi = sys::MakeRgb(250, 240, 200), shadow = sys::MakeRgb(90, 60, 30);
  sys::SetSysColors({{sys::COLOR_BTNHIGHLIGHT, hi}, {sys::COLOR_BTNSHADOW, shadow}});
  h_.Pump();
  TBitBtn* b = Form1->BitBtn12;
  const sys::Surface screen = h_.Screen();
  const sys::Point at = FindOn(screen, b, CellAsShown(Table("hand-right.txt"), 1), "picture");
  EXPECT_EQ(at, (sys::Point{71, 5}));
  int gray = 0, highlight = 0;
  for (int y = 0; y < 16; ++y)
    for (int x = 0; x < 16; ++x) {
      const sys::Rgb c = PixelOf(b, at.x + x, at.y + y);
      gray += c == sys::MakeRgb(127, 127, 127);
      highlight += c == hi;
    }
  EXPECT_GT(gray, 20);
  EXPECT_GT(highlight, 20);  // the white of the cell
  FindOn(screen, b, CaptionImage(b, false), "etched caption");
  // No colour of cell 0 shows.
  EXPECT_TRUE(Find(screen, b->BoundsRect(), CellAsShown(Table("hand-right.txt"), 0)).empty());
}

TEST_F(Look, TheOldStyleValueDrawsLikeTheDefaultInEveryState) {
  TBitBtn* b = Form1->BitBtn15;
  EXPECT_EQ(b->Style(), bsWin31);
  EXPECT_TRUE(b->Glyph()->Empty());
  // The caption alone, centred: no picture means no spacing.
  const sys::Size text = CaptionSize(b);
  EXPECT_EQ(FindOn(h_.Screen(), b, CaptionImage(b, true), "caption"),
            (sys::Point{2 + (101 - text.cx + 1) / 2, 2 + (21 - text.cy + 1) / 2}));
  const std::function<void()> states[] = {
      [] {},                                // up
      [&] { Focus(b); },                    // active with the focus
      [&] { Hold(b); },                     // pressed
      [&] { h_.Host().SetActive(false); },  // active without the focus
      [&] { b->SetEnabled(false); },        // disabled
  };
  int i = 0;
  for (const auto& enter : states) {
    SCOPED_TRACE(i++);
    enter();
    h_.Pump();
    std::vector<sys::Surface> looks;
    for (TButtonStyle style : {bsWin31, bsAutoDetect, bsNew}) {
      b->SetStyle(style);
      h_.Pump();
      looks.push_back(ButtonPixels(b));
    }
    EXPECT_EQ(testing_support::Differences(looks[1], looks[0], looks[0].Bounds()), "");
    EXPECT_EQ(testing_support::Differences(looks[2], looks[0], looks[0].Bounds()), "");
    b->SetStyle(bsWin31);
    if (b->Active() && sys::GetCapture()) LetGo();
  }
}

TEST_F(Look, ACaptionWiderThanItsButtonIsCutNotWrapped) {
  TBitBtn* b = Form1->BitBtn16;
  b->SetCaption("Красная Красная Красная");
  h_.Pump();
  const sys::Size text = CaptionSize(b);
  ASSERT_GT(text.cx, b->Width());
  ASSERT_LT(text.cy, 2 * 18);
  const sys::Rgb face = Sys(sys::COLOR_BTNFACE);
  // Red ink, blended into the face at its edges.
  const auto inked = [&](int x, int y) {
    const sys::Rgb c = PixelOf(b, x, y);
    return ((c >> 16) & 0xFF) > ((c >> 8) & 0xFF) + 60;
  };
  // Red reaches both inner edges on the one line; beside the button there is only the window.
  // (The line is wider than two: were it wrapped, it would not fit the button's height.)
  const int lineTop = 2 + (21 - text.cy + 1) / 2;
  bool leftInk = false, rightInk = false;
  for (int y = lineTop; y < lineTop + text.cy; ++y)
    for (int x = 2; x < 6; ++x) {
      leftInk |= inked(x, y);
      rightInk |= inked(b->Width() - 1 - x, y);
    }
  EXPECT_TRUE(leftInk);
  EXPECT_TRUE(rightInk);
  for (int y = 0; y < b->Height(); ++y) {
    EXPECT_EQ(PixelOf(b, -1, y), face) << y;
    EXPECT_EQ(PixelOf(b, b->Width(), y), face) << y;
  }
  // The raised frame is drawn whole where no ink lies on it.
  EXPECT_EQ(PixelOf(b, 0, 1), Sys(sys::COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(PixelOf(b, b->Width() - 1, 1), Sys(sys::COLOR_3DDKSHADOW));
}

TEST_F(Look, AButtonFarLargerThanTheWindowPaintsWhatShowsWithoutAnImageOfItsWholeSize) {
  TBitBtn* b = Form1->BitBtn15;
  const testing_support::AddressSpaceLimit limit(256 * testing_support::AddressSpaceLimit::kMiB);
  b->SetBounds(b->Left(), b->Top(), sys::kMaxCoord, sys::kMaxCoord);  // 10 GB of pixels whole
  h_.Pump();
  Focus(b);
  EXPECT_TRUE(h_.Host().MessageBoxes().empty());
  EXPECT_EQ(PixelOf(b, 0, 0), Sys(sys::COLOR_WINDOWFRAME));
  EXPECT_TRUE(Dotted(b));
  EXPECT_EQ(PixelOf(b, 1, 1), Sys(sys::COLOR_BTNHIGHLIGHT));
}

TEST_F(Look, KindsThatShareAPictureShareItsPixels) {
  TForm1* f = Form1;
  EXPECT_TRUE(f->BitBtn8->Glyph()->SharesPixelsWith(*f->BitBtn10->Glyph()));
  EXPECT_TRUE(f->BitBtn1->Glyph()->SharesPixelsWith(*f->BitBtn3->Glyph()));
  EXPECT_FALSE(f->BitBtn1->Glyph()->SharesPixelsWith(*f->BitBtn8->Glyph()));
  // And they show the same.
  const sys::Surface screen = h_.Screen();
  EXPECT_EQ(FindOn(screen, f->BitBtn8, CellAsShown(Table("bbok.txt"), 0), "check mark").y, 4);
  EXPECT_EQ(FindOn(screen, f->BitBtn10, CellAsShown(Table("bbok.txt"), 0), "check mark").y, 4);
  EXPECT_EQ(FindOn(screen, f->BitBtn3, CellAsShown(Table("bbcancel.txt"), 0), "cross").y, 4);
}

}  // namespace
}  // namespace gallery
