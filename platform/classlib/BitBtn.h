#pragma once
// TBitBtn: a push button that draws itself with a picture beside its caption. A kind gives it a
// predefined picture, caption, modal result and role (BitBtnKinds.h); the close kind closes its
// form and the help kind asks for help instead of clicking.
#include "BitBtnKinds.h"
#include "ButtonLayout.h"
#include "GlyphStrip.h"
#include "PushButton.h"
#include "StdButton.h"

// Stored and repainted; all three draw alike.
enum TButtonStyle { bsAutoDetect, bsWin31, bsNew };

class TBitBtn : public TButton {
 public:
  explicit TBitBtn(TComponent* owner);
  ~TBitBtn() override;
  const char* ClassName() const override { return "TBitBtn"; }
  const ClassInfo* Info() const override;
  static const ClassInfo& StaticInfo();

  // Reading the kind finds bkCustom, and keeps it from then on, once Default, Cancel or
  // ModalResult differ from the kind's or a picture was assigned after the kind was applied.
  TBitBtnKind Kind();
  // Applies a kind: its Default, Cancel, caption, modal result and picture of two cells. While the
  // button is read from a form description, its default caption is taken only if the caption is
  // still empty. bkCustom changes only the kind.
  void SetKind(TBitBtnKind kind);
  TBitmap* Glyph() { return &glyph_; }
  int NumGlyphs() const { return numGlyphs_; }
  // 0 or less is ignored, above 4 is 4.
  void SetNumGlyphs(int n);
  TButtonLayout Layout() const { return layout_; }
  void SetLayout(TButtonLayout l);
  // -1: automatic; below -1 is ignored.
  int Margin() const { return margin_; }
  void SetMargin(int m);
  // Any negative value: automatic.
  int Spacing() const { return spacing_; }
  void SetSpacing(int s);
  TButtonStyle Style() const { return style_; }
  void SetStyle(TButtonStyle s);

  void Click() override;

 protected:
  void HandleCreated() override;
  void ActiveChanged() override;

 private:
  void GlyphChanged();
  // Paints the button's frame, picture, caption and focus from its state.
  void Draw(sys::Painter& p, const sys::ButtonDrawState& state);

  TBitmap glyph_;
  glyph::GlyphCache cache_;
  int numGlyphs_ = 1;
  TButtonLayout layout_ = blGlyphLeft;
  int margin_ = -1;
  int spacing_ = 4;
  TButtonStyle style_ = bsAutoDetect;
  TBitBtnKind kind_ = bkCustom;
  bool glyphAssigned_ = false;  // a picture was assigned after the kind was applied
};
