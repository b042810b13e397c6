/*
 * Answers queries about one list item from the list box's current state, looked up by the stored
 * index. Only that index is kept here, so it must be corrected through SetIndex whenever items
 * shift.
 */
#include "ListItemAccessible.h"

#include "AccessibleWindowFacts.h"
#include "ListBox.h"

namespace sys {

ListItemAccessible::~ListItemAccessible() {
  if (access::Events* events = access::Listener()) events->Gone(*this);
}

std::string ListItemAccessible::AccessibleName() const {
  return list_.GetText(index_);
}

std::uint32_t ListItemAccessible::AccessibleStates() const {
  const std::uint32_t list = access::WindowStates(*list_.Handle());
  std::uint32_t s = access::kVisible | access::kSelectable | access::kFocusable;
  s |= list & access::kEnabled;
  // An item partly scrolled out still counts as showing; only an empty overlap with the client
  // area drops the state.
  if ((list & access::kShowing) &&
      !list_.ItemRect(index_).Intersect(list_.Handle()->ClientRect()).IsEmpty())
    s |= access::kShowing;
  if (list_.GetCurSel() == index_) s |= access::kSelected;
  if ((list & access::kFocused) && list_.GetCaretIndex() == index_) s |= access::kFocused;
  return s;
}

Rect ListItemAccessible::AccessibleBounds(Window*& window) const {
  return access::InTopLevelClient(*list_.Handle(), list_.ItemRect(index_), window);
}

access::Accessible* ListItemAccessible::AccessibleParent() const {
  return &list_;
}

}  // namespace sys
