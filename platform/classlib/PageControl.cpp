// TPageControl: the standard tab control with a sheet behind each tab.
#include "PageControl.h"

#include <algorithm>

#include "AccessibleStateWatch.h"
#include "CaseFold.h"
#include "Keys.h"
#include "PageControlAccessible.h"
#include "TabControl.h"
#include "TextPrefix.h"
#include "TypInfo.h"

namespace {

const EnumNames<TTabStyle> kStyleNames = {
    {"tsTabs", tsTabs}, {"tsButtons", tsButtons}, {"tsFlatButtons", tsFlatButtons}};

sys::TabStyle NativeStyle(TTabStyle style) {
  switch (style) {
    case tsButtons:
      return sys::TabStyle::Buttons;
    case tsFlatButtons:
      return sys::TabStyle::FlatButtons;
    case tsTabs:
      break;
  }
  return sys::TabStyle::Tabs;
}

// The sheets lie this much below the top of the display area.
constexpr int kSheetDrop = 2;

// Whether the keyboard focus is on `w` or on a window inside it.
bool FocusIsWithin(sys::HWND w) {
  // Walks up from the focused window, so `w` itself counts, and no focus at all gives false.
  for (sys::HWND f = sys::GetFocus(); f; f = f->Parent())
    if (f == w) return true;
  return false;
}

}  // namespace

const ClassInfo& TPageControl::StaticInfo() {
  static const ClassInfo info("TPageControl", &TWinControl::StaticInfo(),
                              &MakeComponent<TPageControl>,
                              {
                                  EnumProp("Style", &TPageControl::SetStyle, kStyleNames),
                                  RefProp("ActivePage", &TPageControl::SetActivePage),
                                  EventProp("OnChange", &TPageControl::SetOnChange),
                              });
  return info;
}

const ClassInfo* TPageControl::Info() const {
  return &StaticInfo();
}

TPageControl::TPageControl(TComponent* owner) : TWinControl(owner) {
  // The native control tracks the mouse itself.
  controlStyle_ = 0;
  width_ = 289;
  height_ = 193;
  SetTabStop(true);
  erasesBackground_ = false;
}

TPageControl::~TPageControl() {
  // The sheets outlive this part of the page control while the base class lets go of them.
  for (TTabSheet* page : pages_) page->pageControl_ = nullptr;
  pages_.clear();
  activePage_ = nullptr;
}

// The owner counts too, since it can be on its way down before this control's own destruction
// begins.
bool TPageControl::Closing() const {
  return IsDestroying() || (Owner() && Owner()->IsDestroying());
}

// Null until the window exists. Until then the setters only record their values, and HandleCreated
// applies font, style and tabs together.
sys::TabControl* TPageControl::Native() const {
  if (!HandleAllocated()) return nullptr;
  return sys::TabControlOf(const_cast<TPageControl*>(this)->Handle());
}

sys::HWND TPageControl::CreateWindowHandle(const sys::CreateParams& p) {
  return sys::CreateTabControl(p);
}

void TPageControl::HandleCreated() {
  sys::TabControl* tabs = Native();
  tabs->SetFont(FontRef().SharedHandle());
  tabs->SetStyle(NativeStyle(style_));
  UpdateTabs();
}

void TPageControl::FontChanged() {
  TWinControl::FontChanged();
  if (sys::TabControl* tabs = Native()) {
    tabs->SetFont(FontRef().SharedHandle());
    AlignControls();  // the row's height follows the font
  }
}

void TPageControl::SetStyle(TTabStyle style) {
  if (style == style_) return;
  style_ = style;
  if (sys::TabControl* tabs = Native()) {
    tabs->SetStyle(NativeStyle(style));
    // The display area can differ between styles, so the sheets are laid out again.
    AlignControls();
  }
}

sys::Rect TPageControl::DisplayRect() const {
  if (sys::TabControl* tabs = Native()) return tabs->DisplayRect();
  return ClientRect();
}

sys::Rect TPageControl::AlignRect() const {
  sys::Rect r = DisplayRect();
  // Held at the bottom so that a tiny area becomes empty, not inverted: top 20 and bottom 21 give
  // 21, not 22.
  r.top = std::min(r.top + kSheetDrop, r.bottom);
  return r;
}

// Pages and tabs --------------------------------------------------------------------------------

TTabSheet* TPageControl::Pages(int index) const {
  if (index < 0 || index >= PageCount()) return nullptr;
  return pages_[index];
}

