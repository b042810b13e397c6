/*
 * Looks up what each predefined button kind brings with it. One fixed table, indexed by the kind,
 * holds the resource names, string ids and modal results; KindGlyph and KindCaption take their key
 * from it and fetch the picture or text from the program's resources. Loaded pictures are kept for
 * later calls, while a caption is looked up anew each time.
 */
#include "BitBtnKinds.h"

#include <map>
#include <memory>

#include "Exceptions.h"
#include "Resources.h"
#include "StringTable.h"
#include "TypInfo.h"

const BitBtnKindInfo& KindInfo(TBitBtnKind kind) {
  // The kind itself is the index, so the rows must keep the order of TBitBtnKind: bkClose is 6 and
  // finds the BBCLOSE row. A new kind needs its row at the matching place.
  static const BitBtnKindInfo kKinds[] = {
      {nullptr, 0, mrNone, false, false},           // bkCustom
      {"BBOK", 65380, mrOk, true, false},           // bkOK
      {"BBCANCEL", 65381, mrCancel, false, true},   // bkCancel
      {"BBHELP", 65384, mrNone, false, false},      // bkHelp
      {"BBYES", 65382, mrYes, true, false},         // bkYes
      {"BBNO", 65383, mrNo, false, true},           // bkNo
      {"BBCLOSE", 65385, mrNone, false, false},     // bkClose
      {"BBABORT", 65388, mrAbort, false, false},    // bkAbort
      {"BBRETRY", 65387, mrRetry, false, false},    // bkRetry
      {"BBIGNORE", 65386, mrIgnore, false, false},  // bkIgnore
      {"BBALL", 65389, mrAll, false, false},        // bkAll
  };
  return kKinds[kind];
}

const EnumNames<TBitBtnKind>& BitBtnKindNames() {
  static const EnumNames<TBitBtnKind> names = {
      {"bkCustom", bkCustom}, {"bkOK", bkOK},         {"bkCancel", bkCancel}, {"bkHelp", bkHelp},
      {"bkYes", bkYes},       {"bkNo", bkNo},         {"bkClose", bkClose},   {"bkAbort", bkAbort},
      {"bkRetry", bkRetry},   {"bkIgnore", bkIgnore}, {"bkAll", bkAll}};
  return names;
}

const TBitmap& KindGlyph(TBitBtnKind kind) {
  static const TBitmap kNone;
  const char* name = KindInfo(kind).picture;
  if (!name) return kNone;
  const auto data = sys::FindResource(name);
  if (!data) throw EResNotFound(std::string("Resource ") + name + " not found");
  // Kept by the embedded bytes, so that kinds whose names stand for one picture share it.
  static std::map<const unsigned char*, std::unique_ptr<TBitmap>> loaded;
  auto& slot = loaded[data->data()];
  if (!slot) {
    // Filled before it enters the slot: if loading throws, the slot stays null and the next call
    // tries again.
    auto picture = std::make_unique<TBitmap>();
    picture->LoadFromBytes(*data);
    slot = std::move(picture);
  }
  return *slot;
}

std::string KindCaption(TBitBtnKind kind) {
  const unsigned id = KindInfo(kind).captionId;
  if (std::optional<std::string> text = sys::LoadStringA(id)) return *text;
  throw EResNotFound("String resource " + std::to_string(id) + " not found");
}
