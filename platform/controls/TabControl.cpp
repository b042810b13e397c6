/*
 * Lays out, paints and runs a row of tabs, turning mouse and key input into selection or
 * scrolling. HandleMessage feeds the press tracker, whose click hook reads pressed_ and
 * pressedTab_ to choose between ScrollBy and SelectByUser. Layout rests on the slot widths that
 * Measure stores: positions are worked out on demand from those, first_ and the client size, so
 * painting and hit testing agree. A change of text, font or style therefore has to go through
 * Measure. Telling the parent can destroy the window, which is why destroyed_ guards later calls
 * on it.
 */
#include "TabControl.h"

#include <algorithm>

#include "DrawText.h"
#include "KeyStep.h"
#include "Painter.h"
#include "ScrollBarTracker.h"
#include "SysColors.h"
#include "WindowPressHooks.h"

namespace sys {
namespace {

constexpr unsigned kRepeatTimer = 1;  // a held scroller arrow
constexpr int kScrollerArrow = 16;    // each arrow button of the scroller is this square
constexpr unsigned kCaptionFormat = DT_CENTER | DT_VCENTER | DT_SINGLELINE;

constexpr int kDisplayMargin = 4;
}  // namespace

TabControl::TabControl(HWND window)
    : window_(window),
      press_({.capture = WindowCaptureHook(window),
              .setRepeat = WindowRepeatHook(window, kRepeatTimer),
              // Only a scroller arrow looks held; a tab pressed looks the same until chosen.
              .pushedChanged =
                  [this] {
                    if (pressed_ == Part::Back || pressed_ == Part::Forward) {
                      const Rect arrow = ScrollerRect(pressed_ == Part::Forward);
                      if (!destroyed_) InvalidateRect(window_, &arrow);
                    }
                  },
              .click =
                  [this] {
                    // Reads what OnButtonDown stored, so pressed_ and pressedTab_ must be set
                    // before press_.Press(), which can run this at once.
                    switch (pressed_) {
                      case Part::Back:
                        ScrollBy(-1);
                        break;
                      case Part::Forward:
                        ScrollBy(1);
                        break;
                      case Part::Tab:
                        SelectByUser(pressedTab_);
                        break;
                      case Part::None:
                        break;
                    }
                  }}) {}

// Items ----------------------------------------------------------------------------------------

int TabControl::InsertItem(int index, std::string text) {
  if (index == -1) index = Count();
  if (index < 0 || index > Count()) return -1;
  items_.insert(items_.begin() + index, Item{std::move(text), 0});
  // Keeps the same tab selected: with tab 2 selected, an insert at 1 makes it tab 3. No selection
  // (-1) stays -1, as index is at least 0 here.
  if (selected_ >= index) ++selected_;
  Measure();
  return index;
}

void TabControl::DeleteAllItems() {
  if (items_.empty()) return;
  items_.clear();
  selected_ = -1;
  first_ = 0;
  Invalidate();
}

std::string TabControl::ItemText(int index) const {
  if (index < 0 || index >= Count()) return {};
  return items_[index].text;
}

bool TabControl::SetItemText(int index, std::string text) {
  if (index < 0 || index >= Count()) return false;
  if (items_[index].text == text) return true;
  items_[index].text = std::move(text);
  Measure();
  return true;
}

bool TabControl::SetCurSel(int index) {
  if (index < -1 || index >= Count()) return false;
  if (index != selected_) {
    // Both the old and the new tab need a repaint. With -1 on either side ItemRect is empty and
    // InvalidateTab does nothing.
    InvalidateTab(selected_);
    selected_ = index;
    InvalidateTab(selected_);
  }
  // Done even when the selection did not change, so that selecting the current tab again brings it
  // back after the arrows scrolled it away.
  ScrollIntoView(index);
  return true;
}

// Looks ----------------------------------------------------------------------------------------

void TabControl::SetStyle(TabStyle style) {
  if (style == style_) return;
  style_ = style;
  Measure();
}

void TabControl::SetFont(std::shared_ptr<const Font> font) {
  if (font_.Set(std::move(font))) Measure();
}

void TabControl::Measure() {
  if (items_.empty()) {
    // Nothing to measure: a control given its font and style before its tabs loads no other.
    first_ = 0;
    Invalidate();
    return;
  }
  const int padding = Metrics().paddingX;
  const Font* font = ItemFont();
  // All widths must be in place before the calls below, which add them up. A caption 40 px wide
  // with a padding of 6 gives a slot of 52.
  for (Item& item : items_)
    item.width = (font ? MeasureText(*font, item.text, DT_SINGLELINE).cx : 0) + 2 * padding;
  if (!HasScroller()) first_ = 0;
  ScrollIntoView(selected_);
  Invalidate();
}

void TabControl::Invalidate() {
  if (!destroyed_) InvalidateRect(window_, nullptr);
}

void TabControl::InvalidateTab(int index) {
  const Rect slot = ItemRect(index);
  if (slot.IsEmpty() || destroyed_) return;
  // As far as the tab reaches when selected: over its neighbours' edges and the frame below it,
  // with the focus rectangle inside.
  const Rect area = TabArea(slot, {style_, true});
  InvalidateRect(window_, &area);
}

// Sends and waits for the parent's answer. Without a parent the result is 0, which SelectByUser
// takes as consent.
int TabControl::Notify(int code) {
  Window* parent = window_->Parent();
  if (!parent || destroyed_) return 0;
  Message m;
  m.id = WM_COMMAND;
  m.code = code;
  m.other = window_;
  return static_cast<int>(WindowSystem::Get().Send(parent, m));
}

// Geometry -------------------------------------------------------------------------------------

TabRowMetrics TabControl::Metrics() const {
  const int cell = font_.CellHeight();
  // Scales a measure by the font's cell, rounded to the nearest pixel. The classic tab height is a
  // difference of two scaled values so that the row ends exactly at grown(20): from 13 to a cell
  // of 16, grown(20) is 25 and grown(2) is 2, so the height is 23, while grown(18) would give 22.
  const auto grown = [cell](int v) { return (v * cell + kSystemFontCell / 2) / kSystemFontCell; };
  // Classic tabs start 2 px in, where a selected tab stands out of its slot, and the display area
  // begins 2 px inside the page frame below the row; the buttons start at the corner. The margin
  // around the display area stays as it is: pages grown with the window's font then keep room for
  // what was laid out to fill them.
  if (style_ == TabStyle::Tabs)
    return {.rowLeft = grown(2),
            .rowTop = grown(2),
            .tabHeight = grown(20) - grown(2),
            .spacing = 0,
            .paddingX = grown(6),
            .displayTop = grown(22),
            .margin = kDisplayMargin};
  return {.rowLeft = 0,
          .rowTop = 0,
          .tabHeight = grown(23),
          .spacing = grown(3),
          .paddingX = grown(6),
          .displayTop = grown(26),
          .margin = kDisplayMargin};
}

// Counts every tab, scrolled out or not, with gaps only between tabs: widths of 50, 60 and 70 with
// a spacing of 3 make 186. The max keeps an empty row from adding a negative gap.
int TabControl::TotalWidth() const {
  int total = 0;
  for (const Item& item : items_) total += item.width;
  return total + Metrics().spacing * std::max(0, Count() - 1);
}

bool TabControl::HasScroller() const {
  // Does not depend on first_, so scrolling can never make the arrows come or go.
  const int room = window_->ClientRect().right - Metrics().rowLeft * 2;
  return TotalWidth() > room;
}

int TabControl::RowRight() const {
  // In a client area 200 px wide the tabs end at 168 with the scroller, or at 198 without it when
  // rowLeft is 2.
  const int right = window_->ClientRect().right;
  return HasScroller() ? right - 2 * kScrollerArrow : right - Metrics().rowLeft;
}

Rect TabControl::ScrollerRect(bool forward) const {
  if (!HasScroller()) return {};
  const int right = window_->ClientRect().right;
  const TabRowMetrics m = Metrics();
  const int top = m.rowTop + std::max(0, (m.tabHeight - kScrollerArrow) / 2);
  // With the right edge at 200 the back arrow starts at 168 and the forward arrow at 184, so the
  // pair fills the space that RowRight leaves.
  const int left = right - (forward ? 1 : 2) * kScrollerArrow;
  return Rect::FromSize(left, top, kScrollerArrow, kScrollerArrow);
}

Rect TabControl::ItemRect(int index) const {
  if (index < first_ || index >= Count()) return {};
  const TabRowMetrics m = Metrics();
  int x = m.rowLeft;
  // Slots are laid from first_, which always starts at rowLeft. A tab that begins before RowRight
  // but runs past it still gets its full width; Paint clips it and HitTest refuses points beyond
  // the edge.
  for (int i = first_; i < index; ++i) x += items_[i].width + m.spacing;
  if (x >= RowRight()) return {};
  return Rect::FromSize(x, m.rowTop, items_[index].width, m.tabHeight);
}

int TabControl::HitTest(Point p) const {
  if (p.x >= RowRight()) return -1;
  // A selected classic tab stands out over its neighbours' edges.
  if (selected_ >= 0) {
    const Rect slot = ItemRect(selected_);
    if (!slot.IsEmpty() && TabArea(slot, {style_, true}).Contains(p)) return selected_;
  }
  for (int i = first_; i < Count(); ++i) {
    const Rect slot = ItemRect(i);
    // Later slots start further right, so none of them can be in view either.
    if (slot.IsEmpty()) break;
    if (slot.Contains(p)) return i;
  }
  return -1;
}

Rect TabControl::DisplayRect() const {
  const Rect client = window_->ClientRect();
  const TabRowMetrics m = Metrics();
  // The max calls keep the area from turning inside out in a tiny window: 3 px wide with a margin
  // of 4, both left and right are 4.
  const int right = std::max(m.margin, client.right - m.margin);
  return {m.margin, m.displayTop, right, std::max(m.displayTop, client.bottom - m.margin)};
}

bool TabControl::CanScrollForward() const {
  if (Count() == 0) return false;
  const TabRowMetrics m = Metrics();
  int x = m.rowLeft;
  for (int i = first_; i < Count(); ++i) x += items_[i].width + (i + 1 < Count() ? m.spacing : 0);
  // True while the last tab's right edge lies past the row. The second test stops at the last tab,
  // which may be wider than the row by itself.
  return x > RowRight() && first_ < Count() - 1;
}

void TabControl::ScrollBy(int tabs) {
  if (tabs > 0 && !CanScrollForward()) return;
  const int first = std::clamp(first_ + tabs, 0, std::max(0, Count() - 1));
  // A held arrow goes on ticking at the end of the row; nothing is repainted then.
  if (first == first_) return;
  first_ = first;
  Invalidate();
}

void TabControl::ScrollIntoView(int index) {
  if (!HasScroller()) {
    first_ = 0;
    return;
  }
  if (index < 0) return;
  const int before = first_;
  if (index < first_) first_ = index;
  // On until the tab is wholly in view, as it stands out when selected, or is the first shown.
  const auto hidden = [this, index] {
    const Rect slot = ItemRect(index);
    return slot.IsEmpty() || TabArea(slot, {style_, true}).right > RowRight();
  };
  while (first_ < index && hidden()) ++first_;
  if (first_ != before) Invalidate();
}

// Painting -------------------------------------------------------------------------------------

void TabControl::PaintTab(Painter& p, int index) {
  const Rect slot = ItemRect(index);
  if (slot.IsEmpty()) return;
  const TabLook look{style_, index == selected_};
  // A tab the clip leaves out is not laid out either; the separator lies just right of it.
  if (!p.IsVisible(TabArea(slot, look).Inflate(3, 0))) return;
  const Rect content = DrawTab(p, slot, look);
  if (const Font* font = ItemFont())
    DrawControlText(p, *font, items_[index].text, content, kCaptionFormat,
                    {GetSysColor(COLOR_BTNTEXT), window_->IsEnabledDeep()});
  // The separator stands in the middle of the 3 px gap of the unscaled row; the last tab has none
  // after it.
  if (style_ == TabStyle::FlatButtons && index + 1 < Count())
    DrawTabSeparator(p, slot.right + 1, slot.top + 1, slot.bottom - 1);
}

void TabControl::Paint(Painter& p) {
  const Rect client = window_->ClientRect();
  p.FillRect(client, GetSysColor(COLOR_BTNFACE));
  const TabRowMetrics m = Metrics();
  if (style_ == TabStyle::Tabs)
    DrawTabPage(p, {0, m.rowTop + m.tabHeight, client.right, client.bottom});

  // The clip keeps a cut tab from running under the arrows. It must be restored before they are
  // drawn, as they lie wholly outside it.
  const Painter::State saved = p.Save();
  p.IntersectClip({0, 0, RowRight(), client.bottom});
  for (int i = first_; i < Count(); ++i)
    if (i != selected_) PaintTab(p, i);
  // Last, as a selected classic tab covers its neighbours' edges and the frame below it.
  if (selected_ >= 0) PaintTab(p, selected_);
  const Rect slot = ItemRect(selected_);
  if (focused_ && !slot.IsEmpty()) {
    const Rect area = TabArea(slot, {style_, true});
    p.DrawFocusRect(style_ == TabStyle::Tabs
                        ? Rect{area.left + 3, area.top + 3, area.right - 3, area.bottom - 2}
                        : slot.Inflate(-3, -3));
  }
  p.Restore(saved);

  if (HasScroller()) {
    const bool held = press_.Pushed();
    DrawScrollArrow(p, ScrollerRect(false), {ArrowDirection::Left, held && pressed_ == Part::Back});
    DrawScrollArrow(p, ScrollerRect(true),
                    {ArrowDirection::Right, held && pressed_ == Part::Forward});
  }
}

// Input ----------------------------------------------------------------------------------------

void TabControl::SelectByUser(int index) {
  // Choosing the tab already selected sends nothing, so the parent hears only of real choices.
  if (index < 0 || index >= Count() || index == selected_ || destroyed_) return;
  // The parent's handler may destroy the window, hence the second look at destroyed_. It may also
  // change the tabs, so SetCurSel checks the index afresh.
  if (Notify(TCN_SELCHANGING) != 0 || destroyed_) return;
  SetCurSel(index);
  Notify(TCN_SELCHANGE);
}

bool TabControl::Over(Part part, Point p) const {
  switch (part) {
    case Part::Back:
      return ScrollerRect(false).Contains(p);
    case Part::Forward:
      return ScrollerRect(true).Contains(p);
    case Part::Tab:
      return HitTest(p) == pressedTab_;
    case Part::None:
      break;
  }
  return false;
}

void TabControl::OnButtonDown(Point p) {
  // A second press while one is held would overwrite pressed_ under the tracker, so it is ignored.
  if (press_.Held()) return;
  for (const Part arrow : {Part::Back, Part::Forward}) {
    if (!Over(arrow, p)) continue;
    pressed_ = arrow;
    press_.SetRules(
        {.clickOnPress = true, .repeatDelayMs = kRepeatDelayMs, .repeatMs = kScrollRepeatMs});
    press_.Press(true);
    return;
  }
  const int index = HitTest(p);
  if (index < 0) return;
  if (style_ == TabStyle::Tabs || focusOnButtonDown_) {
    // The focus moves before the press begins, so whatever the focus change sets off, even the
    // window's end, happens while no press is held.
    if (GetFocus() != window_) SetFocus(window_);
    if (destroyed_) return;
  }
  pressed_ = Part::Tab;
  pressedTab_ = index;
  // No repeat is set, so a held tab is chosen once, unlike an arrow.
  press_.SetRules({.clickOnPress = true});
  press_.Press(true);
}

void TabControl::OnKeyDown(int key) {
  // A row of tabs has no pages to step by.
  if (const std::optional<int> target = StepIndex(key, selected_, Count())) SelectByUser(*target);
}

void TabControl::OnFocus(bool gained) {
  if (focused_ == gained) return;
  focused_ = gained;
  // The focus rectangle is drawn on the selected tab only.
  InvalidateTab(selected_);
}

void TabControl::HandleMessage(Message& m) {
  switch (m.id) {
    case WM_PAINT:
      Paint(*m.painter);
      return;
    case WM_SIZE:
      // Slot widths do not depend on the window's size, so there is no need to measure. A narrower
      // row may hide the selected tab, and one wide enough for all tabs goes back to first_ 0.
      ScrollIntoView(selected_);
      Invalidate();
      return;
    case WM_LBUTTONDOWN:
    // The second press of a double click counts as a press too, so quick clicks on an arrow each
    // scroll.
    case WM_LBUTTONDBLCLK:
      OnButtonDown(m.pt);
      return;
    case WM_MOUSEMOVE:
      press_.Move(Over(pressed_, m.pt));
      return;
    case WM_LBUTTONUP:
      // pressed_ is cleared only after the call, because the pushedChanged hook needs it to find
      // the arrow to repaint. A false result means a hook destroyed the owner, and then no member
      // is touched.
      if (press_.Release(Over(pressed_, m.pt))) pressed_ = Part::None;
      return;
    case WM_CAPTURECHANGED:
      // Capture passing to this same window is not a loss.
      if (m.other != window_ && press_.CaptureLost()) pressed_ = Part::None;
      return;
    case WM_TIMER:
      if (m.timerId == kRepeatTimer) press_.Tick();
      return;
    case WM_KEYDOWN:
      OnKeyDown(m.key);
      return;
    case WM_GETDLGCODE:
      // Asks the dialog to leave the arrow keys to this control instead of moving the focus with
      // them.
      m.result = DLGC_WANTARROWS;
      return;
    case WM_SETFOCUS:
      OnFocus(true);
      return;
    case WM_KILLFOCUS:
      OnFocus(false);
      return;
    case WM_ENABLE:
      // Disabling drops a press in progress. The repaint follows either way, as captions are drawn
      // by the enabled state.
      if (!m.flag && press_.Cancel()) pressed_ = Part::None;
      Invalidate();
      return;
    case WM_DESTROY:
      press_.Cancel();
      // From here on repaints and notifications do nothing, though the object may live until a
      // handler further up the stack returns.
      destroyed_ = true;
      return;
    default:
      DefWindowProcA(m);
      return;
  }
}

HWND CreateTabControl(const CreateParams& p) {
  CreateParams params = p;
  // Added to the caller's own style bits, while a procedure the caller gave is replaced.
  params.style |= WS_TABSTOP;
  params.proc = StandardControlProc<TabControl>();
  return CreateWindowEx(params);
}

}  // namespace sys
