/*
 * Implements a label that paints itself and a list box around a native list. The label measures,
 * marks changes and paints with the same DrawTextFlags, TextRect and kept placement, so the three
 * agree on where the text stands. The list's items and selection live in the native list while its
 * window exists, and in saved_ and savedIndex_ otherwise; HandleCreated and HandleDestroying carry
 * them across, and the item methods choose the store by asking Native.
 */
#include "StdCtrls.h"

#include <algorithm>

#include "CaseFold.h"
#include "ClassicStyle.h"
#include "DrawText.h"
#include "LabelAccessible.h"
#include "ListBox.h"
#include "PropertyRanges.h"
#include "SysColors.h"
#include "TextChange.h"
#include "TextUtf8.h"
#include "TypInfo.h"
#include "WindowSystem.h"

namespace {

const EnumNames<TAlignment> kAlignmentNames = {
    {"taLeftJustify", taLeftJustify}, {"taRightJustify", taRightJustify}, {"taCenter", taCenter}};
const EnumNames<TTextLayout> kLayoutNames = {
    {"tlTop", tlTop}, {"tlCenter", tlCenter}, {"tlBottom", tlBottom}};

// What the standard list can draw an item in.
constexpr IntRange kItemHeightRange{1, sys::kMaxItemHeight};
// -1 selects nothing; an index past the last item is one the list refuses when it is applied.
constexpr IntRange kItemIndexRange{-1, INT_MAX};

}  // namespace

// TLabel --------------------------------------------------------------------------------------

const ClassInfo& TLabel::StaticInfo() {
  static const ClassInfo info("TLabel", &TControl::StaticInfo(), &MakeComponent<TLabel>,
                              {
                                  EnumProp("Alignment", &TLabel::SetAlignment, kAlignmentNames),
                                  EnumProp("Layout", &TLabel::SetLayout, kLayoutNames),
                                  BoolProp("AutoSize", &TLabel::SetAutoSize),
                                  BoolProp("WordWrap", &TLabel::SetWordWrap),
                                  BoolProp("ShowAccelChar", &TLabel::SetShowAccelChar),
                                  BoolProp("Transparent", &TLabel::SetTransparent),
                                  RefProp("FocusControl", &TLabel::SetFocusControl),
                              });
  return info;
}

const ClassInfo* TLabel::Info() const {
  return &StaticInfo();
}

TLabel::TLabel(TComponent* owner) : TGraphicControl(owner) {
  SetParentColor(true);
  width_ = 65;
  height_ = 17;
}

void TLabel::SetAlignment(TAlignment a) {
  if (a == alignment_) return;
  alignment_ = a;
  Invalidate();
}

void TLabel::SetLayout(TTextLayout l) {
  if (l == layout_) return;
  layout_ = l;
  Invalidate();
}

void TLabel::SetAutoSize(bool v) {
  if (v == autoSize_) return;
  autoSize_ = v;
  // Turning AutoSize off leaves the label at its present size, because AdjustBounds then returns
  // at once.
  AdjustBounds();
}

