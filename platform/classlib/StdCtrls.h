#pragma once
// Standard controls: labels, list boxes, push buttons, check boxes and group boxes.
#include <cstdint>
#include <memory>

#include "Controls.h"
#include "KeptPlacement.h"
#include "StdButton.h"
#include "Strings.h"
#include "TextAlignment.h"

namespace sys {
class ListBox;
}

enum TTextLayout { tlTop, tlCenter, tlBottom };

class TLabel : public TGraphicControl {
 public:
  explicit TLabel(TComponent* owner);
  const char* ClassName() const override { return "TLabel"; }
  const ClassInfo* Info() const override;
  static const ClassInfo& StaticInfo();

  TAlignment Alignment() const { return alignment_; }
  void SetAlignment(TAlignment a);
  TTextLayout Layout() const { return layout_; }
  void SetLayout(TTextLayout l);
  bool AutoSize() const { return autoSize_; }
  void SetAutoSize(bool v);
  bool WordWrap() const { return wordWrap_; }
  void SetWordWrap(bool v);
  bool ShowAccelChar() const { return showAccelChar_; }
  void SetShowAccelChar(bool v);
  bool Transparent() const { return transparent_; }
  void SetTransparent(bool v);
  TWinControl* FocusControl() const { return focusControl_; }
  void SetFocusControl(TWinControl* c) { focusControl_ = c; }

  // The DrawTextA flags the label paints with.
  unsigned DrawTextFlags() const;
  void Paint(TCanvas& canvas) override;
  bool Opaque() const override { return !transparent_; }
  void Loaded() override;
  bool DialogChar(char32_t ch, TShiftState shift) override;

 protected:
  void TextChanged(const std::string& before) override;
  void FontChanged() override;
  std::unique_ptr<ControlAccessible> MakeAccessible() override;

 private:
  void AdjustBounds();
  // Where Paint draws `caption`: the client area, its top moved down by the layout.
  sys::Rect TextRect(const std::string& caption) const;
  // The caption as last laid out, for the change area and the paint that follows it.
  sys::KeptPlacement placed_;
  TAlignment alignment_ = taLeftJustify;
  TTextLayout layout_ = tlTop;
  bool autoSize_ = true;
  bool wordWrap_ = false;
  bool showAccelChar_ = true;
  bool transparent_ = false;
  TWinControl* focusControl_ = nullptr;
};

class TListBox;

// The items of a list box: the native list once it exists, a string list before.
class TListBoxStrings : public TStrings {
 public:
  explicit TListBoxStrings(TListBox& owner) : owner_(owner) {}
  int Count() const override;
  std::string Get(int index) const override;
  std::intptr_t GetObject(int index) const override;
  void PutObject(int index, std::intptr_t data) override;
  void Insert(int index, const std::string& s) override;
  void Delete(int index) override;
  void Clear() override;
  // The native list moves the item itself and repaints only the rows it passes.
  void Move(int from, int to) override;

 protected:
  void SetUpdateState(bool updating) override;

 private:
  TListBox& owner_;
};

class TListBox : public TWinControl {
 public:
  explicit TListBox(TComponent* owner);
  ~TListBox() override;
  const char* ClassName() const override { return "TListBox"; }
  const ClassInfo* Info() const override;
  static const ClassInfo& StaticInfo();

  TStrings* Items() { return &items_; }
  int ItemIndex();
  // Selects an item (-1: none); selecting the selected one again does nothing; fires no event.
  void SetItemIndex(int index);
  int ItemHeight() const { return itemHeight_; }
  void SetItemHeight(int h);
  bool AutoComplete() const { return autoComplete_; }
  void SetAutoComplete(bool v) { autoComplete_ = v; }
  int AutoCompleteDelay() const { return autoCompleteDelay_; }
  void SetAutoCompleteDelay(int ms) { autoCompleteDelay_ = ms; }

  void KeyPress(char32_t& ch) override;

 protected:
  sys::HWND CreateWindowHandle(const sys::CreateParams& p) override;
  void HandleCreated() override;
  void HandleDestroying() override;
  void FontChanged() override;
  void Command(sys::Message& m) override;

 private:
  friend class TListBoxStrings;
  sys::ListBox* Native();
  TListBoxStrings items_{*this};
  TStringList saved_;  // the items while there is no native list
  int savedIndex_ = -1;
  int itemHeight_ = 16;
  bool autoComplete_ = true;
  int autoCompleteDelay_ = 500;
  std::u32string filter_;
  std::int64_t lastKeyTime_ = -1000000;
};

// The unit's other controls, each in a file of its own.
#include "StdCtrlsCheckBox.h"
#include "StdCtrlsGroupBox.h"
