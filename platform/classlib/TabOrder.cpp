// Tab order among windowed siblings, and taking the keyboard focus.
#include "Controls.h"

#include <algorithm>
#include "WindowSystem.h"

int TWinControl::TabOrder() const {
  if (!parent_) return -1;
  const auto& list = parent_->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

void TWinControl::SetTabOrder(int order) {
  if (IsLoading()) {
    // Applied when the parent's reading is finished.
    pendingTabOrder = order;
    return;
  }
  MoveInTabOrder(order);
}

void TWinControl::MoveInTabOrder(int order) {
  if (!parent_) return;
  auto& list = parent_->tabList_;
  auto it = std::find(list.begin(), list.end(), this);
  // A negative order leaves the control where it is.
  if (it == list.end() || order < 0) return;
  list.erase(it);
  // The clamp uses the size after the removal: with three siblings, order 5 becomes 2, the last
  // place.
  const int at = std::min<int>(order, static_cast<int>(list.size()));
  list.insert(list.begin() + at, this);
}

void TWinControl::GetTabOrderList(std::vector<TWinControl*>& out) const {
  // Depth first: each control comes just before its own descendants.
  for (TWinControl* c : tabList_) {
    out.push_back(c);
    c->GetTabOrderList(out);
  }
}

bool TWinControl::CanFocus() const {
  // One hidden or disabled ancestor is enough to refuse the focus.
  for (const TControl* c = this; c; c = c->Parent())
    if (!c->Visible() || !c->Enabled()) return false;
  return Form() != nullptr;
}

bool TWinControl::Focused() const {
  // Reads handle_ rather than calling Handle(), so that asking creates no window.
  return handle_ && sys::GetFocus() == handle_;
}

void TWinControl::SetFocus() {
  if (FormServices* f = Form())
    f->FocusControl(this);
  else if (CanFocus())
    sys::SetFocus(Handle());
}