void TLabel::SetWordWrap(bool v) {
  if (v == wordWrap_) return;
  wordWrap_ = v;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetShowAccelChar(bool v) {
  if (v == showAccelChar_) return;
  showAccelChar_ = v;
  AdjustBounds();
  Invalidate();
}

void TLabel::SetTransparent(bool v) {
  if (v == transparent_) return;
  transparent_ = v;
  Invalidate();
}

unsigned TLabel::DrawTextFlags() const {
  // Left alignment needs no flag, as DT_LEFT is zero. The layout is absent too: DrawText aligns
  // vertically only for single-line text, so TextRect moves the rectangle instead.
  unsigned f = sys::DT_EXPANDTABS;
  if (alignment_ == taCenter) f |= sys::DT_CENTER;
  if (alignment_ == taRightJustify) f |= sys::DT_RIGHT;
  if (wordWrap_) f |= sys::DT_WORDBREAK;
  if (!showAccelChar_) f |= sys::DT_NOPREFIX;
  return f;
}

void TLabel::TextChanged(const std::string& before) {
  // A different caption only marks the pixels it changes (a clock's tick: one digit); painting
  // follows in the loop. A label that takes a new size repaints whole.
  if (parent_ && parent_->HandleAllocated() && Visible()) {
    const std::shared_ptr<const sys::Font> font = FontRef().SharedHandle();
    const unsigned flags = DrawTextFlags();
    // The text shown so far was laid out for its paint; the new one is laid out once, here,
    // and painted from the same placement.
    sys::KeptPlacement shown;
    // The swap hands the old placement to shown and leaves placed_ fresh, so laying out the new
    // caption cannot overwrite the one it is compared with.
    std::swap(shown, placed_);
    const sys::Rect beforeRect = TextRect(before);
    const sys::Rect afterRect = TextRect(Caption());
    const sys::Region area =
        sys::TextChangeArea(*font, shown.Place(font, before, beforeRect, flags), beforeRect,
                            placed_.Place(font, Caption(), afterRect, flags), afterRect, flags);
    // A disabled label draws its text twice, the highlight one pixel down and right. The bounds
    // of the change are one rectangle to paint and present, barely larger than its parts.
    sys::Rect bounds = area.Bounds();
    // For a disabled label, a change from (10, 0) to (20, 17) grows to end at (21, 18), which
    // takes in the shifted highlight.
    if (!Enabled()) bounds = bounds.Union(bounds.Offset(1, 1));
    InvalidateArea(bounds);
  }
  // Runs even when nothing was marked above, so a label that is hidden or has no window yet still
  // takes the size of its caption.
  AdjustBounds();
}

sys::Rect TLabel::TextRect(const std::string& caption) const {
  sys::Rect r = ClientRect();
  // Top layout needs no measuring. In a client area 40 high, text 17 high leaves 23 spare rows:
  // centred text starts at 11, bottom text at 23. Text taller than the area makes the spare
  // negative, and the top moves above the area.
  if (layout_ != tlTop) {
    const sys::Size ext = sys::MeasureText(FontRef().Handle(), caption, DrawTextFlags());
    const int spare = r.Height() - ext.cy;
    r.top += layout_ == tlCenter ? spare / 2 : spare;
  }
  return r;
}

void TLabel::FontChanged() {
  // A new font can measure the same as the old one, so the repaint is asked for here and not left
  // to a change of size.
  Invalidate();
  AdjustBounds();
}

void TLabel::Loaded() {
  TGraphicControl::Loaded();
  // AdjustBounds does nothing while the label is loading, so the properties read from the form
  // description are measured here, together.
  AdjustBounds();
}

void TLabel::AdjustBounds() {
  // A label aligned to the client area gets that area back at once: measuring would change
  // nothing but cost a text measurement on every caption change.
  if (!autoSize_ || IsLoading() || Align() == alClient) return;
  sys::Size ext;
  if (wordWrap_ || Caption().empty()) {
    // An empty caption is measured as one space, so the label keeps the height of a line instead
    // of collapsing to nothing.
    const std::string text = Caption().empty() ? std::string(" ") : Caption();
    ext = sys::MeasureText(FontRef().Handle(), text, DrawTextFlags() & ~unsigned{sys::DT_CENTER});
  } else {
    // Unwrapped lines are as wide in any rectangle: the placement the paint takes measures them.
    const std::shared_ptr<const sys::Font> font = FontRef().SharedHandle();
    const sys::TextPlacement& placed =
        placed_.Place(font, Caption(), TextRect(Caption()), DrawTextFlags());
    for (const sys::PlacedLine& line : placed.lines) ext.cx = std::max(ext.cx, line.line.width);
    ext.cy = static_cast<int>(placed.lines.size()) * font->Metrics().height;
  }
  // Wrapped text keeps the width it was wrapped to, and only the height follows the text.
  int w = wordWrap_ ? width_ : ext.cx;
  int left = left_;
  // The edge or centre that the text is aligned to stays in place. A label at left 100, 65 wide,
  // that shrinks to 45 moves to left 120 when right-justified, keeping its right edge at 165, and
  // to 110 when centred.
  if (alignment_ == taRightJustify) left = left_ + width_ - w;
  if (alignment_ == taCenter) left = left_ + (width_ - w) / 2;
  SetBounds(left, top_, w, ext.cy);
}

void TLabel::Paint(TCanvas& canvas) {
  sys::Painter& p = canvas.Painter();
  const sys::Rect client = ClientRect();
  if (!transparent_) p.FillRect(client, ColorToRgb(Color()));
  const std::shared_ptr<const sys::Font> font = FontRef().SharedHandle();
  const unsigned flags = DrawTextFlags();
  const sys::Rect r = TextRect(Caption());
  sys::DrawControlText(p, *font, placed_.Place(font, Caption(), r, flags), r, flags,
                       {ColorToRgb(FontRef().Color()), Enabled()});
}

std::unique_ptr<ControlAccessible> TLabel::MakeAccessible() {
  return std::make_unique<LabelAccessible>(*this);
}

bool TLabel::DialogChar(char32_t ch, TShiftState) {
  // Offered only while the label can be seen and used (TWinControl::DialogChar).
  if (!showAccelChar_ || !focusControl_) return false;
  const char32_t accel = sys::AcceleratorChar(Caption());
  // Both sides are case-folded, so a caption marked "&N" answers to n and N alike; zero means that
  // no character is marked.
  if (!accel || sys::FoldCase(accel) != sys::FoldCase(ch)) return false;
  // A control that cannot take the focus leaves the character unhandled, so false is returned and
  // the focus does not move.
  if (!focusControl_->CanFocus()) return false;
  focusControl_->SetFocus();
  return true;
}

// TListBoxStrings -----------------------------------------------------------------------------

int TListBoxStrings::Count() const {
  if (sys::ListBox* l = owner_.Native()) return l->Count();
  return owner_.saved_.Count();
}

std::string TListBoxStrings::Get(int index) const {
  CheckIndex(index);
  if (sys::ListBox* l = owner_.Native()) return l->GetText(index);
  return owner_.saved_.Get(index);
}

std::intptr_t TListBoxStrings::GetObject(int index) const {
  CheckIndex(index);
  if (sys::ListBox* l = owner_.Native()) return l->GetItemData(index);
  return owner_.saved_.GetObject(index);
}

void TListBoxStrings::PutObject(int index, std::intptr_t data) {
  CheckIndex(index);
  if (sys::ListBox* l = owner_.Native())
    l->SetItemData(index, data);
  else
    owner_.saved_.PutObject(index, data);
}

void TListBoxStrings::Insert(int index, const std::string& s) {
  if (sys::ListBox* l = owner_.Native()) {
    // A negative result is the native list's refusal; it becomes the same exception that the
    // string list branch throws.
    if (l->InsertString(index, s) < 0) throw EStringListError("Unable to insert a line");
    return;
  }
  // An index equal to the count is allowed and appends: with three items, 0 to 3 are valid.
  if (index < 0 || index > owner_.saved_.Count()) throw EStringListError("Unable to insert a line");
  owner_.saved_.Insert(index, s);
}

void TListBoxStrings::Delete(int index) {
  CheckIndex(index);
  if (sys::ListBox* l = owner_.Native())
    l->DeleteString(index);
  else
    owner_.saved_.Delete(index);
}

void TListBoxStrings::Move(int from, int to) {
  sys::ListBox* l = owner_.Native();
  if (!l) return TStrings::Move(from, to);
  CheckIndex(from);
  CheckIndex(to);
  l->MoveString(from, to);
}

void TListBoxStrings::Clear() {
  if (sys::ListBox* l = owner_.Native())
    l->ResetContent();
  else
    owner_.saved_.Clear();
}

void TListBoxStrings::SetUpdateState(bool updating) {
  if (sys::ListBox* l = owner_.Native()) {
    l->SetRedraw(!updating);
    // Rows changed while drawing was off have not been painted, so the whole control is marked
    // once drawing is back on.
    if (!updating) owner_.Invalidate();
  }
}

// TListBox ------------------------------------------------------------------------------------

const ClassInfo& TListBox::StaticInfo() {
  static const ClassInfo info(
      "TListBox", &TWinControl::StaticInfo(), &MakeComponent<TListBox>,
      {
          SubProp("Items", &TListBox::Items),
          IntProp("ItemHeight", &TListBox::SetItemHeight, kItemHeightRange),
          IntProp("ItemIndex", &TListBox::SetItemIndex, kItemIndexRange),
          BoolProp("AutoComplete", &TListBox::SetAutoComplete),
          IntProp("AutoCompleteDelay", &TListBox::SetAutoCompleteDelay, kMillisecondsRange),
      });
  return info;
}

const ClassInfo* TListBox::Info() const {
  return &StaticInfo();
}

TListBox::TListBox(TComponent* owner) : TWinControl(owner) {
  // The native list tracks the mouse and reports selections itself.
  controlStyle_ = csDoubleClicks | csOpaque;
  width_ = 121;
  height_ = 97;
  SetColor(clWindow);
  SetTabStop(true);
  erasesBackground_ = false;
}

TListBox::~TListBox() {
  // Done here and not left to the base, so that HandleDestroying is still this class's override
  // and saved_ still exists to receive the items.
  DestroyHandle();
}

sys::ListBox* TListBox::Native() {
  return HandleAllocated() ? sys::ListBoxOf(Handle()) : nullptr;
}

sys::HWND TListBox::CreateWindowHandle(const sys::CreateParams& p) {
  return sys::CreateListBox(p);
}

void TListBox::HandleCreated() {
  sys::ListBox* l = Native();
  // Drawing stays off until the font, colours, items and selection are all in place.
  l->SetRedraw(false);
  l->SetFont(FontRef().SharedHandle());
  l->SetColors(ColorToRgb(Color()), ColorToRgb(FontRef().Color()));
  for (int i = 0; i < saved_.Count(); ++i) {
    l->AddString(saved_.Get(i));
    // Relies on AddString having put the item at index i, so the native list must start empty and
    // keep the order in which items are added.
    l->SetItemData(i, saved_.GetObject(i));
  }
  // From here on the native list is the only store; a copy left behind would go stale with the
  // first edit.
  saved_.Clear();
  // Comes after the items, since the index needs a row to select.
  if (savedIndex_ >= 0) l->SetCurSel(savedIndex_);
  l->SetRedraw(true);
}

void TListBox::HandleDestroying() {
  sys::ListBox* l = Native();
  if (!l) return;
  saved_.Clear();
  for (int i = 0; i < l->Count(); ++i) {
    // Written to saved_ directly: while the window exists, Items would still lead to the native
    // list.
    saved_.Add(l->GetText(i));
    saved_.PutObject(i, l->GetItemData(i));
  }
  savedIndex_ = l->GetCurSel();
}

void TListBox::FontChanged() {
  TWinControl::FontChanged();
  if (sys::ListBox* l = Native()) l->SetFont(FontRef().SharedHandle());
}

int TListBox::ItemIndex() {
  if (sys::ListBox* l = Native()) return l->GetCurSel();
  return savedIndex_;
}

void TListBox::SetItemIndex(int index) {
  // Compared with the live selection. Without a window the index is stored with no range check and
  // HandleCreated passes it on, so it may be set ahead of the items.
  if (index == ItemIndex()) return;
  if (sys::ListBox* l = Native())
    l->SetCurSel(index);
  else
    savedIndex_ = index;
}

void TListBox::SetItemHeight(int h) {
  // A standard list takes its item height from the font; the value only records it.
  if (h > 0) itemHeight_ = h;
}

void TListBox::Command(sys::Message& m) {
  if (m.code == sys::LBN_SELCHANGE) Click();
  if (m.code == sys::LBN_DBLCLK) DblClick();
}

void TListBox::KeyPress(char32_t& ch) {
  // The base goes first and may set the character to zero, which ends the handling below.
  TWinControl::KeyPress(ch);
  if (!autoComplete_ || ch == 0) return;
  if (ch == U'\r' || ch == 27) return;  // Enter and Escape go on to the list
  // Type-ahead: characters typed within the delay build a prefix to search for.
  const std::int64_t now = sys::GetTickCount();
  // With a delay of 500, keys at 1000 and 1400 build one prefix, while a key at 1900 comes exactly
  // 500 after the last and starts a new one.
  if (now - lastKeyTime_ >= autoCompleteDelay_) filter_.clear();
  lastKeyTime_ = now;
  if (ch != U'\b') {
    filter_.push_back(ch);
    // Zero marks the character as used up, whether or not an item matches it. Backspace is not
    // zeroed.
    ch = 0;
  } else if (!filter_.empty()) {
    filter_.pop_back();
  }
  // Only a backspace can leave the prefix empty, since any other character has just been added to
  // it; the first item is then asked for.
  if (filter_.empty()) {
    SetItemIndex(0);
    Click();
    return;
  }
  // The search runs from the top and the first match wins. With Apple, Banana and Blue, typing b
  // selects index 1, and l soon after makes the prefix bl and selects index 2. With no match the
  // selection stays, but the prefix keeps the character.
  const int n = Items()->Count();
  for (int i = 0; i < n; ++i)
    if (sys::StartsWithNoCase(sys::DecodeUtf8(Items()->Get(i)), filter_)) {
      SetItemIndex(i);
      // SetItemIndex fires no event, so Click is called here to report the choice as one made by
      // hand.
      Click();
      return;
    }
}
