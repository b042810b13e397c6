#pragma once
// The predefined kinds of bitmap buttons: what each brings (picture, default caption, modal
// result, Default and Cancel). Pictures and captions are the program's resources: the pictures
// bitmaps named BBOK, BBCANCEL, ..., the captions entries of its string table.
#include <string>

#include "Graphics.h"
#include "ModalResult.h"
#include "TypInfo.h"

enum TBitBtnKind {
  bkCustom,
  bkOK,
  bkCancel,
  bkHelp,
  bkYes,
  bkNo,
  bkClose,
  bkAbort,
  bkRetry,
  bkIgnore,
  bkAll
};

struct BitBtnKindInfo {
  const char* picture;  // the bitmap resource; null for bkCustom
  unsigned captionId;   // the string table's id of the default caption
  TModalResult modalResult;
  bool isDefault;
  bool cancel;
};

const BitBtnKindInfo& KindInfo(TBitBtnKind kind);
// The kinds by name, for the form reader.
const EnumNames<TBitBtnKind>& BitBtnKindNames();

// The kind's picture, loaded on first use and shared by every button of the kind, and of kinds
// whose pictures are one, until the program ends. EResNotFound when the program has no such
// bitmap.
const TBitmap& KindGlyph(TBitBtnKind kind);
// The kind's default caption from the program's string table. EResNotFound when the table has no
// entry of its id.
std::string KindCaption(TBitBtnKind kind);
