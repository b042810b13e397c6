/*
 * Keeps the latching, pressing and drawing of windowless image buttons. Mouse events go to the
 * press tracker, which calls back to change the look, to run the repeat timer and to click. Two
 * values are kept apart: down_ says whether the button is latched, state_ how it looks, and each
 * change of down_ is followed by a fresh state_ from RestingState. Buttons under one parent with
 * the same non-zero group index form a group, which UpdateExclusive keeps in step by writing to
 * its siblings directly. The repeating kind supplies only a timer whose ticks feed the same
 * tracker.
 */
#include "Buttons.h"

#include <algorithm>
#include <utility>

#include "ButtonFaceColors.h"
#include "ClassicStyle.h"
#include "DrawText.h"
#include "ExtCtrls.h"
#include "PropertyRanges.h"
#include "SpeedButtonAccessible.h"
#include "SysColors.h"
#include "TypInfo.h"

namespace {
// The return after the switch covers a value outside the four enumerators, which is drawn as up.
glyph::State GlyphStateOf(TButtonState s) {
  switch (s) {
    case bsUp:
      return glyph::State::Up;
    case bsDisabled:
      return glyph::State::Disabled;
    case bsDown:
      return glyph::State::Pressed;
    case bsExclusive:
      return glyph::State::Latched;
  }
  return glyph::State::Up;
}
}  // namespace

const ClassInfo& TSpeedButton::StaticInfo() {
  // Built once, at the first call. The whole-number properties accept any value here and leave the
  // limits to their setters: a Margin of -5 passes the reader and SetMargin then ignores it.
  static const ClassInfo info("TSpeedButton", &TControl::StaticInfo(), &MakeComponent<TSpeedButton>,
                              {
                                  SubProp("Glyph", &TSpeedButton::Glyph),
                                  IntProp("NumGlyphs", &TSpeedButton::SetNumGlyphs, kAnyInt),
                                  IntProp("GroupIndex", &TSpeedButton::SetGroupIndex, kAnyInt),
                                  BoolProp("Down", &TSpeedButton::SetDown),
                                  BoolProp("AllowAllUp", &TSpeedButton::SetAllowAllUp),
                                  BoolProp("Flat", &TSpeedButton::SetFlat),
                                  BoolProp("Transparent", &TSpeedButton::SetTransparent),
                                  EnumProp("Layout", &TSpeedButton::SetLayout, ButtonLayoutNames()),
                                  IntProp("Margin", &TSpeedButton::SetMargin, kAnyInt),
                                  IntProp("Spacing", &TSpeedButton::SetSpacing, kAnyInt),
                                  EventProp("OnDblClick", &TSpeedButton::SetOnDblClick),
                              });
  return info;
}

const ClassInfo* TSpeedButton::Info() const {
  return &StaticInfo();
}

// The tracker's callbacks hold this object's address, so the button must stay where it was built.
// The repeat callback reaches the virtual SetRepeatTimer, which is how a derived button gets its
// timer while this class does nothing.
TSpeedButton::TSpeedButton(TComponent* owner)
    : TGraphicControl(owner),
      press_({.capture = [this](bool hold) { SetMouseCapture(hold); },
              .setRepeat = [this](unsigned ms) { SetRepeatTimer(ms); },
              .pushedChanged = [this] { ShowPress(); },
              .click = [this] { PressClicked(); }}) {
  width_ = 23;
  height_ = 22;
  // The press tracker holds the mouse and clicks; the control's own does nothing.
  controlStyle_ = csDoubleClicks;
  glyph_.OnChange = [this] { GlyphChanged(); };
}

TSpeedButton::~TSpeedButton() = default;

void TSpeedButton::GlyphChanged() {
  // A picture given while the program runs implies the cell count; one read from a form
  // description leaves the count as the description gives it.
  if (!IsLoading())
    numGlyphs_ = glyph::NumGlyphsFromShape(glyph_.Width(), glyph_.Height(), numGlyphs_);
  // Needed even when the cell count stays the same, since the picture itself is new.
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
  // The button brings its own settings into the group: if it is down, a button already down there
  // is raised, and the others take over its allowAllUp_.
  UpdateExclusive();
}

TButtonState TSpeedButton::RestingState() const {
  if (!Enabled()) return bsDisabled;
  // down_ counts only within a group, so a button with group index 0 rests up whatever down_
  // holds.
  return down_ && groupIndex_ != 0 ? bsExclusive : bsUp;
}

