/*
 * Implements the string list operations that build on a few virtual primitives, and a list that
 * keeps each string with an integer in memory. SetStrings and Move run between BeginUpdate and
 * EndUpdate, whose shared count lets them nest, and a bad index raises EStringListError.
 */
#include "Strings.h"

#include "Exceptions.h"
#include "TypInfo.h"

namespace {
const ClassInfo& StringsInfo() {
  static const ClassInfo info("TStrings", nullptr, nullptr,
                              {{"Strings",
                                [](TPersistent& o, const PropertyValue& v, ReaderServices&) {
                                  static_cast<TStrings&>(o).SetStrings(ReadStringList(v));
                                },
                                nullptr}});
  return info;
}
}  // namespace

const ClassInfo* TStrings::Info() const {
  return &StringsInfo();
}

void TStrings::SetStrings(const std::vector<std::string>& items) {
  BeginUpdate();
  Clear();
  for (const std::string& s : items) Add(s);
  EndUpdate();
}

void TStrings::CheckIndex(int index) const {
  if (index < 0 || index >= Count())
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
}

void TStrings::Move(int from, int to) {
  if (from == to) return;
  // Both places are checked before anything is taken out, so a bad index loses no item.
  CheckIndex(from);
  CheckIndex(to);
  BeginUpdate();
  try {
    const std::string text = Get(from);
    const std::intptr_t data = GetObject(from);
    Delete(from);
    // `to` is the item's final index, counted after the removal: moving 0 to 2 in A, B, C, D gives
    // B, C, A, D.
    Insert(to, text);
    // TStringList::Insert stores data 0, so the saved value has to be put back.
    PutObject(to, data);
  } catch (...) {
    EndUpdate();
    throw;
  }
  EndUpdate();
}

void TStrings::BeginUpdate() {
  // Only the outermost call of a nest reaches SetUpdateState.
  if (updateCount_++ == 0) SetUpdateState(true);
}

void TStrings::EndUpdate() {
  if (--updateCount_ == 0) SetUpdateState(false);
}

std::string TStringList::Get(int index) const {
  CheckIndex(index);
  return items_[index].text;
}

std::intptr_t TStringList::GetObject(int index) const {
  CheckIndex(index);
  return items_[index].data;
}

void TStringList::PutObject(int index, std::intptr_t data) {
  CheckIndex(index);
  items_[index].data = data;
}

void TStringList::Insert(int index, const std::string& s) {
  // An index equal to Count is allowed here, which is how Add appends.
  if (index < 0 || index > Count())
    throw EStringListError("List index out of bounds (" + std::to_string(index) + ")");
  items_.insert(items_.begin() + index, Item{s, 0});
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  items_.erase(items_.begin() + index);
}
