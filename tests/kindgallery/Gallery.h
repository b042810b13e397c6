#pragma once
// KindGallery on the headless host, and what its buttons must show: the pictures as their pixel
// tables give them, the captions as the font draws them, found in the window's pixels.
#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <vector>

#include "DrawText.h"
#include "PixTableFormat.h"
#include "ProgramHarness.h"
#include "ShownPixels.h"
#include "SysColors.h"
#include "Unit1.h"

namespace gallery {

inline sys::Rgb Sys(int index) {
  return sys::GetSysColor(index);
}

// A pixel table of the program's folder, as its picture is drawn from it.
inline const pixtable::PixTable& Table(const std::string& name) {
  static std::map<std::string, pixtable::PixTable> tables;
  auto it = tables.find(name);
  if (it == tables.end()) {
    const std::string path = std::string(CLASSIC_SOURCE_DIR) + "/kindgallery/" + name;
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    it = tables.emplace(name, pixtable::ParsePixTable(text, path)).first;
  }
  return it->second;
}

// One cell of a two-cell strip as a bitmap button shows it: the strip's olive as the face colour;
// in the disabled cell exact white as the highlight and exact gray (128) as the shadow colour,
// every other colour as it is.
inline sys::Surface CellAsShown(const pixtable::PixTable& t, int cell) {
  const int w = t.width / 2;
  const std::uint32_t olive = t.ColorAt(0, t.height - 1);
  sys::Surface s(w, t.height);
  for (int y = 0; y < t.height; ++y)
    for (int x = 0; x < w; ++x) {
      std::uint32_t c = t.ColorAt(cell * w + x, y);
      if (c == olive)
        c = Sys(sys::COLOR_BTNFACE);
      else if (cell == 1 && c == 0xFFFFFF)
        c = Sys(sys::COLOR_BTNHIGHLIGHT);
      else if (cell == 1 && c == 0x808080)
        c = Sys(sys::COLOR_BTNSHADOW);
      s.SetPixel(x, y, c);
    }
  return s;
}

// Every place in `area` of `screen` where `image` shows exactly.
inline std::vector<sys::Point> Find(const sys::Surface& screen, const sys::Rect& area,
                                    const sys::Surface& image) {
  std::vector<sys::Point> found;
  for (int y = area.top; y + image.Height() <= area.bottom; ++y)
    for (int x = area.left; x + image.Width() <= area.right; ++x) {
      bool same = true;
      for (int iy = 0; iy < image.Height() && same; ++iy)
        for (int ix = 0; ix < image.Width() && same; ++ix)
          same = screen.Pixel(x + ix, y + iy) == image.Pixel(ix, iy);
      if (same) found.push_back({x, y});
    }
  return found;
}

inline sys::Size CaptionSize(TBitBtn* b) {
  return sys::MeasureText(b->FontRef().Handle(), b->Caption(), sys::DT_CENTER);
}

// The caption as the font draws it on the face colour, in a box of its measured size; disabled,
// etched: the highlight one pixel right and down, then the shadow in place (a box one larger).
inline sys::Surface CaptionImage(TBitBtn* b, bool enabled) {
  const sys::Size size = CaptionSize(b);
  const int extra = enabled ? 0 : 1;
  sys::Surface s(size.cx + extra, size.cy + extra, Sys(sys::COLOR_BTNFACE));
  sys::Painter p(s);
  const sys::Font& font = b->FontRef().Handle();
  sys::Rect at = sys::Rect::FromSize(0, 0, size.cx, size.cy);
  if (enabled) {
    sys::DrawTextA(p, font, ColorToRgb(b->FontRef().Color()), b->Caption(), at, sys::DT_CENTER);
  } else {
    sys::Rect etched = at.Offset(1, 1);
    sys::DrawTextA(p, font, Sys(sys::COLOR_BTNHIGHLIGHT), b->Caption(), etched, sys::DT_CENTER);
    sys::DrawTextA(p, font, Sys(sys::COLOR_BTNSHADOW), b->Caption(), at, sys::DT_CENTER);
  }
  return s;
}

// The one place `image` shows on the button, from the button's top-left corner; (-1000, -1000)
// with a failure when it shows nowhere or more than once.
inline sys::Point FindOn(const sys::Surface& screen, TBitBtn* b, const sys::Surface& image,
                         const char* what) {
  const std::vector<sys::Point> found = Find(screen, b->BoundsRect(), image);
  if (found.size() != 1) {
    ADD_FAILURE() << b->Name() << ": the " << what << " shows " << found.size() << " times";
    return {-1000, -1000};
  }
  return found[0] - b->BoundsRect().TopLeft();
}

class Gallery : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(h_.Start(Form1));
    h_.Show();
    for (TBitBtn* b : Buttons()) b->OnClick = [this](TObject* s) { ++clicks_[s]; };
  }
  void TearDown() override { sys::ResetSysColors(); }

  static std::array<TBitBtn*, 18> Buttons() {
    TForm1* f = Form1;
    return {f->BitBtn1,  f->BitBtn2,  f->BitBtn3,  f->BitBtn4,  f->BitBtn5,  f->BitBtn6,
            f->BitBtn7,  f->BitBtn8,  f->BitBtn9,  f->BitBtn10, f->BitBtn11, f->BitBtn12,
            f->BitBtn13, f->BitBtn14, f->BitBtn15, f->BitBtn16, f->BitBtn17, f->BitBtn18};
  }
  // The buttons in tab order that can take the focus: all but the disabled BitBtn12.
  static std::vector<TBitBtn*> TabSequence() {
    TForm1* f = Form1;
    return {f->BitBtn1,  f->BitBtn2,  f->BitBtn3,  f->BitBtn4,  f->BitBtn5,  f->BitBtn6,
            f->BitBtn7,  f->BitBtn8,  f->BitBtn9,  f->BitBtn10, f->BitBtn11, f->BitBtn13,
            f->BitBtn14, f->BitBtn15, f->BitBtn16, f->BitBtn17, f->BitBtn18};
  }
  static sys::Point Centre(TBitBtn* b) {
    const sys::Rect r = b->BoundsRect();
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }
  TBitBtn* Focused() { return dynamic_cast<TBitBtn*>(TWinControl::FromHandle(sys::GetFocus())); }
  void Focus(TBitBtn* b) {
    b->SetFocus();
    h_.Pump();
    ASSERT_EQ(Focused(), b);
  }
  int TotalClicks() {
    int n = 0;
    for (const auto& [sender, count] : clicks_) n += count;
    return n;
  }
  // The window's pixel at (x, y) of a button.
  sys::Rgb PixelOf(TBitBtn* b, int x, int y) { return h_.Pixel(b->Left() + x, b->Top() + y); }
  // The mouse holds the button down over it; LetGo takes it off the button first, so that the
  // press ends without a click.
  void Hold(TBitBtn* b) { h_.Press(Centre(b)); }
  void LetGo() {
    h_.MoveTo({455, 165});
    h_.Release({455, 165});
    h_.Advance(600);
  }

  testing_support::ProgramHarness h_;
  std::map<TObject*, int> clicks_;
};

}  // namespace gallery
