/*
 * Runs a single-selection list box from its window messages. Input from mouse, keyboard and
 * assistive technology meets in SelectByUser, which selects, scrolls and tells the parent, while
 * the program's SetCurSel stays silent. Changes to items, height or size adjust the top index and
 * the scroll bar as needed, then invalidate. Notifications are sent synchronously and the parent
 * may destroy the list in one, so they come last in a method or are followed by a check of
 * destroyed_.
 */
#include "ListBox.h"

#include <algorithm>

#include "CaseFold.h"
#include "ClassicStyle.h"
#include "DrawText.h"
#include "KeyStep.h"
#include "Painter.h"
#include "SysColors.h"
#include "TextUtf8.h"
#include "WindowPressHooks.h"

namespace sys {
namespace {

constexpr unsigned kRepeatTimer = 1;     // the held scroll bar's, or the drag past an edge
constexpr unsigned kAutoScrollMs = 100;  // dragging a selection past the top or bottom edge
constexpr int kTextMargin = 2;

}  // namespace

// Copies the window's insets before any scroll bar is shown. UpdateScrollBar starts from this copy
// each time, so showing and hiding the bar never adds its width twice.
ListBox::ListBox(HWND window)
    : WindowAccessible(window),
      window_(window),
      border_(window->NonClient()),
      bar_({.capture = WindowCaptureHook(window),
            .setRepeat = WindowRepeatHook(window, kRepeatTimer),
            .pressedChanged =
                [this] {
                  if (redraw_ && !destroyed_) WindowSystem::Get().InvalidateNonClient(window_);
                },
            .step = [this](ScrollPart part) { ScrollBarStep(part); },
            .dragThumb =
                [this](int thumbTop) {
                  // Must be the same range that ScrollBarGeometry lays the bar out with, or the
                  // thumb would not stay under the mouse.
                  const ScrollRange range{0, Count() - 1, FullyVisibleCount(), top_};
                  SetTopIndex(PosFromThumbTop(ScrollBarGeometry(), range, thumbTop));
                }}) {}

int ListBox::ItemHeight() const {
  // Zero means not yet worked out. The lower bound of 1 matters because FullyVisibleCount and
  // ItemFromPoint divide by this height.
  if (itemHeight_ == 0) itemHeight_ = std::clamp(font_.CellHeight(), 1, kMaxItemHeight);
  return itemHeight_;
}

// Items ----------------------------------------------------------------------------------------

int ListBox::AddString(std::string text) {
  return InsertString(-1, std::move(text));
}

int ListBox::InsertString(int index, std::string text) {
  if (index == -1) index = Count();
  if (index < 0 || index > Count()) return LB_ERR;
  TellChildrenChanging();
  items_.insert(items_.begin() + index, Item{std::move(text), 0, nullptr});
  // With item 3 selected, inserting at 3 moves the selection to 4, and inserting at 4 leaves it.
  // No selection, -1, is below every valid index and stays as it is.
  if (selected_ >= index) ++selected_;
  // Starts after the new item, which has no object yet.
  RenumberItemObjects(index + 1);
  UpdateScrollBar();
  InvalidateAll();
  TellChildrenChanged();
  return index;
}

bool ListBox::MoveString(int from, int to) {
  if (from < 0 || from >= Count() || to < 0 || to >= Count()) return false;
  if (from == to) return true;
  // To an assistive technology it is what it stands for: the item taken out, its object gone,
  // and put in again.
  TellChildrenChanging();
  if (items_[from].object) {
    --itemObjects_;
    items_[from].object.reset();
  }
  const auto at = items_.begin();
  // Either rotation shifts the items between by one place. Moving 1 to 4 brings items 2, 3 and 4
  // to places 1, 2 and 3, so a selection at 3 becomes 2 below.
  if (from < to)
    std::rotate(at + from, at + from + 1, at + to + 1);
  else
    std::rotate(at + to, at + from, at + from + 1);
  const int low = std::min(from, to), high = std::max(from, to);
  const bool selectionGone = selected_ == from;
  if (selectionGone)
    selected_ = -1;
  else if (selected_ >= low && selected_ <= high)
    selected_ += from < to ? -1 : 1;
  RenumberItemObjects(low);
  // The focus rectangle goes to the first row when the selection went.
  if (focused_) InvalidateItem(GetCaretIndex());
  for (int i = low; i <= high; ++i) InvalidateItem(i);
  TellChildrenChanged();
  // Told last, when indexes, objects and selection agree again, since the listener may read the
  // list from inside the call.
  if (access::Events* events = access::Listener(); events && selectionGone)
    events->SelectionChanged(*this);
  return true;
}

bool ListBox::DeleteString(int index) {
  if (index < 0 || index >= Count()) return false;
  TellChildrenChanging();
  if (items_[index].object) --itemObjects_;
  // Its object goes with it.
  items_.erase(items_.begin() + index);
  const bool selectionGone = selected_ == index;
  if (selectionGone)
    selected_ = -1;
  else if (selected_ > index)
    --selected_;
  RenumberItemObjects(index);
  // Fewer items can lower the last allowed top. With 10 items, 4 in view and top 6, deleting one
  // makes the limit 5, and the list moves up so that no blank row opens at the bottom.
  ClampTop();
  UpdateScrollBar();
  InvalidateAll();
  TellChildrenChanged();
  // Only an assistive technology hears that the selection was lost. The parent gets no
  // LBN_SELCHANGE, as the change did not come from the user.
  if (access::Events* events = access::Listener(); events && selectionGone)
    events->SelectionChanged(*this);
  return true;
}

std::string ListBox::GetText(int index) const {
  if (index < 0 || index >= Count()) return {};
  return items_[index].text;
}

std::intptr_t ListBox::GetItemData(int index) const {
  if (index < 0 || index >= Count()) return LB_ERR;
  return items_[index].data;
}

bool ListBox::SetItemData(int index, std::intptr_t data) {
  if (index < 0 || index >= Count()) return false;
  items_[index].data = data;
  return true;
}

void ListBox::ResetContent() {
  if (items_.empty() && selected_ < 0 && top_ == 0) return;
  const bool hadSelection = selected_ >= 0;
  // Comes before the clearing, while the items and their objects still exist for the listener to
  // look at.
  TellChildrenChanging();
  items_.clear();
  itemObjects_ = 0;
  selected_ = -1;
  top_ = 0;
  UpdateScrollBar();
  InvalidateAll();
  TellChildrenChanged();
  if (access::Events* events = access::Listener(); events && hadSelection)
    events->SelectionChanged(*this);
}

// Items to an assistive technology -------------------------------------------------------------

ListItemAccessible* ListBox::ItemObject(int index) const {
  // Gives null for -1 as well, so SetSelection can pass in a missing old or new selection without
  // a test of its own.
  if (index < 0 || index >= Count() || destroyed_) return nullptr;
  std::unique_ptr<ListItemAccessible>& object = items_[index].object;
  if (!object) {
    object = std::make_unique<ListItemAccessible>(const_cast<ListBox&>(*this), index);
    ++itemObjects_;
  }
  return object.get();
}

void ListBox::RenumberItemObjects(int from) {
  // Spares a walk over the whole list on each insertion or deletion while no item has an object.
  if (itemObjects_ == 0) return;
  for (int i = from; i < Count(); ++i)
    if (items_[i].object) items_[i].object->SetIndex(i);
}

void ListBox::TellChildrenChanging() {
  if (access::Events* events = access::Listener()) events->ChildrenChanging(*this);
}

void ListBox::TellChildrenChanged() {
  if (access::Events* events = access::Listener()) events->ChildrenChanged(*this);
}

access::Accessible* ListBox::AccessibleChild(int index) const {
  return ItemObject(index);
}

bool ListBox::SelectAccessibleChild(int index) {
  if (index < 0 || index >= Count() || !CanActNow()) return false;
  // The selection as a click on the item makes it, and tells the parent; held as through a
  // message of its own, as the parent may destroy the list.
  const std::shared_ptr<StandardControl> held = window_->SharedControl();
  SelectByUser(index);
  return true;
}

// Selection and scrolling ----------------------------------------------------------------------

bool ListBox::SetCurSel(int index) {
  if (index < -1 || index >= Count()) return false;
  SetSelection(index);
  if (index >= 0) ScrollIntoView(index);
  return true;
}

void ListBox::SetTopIndex(int index) {
  // Callers rely on this clamp: the scroll steps, the wheel and the thumb pass in positions that
  // may lie past either end.
  index = std::clamp(index, 0, MaxTop());
  if (index == top_) return;
  top_ = index;
  InvalidateAll();
}

void ListBox::SetSelection(int index) {
  if (index == selected_) return;
  const int before = selected_;
  // Without a selection the caret's row shows only the focus rectangle, if that.
  if (selected_ >= 0 || focused_) InvalidateItem(GetCaretIndex());
  selected_ = index;
  if (selected_ >= 0 || focused_) InvalidateItem(GetCaretIndex());
  // Asking for the objects creates them, so it is done only when someone listens.
  if (access::Events* events = access::Listener()) {
    if (ListItemAccessible* old = ItemObject(before))
      events->StateChanged(*old, access::kSelected, false);
    if (ListItemAccessible* now = ItemObject(selected_))
      events->StateChanged(*now, access::kSelected, true);
    events->SelectionChanged(*this);
  }
}

void ListBox::SelectByUser(int index) {
  // Compared before SetSelection overwrites the old index. Choosing the selected item again still
  // scrolls it into view but sends nothing.
  const bool changed = index != selected_;
  SetSelection(index);
  ScrollIntoView(index);
  if (changed) Notify(LBN_SELCHANGE);
}

void ListBox::ScrollIntoView(int index) {
  // An item below the view becomes the last whole row: with top 2 and 5 in view, item 9 sets the
  // top to 9 - 5 + 1 = 5. An item already wholly in view moves nothing.
  const int visible = FullyVisibleCount();
  if (index < top_)
    SetTopIndex(index);
  else if (index >= top_ + visible)
    SetTopIndex(index - visible + 1);
}

int ListBox::MaxTop() const {
  // With 20 items and 6 in view the last top is 14; a list that fits gives 0.
  return std::max(0, Count() - FullyVisibleCount());
}

void ListBox::ClampTop() {
  SetTopIndex(top_);
}

// Looks ----------------------------------------------------------------------------------------

void ListBox::SetItemHeight(int height) {
  if (height < 1 || height > kMaxItemHeight || height == ItemHeight()) return;
  itemHeight_ = height;
  // A smaller height fits more rows and so lowers the last top, which is why the top is clamped
  // before the bar is decided.
  ClampTop();
  UpdateScrollBar();
  InvalidateAll();
}

void ListBox::SetFont(std::shared_ptr<const Font> font) {
  if (!font) return;
  font_.Set(std::move(font));
  // Done even if the font is the one already set, so a height from SetItemHeight gives way to the
  // font's here.
  itemHeight_ = std::clamp(font_.CellHeight(), 1, kMaxItemHeight);
  ClampTop();
  UpdateScrollBar();
  InvalidateAll();
}

void ListBox::SetRedraw(bool redraw) {
  if (redraw == redraw_) return;
  redraw_ = redraw;
  if (!redraw) return;
  // Catches up on the scroll bar, which UpdateScrollBar leaves alone while redrawing is off.
  UpdateScrollBar();
  InvalidateAll();
}

void ListBox::SetColors(Rgb background, Rgb text) {
  if (background_ == background && text_ == text) return;
  background_ = background;
  text_ = text;
  // The client area is enough, as the frame and the scroll bar use neither colour.
  InvalidateClient();
}

Rgb ListBox::Background() const {
  return background_ ? *background_ : GetSysColor(COLOR_WINDOW);
}

Rgb ListBox::TextColor() const {
  return text_ ? *text_ : GetSysColor(COLOR_WINDOWTEXT);
}

// Geometry -------------------------------------------------------------------------------------

Rect ListBox::ItemRect(int index) const {
  // With top 3 and height 13, item 5 spans 26 to 39. Items above the top get negative positions.
  const int y = (index - top_) * ItemHeight();
  return {0, y, window_->ClientRect().Width(), y + ItemHeight()};
}

int ListBox::ItemFromPoint(Point p) const {
  // This test also rules out a negative y, so the division below counts rows down from the top.
  // With top 3 and height 13, y = 30 gives 3 + 2 = 5.
  if (!window_->ClientRect().Contains(p)) return -1;
  const int index = top_ + p.y / ItemHeight();
  return index < Count() ? index : -1;
}

int ListBox::FullyVisibleCount() const {
  // At least one even in a window lower than a single item, so paging and scrolling into view
  // still have a row to work with.
  return std::max(1, window_->ClientRect().Height() / ItemHeight());
}

ScrollBarLayout ListBox::ScrollBarGeometry() const {
  const Rect& wr = window_->WindowRect();
  // Measured from border_ and not from the window's current insets, which already include the
  // bar's width while it is shown.
  const Rect bar{wr.Width() - border_.right - kScrollBarWidth, border_.top,
                 wr.Width() - border_.right, wr.Height() - border_.bottom};
  return LayoutVScrollBar(bar, {0, Count() - 1, FullyVisibleCount(), top_});
}

void ListBox::UpdateScrollBar() {
  if (!redraw_ || destroyed_) return;
  const bool needed = Count() > FullyVisibleCount();
  if (needed == scrollBar_) return;
  scrollBar_ = needed;
  // A bar that vanishes while it is pressed must drop the press, or it would go on tracking with
  // nothing on screen.
  if (!needed) bar_.Cancel();
  Insets insets = border_;
  if (needed) insets.right += kScrollBarWidth;
  // Sends WM_SIZE back to us; the bar's need does not depend on the width, so this settles.
  WindowSystem::Get().SetNonClient(window_, insets);
}

// Invalidation ---------------------------------------------------------------------------------

void ListBox::InvalidateItem(int index) {
  if (!redraw_ || destroyed_) return;
  const Rect r = ItemRect(index);
  WindowSystem::Get().Invalidate(window_, &r);
}

void ListBox::InvalidateClient() {
  if (!redraw_ || destroyed_) return;
  WindowSystem::Get().Invalidate(window_, nullptr);
}

void ListBox::InvalidateAll() {
  if (!redraw_ || destroyed_) return;
  WindowSystem::Get().Invalidate(window_, nullptr);
  WindowSystem::Get().InvalidateNonClient(window_);
}

void ListBox::Notify(int code) {
  // The parent handles the message before Send returns, so a caller with more to do must look at
  // destroyed_ first.
  Window* parent = window_->Parent();
  if (!parent || destroyed_) return;
  Message m;
  m.id = WM_COMMAND;
  m.code = code;
  m.other = window_;
  WindowSystem::Get().Send(parent, m);
}

// Painting -------------------------------------------------------------------------------------

void ListBox::Paint(Painter& p) {
  const Rect client = window_->ClientRect();
  p.FillRect(client, Background());
  const bool enabled = window_->IsEnabledDeep();
  const Rgb normalText = enabled ? TextColor() : GetSysColor(COLOR_GRAYTEXT);
  const Font* font = ItemFont();
  for (int i = top_; i < Count(); ++i) {
    Rect r = ItemRect(i);
    // Rows go downward, so the first one wholly below the client area ends the loop. A row cut off
    // by the bottom edge is still drawn.
    if (r.top >= client.bottom) break;
    if (!p.IsVisible(r)) continue;
    Rgb color = normalText;
    if (i == selected_) {
      p.FillRect(r, GetSysColor(COLOR_HIGHLIGHT));
      color = GetSysColor(COLOR_HIGHLIGHTTEXT);
    }
    Rect textRect{r.left + kTextMargin, r.top, r.right, r.bottom};
    if (font) DrawTextA(p, *font, color, items_[i].text, textRect, DT_SINGLELINE | DT_NOPREFIX);
  }
  // Drawn after the rows so that no highlight covers it. An empty list with the focus shows it
  // where the first row would be.
  if (focused_) p.DrawFocusRect(ItemRect(GetCaretIndex()));
}

void ListBox::PaintNonClient(Painter& p) {
  const Rect& wr = window_->WindowRect();
  DrawEdge(p, {0, 0, wr.Width(), wr.Height()}, Edge::SunkenField);
  if (scrollBar_) DrawVScrollBar(p, ScrollBarGeometry(), bar_.Pressed());
}

// Mouse ----------------------------------------------------------------------------------------

void ListBox::OnButtonDown(Message& m, bool doubleClick) {
  const Insets& in = window_->NonClient();
  // The mouse point counts from the client area, while the scroll bar is laid out in window
  // coordinates; adding the left and top insets converts it.
  const Point windowPoint = m.pt + Point{in.left, in.top};
  if (tracking_ != Tracking::None || bar_.Tracking()) return;
  if (scrollBar_) {
    const ScrollBarLayout layout = ScrollBarGeometry();
    const ScrollPart part = HitTestVScrollBar(layout, windowPoint);
    if (part != ScrollPart::None) {
      // A press on the bar returns before the focus and the selection are touched.
      bar_.Press(layout, part, windowPoint);
      return;
    }
  }
  if (!window_->ClientRect().Contains(m.pt)) return;  // the border
  SetFocus(window_);
  // SetFocus leads to LBN_SETFOCUS, and the parent may destroy the list in answer.
  if (destroyed_) return;
  // Tracking starts even below the last item, so a drag from the blank space up onto a row selects
  // it.
  tracking_ = Tracking::Items;
  lastPoint_ = m.pt;
  SetCapture(window_);
  const int index = ItemFromPoint(m.pt);
  if (index < 0) return;
  SelectByUser(index);
  if (doubleClick && !destroyed_) Notify(LBN_DBLCLK);
}

void ListBox::OnMouseMove(Point p) {
  // Stored first, because OnTimer reads it to choose the direction.
  lastPoint_ = p;
  if (tracking_ == Tracking::Items) {
    const Rect client = window_->ClientRect();
    if (p.y < 0 || p.y >= client.bottom) {
      // Past an edge: the selection walks on by one item now and at each tick of the timer.
      if (!autoScroll_ && SetTimer(window_, kRepeatTimer, kAutoScrollMs)) {
        autoScroll_ = true;
        // Takes the first step at once instead of waiting for the first tick.
        OnTimer();
      }
      return;
    }
    if (autoScroll_) KillTimer(window_, kRepeatTimer);
    autoScroll_ = false;
    // Only the height counts while dragging: x is set to 0, so the mouse may stray off sideways
    // and still select rows.
    const int index = ItemFromPoint({0, p.y});
    if (index >= 0) SelectByUser(index);
    return;
  }
  const Insets& in = window_->NonClient();
  bar_.Move(ScrollBarGeometry(), p + Point{in.left, in.top});
}

void ListBox::OnButtonUp() {
  if (bar_.Tracking()) {
    bar_.Release();
    return;
  }
  EndTracking();
}

void ListBox::OnTimer() {
  if (tracking_ == Tracking::Items) {
    // The timer keeps walking while the mouse rests outside, so the side comes from the last point
    // seen.
    const int step = lastPoint_.y < 0 ? -1 : 1;
    if (selected_ < 0) {
      SelectByUser(step < 0 ? top_ : std::min(Count() - 1, top_ + FullyVisibleCount() - 1));
      return;
    }
    const int next = std::clamp(selected_ + step, 0, std::max(0, Count() - 1));
    if (Count() > 0) SelectByUser(next);
    return;
  }
  bar_.Tick(ScrollBarGeometry());
}

void ListBox::ScrollBarStep(ScrollPart part) {
  // One row stays in view as an overlap: with 6 visible a page moves 5.
  const int page = std::max(1, FullyVisibleCount() - 1);
  switch (part) {
    case ScrollPart::LineUp:
      SetTopIndex(top_ - 1);
      break;
    case ScrollPart::LineDown:
      SetTopIndex(top_ + 1);
      break;
    case ScrollPart::PageUp:
      SetTopIndex(top_ - page);
      break;
    case ScrollPart::PageDown:
      SetTopIndex(top_ + page);
      break;
    default:
      break;
  }
}

void ListBox::EndTracking() {
  bar_.Cancel();
  if (tracking_ == Tracking::None) return;
  // Reset before the capture is released, so that a WM_CAPTURECHANGED sent in answer finds nothing
  // left to end.
  tracking_ = Tracking::None;
  autoScroll_ = false;
  KillTimer(window_, kRepeatTimer);
  if (GetCapture() == window_) ReleaseCapture();
}

// Keyboard and focus ---------------------------------------------------------------------------

void ListBox::OnKeyDown(int key) {
  // Also a key that leaves the selection where it is brings it back into view.
  if (const std::optional<int> target =
          StepIndex(key, selected_, Count(), ItemPage{top_, FullyVisibleCount()}))
    SelectByUser(*target);
}

void ListBox::OnChar(char32_t ch) {
  const int count = Count();
  if (ch < 0x20 || count == 0) return;
  // The next item after the selection whose first letter matches, wrapping around.
  const char32_t wanted = FoldCase(ch);
  // With 5 items and 3 selected the order is 4, 0, 1, 2, 3. The selected item comes last, so
  // typing a letter again walks through the matches, and a sole match stays selected without a
  // notification.
  const int start = selected_ < 0 ? 0 : selected_ + 1;
  for (int k = 0; k < count; ++k) {
    const int i = (start + k) % count;
    const std::u32string text = DecodeUtf8(items_[i].text);
    if (!text.empty() && FoldCase(text[0]) == wanted) {
      SelectByUser(i);
      return;
    }
  }
}

void ListBox::OnWheel(int delta) {
  // Without a scroll bar everything is in view: the wheel does nothing, and is not passed on.
  if (!scrollBar_ || tracking_ != Tracking::None || bar_.Tracking()) return;
  // A notch scrolls three items, or a page when fewer are in view.
  const int lines = std::min(kWheelScrollLines, FullyVisibleCount());
  // A positive delta scrolls towards the start: one notch with 3 lines takes top 10 to 7.
  SetTopIndex(top_ - delta / kWheelDelta * lines);
}

void ListBox::OnFocus(bool gained) {
  if (focused_ == gained) return;
  focused_ = gained;
  // Invalidated before the parent is told, as the list may be gone afterwards. Only the caret's
  // row shows the focus.
  InvalidateItem(GetCaretIndex());
  Notify(gained ? LBN_SETFOCUS : LBN_KILLFOCUS);
}

// The procedure --------------------------------------------------------------------------------

void ListBox::HandleMessage(Message& m) {
  switch (m.id) {
    case WM_PAINT:
      Paint(*m.painter);
      return;
    case WM_NCPAINT:
      PaintNonClient(*m.painter);
      return;
    case WM_SIZE:
      // A taller window fits more rows and may leave the top too far down, so this comes before
      // the bar is reconsidered.
      ClampTop();
      UpdateScrollBar();
      InvalidateAll();
      return;
    case WM_LBUTTONDOWN:
      OnButtonDown(m, false);
      return;
    case WM_LBUTTONDBLCLK:
      OnButtonDown(m, true);
      return;
    case WM_MOUSEMOVE:
      OnMouseMove(m.pt);
      return;
    case WM_LBUTTONUP:
      OnButtonUp();
      return;
    case WM_CAPTURECHANGED:
      // Taking the capture for itself must not end the press that OnButtonDown has just begun.
      if (m.other != window_) EndTracking();
      return;
    case WM_TIMER:
      if (m.timerId == kRepeatTimer) OnTimer();
      return;
    case WM_MOUSEWHEEL:
      OnWheel(m.code);
      return;
    case WM_MOUSEHWHEEL:
      return;  // nothing scrolls sideways; the parent's bars are not the list's to turn
    case WM_KEYDOWN:
      OnKeyDown(m.key);
      return;
    case WM_CHAR:
      OnChar(m.ch);
      return;
    case WM_GETDLGCODE:
      // Asks a dialog to leave the arrow keys and typed characters to the list, which moves and
      // searches with them.
      m.result = DLGC_WANTARROWS | DLGC_WANTCHARS;
      return;
    case WM_SETFOCUS:
      OnFocus(true);
      return;
    case WM_KILLFOCUS:
      OnFocus(false);
      return;
    case WM_ENABLE:
      // A disabled list would otherwise keep the mouse and its timer from a press begun earlier.
      if (!m.flag) EndTracking();
      InvalidateAll();
      return;
    case WM_DESTROY:
      EndTracking();
      destroyed_ = true;
      // The items' objects go with the window, which they read.
      for (Item& item : items_) item.object.reset();
      itemObjects_ = 0;
      WindowDestroyed();
      return;
    default:
      DefWindowProcA(m);
      return;
  }
}

// The window class -----------------------------------------------------------------------------

HWND CreateListBox(const CreateParams& p) {
  CreateParams params = p;
  params.nonClient = {2, 2, 2, 2};
  // Double clicks must be asked for; they arrive as WM_LBUTTONDBLCLK and become LBN_DBLCLK when
  // they hit an item.
  params.style |= WS_TABSTOP | WS_DBLCLKS;
  params.proc = StandardControlProc<ListBox>();
  return CreateWindowEx(params);
}

}  // namespace sys
