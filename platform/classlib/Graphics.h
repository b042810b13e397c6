#pragma once
// Colours, fonts, bitmaps and the canvas controls draw on.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "Bmp.h"
#include "Classes.h"
#include "Color.h"
#include "ControlColor.h"
#include "ControlFont.h"
#include "Font.h"
#include "Painter.h"

// A colour: 0x00BBGGRR for fixed colours, or a system colour index with the top bit set.
using TColor = std::int32_t;
constexpr TColor SystemColor(int index) {
  return static_cast<TColor>(0x80000000u | unsigned(index));
}
constexpr TColor clBtnFace = SystemColor(15);
constexpr TColor clBtnShadow = SystemColor(16);
constexpr TColor clGrayText = SystemColor(17);
constexpr TColor clBtnText = SystemColor(18);
constexpr TColor clBtnHighlight = SystemColor(20);
constexpr TColor cl3DDkShadow = SystemColor(21);
constexpr TColor cl3DLight = SystemColor(22);
constexpr TColor clWindow = SystemColor(5);
constexpr TColor clWindowFrame = SystemColor(6);
constexpr TColor clWindowText = SystemColor(8);
constexpr TColor clHighlight = SystemColor(13);
constexpr TColor clHighlightText = SystemColor(14);
constexpr TColor clBlack = 0x000000;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clGreen = 0x008000;
constexpr TColor clBlue = 0xFF0000;

// Resolves a system colour in the scheme now in force.
sys::Rgb ColorToRgb(TColor c);
// The colour as a standard control keeps it: a system colour stays one, looked up when drawn.
sys::ControlColor ToControlColor(TColor c);
// Reads a colour name (clBtnFace, clRed, ...) for the form reader; false if unknown.
bool IdentToColor(const std::string& name, TColor& out);

enum TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
using TFontStyles = unsigned;  // bits 1 << TFontStyle
using TFontCharset = int;

class TFont : public TPersistent {
 public:
  TFont();
  const char* ClassName() const override { return "TFont"; }
  const ClassInfo* Info() const override;

  const std::string& Name() const { return name_; }
  int Height() const { return height_; }
  int Size() const;  // points at the screen's dots per inch
  TFontStyles Style() const { return style_; }
  TColor Color() const { return color_; }
  TFontCharset Charset() const { return charset_; }
  void SetName(const std::string& name);
  void SetHeight(int height);
  void SetSize(int points);
  void SetStyle(TFontStyles style);
  void SetColor(TColor color);
  void SetCharset(TFontCharset charset);
  void Assign(const TFont& other);
  bool SameAs(const TFont& other) const;

  // The face for drawing, made on first use.
  const sys::Font& Handle() const;
  std::shared_ptr<const sys::Font> SharedHandle() const;

  // Fires after every change.
  std::function<void()> OnChange;

 private:
  void Changed();
  std::string name_ = sys::SystemFontSpec().family;
  int height_ = sys::SystemFontSpec().height;
  TFontStyles style_ = 0;
  TColor color_ = clWindowText;
  TFontCharset charset_ = 1;
  mutable std::shared_ptr<const sys::Font> handle_;
};

// A picture: the pixels of a BMP file. Assigned pictures share their pixels, which never change
// once loaded: a picture many buttons show is held once.
class TBitmap : public TPersistent {
 public:
  const char* ClassName() const override { return "TBitmap"; }
  const ClassInfo* Info() const override;
  bool Empty() const { return Width() == 0 || Height() == 0; }
  int Width() const { return Pixels().Width(); }
  int Height() const { return Pixels().Height(); }
  bool Monochrome() const { return monochrome_; }
  const sys::Surface& Pixels() const;
  // Whether both show the very same pixels, not copies.
  bool SharesPixelsWith(const TBitmap& other) const { return pixels_ && pixels_ == other.pixels_; }
  // Loads a BMP file's bytes; a malformed file raises EInvalidGraphic.
  void LoadFromBytes(std::span<const unsigned char> bytes);
  void Assign(const TBitmap& other);
  void Clear();
  // Fires after every change of the picture.
  std::function<void()> OnChange;
  // Counts changes, so holders of derived images know when to rebuild them.
  unsigned Generation() const { return generation_; }

 private:
  std::shared_ptr<const sys::Surface> pixels_;  // null: empty
  bool monochrome_ = false;
  unsigned generation_ = 0;
};

// A canvas: a painter plus the drawing settings of the control it belongs to.
class TCanvas {
 public:
  // Text is measured in `font` until the canvas's own font is asked for; it is copied only then, as
  // most painting draws in the control's font and never asks.
  TCanvas(sys::Painter& painter, const TFont& font) : painter_(painter), initial_(&font) {}
  sys::Painter& Painter() { return painter_; }
  TFont& Font() {
    if (initial_) font_.Assign(*std::exchange(initial_, nullptr));
    return font_;
  }
  TColor BrushColor = clBtnFace;
  void FillRect(const sys::Rect& r) { painter_.FillRect(r, ColorToRgb(BrushColor)); }
  int TextWidth(const std::string& s) { return Current().Handle().TextWidth(s); }
  int TextHeight(const std::string& s) { return Current().Handle().TextExtent(s).cy; }

 private:
  const TFont& Current() const { return initial_ ? *initial_ : font_; }

  sys::Painter& painter_;
  const TFont* initial_ = nullptr;
  TFont font_;
};
