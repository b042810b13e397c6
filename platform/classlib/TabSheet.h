#pragma once
// TTabSheet: one page of a page control, and what a sheet may ask of its page control.
#include "Controls.h"

class TTabSheet;

// What a sheet may ask of the page control it is a page of. The page control implements it; the
// sheet sees no more of it than this.
class PageControlServices {
 public:
  virtual ~PageControlServices() = default;
  // The sheet's place among the sheets, and among the tabs shown (-1 when it has no tab).
  virtual int PageIndexOf(const TTabSheet* page) const = 0;
  virtual int TabIndexOf(const TTabSheet* page) const = 0;
  // The sheet became a page of this page control, or stopped being one.
  virtual void InsertPage(TTabSheet* page) = 0;
  virtual void RemovePage(TTabSheet* page) = 0;
  // The sheet's tab appeared or went, or its caption changed.
  virtual void UpdateTabs() = 0;
  virtual void UpdateTab(TTabSheet* page) = 0;
};

class TTabSheet : public TWinControl {
 public:
  explicit TTabSheet(TComponent* owner);
  ~TTabSheet() override;
  const char* ClassName() const override { return "TTabSheet"; }
  const ClassInfo* Info() const override;
  static const ClassInfo& StaticInfo();

  // The page control whose page this is: its parent, when the parent is one.
  PageControlServices* PageControl() const { return pageControl_; }
  void SetParent(TWinControl* parent) override;
  // Whether the sheet has a tab; a sheet without one is passed over by the keyboard.
  bool TabVisible() const { return tabVisible_; }
  void SetTabVisible(bool v);
  // The tab's picture in the page control's images; with none given it shows nothing.
  int ImageIndex() const { return imageIndex_; }
  void SetImageIndex(int index) { imageIndex_ = index; }
  // The sheet's place among its page control's sheets, and among the tabs shown (-1 without a
  // tab or a page control).
  int PageIndex() const;
  int TabIndex() const;

 protected:
  void TextChanged(const std::string& before) override;
  std::unique_ptr<ControlAccessible> MakeAccessible() override;

 private:
  friend class TPageControl;
  PageControlServices* pageControl_ = nullptr;
  bool tabVisible_ = true;
  int imageIndex_ = 0;
};
