/*
 * Turns colour values and names into window system colours, and keeps the font and bitmap objects
 * that controls draw with. Static property tables let the form reader set fonts and bitmaps
 * through their ordinary member functions. A font setter that changes something drops the cached
 * face and then fires OnChange; the next request for the face makes a new one. Bitmap pixels are
 * replaced as a whole and never edited, so assigned bitmaps can share them, and each replacement
 * raises a generation count before OnChange fires.
 */
#include "Graphics.h"

#include <algorithm>
#include <cstdlib>
#include <map>

#include "Environment.h"
#include "PropertyRanges.h"
#include "Scaling.h"
#include "SysColors.h"
#include "TypInfo.h"

// With the top bit set, the low byte is a system colour index: clBtnFace, 0x8000000F, looks up 15.
// Otherwise red is the lowest byte, so clBlue, 0xFF0000, gives red 0, green 0, blue 255.
sys::Rgb ColorToRgb(TColor c) {
  const auto u = static_cast<std::uint32_t>(c);
  if (u & 0x80000000u) return sys::GetSysColor(static_cast<int>(u & 0xFF));
  return sys::MakeRgb(u & 0xFF, (u >> 8) & 0xFF, (u >> 16) & 0xFF);
}

sys::ControlColor ToControlColor(TColor c) {
  const auto u = static_cast<std::uint32_t>(c);
  if (u & 0x80000000u) return sys::ControlColor::System(static_cast<int>(u & 0xFF));
  return sys::ControlColor::Fixed(ColorToRgb(c));
}

// Names match exactly, case included, and `out` is left as it was when the name is unknown.
bool IdentToColor(const std::string& name, TColor& out) {
  static const std::map<std::string, TColor> kNames = {
      {"clBtnFace", clBtnFace},
      {"clBtnShadow", clBtnShadow},
      {"clGrayText", clGrayText},
      {"clBtnText", clBtnText},
      {"clBtnHighlight", clBtnHighlight},
      {"cl3DDkShadow", cl3DDkShadow},
      {"cl3DLight", cl3DLight},
      {"clWindow", clWindow},
      {"clWindowFrame", clWindowFrame},
      {"clWindowText", clWindowText},
      {"clHighlight", clHighlight},
      {"clHighlightText", clHighlightText},
      {"clBlack", clBlack},
      {"clWhite", clWhite},
      {"clRed", clRed},
      {"clGreen", clGreen},
      {"clBlue", clBlue},
  };
  auto it = kNames.find(name);
  if (it == kNames.end()) return false;
  out = it->second;
  return true;
}

namespace {

TColor ReadColor(const PropertyValue& v) {
  // A number is taken as it stands, without a range check; system colours are negative as a
  // TColor.
  if (v.kind == PropertyValue::Kind::Integer) return v.integer;
  TColor c;
  if (!IdentToColor(ReadIdent(v), c)) InvalidPropertyValue();
  return c;
}

int ReadCharset(const PropertyValue& v) {
  // A character set is named by one byte.
  if (v.kind == PropertyValue::Kind::Integer) return ReadInt(v, {0, 255});
  static const EnumNames<int> kNames = {{"ANSI_CHARSET", 0},         {"DEFAULT_CHARSET", 1},
                                        {"SYMBOL_CHARSET", 2},       {"RUSSIAN_CHARSET", 204},
                                        {"EASTEUROPE_CHARSET", 238}, {"OEM_CHARSET", 255}};
  return ReadEnum(v, kNames);
}

TFontStyles ReadStyles(const PropertyValue& v) {
  static const EnumNames<TFontStyle> kNames = {{"fsBold", fsBold},
                                               {"fsItalic", fsItalic},
                                               {"fsUnderline", fsUnderline},
                                               {"fsStrikeOut", fsStrikeOut}};
  TFontStyles s = 0;
  // Each member of the set is wrapped as a lone identifier so that ReadEnum can look it up. A set
  // of fsBold and fsUnderline gives 1 | 4 = 5.
  for (const std::string& id : ReadSet(v)) {
    PropertyValue one;
    one.kind = PropertyValue::Kind::Identifier;
    one.text = id;
    s |= 1u << ReadEnum(one, kNames);
  }
  return s;
}

// Height and Size both end in the one stored height, so whichever is read later wins.
const ClassInfo& FontInfo() {
  static const ClassInfo info("TFont", nullptr, nullptr,
                              {
                                  StringProp("Name", &TFont::SetName),
                                  IntProp("Height", &TFont::SetHeight, kFontHeightRange),
                                  IntProp("Size", &TFont::SetSize, kFontHeightRange),
                                  Prop<TFont, TFontStyles>("Style", &TFont::SetStyle, &ReadStyles),
                                  Prop<TFont, TColor>("Color", &TFont::SetColor, &ReadColor),
                                  Prop<TFont, int>("Charset", &TFont::SetCharset, &ReadCharset),
                              });
  return info;
}

}  // namespace

