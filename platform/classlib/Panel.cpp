/*
 * Holds a panel's look as a few properties and paints it from them. Each setter returns early when
 * nothing changes, and otherwise stores the value and invalidates, so the drawing happens later in
 * PaintWindow. Painting works inwards: border, outer bevel, inner bevel, face, caption, each step
 * taking the rectangle the one before left. StaticInfo ties property names to the same setters, so
 * values set by name follow the same rules.
 */
#include "Panel.h"

#include <algorithm>

#include "ClassicStyle.h"
#include "ControlAccessible.h"
#include "DrawText.h"
#include "PropertyRanges.h"
#include "SysColors.h"
#include "TypInfo.h"

namespace {

const EnumNames<TPanelBevel> kBevelNames = {
    {"bvNone", bvNone}, {"bvLowered", bvLowered}, {"bvRaised", bvRaised}, {"bvSpace", bvSpace}};
const EnumNames<TBorderStyle> kBorderStyleNames = {{"bsNone", bsNone}, {"bsSingle", bsSingle}};
const EnumNames<TAlignment> kAlignmentNames = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};

// Draws `width` rings of a bevel from the outside in and returns what is left inside them.
// A space bevel takes its room in the panel's own colour.
sys::Rect DrawBevel(sys::Painter& p, sys::Rect r, TPanelBevel bevel, int width, sys::Rgb color) {
  if (bevel == bvNone) return r;
  // Stops once nothing is left inside, so a huge width does not run its full count.
  for (int i = 0; i < width && !r.IsEmpty(); ++i) {
    switch (bevel) {
      case bvRaised:
        r = sys::DrawEdge(p, r, sys::Edge::RaisedBevel);
        break;
      case bvLowered:
        r = sys::DrawEdge(p, r, sys::Edge::SunkenBevel);
        break;
      default:
        p.FrameRect(r, color);
        // Each ring takes one pixel from every side: three of them turn 185 by 41 into 179 by 35.
        r = r.Inflate(-1, -1);
    }
  }
  return r;
}

// One ring at least; a bevel wider than the panel leaves nothing inside.
constexpr IntRange kBevelWidthRange{1, sys::kMaxCoord};

}  // namespace

const ClassInfo& TPanel::StaticInfo() {
  static const ClassInfo info(
      "TPanel", &TWinControl::StaticInfo(), &MakeComponent<TPanel>,
      {
          EnumProp("BevelOuter", &TPanel::SetBevelOuter, kBevelNames),
          EnumProp("BevelInner", &TPanel::SetBevelInner, kBevelNames),
          IntProp("BevelWidth", &TPanel::SetBevelWidth, kBevelWidthRange),
          EnumProp("BorderStyle", &TPanel::SetBorderStyle, kBorderStyleNames),
          EnumProp("Alignment", &TPanel::SetAlignment, kAlignmentNames),
      });
  return info;
}

const ClassInfo* TPanel::Info() const {
  return &StaticInfo();
}

TPanel::TPanel(TComponent* owner) : TWinControl(owner) {
  width_ = 185;
  height_ = 41;
  // The opaque style relies on PaintWindow filling whatever the border and bevels leave of the
  // client area.
  controlStyle_ |= csAcceptsControls | csOpaque;
}

void TPanel::SetBevelOuter(TPanelBevel b) {
  if (b == bevelOuter_) return;
  bevelOuter_ = b;
  Invalidate();
}

void TPanel::SetBevelInner(TPanelBevel b) {
  if (b == bevelInner_) return;
  bevelInner_ = b;
  Invalidate();
}

void TPanel::SetBevelWidth(int w) {
  w = std::min(w, sys::kMaxCoord);  // wider than any panel; keeps the inset inside int
  // Compared after the cap, so a second oversized width equals the stored one and causes no
  // repaint.
  if (w == bevelWidth_ || w < 1) return;
  bevelWidth_ = w;
  Invalidate();
}

void TPanel::SetBorderStyle(TBorderStyle s) {
  if (s == borderStyle_) return;
  borderStyle_ = s;
  Invalidate();
}

void TPanel::SetAlignment(TAlignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  Invalidate();
}

void TPanel::PaintWindow(TCanvas& canvas) {
  sys::Painter& p = canvas.Painter();
  const sys::Rgb color = ColorToRgb(Color());
  sys::Rect r = ClientRect();
  if (borderStyle_ == bsSingle) {
    p.FrameRect(r, sys::GetSysColor(sys::COLOR_WINDOWFRAME));
    r = r.Inflate(-1, -1);
  }
  r = DrawBevel(p, r, bevelOuter_, bevelWidth_, color);
  // Starts from what the outer bevel left, so the order of these two calls matters; both share one
  // width.
  r = DrawBevel(p, r, bevelInner_, bevelWidth_, color);
  p.FillRect(r, color);
  if (Caption().empty()) return;
  // Left alignment adds no flag, since DT_LEFT is zero.
  unsigned flags = sys::DT_SINGLELINE | sys::DT_VCENTER | sys::DT_EXPANDTABS;
  if (alignment_ == taCenter) flags |= sys::DT_CENTER;
  if (alignment_ == taRightJustify) flags |= sys::DT_RIGHT;
  // A disabled panel ignores its font colour and shows the caption in the system's grey.
  const sys::Rgb text =
      Enabled() ? ColorToRgb(FontRef().Color()) : sys::GetSysColor(sys::COLOR_GRAYTEXT);
  sys::DrawTextA(p, FontRef().Handle(), text, Caption(), r, flags);
}

std::unique_ptr<ControlAccessible> TPanel::MakeAccessible() {
  return std::make_unique<ControlAccessible>(*this, sys::access::Role::Panel);
}