// Outside a group the request becomes false, so such a button cannot latch. A button that is down
// refuses every change unless all may be up; it is then raised only by a sibling going down,
// through UpdateExclusive.
void TSpeedButton::SetDown(bool v) {
  if (groupIndex_ == 0) v = false;
  if (v == down_ || (down_ && !allowAllUp_)) return;
  down_ = v;
  state_ = RestingState();
  Invalidate();
  TellChecked();
  // Comes after down_ is set, because UpdateExclusive raises the siblings only if this button is
  // down.
  if (v) UpdateExclusive();
}

void TSpeedButton::TellChecked() {
  if (sys::access::Events* events = sys::access::Listener())
    events->StateChanged(*AccessibleObject(), sys::access::kChecked, down_);
}

std::unique_ptr<ControlAccessible> TSpeedButton::MakeAccessible() {
  return std::make_unique<SpeedButtonAccessible>(*this);
}

void TSpeedButton::SetAllowAllUp(bool v) {
  if (v == allowAllUp_) return;
  allowAllUp_ = v;
  UpdateExclusive();
}

// Pushes this button's state to its group. With A down and B just set down, B's call raises A and
// repaints it. The siblings' fields are written directly: SetDown on A would refuse while
// allowAllUp_ is false, and SetAllowAllUp would start another round through the group.
void TSpeedButton::UpdateExclusive() {
  if (groupIndex_ == 0 || !parent_) return;
  for (TControl* c : parent_->Controls()) {
    auto* b = dynamic_cast<TSpeedButton*>(c);
    if (!b || b == this || b->groupIndex_ != groupIndex_) continue;
    if (down_ && b->down_) {
      b->down_ = false;
      b->state_ = b->RestingState();
      b->Invalidate();
      b->TellChecked();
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
  const bool wasPressed = state_ == bsDown;
  state_ = s;
  Invalidate();
  // Reports only entering or leaving bsDown. A change between up and latched is no press, and
  // TellChecked reports that one.
  if (sys::access::Events* events = sys::access::Listener(); events && wasPressed != (s == bsDown))
    events->StateChanged(*AccessibleObject(), sys::access::kPressed, s == bsDown);
}

// If Cancel returns false, the method ends at once without touching another member.
void TSpeedButton::EnabledChanged() {
  // A disabled button drops a press under way; enabled again, it rests latched or up.
  if (!Enabled() && !press_.Cancel()) return;
  state_ = RestingState();
  Invalidate();
}

void TSpeedButton::MouseCaptureLost() {
  TGraphicControl::MouseCaptureLost();
  press_.CaptureLost();
}

void TSpeedButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (OnMouseDown) OnMouseDown(this, button);
  TGraphicControl::MouseDown(button, shift, x, y);
  // Only the left button starts a press, though OnMouseDown above hears of all of them.
  if (button == mbLeft) press_.Press(Inside(x, y));
}

void TSpeedButton::MouseMove(TShiftState shift, int x, int y) {
  TGraphicControl::MouseMove(shift, x, y);
  press_.Move(Inside(x, y));
}

void TSpeedButton::MouseUp(TMouseButton button, TShiftState shift, int x, int y) {
  TGraphicControl::MouseUp(button, shift, x, y);
  if (button == mbLeft) press_.Release(Inside(x, y));
}

void TSpeedButton::ShowPress() {
  if (down_)
    SetState(bsExclusive);
  else
    SetState(press_.Pushed() ? bsDown : bsUp);
}

// Reached for the click at release and for each repeat while held. Held tells them apart, so a
// repeating button does not toggle at every tick.
void TSpeedButton::PressClicked() {
  if (!press_.Held() && groupIndex_ != 0) {
    // Released over it: a latched button stays down unless the group allows all up; SetDown
    // decides.
    SetDown(!down_);
    // SetDown may have returned early and left the look of the press, so the resting look is set
    // here in any case.
    SetState(RestingState());
  }
  // Runs after the toggle, so that code reached from Click reads the new Down.
  Click();
}

void TSpeedButton::Click() {
  TGraphicControl::Click();
}

void TSpeedButton::DblClick() {
  // The second press of a double-click is an ordinary press; only a latched button reports it.
  if (down_) TGraphicControl::DblClick();
}

void TSpeedButton::FillLatchedChecker(sys::Painter& p, const sys::Rect& r) {
  // Anchored to the button, not the surface: every latched button shows the same pattern,
  // highlight where x + y of the button is even, wherever the button lies.
  sys::Rgb even = sys::GetSysColor(sys::COLOR_BTNHIGHLIGHT);
  sys::Rgb odd = sys::GetSysColor(sys::COLOR_BTNFACE);
  const sys::Point o = p.Origin();
  // A pixel's surface position is its button position plus the origin, so an odd origin sum flips
  // the parity. With the origin at (5, 2), button pixel (0, 0) lies at a sum of 7, and the swap
  // gives it the highlight again.
  if ((o.x + o.y) & 1) std::swap(even, odd);
  p.FillChecker(r, even, odd);
}

void TSpeedButton::Paint(TCanvas& canvas) {
  sys::Painter& p = canvas.Painter();
  // Disabled wins over latched, so a disabled button that is down shows neither the sunken frame
  // nor the checkerboard.
  const TButtonState state = Enabled() ? state_ : bsDisabled;
  const bool sunken = state == bsDown || state == bsExclusive;
  const sys::ButtonParts parts = sys::DrawButtonFrame(p, ClientRect(), {.pushed = sunken});
  if (state == bsExclusive) FillLatchedChecker(p, parts.face);
  const sys::Rect& content = parts.content;
  if (glyph_.Empty() && Caption().empty()) return;

  // The strip holds its cells side by side: 64 pixels with 4 cells gives a glyph 16 wide. The
  // clamp also keeps the divisor from being zero.
  const int cells = std::clamp(numGlyphs_, 1, 4);
  const sys::Size glyphSize =
      glyph_.Empty() ? sys::Size{} : sys::Size{glyph_.Width() / cells, glyph_.Height()};
  const sys::Font& font = FontRef().Handle();
  const sys::Size textSize =
      Caption().empty() ? sys::Size{} : sys::MeasureText(font, Caption(), sys::DT_SINGLELINE);
  const ButtonPlacement at = PlaceGlyphAndCaption({content.Width(), content.Height()}, glyphSize,
                                                  textSize, layout_, margin_, spacing_);
  if (!glyph_.Empty()) {
    const glyph::FaceColors colors = sys::ButtonFaceColors();
    const glyph::Image& img = cache_.Get(glyph_.Pixels(), glyph_.Monochrome(), glyph_.Generation(),
                                         numGlyphs_, GlyphStateOf(state), colors);
    // The latched state is always drawn transparently, so the checkerboard shows through.
    glyph::DrawImage(p, img, content.TopLeft() + at.glyph, transparent_ || state == bsExclusive,
                     colors.face);
  }
  if (!Caption().empty()) {
    const sys::Rect r = sys::Rect::FromSize(content.left + at.caption.x, content.top + at.caption.y,
                                            textSize.cx, textSize.cy);
    // Drawn unclipped because the placement is not limited to the content area and a long caption
    // may reach past it.
    sys::DrawControlText(p, font, Caption(), r, sys::DT_SINGLELINE | sys::DT_NOCLIP,
                         {ColorToRgb(FontRef().Color()), state != bsDisabled});
  }
}

// TTimerSpeedButton ---------------------------------------------------------------------------

TTimerSpeedButton::TTimerSpeedButton(TComponent* owner) : TSpeedButton(owner) {
  press_.SetRules({.repeatDelayMs = kInitialRepeatPause, .repeatMs = kRepeatPause});
}

TTimerSpeedButton::~TTimerSpeedButton() = default;

// A call with 0 before the first press finds no timer and does nothing. Once made, the timer is
// kept and reused, with only its interval and enabled state changing.
void TTimerSpeedButton::SetRepeatTimer(unsigned ms) {
  if (ms == 0) {
    if (repeatTimer_) repeatTimer_->SetEnabled(false);
    return;
  }
  if (!repeatTimer_) {
    repeatTimer_ = Adopt(std::make_unique<TTimer>(this));
    // Kept off until the handler and the interval are set, so that it cannot run with its initial
    // settings.
    repeatTimer_->SetEnabled(false);
    repeatTimer_->SetOnTimer([this](TObject*) { press_.Tick(); });
  }
  repeatTimer_->SetInterval(static_cast<int>(ms));
  repeatTimer_->SetEnabled(true);
}
