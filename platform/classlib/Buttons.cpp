#include "Buttons.h"

#include "ClassicStyle.h"
#include "DrawText.h"
#include "ExtCtrls.h"
#include "SysColors.h"
#include "TypInfo.h"

namespace {
const EnumNames<TButtonLayout> kLayoutNames = {{"blGlyphLeft", blGlyphLeft},
                                               {"blGlyphRight", blGlyphRight},
                                               {"blGlyphTop", blGlyphTop},
                                               {"blGlyphBottom", blGlyphBottom}};

glyph::State GlyphStateOf(TButtonState s) {
  switch (s) {
    case bsUp: return glyph::State::Up;
    case bsDisabled: return glyph::State::Disabled;
    case bsDown: return glyph::State::Pressed;
    case bsExclusive: return glyph::State::Latched;
  }
  return glyph::State::Up;
}
}  // namespace

const ClassInfo& TSpeedButton::StaticInfo() {
  static const ClassInfo info(
      "TSpeedButton", &TControl::StaticInfo(),
      [](TComponent* owner) -> TComponent* { return new TSpeedButton(owner); },
      {
          SubProp("Glyph", &TSpeedButton::Glyph),
          IntProp("NumGlyphs", &TSpeedButton::SetNumGlyphs),
          IntProp("GroupIndex", &TSpeedButton::SetGroupIndex),
          BoolProp("Down", &TSpeedButton::SetDown),
          BoolProp("AllowAllUp", &TSpeedButton::SetAllowAllUp),
          BoolProp("Flat", &TSpeedButton::SetFlat),
          BoolProp("Transparent", &TSpeedButton::SetTransparent),
          EnumProp("Layout", &TSpeedButton::SetLayout, kLayoutNames),
          IntProp("Margin", &TSpeedButton::SetMargin),
          IntProp("Spacing", &TSpeedButton::SetSpacing),
      });
  return info;
}

const ClassInfo* TSpeedButton::Info() const { return &StaticInfo(); }

TSpeedButton::TSpeedButton(TComponent* owner) : TGraphicControl(owner) {
  width_ = 23;
  height_ = 22;
  controlStyle_ = csCaptureMouse | csDoubleClicks;
  glyph_.OnChange = [this] { GlyphChanged(); };
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::GlyphChanged() {
  // A picture given while the program runs implies the cell count; one read from a form
  // description leaves the count as the description gives it.
  if (!IsLoading()) numGlyphs_ = glyph::NumGlyphsFromShape(glyph_.Width(), glyph_.Height(), numGlyphs_);
  Invalidate();
}

void TSpeedButton::SetNumGlyphs(int n) {
  const int v = glyph::NormalizeNumGlyphs(numGlyphs_, n);
  if (v == numGlyphs_) return;
  numGlyphs_ = v;
  Invalidate();
}

void TSpeedButton::SetGroupIndex(int g) {
  if (g == groupIndex_) return;
  groupIndex_ = g;
  UpdateExclusive();
}

void TSpeedButton::SetDown(bool v) {
  if (groupIndex_ == 0) v = false;
  if (v == down_) return;
  if (down_ && !allowAllUp_) return;
  down_ = v;
  if (v) {
    if (state_ == bsUp) Invalidate();
    state_ = bsExclusive;
  } else {
    state_ = bsUp;
    Invalidate();
  }
  if (v) UpdateExclusive();
}

void TSpeedButton::SetAllowAllUp(bool v) {
  if (v == allowAllUp_) return;
  allowAllUp_ = v;
  UpdateExclusive();
}

void TSpeedButton::UpdateExclusive() {
  if (groupIndex_ == 0 || !parent_) return;
  for (TControl* c : parent_->Controls()) {
    auto* b = dynamic_cast<TSpeedButton*>(c);
    if (!b || b == this || b->groupIndex_ != groupIndex_) continue;
    if (down_ && b->down_) {
      b->down_ = false;
      b->state_ = bsUp;
      b->Invalidate();
    }
    b->allowAllUp_ = allowAllUp_;
  }
}

void TSpeedButton::SetFlat(bool v) {
  if (v == flat_) return;
  flat_ = v;
  Invalidate();
}
void TSpeedButton::SetTransparent(bool v) {
  if (v == transparent_) return;
  transparent_ = v;
  Invalidate();
}
void TSpeedButton::SetLayout(TButtonLayout l) {
  if (l == layout_) return;
  layout_ = l;
  Invalidate();
}
void TSpeedButton::SetMargin(int m) {
  if (m == margin_ || m < -1) return;
  margin_ = m;
  Invalidate();
}
void TSpeedButton::SetSpacing(int s) {
  if (s == spacing_) return;
  spacing_ = s;
  Invalidate();
}

void TSpeedButton::SetState(TButtonState s) {
  if (s == state_) return;
  state_ = s;
  Invalidate();
}

void TSpeedButton::EnabledChanged() {
  if (!Enabled()) dragging_ = false;
  Invalidate();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button);
  TGraphicControl::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Enabled()) return;
  if (!down_) SetState(bsDown);
  dragging_ = true;
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  if (!dragging_) return;
  TButtonState next = down_ ? bsExclusive : bsUp;
  if (Inside(x, y)) next = down_ ? bsExclusive : bsDown;
  SetState(next);
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (button != mbLeft || !dragging_) return;
  dragging_ = false;
  const bool doClick = Inside(x, y);
  if (groupIndex_ == 0) {
    SetState(bsUp);
  } else if (doClick) {
    SetDown(!down_);
    SetState(down_ ? bsExclusive : bsUp);
  } else {
    SetState(down_ ? bsExclusive : bsUp);
  }
  if (doClick) Click();
}

