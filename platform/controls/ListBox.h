#pragma once
// The standard list box: a single-selection list of one-line text items in a sunken field, with a
// vertical scroll bar when the items do not fit. All of its behaviour lives in its window
// procedure, so a wrapper that replaces the procedure and forwards what it does not handle gets
// the whole control; ListBoxOf gives the typed interface. To an assistive technology it is a list
// of list items, index 0 first, among which it selects as a click on one does.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "Color.h"
#include "ControlFont.h"
#include "ListItemAccessible.h"
#include "ScrollBar.h"
#include "ScrollBarTracker.h"
#include "StandardControl.h"
#include "StandardControlAccessible.h"
#include "WindowSystem.h"

namespace sys {

// Notification codes, sent to the parent as WM_COMMAND with `other` = the list.
constexpr int LBN_SELCHANGE = 1;
constexpr int LBN_DBLCLK = 2;
constexpr int LBN_SETFOCUS = 4;
constexpr int LBN_KILLFOCUS = 5;

constexpr int LB_ERR = -1;
// The tallest item a list draws; a font that would need more is held to it.
constexpr int kMaxItemHeight = 255;

class ListBox : public StandardControl, public WindowAccessible {
 public:
  explicit ListBox(HWND window);
  ListBox(const ListBox&) = delete;
  ListBox& operator=(const ListBox&) = delete;

  HWND Handle() const { return window_; }

  // Items. Indexes out of range are refused: LB_ERR, false, an empty text or LB_ERR as data.
  int Count() const { return static_cast<int>(items_.size()); }
  int AddString(std::string text);
  // Inserts before `index`; -1 appends. Returns the new item's index.
  int InsertString(int index, std::string text);
  // Moves an item, with its data, to another place, as deleting it and inserting it there would
  // (a selected item moved is no longer selected, its object goes), repainting only the rows
  // between.
  bool MoveString(int from, int to);
  bool DeleteString(int index);
  std::string GetText(int index) const;
  std::intptr_t GetItemData(int index) const;
  bool SetItemData(int index, std::intptr_t data);
  void ResetContent();

  // Selection, caret and scrolling.
  int GetCurSel() const { return selected_; }
  // Selects `index` and scrolls it into view; -1 clears. Fires no notification. False for an
  // index out of range, which leaves the selection as it was.
  bool SetCurSel(int index);
  // The item with the focus rectangle: the selected one, else the first.
  int GetCaretIndex() const { return selected_ >= 0 ? selected_ : 0; }
  int GetTopIndex() const { return top_; }
  void SetTopIndex(int index);

  // Looks.
  int ItemHeight() const;
  // Sets the height of every item (1 to 255 pixels) until the next SetFont.
  void SetItemHeight(int height);
  // The items' font: the one given, else the system's; null when no face can be had, and the
  // items are as high as the system's font would make them and drawn without their text.
  const Font* ItemFont() const { return font_.Get(); }
  // Also sets the item height to the font's cell height.
  void SetFont(std::shared_ptr<const Font> font);
  // While off, changes do not repaint; switching it on repaints once.
  void SetRedraw(bool redraw);
  void SetColors(Rgb background, Rgb text);

  // Geometry, in client coordinates of the list.
  Rect ItemRect(int index) const;
  // The item under a client point, or -1 (the point is below the last item or outside).
  int ItemFromPoint(Point p) const;
  // Items that fit wholly in the client area (at least one).
  int FullyVisibleCount() const;
  bool HasScrollBar() const { return scrollBar_; }
  // The scroll bar in the window's coordinates (its full rectangle at (0, 0)).
  ScrollBarLayout ScrollBarGeometry() const;

  // The window procedure's body.
  void HandleMessage(Message& m);

  access::Role AccessibleRole() const override { return access::Role::List; }
  int AccessibleChildCount() const override { return destroyed_ ? 0 : Count(); }
  access::Accessible* AccessibleChild(int index) const override;
  bool SelectAccessibleChild(int index) override;

 private:
  void Paint(Painter& p);
  void PaintNonClient(Painter& p);
  void OnButtonDown(Message& m, bool doubleClick);
  void OnMouseMove(Point p);
  void OnButtonUp();
  void OnTimer();
  void OnKeyDown(int key);
  void OnWheel(int delta);
  void OnChar(char32_t ch);
  void OnFocus(bool gained);

  // The user's selection: selects, scrolls into view and notifies the parent on a change.
  void SelectByUser(int index);
  void SetSelection(int index);
  void ScrollIntoView(int index);
  int MaxTop() const;
  void ClampTop();
  void UpdateScrollBar();
  void ScrollBarStep(ScrollPart part);
  // Ends a press on the items or the bar, letting go of the mouse if the list still holds it.
  void EndTracking();
  void Notify(int code);
  void InvalidateItem(int index);
  void InvalidateClient();
  void InvalidateAll();  // the client area and the frame with its scroll bar
  Rgb Background() const;
  Rgb TextColor() const;

  // The item's object, made on first need; null while none is.
  ListItemAccessible* ItemObject(int index) const;
  // Items came or went from `index` on: the objects after it learn their places.
  void RenumberItemObjects(int from);
  void TellChildrenChanging();
  void TellChildrenChanged();

  struct Item {
    std::string text;
    std::intptr_t data = 0;
    mutable std::unique_ptr<ListItemAccessible> object;
  };

  enum class Tracking { None, Items };

  HWND window_;
  Insets border_;  // the non-client insets without the scroll bar
  std::vector<Item> items_;
  mutable int itemObjects_ = 0;  // items with an object: none, and no renumbering
  int selected_ = -1;
  int top_ = 0;
  // Both made on first need, so a list given its font at once never loads the default one.
  ControlFont font_;
  mutable int itemHeight_ = 0;  // 0: follow the font
  bool redraw_ = true;
  bool destroyed_ = false;  // set by WM_DESTROY, which a notification may cause
  bool focused_ = false;
  bool scrollBar_ = false;
  std::optional<Rgb> background_;
  std::optional<Rgb> text_;

  // Mouse tracking while the left button is held: on the items, or on the scroll bar.
  Tracking tracking_ = Tracking::None;
  Point lastPoint_;          // client coordinates
  bool autoScroll_ = false;  // dragged past the top or bottom edge
  ScrollBarTracker bar_;
};

// Creates a list box child window; fills in the procedure, the 2-pixel border and the style.
HWND CreateListBox(const CreateParams& p);
// The typed interface of a list box window, or null for another kind of window.
inline ListBox* ListBoxOf(HWND w) {
  return ControlOf<ListBox>(w);
}

}  // namespace sys