TFont::TFont() = default;
const ClassInfo* TFont::Info() const {
  return &FontInfo();
}

int TFont::Size() const {
  // Undoes SetSize, with rounding: height -11 at 96 dots per inch is 8.25 points, reported as 8.
  return MulDivRound(-height_, 72, sys::GetScreenDpi());
}

void TFont::SetName(const std::string& name) {
  // An equal value returns early here and in the other setters, which keeps the cached face and
  // spares listeners a needless OnChange.
  if (name == name_) return;
  name_ = name;
  Changed();
}
void TFont::SetHeight(int height) {
  // A height scaled or converted from points past what the font engine draws is held at its end.
  height = std::clamp(height, -sys::kMaxFontHeight, sys::kMaxFontHeight);
  // Compared after clamping, so asking for a still larger height when already at the limit counts
  // as no change.
  if (height == height_) return;
  height_ = height;
  Changed();
}
void TFont::SetSize(int points) {
  // The height is stored negative: 8 points at 96 dots per inch is 10.67, rounded to -11.
  SetHeight(-MulDivRound(points, sys::GetScreenDpi(), 72));
}
void TFont::SetStyle(TFontStyles style) {
  if (style == style_) return;
  style_ = style;
  Changed();
}
void TFont::SetColor(TColor color) {
  if (color == color_) return;
  color_ = color;
  Changed();
}
void TFont::SetCharset(TFontCharset charset) {
  if (charset == charset_) return;
  charset_ = charset;
  Changed();
}

// Copies the fields directly rather than through the setters, so listeners hear one change, not up
// to five. The other font's OnChange and cached face are not taken over.
void TFont::Assign(const TFont& o) {
  if (SameAs(o)) return;
  name_ = o.name_;
  height_ = o.height_;
  style_ = o.style_;
  color_ = o.color_;
  charset_ = o.charset_;
  Changed();
}

bool TFont::SameAs(const TFont& o) const {
  return name_ == o.name_ && height_ == o.height_ && style_ == o.style_ && color_ == o.color_ &&
         charset_ == o.charset_;
}

void TFont::Changed() {
  // Dropped before OnChange fires, so a listener that asks for the face gets one with the new
  // settings. Holders of the old shared face keep it alive.
  handle_.reset();
  if (OnChange) OnChange();
}

// The reference may dangle once this font changes; code that keeps the face longer should hold
// SharedHandle instead.
const sys::Font& TFont::Handle() const {
  return *SharedHandle();
}

std::shared_ptr<const sys::Font> TFont::SharedHandle() const {
  if (!handle_)
    handle_ = sys::CreateFont({name_, height_, (style_ & (1u << fsBold)) != 0, charset_});
  return handle_;
}

namespace {
const ClassInfo& BitmapInfo() {
  static const ClassInfo info("TBitmap", nullptr, nullptr,
                              {{"Data",
                                [](TPersistent& o, const PropertyValue& v, ReaderServices&) {
                                  if (v.kind != PropertyValue::Kind::Bitmap) InvalidPropertyValue();
                                  // The cast holds because this table is handed out by
                                  // TBitmap::Info alone.
                                  static_cast<TBitmap&>(o).LoadFromBytes(v.data);
                                },
                                nullptr}});
  return info;
}
}  // namespace

const ClassInfo* TBitmap::Info() const {
  return &BitmapInfo();
}

// Null pixels read as one shared empty surface, so callers need no null test.
const sys::Surface& TBitmap::Pixels() const {
  static const sys::Surface kEmpty;
  return pixels_ ? *pixels_ : kEmpty;
}

void TBitmap::LoadFromBytes(std::span<const unsigned char> bytes) {
  sys::Bitmap b;
  try {
    // Decoded into a local first: when this throws, the old picture, its generation and its
    // listeners are untouched.
    b = sys::ReadBmp(bytes);
  } catch (const std::exception& e) {
    throw EInvalidGraphic(std::string("Bitmap image is not valid: ") + e.what());
  }
  pixels_ = std::make_shared<const sys::Surface>(std::move(b.pixels));
  monochrome_ = b.monochrome;
  ++generation_;
  if (OnChange) OnChange();
}

// Shares the pixels instead of copying them. Unlike TFont::Assign, it counts and reports a change
// even when both already show the same pixels.
void TBitmap::Assign(const TBitmap& other) {
  pixels_ = other.pixels_;
  monochrome_ = other.monochrome_;
  ++generation_;
  if (OnChange) OnChange();
}

void TBitmap::Clear() {
  // Lets go of this bitmap's share only; others assigned from it keep their picture.
  pixels_.reset();
  monochrome_ = false;
  ++generation_;
  if (OnChange) OnChange();
}
