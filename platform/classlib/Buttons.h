#pragma once
// Speed buttons: windowless image buttons drawn on their parent, latching in groups; and the
// repeating kind the spin button's halves are made of.
#include <memory>

#include "BitBtn.h"
#include "ButtonLayout.h"
#include "Controls.h"
#include "GlyphStrip.h"

class TTimer;

enum TButtonState { bsUp, bsDisabled, bsDown, bsExclusive };

class TSpeedButton : public TGraphicControl {
 public:
  explicit TSpeedButton(TComponent* owner);
  ~TSpeedButton() override;
  const char* ClassName() const override { return "TSpeedButton"; }
  const ClassInfo* Info() const override;
  static const ClassInfo& StaticInfo();

  TBitmap* Glyph() { return &glyph_; }
  int NumGlyphs() const { return numGlyphs_; }
  void SetNumGlyphs(int n);
  int GroupIndex() const { return groupIndex_; }
  void SetGroupIndex(int g);
  bool Down() const { return down_; }
  void SetDown(bool v);
  bool AllowAllUp() const { return allowAllUp_; }
  void SetAllowAllUp(bool v);
  bool Flat() const { return flat_; }
  void SetFlat(bool v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout l);
  int Margin() const { return margin_; }
  void SetMargin(int m);
  int Spacing() const { return spacing_; }
  void SetSpacing(int s);
  TButtonState State() const { return state_; }
  // A press is under way.
  bool Dragging() const { return press_.Held(); }
  void SetOnDblClick(TNotifyEvent e) { OnDblClick = std::move(e); }

  void Paint(TCanvas& canvas) override;
  // The classic face fills the whole button; a flat one shows its parent.
  bool Opaque() const override { return !flat_; }
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void MouseMove(TShiftState shift, int x, int y) override;
  void MouseUp(TMouseButton button, TShiftState shift, int x, int y) override;
  void Click() override;
  // Fires at the second press of a double-click, and only while the button is down.
  void DblClick() override;

  // Fires at the start of every press, before the press is handled.
  std::function<void(TObject*, TMouseButton)> OnMouseDown;

 protected:
  void EnabledChanged() override;
  void MouseCaptureLost() override;
  std::unique_ptr<ControlAccessible> MakeAccessible() override;
  void SetState(TButtonState s);
  // Starts the repeat timer, or stops it for 0; only a repeating button has one.
  virtual void SetRepeatTimer(unsigned ms) { (void)ms; }

  sys::PressTracker press_;

 private:
  // The look of a press as the pointer goes in and out; a latched button stays down.
  void ShowPress();
  // A click of the press: the release's toggles a latching button first.
  void PressClicked();
  void GlyphChanged();
  void UpdateExclusive();
  // Down changed: tells an assistive technology it is checked or not.
  void TellChecked();
  // The state the button rests in without a press: disabled, latched or up.
  TButtonState RestingState() const;
  static void FillLatchedChecker(sys::Painter& p, const sys::Rect& r);
  bool Inside(int x, int y) const { return x >= 0 && x < width_ && y >= 0 && y < height_; }

  TBitmap glyph_;
  glyph::GlyphCache cache_;
  int numGlyphs_ = 1;
  int groupIndex_ = 0;
  bool down_ = false;
  bool allowAllUp_ = false;
  bool flat_ = false;
  bool transparent_ = true;
  TButtonLayout layout_ = blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
  TButtonState state_ = bsUp;
};

// A speed button that repeats its click while held: first after 400 ms, then every 100 ms.
class TTimerSpeedButton : public TSpeedButton {
 public:
  static constexpr int kInitialRepeatPause = sys::kRepeatDelayMs;
  static constexpr int kRepeatPause = 100;
  explicit TTimerSpeedButton(TComponent* owner);
  ~TTimerSpeedButton() override;
  const char* ClassName() const override { return "TTimerSpeedButton"; }
  // Made at the first press.
  TTimer* RepeatTimer() const { return repeatTimer_; }

 protected:
  void SetRepeatTimer(unsigned ms) override;

 private:
  TTimer* repeatTimer_ = nullptr;
};
