// TTabSheet: one page of a page control.
#include "TabSheet.h"

#include "PageControlAccessible.h"
#include "PropertyRanges.h"
#include "TypInfo.h"

namespace {

// -1 is no picture; any other value names one of the images the page control may be given.
constexpr IntRange kImageIndexRange{-1, INT_MAX};

}  // namespace

const ClassInfo& TTabSheet::StaticInfo() {
  static const ClassInfo info(
      "TTabSheet", &TWinControl::StaticInfo(), &MakeComponent<TTabSheet>,
      {
          BoolProp("TabVisible", &TTabSheet::SetTabVisible),
          IntProp("ImageIndex", &TTabSheet::SetImageIndex, kImageIndexRange),
      });
  return info;
}

const ClassInfo* TTabSheet::Info() const {
  return &StaticInfo();
}

TTabSheet::TTabSheet(TComponent* owner) : TWinControl(owner) {
  controlStyle_ |= csAcceptsControls;
  // Hidden until its page control shows it; then it fills the page area.
  SetVisible(false);
  SetAlign(alClient);
}

TTabSheet::~TTabSheet() {
  if (pageControl_) pageControl_->RemovePage(this);
}

void TTabSheet::SetParent(TWinControl* parent) {
  if (parent == Parent()) return;
  if (pageControl_) pageControl_->RemovePage(this);
  TWinControl::SetParent(parent);
  if (auto* pages = dynamic_cast<PageControlServices*>(parent)) pages->InsertPage(this);
}

void TTabSheet::SetTabVisible(bool v) {
  if (v == tabVisible_) return;
  tabVisible_ = v;
  if (pageControl_) pageControl_->UpdateTabs();
}

int TTabSheet::PageIndex() const {
  return pageControl_ ? pageControl_->PageIndexOf(this) : -1;
}

int TTabSheet::TabIndex() const {
  return pageControl_ && tabVisible_ ? pageControl_->TabIndexOf(this) : -1;
}

void TTabSheet::TextChanged(const std::string&) {
  if (pageControl_) pageControl_->UpdateTab(this);
}

std::unique_ptr<ControlAccessible> TTabSheet::MakeAccessible() {
  return std::make_unique<TabSheetAccessible>(*this);
}