void TSpeedButton::Click() { TGraphicControl::Click(); }

void TSpeedButton::Paint(TCanvas& canvas) {
  sys::Painter& p = canvas.Painter();
  // Settle the state to draw.
  if (!Enabled()) {
    state_ = bsDisabled;
    dragging_ = false;
  } else if (state_ == bsDisabled) {
    state_ = down_ && groupIndex_ != 0 ? bsExclusive : bsUp;
  }
  const sys::Rect client = ClientRect();
  const bool sunken = state_ == bsDown || state_ == bsExclusive;
  sys::Rect content = sys::DrawButtonFace(p, client, sunken);
  if (state_ == bsExclusive)
    p.FillChecker(content, sys::GetSysColor(sys::COLOR_BTNHIGHLIGHT),
                  sys::GetSysColor(sys::COLOR_BTNFACE));
  if (glyph_.Empty() && Caption().empty()) return;

  const int cells = numGlyphs_ < 1 ? 1 : numGlyphs_;
  const sys::Size glyphSize = glyph_.Empty() ? sys::Size{} : sys::Size{glyph_.Width() / cells, glyph_.Height()};
  const sys::Font& font = FontRef().Handle();
  const sys::Size textSize = Caption().empty() ? sys::Size{} : sys::MeasureText(font, Caption(), sys::DT_SINGLELINE);
  const ButtonPlacement at = PlaceGlyphAndCaption({content.Width(), content.Height()}, glyphSize,
                                                  textSize, layout_, margin_, spacing_);
  const sys::Point shift = sunken ? sys::Point{1, 1} : sys::Point{0, 0};
  if (!glyph_.Empty()) {
    const glyph::Image& img = cache_.Get(glyph_.Pixels(), glyph_.Monochrome(), glyph_.Generation(),
                                         numGlyphs_, GlyphStateOf(state_));
    const sys::Point dest = content.TopLeft() + at.glyph + shift;
    // The latched state is always drawn transparently, so the checkerboard shows through.
    const bool see = transparent_ || state_ == bsExclusive;
    if (see) {
      p.Blit(img.pixels, img.pixels.Bounds(), dest, img.transparent);
    } else {
      p.FillRect(sys::Rect::FromSize(dest.x, dest.y, img.pixels.Width(), img.pixels.Height()),
                 sys::GetSysColor(sys::COLOR_BTNFACE));
      p.Blit(img.pixels, img.pixels.Bounds(), dest, img.transparent);
    }
  }
  if (!Caption().empty()) {
    sys::Rect r = sys::Rect::FromSize(content.left + at.caption.x + shift.x,
                                      content.top + at.caption.y + shift.y, textSize.cx, textSize.cy);
    if (state_ == bsDisabled) {
      sys::Rect s = r.Offset(1, 1);
      sys::DrawTextA(p, font, sys::GetSysColor(sys::COLOR_BTNHIGHLIGHT), Caption(), s, sys::DT_SINGLELINE | sys::DT_NOCLIP);
      sys::DrawTextA(p, font, sys::GetSysColor(sys::COLOR_BTNSHADOW), Caption(), r, sys::DT_SINGLELINE | sys::DT_NOCLIP);
    } else {
      sys::DrawTextA(p, font, ColorToRgb(FontRef().Color()), Caption(), r, sys::DT_SINGLELINE | sys::DT_NOCLIP);
    }
  }
}

// TTimerSpeedButton ---------------------------------------------------------------------------

TTimerSpeedButton::TTimerSpeedButton(TComponent* owner) : TSpeedButton(owner) {}

TTimerSpeedButton::~TTimerSpeedButton() = default;

void TTimerSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  TSpeedButton::MouseDown(button, shift, x, y);
  if (button != mbLeft || !Enabled()) return;
  if (!repeatTimer_) {
    repeatTimer_ = Adopt(std::make_unique<TTimer>(this));
    repeatTimer_->SetEnabled(false);
    repeatTimer_->SetOnTimer([this](TObject*) { TimerExpired(); });
  }
  repeatTimer_->SetInterval(kInitialRepeatPause);
  repeatTimer_->SetEnabled(true);
}

void TTimerSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TSpeedButton::MouseUp(button, shift, x, y);
  if (repeatTimer_ && button == mbLeft) repeatTimer_->SetEnabled(false);
}

void TTimerSpeedButton::TimerExpired() {
  repeatTimer_->SetInterval(kRepeatPause);
  if (State() == bsDown && MouseCapture()) {
    try {
      Click();
    } catch (...) {
      repeatTimer_->SetEnabled(false);
      throw;
    }
  }
}
