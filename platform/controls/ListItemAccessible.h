#pragma once
// An item of a list box as an assistive technology reads it: no control of its own, but a small
// object the list makes on first need and keeps in step with its items, told its place whenever
// items before it come or go.
#include <cstdint>
#include <string>

#include "Accessible.h"

namespace sys {

class ListBox;

class ListItemAccessible final : public access::Accessible {
 public:
  ListItemAccessible(ListBox& list, int index) : list_(list), index_(index) {}
  ~ListItemAccessible();
  ListItemAccessible(const ListItemAccessible&) = delete;
  ListItemAccessible& operator=(const ListItemAccessible&) = delete;

  void SetIndex(int index) { index_ = index; }

  access::Role AccessibleRole() const override { return access::Role::ListItem; }
  std::string AccessibleName() const override;
  // Selectable, selected as it is, focused where the list has the focus and the item its focus
  // rectangle; showing while the list shows and the item is scrolled into view.
  std::uint32_t AccessibleStates() const override;
  Rect AccessibleBounds(Window*& window) const override;
  access::Accessible* AccessibleParent() const override;
  int AccessibleChildCount() const override { return 0; }
  access::Accessible* AccessibleChild(int index) const override {
    (void)index;
    return nullptr;
  }
  int AccessibleIndexInParent() const override { return index_; }

 private:
  ListBox& list_;
  int index_;
};

}  // namespace sys
