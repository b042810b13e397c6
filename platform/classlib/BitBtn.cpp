#include "BitBtn.h"

#include <algorithm>
#include <optional>

#include "ButtonFaceColors.h"
#include "ClassicStyle.h"
#include "DrawText.h"
#include "SysColors.h"
#include "TypInfo.h"

namespace {

const EnumNames<TButtonStyle> kStyleNames = {
    {"bsAutoDetect", bsAutoDetect}, {"bsWin31", bsWin31}, {"bsNew", bsNew}};

// Captions may hold line breaks; each line is centred.
constexpr unsigned kCaptionFormat = sys::DT_CENTER;

}  // namespace

const ClassInfo& TBitBtn::StaticInfo() {
  // NumGlyphs, Margin and Spacing take every whole number, and their setters decide: a cell
  // count past 4 is 4, a margin below -1 is ignored, any negative spacing is automatic.
  static const ClassInfo info("TBitBtn", &TButton::StaticInfo(), &MakeComponent<TBitBtn>,
                              {
                                  EnumProp("Kind", &TBitBtn::SetKind, BitBtnKindNames()),
                                  SubProp("Glyph", &TBitBtn::Glyph),
                                  IntProp("NumGlyphs", &TBitBtn::SetNumGlyphs, kAnyInt),
                                  EnumProp("Layout", &TBitBtn::SetLayout, ButtonLayoutNames()),
                                  IntProp("Margin", &TBitBtn::SetMargin, kAnyInt),
                                  IntProp("Spacing", &TBitBtn::SetSpacing, kAnyInt),
                                  EnumProp("Style", &TBitBtn::SetStyle, kStyleNames),
                              });
  return info;
}

const ClassInfo* TBitBtn::Info() const {
  return &StaticInfo();
}

TBitBtn::TBitBtn(TComponent* owner) : TButton(owner) {
  glyph_.OnChange = [this] { GlyphChanged(); };
}

TBitBtn::~TBitBtn() {
  // The callback captures this, so it is removed from a native button that still exists before the
  // members go.
  if (sys::PushButton* b = Native()) b->SetOwnerDraw(nullptr);
}

void TBitBtn::HandleCreated() {
  TButton::HandleCreated();
  Native()->SetOwnerDraw([this](sys::Painter& p, const sys::ButtonDrawState& s) { Draw(p, s); });
}

void TBitBtn::ActiveChanged() {
  TButton::ActiveChanged();
  Invalidate();
}

// The kind is checked when asked for, not when a property changes: one setting that differs from
// the preset, or a picture assigned since, turns it into bkCustom for good. The caption is not
// compared, so a reworded button keeps its kind.
TBitBtnKind TBitBtn::Kind() {
  if (kind_ != bkCustom) {
    const BitBtnKindInfo& k = KindInfo(kind_);
    if (Default() != k.isDefault || Cancel() != k.cancel || ModalResult() != k.modalResult ||
        glyphAssigned_)
      kind_ = bkCustom;
  }
  return kind_;
}

void TBitBtn::SetKind(TBitBtnKind kind) {
  if (kind == kind_) return;
  // Going to bkCustom only drops the label; the caption, picture and settings of the former kind
  // stay.
  if (kind == bkCustom) {
    kind_ = kind;
    Invalidate();
    return;
  }
  // What may fail is fetched first, so that a missing resource changes nothing.
  const TBitmap& picture = KindGlyph(kind);
  std::optional<std::string> caption;
  // While a form description loads, a caption that is already there wins over the kind's own.
  if (!IsLoading() || Caption().empty()) caption = KindCaption(kind);
  const BitBtnKindInfo& k = KindInfo(kind);
  SetDefault(k.isDefault);
  SetCancel(k.cancel);
  if (caption) SetCaption(*caption);
  SetModalResult(k.modalResult);
  glyph_.Assign(picture);
  // This comes after Assign because a picture change outside loading makes GlyphChanged work out a
  // count from the shape; the kind pictures are used with two cells.
  SetNumGlyphs(2);
  // GlyphChanged marks any picture change as an assignment. Clearing the mark after Assign keeps
  // Kind from reporting bkCustom for the kind's own picture.
  glyphAssigned_ = false;
  kind_ = kind;
  Invalidate();
}

