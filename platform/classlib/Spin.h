#pragma once
// The spin button: two repeating speed-button halves, up and down, stacked in one windowed
// control.
#include "Buttons.h"

class TSpinButton : public TWinControl {
 public:
  static constexpr int kMinWidth = 15;
  explicit TSpinButton(TComponent* owner);
  ~TSpinButton() override;
  const char* ClassName() const override { return "TSpinButton"; }
  const ClassInfo* Info() const override;
  static const ClassInfo& StaticInfo();

  TTimerSpeedButton* UpButton() const { return up_; }
  TTimerSpeedButton* DownButton() const { return down_; }
  TBitmap* UpGlyph() { return up_->Glyph(); }
  TBitmap* DownGlyph() { return down_->Glyph(); }
  void SetUpNumGlyphs(int n) { up_->SetNumGlyphs(n); }
  void SetDownNumGlyphs(int n) { down_->SetNumGlyphs(n); }
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* c) { focusControl_ = c; }

  TNotifyEvent OnUpClick;
  TNotifyEvent OnDownClick;
  void SetOnUpClick(TNotifyEvent e) { OnUpClick = std::move(e); }
  void SetOnDownClick(TNotifyEvent e) { OnDownClick = std::move(e); }

  void Loaded() override;
  void SetBounds(int left, int top, int width, int height) override;
  void SetEnabled(bool v) override;

 private:
  // The up half takes the upper H div 2 rows; the down half starts one row above its end.
  void AdjustSize();
  void HalfMouseDown();
  void HalfClick(TObject* half);

  TTimerSpeedButton* up_;
  TTimerSpeedButton* down_;
  TWinControl* focusControl_ = nullptr;
};
