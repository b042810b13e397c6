#pragma once
// TPageControl: the standard tab control holding pages. Each sheet has a tab, in the order the
// sheets were added, and fills the page area below the tab row; only the active sheet is shown,
// with everything on it.
#include <functional>
#include <vector>

#include "Controls.h"
#include "TabSheet.h"

namespace sys {
class TabControl;
}

enum TTabStyle { tsTabs, tsButtons, tsFlatButtons };
using TTabChangingEvent = std::function<void(TObject* Sender, bool& AllowChange)>;

class TPageControl : public TWinControl, public PageControlServices {
 public:
  explicit TPageControl(TComponent* owner);
  ~TPageControl() override;
  const char* ClassName() const override { return "TPageControl"; }
  const ClassInfo* Info() const override;
  static const ClassInfo& StaticInfo();

  int PageCount() const { return static_cast<int>(pages_.size()); }
  TTabSheet* Pages(int index) const;
  TTabSheet* ActivePage() const { return activePage_; }
  // Shows the sheet and selects its tab, hiding the one shown before; the focus, if it was on that
  // one, moves to the new sheet. Fires no event. A sheet of another page control is refused.
  void SetActivePage(TTabSheet* page);
  int ActivePageIndex() const { return activePage_ ? activePage_->PageIndex() : -1; }
  TTabStyle Style() const { return style_; }
  void SetStyle(TTabStyle style);

  // The next (or previous) sheet after `current`, wrapping; with `tabVisibleOnly`, only sheets
  // with a tab count. Null when there is none.
  TTabSheet* FindNextPage(TTabSheet* current, bool forward, bool tabVisibleOnly) const;
  // Moves to the next (or previous) sheet with a tab as the user does: asks OnChanging, changes
  // the page, fires OnChange.
  void SelectNextPage(bool forward);
  // Changes to `page` as the user does (a tab's accelerator, a tab chosen by an assistive
  // technology): asks OnChanging, changes the page, fires OnChange. Returns whether `page` is the
  // active page afterwards.
  bool ChangeByUser(TTabSheet* page);

  // The tabs shown: how many, the sheet of each (null out of range), and where a sheet's tab lies
  // in the row in client coordinates (empty without a tab, or scrolled out of view).
  int TabCount() const;
  TTabSheet* PageOfTab(int tabIndex) const;
  sys::Rect TabRect(const TTabSheet* page) const;

  // The area below the tab row, as the native control leaves it; the sheets lie 2 px lower.
  sys::Rect DisplayRect() const;

  // Asked before the user changes the page; setting AllowChange to false keeps it.
  TTabChangingEvent OnChanging;
  // Fired after the user changed the page.
  TNotifyEvent OnChange;
  void SetOnChange(TNotifyEvent e) { OnChange = std::move(e); }

  // Ctrl+Tab and Ctrl+Shift+Tab while the focus is on the page control or inside it.
  bool DialogKey(int key, TShiftState shift) override;
  // A tab's accelerator selects it.
  bool DialogChar(char32_t ch, TShiftState shift) override;

 protected:
  virtual bool CanChange();
  virtual void Change();
  sys::HWND CreateWindowHandle(const sys::CreateParams& p) override;
  void HandleCreated() override;
  void FontChanged() override;
  void Command(sys::Message& m) override;
  sys::Rect AlignRect() const override;
  std::unique_ptr<ControlAccessible> MakeAccessible() override;

 private:
  // What the sheets ask of their page control.
  int PageIndexOf(const TTabSheet* page) const override;
  int TabIndexOf(const TTabSheet* page) const override;
  void InsertPage(TTabSheet* page) override;
  void RemovePage(TTabSheet* page) override;
  // The native tabs anew from the sheets, and one tab's caption.
  void UpdateTabs() override;
  void UpdateTab(TTabSheet* page) override;
  // Where the focus goes on a newly shown sheet: its first tab stop, else the first control that
  // can take the focus, else the sheet itself.
  TWinControl* FocusTargetOn(TTabSheet* page) const;
  bool Closing() const;
  sys::TabControl* Native() const;

  std::vector<TTabSheet*> pages_;
  TTabSheet* activePage_ = nullptr;
  TTabStyle style_ = tsTabs;
};