void TBitBtn::GlyphChanged() {
  glyphAssigned_ = true;
  // A picture given while the program runs implies the cell count; one read from a form
  // description leaves the count as the description gives it.
  if (!IsLoading())
    numGlyphs_ = glyph::NumGlyphsFromShape(glyph_.Width(), glyph_.Height(), numGlyphs_);
  Invalidate();
}

void TBitBtn::SetNumGlyphs(int n) {
  const int v = glyph::NormalizeNumGlyphs(numGlyphs_, n);
  if (v == numGlyphs_) return;
  numGlyphs_ = v;
  Invalidate();
}

void TBitBtn::SetLayout(TButtonLayout l) {
  if (l == layout_) return;
  layout_ = l;
  Invalidate();
}

void TBitBtn::SetMargin(int m) {
  if (m == margin_ || m < -1) return;
  margin_ = m;
  Invalidate();
}

void TBitBtn::SetSpacing(int s) {
  if (s == spacing_) return;
  spacing_ = s;
  Invalidate();
}

void TBitBtn::SetStyle(TButtonStyle s) {
  if (s == style_) return;
  style_ = s;
  Invalidate();
}

void TBitBtn::Click() {
  if (kind_ == bkHelp) {
    // The innermost topic given, from the button out to the form.
    if (FormServices* form = Form())
      for (TControl* c = this; c; c = c->Parent())
        if (c->HelpContext() != 0 && form->RequestHelp(c->HelpContext())) return;
  } else if (kind_ == bkClose) {
    if (FormServices* form = Form()) {
      form->Close();
      return;
    }
  }
  TButton::Click();
}

void TBitBtn::Draw(sys::Painter& p, const sys::ButtonDrawState& s) {
  // Straight onto the window's surface, which is shown only once painted: an image of the button
  // to copy from would cost its memory and a second pass over its pixels.
  const sys::Rect client = ClientRect();
  if (client.Intersect(p.ClipBounds()).IsEmpty()) return;

  const bool disabled = !Enabled();
  const bool pressed = !disabled && s.pushed;
  const sys::ButtonParts parts = sys::DrawBitButtonFrame(
      p, client, {.pushed = pressed, .active = Active(), .focused = s.focused});
  const sys::Rect& content = parts.content;

  const int cells = std::clamp(numGlyphs_, 1, 4);
  const sys::Size glyphSize =
      glyph_.Empty() ? sys::Size{} : sys::Size{glyph_.Width() / cells, glyph_.Height()};
  const sys::Font& font = FontRef().Handle();
  const sys::Size textSize =
      Caption().empty() ? sys::Size{} : sys::MeasureText(font, Caption(), kCaptionFormat);
  const ButtonPlacement at = PlaceGlyphAndCaption({content.Width(), content.Height()}, glyphSize,
                                                  textSize, layout_, margin_, spacing_);
  if (!glyph_.Empty()) {
    const glyph::State state = disabled  ? glyph::State::Disabled
                               : pressed ? glyph::State::Pressed
                                         : glyph::State::Up;
    const glyph::FaceColors colors = sys::ButtonFaceColors();
    const glyph::Image& img = cache_.Get(glyph_.Pixels(), glyph_.Monochrome(), glyph_.Generation(),
                                         numGlyphs_, state, colors);
    glyph::DrawImage(p, img, content.TopLeft() + at.glyph, false, colors.face);
  }
  if (!Caption().empty()) {
    const sys::Rect r = sys::Rect::FromSize(content.left + at.caption.x, content.top + at.caption.y,
                                            textSize.cx, textSize.cy);
    sys::DrawControlText(p, font, Caption(), r, kCaptionFormat | sys::DT_NOCLIP,
                         {ColorToRgb(FontRef().Color()), !disabled});
  }
  p.DrawFocusRect(parts.focus);
}