int TPageControl::PageIndexOf(const TTabSheet* page) const {
  auto it = std::find(pages_.begin(), pages_.end(), page);
  return it == pages_.end() ? -1 : static_cast<int>(it - pages_.begin());
}

int TPageControl::TabIndexOf(const TTabSheet* page) const {
  int index = 0;
  for (const TTabSheet* p : pages_) {
    if (p == page) return p->TabVisible() ? index : -1;
    if (p->TabVisible()) ++index;
  }
  return -1;
}

// The page goes to the end of the list and is not made active, even when it is the first.
void TPageControl::InsertPage(TTabSheet* page) {
  page->pageControl_ = this;
  pages_.push_back(page);
  page->SetVisible(false);  // only the active page is shown
  UpdateTabs();
}

void TPageControl::RemovePage(TTabSheet* page) {
  TTabSheet* next = activePage_ == page ? FindNextPage(page, true, true) : activePage_;
  if (next == page) next = nullptr;
  pages_.erase(std::remove(pages_.begin(), pages_.end(), page), pages_.end());
  page->pageControl_ = nullptr;
  if (activePage_ == page) {
    activePage_ = nullptr;
    // A sheet that goes while the window closes leaves no other to show.
    if (!Closing()) SetActivePage(next);
  }
  // Nor are the tabs made anew then: that takes memory, which may be what ran out, and a
  // destructor must not fail.
  if (!Closing()) UpdateTabs();
}

void TPageControl::UpdateTabs() {
  sys::TabControl* tabs = Native();
  if (!tabs) return;
  TellChildrenChanging();
  tabs->DeleteAllItems();
  for (TTabSheet* page : pages_)
    if (page->TabVisible()) tabs->InsertItem(-1, page->Caption());
  tabs->SetCurSel(activePage_ ? activePage_->TabIndex() : -1);
  TellChildrenChanged();  // the tabs are the children
}

void TPageControl::UpdateTab(TTabSheet* page) {
  if (sys::TabControl* tabs = Native()) tabs->SetItemText(page->TabIndex(), page->Caption());
}

TTabSheet* TPageControl::PageOfTab(int tabIndex) const {
  if (tabIndex < 0) return nullptr;
  for (TTabSheet* page : pages_)
    if (page->TabVisible() && tabIndex-- == 0) return page;
  return nullptr;
}

int TPageControl::TabCount() const {
  return static_cast<int>(std::count_if(pages_.begin(), pages_.end(),
                                        [](const TTabSheet* p) { return p->TabVisible(); }));
}

sys::Rect TPageControl::TabRect(const TTabSheet* page) const {
  sys::TabControl* tabs = Native();
  const int index = page ? TabIndexOf(page) : -1;
  if (!tabs || index < 0) return {};
  return tabs->ItemRect(index);
}

std::unique_ptr<ControlAccessible> TPageControl::MakeAccessible() {
  return std::make_unique<PageControlAccessible>(*this);
}

TTabSheet* TPageControl::FindNextPage(TTabSheet* current, bool forward, bool tabVisibleOnly) const {
  const int n = PageCount();
  if (n == 0) return nullptr;
  auto it = std::find(pages_.begin(), pages_.end(), current);
  // For a page not in the list, or null, the start is chosen so that the first step lands on the
  // first page going forward and the last going back.
  int start = it == pages_.end() ? (forward ? n - 1 : 0) : static_cast<int>(it - pages_.begin());
  for (int step = 1; step <= n; ++step) {
    // Adding n before the second remainder keeps the index from going negative: with 3 pages, one
    // step back from 0 is -1, which becomes 2. The final step comes back to the start, so
    // `current` itself can be returned.
    TTabSheet* page = pages_[((start + (forward ? step : -step)) % n + n) % n];
    if (!tabVisibleOnly || page->TabVisible()) return page;
  }
  return nullptr;
}

// Changing the page ------------------------------------------------------------------------------

namespace {

// The sheet's object while someone listens, so that no object is made for no one.
sys::access::Accessible* HeardObject(TTabSheet* sheet) {
  return sys::access::Listener() ? sheet->AccessibleObject() : nullptr;
}

}  // namespace

TWinControl* TPageControl::FocusTargetOn(TTabSheet* page) const {
  std::vector<TWinControl*> list;
  page->GetTabOrderList(list);
  for (TWinControl* c : list)
    if (c->CanFocus() && c->TabStop()) return c;
  for (TWinControl* c : list)
    if (c->CanFocus()) return c;
  return page;
}

