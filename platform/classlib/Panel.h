#pragma once
// TPanel: a windowed container drawn as a bevelled face with a centred caption.
#include "Controls.h"
#include "TextAlignment.h"

enum TPanelBevel { bvNone, bvLowered, bvRaised, bvSpace };
enum TBorderStyle { bsNone, bsSingle };

class TPanel : public TWinControl {
 public:
  explicit TPanel(TComponent* owner);
  const char* ClassName() const override { return "TPanel"; }
  const ClassInfo* Info() const override;
  static const ClassInfo& StaticInfo();

  TPanelBevel BevelOuter() const { return bevelOuter_; }
  void SetBevelOuter(TPanelBevel b);
  TPanelBevel BevelInner() const { return bevelInner_; }
  void SetBevelInner(TPanelBevel b);
  // Widths below 1 are ignored.
  int BevelWidth() const { return bevelWidth_; }
  void SetBevelWidth(int w);
  TBorderStyle BorderStyle() const { return borderStyle_; }
  void SetBorderStyle(TBorderStyle s);
  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);

 protected:
  void PaintWindow(TCanvas& canvas) override;
  // The bevels sit on the edges, so a new size redraws the whole panel.
  void BoundsChanged() override { Invalidate(); }
  // A panel, named by its caption.
  std::unique_ptr<ControlAccessible> MakeAccessible() override;

 private:
  TPanelBevel bevelOuter_ = bvRaised;
  TPanelBevel bevelInner_ = bvNone;
  int bevelWidth_ = 1;
  TBorderStyle borderStyle_ = bsNone;
  TAlignment alignment_ = taCenter;
};
