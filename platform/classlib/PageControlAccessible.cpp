/*
 * Answers an assistive technology's questions about a tab row from the live page control, keeping
 * no copy of its state. Child indexes count shown tabs rather than sheets, and PageOfTab turns
 * them into sheets. A sheet looks up its page control through its parent on each call, so it still
 * answers without one, with fewer states and the base class's bounds.
 */
#include "PageControlAccessible.h"

#include "AccessibleWindowFacts.h"
#include "PageControl.h"

PageControlAccessible::PageControlAccessible(TPageControl& pages)
    : ControlAccessible(pages, sys::access::Role::PageTabList), pages_(pages) {}

int PageControlAccessible::AccessibleChildCount() const {
  return pages_.TabCount();
}

sys::access::Accessible* PageControlAccessible::AccessibleChild(int index) const {
  TTabSheet* page = pages_.PageOfTab(index);
  return page ? sys::access::HandOut(page->AccessibleObject(), index) : nullptr;
}

bool PageControlAccessible::SelectAccessibleChild(int index) {
  TTabSheet* page = pages_.PageOfTab(index);
  if (!page || !CanActNow()) return false;
  // OnChanging may keep the old page, so the result tells whether this page is active afterwards.
  return pages_.ChangeByUser(page);
}

TabSheetAccessible::TabSheetAccessible(TTabSheet& sheet)
    : ControlAccessible(sheet, sys::access::Role::PageTab), sheet_(sheet) {}

TPageControl* TabSheetAccessible::Pages() const {
  return dynamic_cast<TPageControl*>(sheet_.Parent());
}

std::uint32_t TabSheetAccessible::AccessibleStates() const {
  namespace a = sys::access;
  std::uint32_t s = a::kSelectable;
  TPageControl* pages = Pages();
  // Without a window, row stays null: the sheet's own flag then decides kEnabled, and kShowing is
  // left out.
  const sys::Window* row = pages && pages->HandleAllocated() ? pages->Handle() : nullptr;
  if (sheet_.Enabled() && (!row || row->IsEnabledDeep())) s |= a::kEnabled;
  if (sheet_.TabVisible()) s |= a::kVisible;
  if (row && row->IsShowing() && !pages->TabRect(&sheet_).IsEmpty()) s |= a::kShowing;
  if (pages && pages->ActivePage() == &sheet_) s |= a::kSelected;
  return s;
}

sys::Rect TabSheetAccessible::AccessibleBounds(sys::Window*& window) const {
  TPageControl* pages = Pages();
  if (!pages || !pages->HandleAllocated()) return ControlAccessible::AccessibleBounds(window);
  return sys::access::InTopLevelClient(*pages->Handle(), pages->TabRect(&sheet_), window);
}
