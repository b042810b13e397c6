#pragma once
// The KindGallery window: eighteen bitmap buttons showing the predefined kinds, the places of a
// picture beside the caption, the old style value and coloured captions. The window handles no
// event: what the buttons do is their kind's.
#include "Buttons.h"
#include "Forms.h"

class TForm1 : public TForm {
 public:
  explicit TForm1(TComponent* owner) : TForm(owner) {}
  const char* ClassName() const override { return "TForm1"; }

  TBitBtn* BitBtn1 = nullptr;
  TBitBtn* BitBtn2 = nullptr;
  TBitBtn* BitBtn3 = nullptr;
  TBitBtn* BitBtn4 = nullptr;
  TBitBtn* BitBtn5 = nullptr;
  TBitBtn* BitBtn6 = nullptr;
  TBitBtn* BitBtn7 = nullptr;
  TBitBtn* BitBtn8 = nullptr;
  TBitBtn* BitBtn9 = nullptr;
  TBitBtn* BitBtn10 = nullptr;
  TBitBtn* BitBtn11 = nullptr;
  TBitBtn* BitBtn12 = nullptr;
  TBitBtn* BitBtn13 = nullptr;
  TBitBtn* BitBtn14 = nullptr;
  TBitBtn* BitBtn15 = nullptr;
  TBitBtn* BitBtn16 = nullptr;
  TBitBtn* BitBtn17 = nullptr;
  TBitBtn* BitBtn18 = nullptr;
  CLASSIC_FIELDS(BitBtn1, BitBtn2, BitBtn3, BitBtn4, BitBtn5, BitBtn6, BitBtn7, BitBtn8, BitBtn9,
                 BitBtn10, BitBtn11, BitBtn12, BitBtn13, BitBtn14, BitBtn15, BitBtn16, BitBtn17,
                 BitBtn18);
};

extern TForm1* Form1;