void TPageControl::SetActivePage(TTabSheet* page) {
  if (page && page->pageControl_ != this) return;
  if (page == activePage_) return;
  TTabSheet* left = activePage_;
  const bool focusLeaves = left && left->HandleAllocated() && FocusIsWithin(left->Handle());
  activePage_ = page;
  if (sys::TabControl* tabs = Native()) tabs->SetCurSel(page ? page->TabIndex() : -1);
  // A tab keeps its sheet's controls as children, shown or not: what a change turns is their
  // showing. Each sheet's is told at once, before handlers of the focus can change the controls.
  if (page) {
    sys::access::SubtreeStateWatch shown(HeardObject(page), sys::access::kShowing);
    if (page->HandleAllocated()) sys::WindowSystem::Get().BringToTop(page->Handle());
    page->SetVisible(true);
    shown.Report();
  }
  // The focus moves before the sheet it was on is hidden, so that it is never lost.
  if (focusLeaves) {
    TWinControl* target = page ? FocusTargetOn(page) : this;
    if (FormServices* form = Form(); form && target->CanFocus()) form->FocusControl(target);
  }
  if (left) {
    sys::access::SubtreeStateWatch hidden(HeardObject(left), sys::access::kShowing);
    left->SetVisible(false);
    hidden.Report();
  }
  if (sys::access::Events* events = sys::access::Listener()) {
    if (left) events->StateChanged(*left->AccessibleObject(), sys::access::kSelected, false);
    if (page) events->StateChanged(*page->AccessibleObject(), sys::access::kSelected, true);
    events->SelectionChanged(*AccessibleObject());
  }
}

bool TPageControl::CanChange() {
  bool allow = true;
  if (OnChanging) OnChanging(this, allow);
  return allow;
}

void TPageControl::Change() {
  if (OnChange) OnChange(this);
}

bool TPageControl::ChangeByUser(TTabSheet* page) {
  if (!page || page->pageControl_ != this) return false;
  if (page == activePage_) return true;
  if (!CanChange()) return false;
  SetActivePage(page);
  const bool shown = activePage_ == page;
  Change();
  return shown;
}

void TPageControl::SelectNextPage(bool forward) {
  // With a single visible tab the search returns the active page, and ChangeByUser then does
  // nothing.
  ChangeByUser(FindNextPage(activePage_, forward, true));
}

void TPageControl::Command(sys::Message& m) {
  sys::TabControl* tabs = Native();
  if (!tabs) return;
  if (m.code == sys::TCN_SELCHANGING) {
    // A nonzero result tells the native control to keep its present tab.
    m.result = CanChange() ? 0 : 1;
  } else if (m.code == sys::TCN_SELCHANGE) {
    // Asked already, at TCN_SELCHANGING.
    SetActivePage(PageOfTab(tabs->GetCurSel()));
    Change();
  }
}

// Keys -------------------------------------------------------------------------------------------

bool TPageControl::DialogKey(int key, TShiftState shift) {
  // Ctrl+Tab, with or without Shift; with Alt held the key takes the ordinary route through the
  // children.
  const bool ctrlTab = key == sys::VK_TAB && (shift & ssCtrl) && !(shift & ssAlt);
  if (!ctrlTab || !HandleAllocated() || !FocusIsWithin(Handle()))
    return TWinControl::DialogKey(key, shift);
  // A page control on the shown sheet that holds the focus turns its own pages.
  if (TWinControl::DialogKey(key, shift)) return true;
  SelectNextPage(!(shift & ssShift));
  // The key counts as used even when the page did not change, so it is not offered further.
  return true;
}

bool TPageControl::DialogChar(char32_t ch, TShiftState shift) {
  for (TTabSheet* page : pages_) {
    if (!page->TabVisible()) continue;
    const char32_t accel = sys::AcceleratorChar(page->Caption());
    // Zero means the caption has no accelerator; letters are compared without regard to case.
    if (!accel || sys::FoldCase(accel) != sys::FoldCase(ch)) continue;
    // Ends the search at the first matching tab: later tabs and the controls on the sheets are not
    // offered the character.
    if (!CanFocus()) return false;
    ChangeByUser(page);
    // Also true when the page was already active or OnChanging refused, so the character goes no
    // further.
    return true;
  }
  return TWinControl::DialogChar(ch, shift);
}
