#pragma once
// A page control as an assistive technology reads it: a page tab list whose children are the
// page tabs of its sheets that have a tab, in their order, selected among as the user changes the
// page (OnChanging may refuse); and each sheet a page tab, named by its caption, selected while
// its page is shown, in the place of its tab in the row, its children the sheet's controls.
#include "ControlAccessible.h"

class TPageControl;
class TTabSheet;

class PageControlAccessible final : public ControlAccessible {
 public:
  explicit PageControlAccessible(TPageControl& pages);

  int AccessibleChildCount() const override;
  sys::access::Accessible* AccessibleChild(int index) const override;
  bool SelectAccessibleChild(int index) override;

 private:
  TPageControl& pages_;
};

class TabSheetAccessible final : public ControlAccessible {
 public:
  explicit TabSheetAccessible(TTabSheet& sheet);

  std::uint32_t AccessibleStates() const override;
  sys::Rect AccessibleBounds(sys::Window*& window) const override;

 private:
  // The page control whose page the sheet is, or null.
  TPageControl* Pages() const;
  TTabSheet& sheet_;
};
