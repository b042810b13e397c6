#pragma once
// The standard tab control: one row of tabs along its top, each a caption (with its "&"
// accelerator underlined), in one of three styles (classic tabs over a raised page frame, push
// buttons, flat buttons), and below it the display area that the pages of its owner fill. No tab
// lights up under the pointer.
//
// A press on a tab selects it; an arrow key or Home or End does while the control has the focus.
// The parent is asked first, with WM_COMMAND, TCN_SELCHANGING and `other` = the control: a
// non-zero result keeps the selection as it is. After the change it is told with TCN_SELCHANGE.
// Setting the selection through the interface tells nobody.
//
// When the tabs do not fit the row, a pair of arrow buttons at its right end scrolls them one tab
// at a time, repeating while held; the selected tab is kept in view.
#include <memory>
#include <string>
#include <vector>

#include "ClassicStyle.h"
#include "ControlFont.h"
#include "PressTracker.h"
#include "StandardControl.h"

namespace sys {

constexpr int TCN_SELCHANGE = -551;
constexpr int TCN_SELCHANGING = -552;

// The measures of the row and of the display area, in pixels. They are those of the classic
// control at its 8-point font, whose text cell is 13 px high; those of the row grow in proportion
// to the font's cell, so that in a window scaled with its font the page area keeps its place among
// the controls.
struct TabRowMetrics {
  int rowLeft = 0;  // where the first slot starts
  int rowTop = 0;
  int tabHeight = 0;   // of a slot
  int spacing = 0;     // between two slots: where flat buttons have their separator
  int paddingX = 0;    // beside a caption on either side, inside its slot
  int displayTop = 0;  // the display area's top edge
  int margin = 0;      // from the display area to the left, right and bottom edges
};

class TabControl : public StandardControl {
 public:
  explicit TabControl(HWND window);
  TabControl(const TabControl&) = delete;
  TabControl& operator=(const TabControl&) = delete;

  HWND Handle() const { return window_; }

  // Items. Indexes out of range are refused: -1, false or an empty text.
  int Count() const { return static_cast<int>(items_.size()); }
  // Inserts before `index`; -1 appends. Returns the new tab's index.
  int InsertItem(int index, std::string text);
  void DeleteAllItems();
  std::string ItemText(int index) const;
  bool SetItemText(int index, std::string text);

  // The selected tab, or -1 for none.
  int GetCurSel() const { return selected_; }
  // Selects `index` (-1: none) and scrolls it into view; tells nobody. False for an index out of
  // range, which leaves the selection as it was.
  bool SetCurSel(int index);

  TabStyle Style() const { return style_; }
  void SetStyle(TabStyle style);
  // Whether a press on a tab takes the focus: classic tabs always do; the button styles only
  // when asked to.
  bool FocusOnButtonDown() const { return focusOnButtonDown_; }
  void SetFocusOnButtonDown(bool focus) { focusOnButtonDown_ = focus; }
  // Also changes the height of the row and so the display area.
  void SetFont(std::shared_ptr<const Font> font);
  // The captions' font: the one given, else the system's; null when no face can be had, and the
  // tabs are measured as the system's font would be and drawn without their captions.
  const Font* ItemFont() const { return font_.Get(); }

  // Geometry, in client coordinates.
  TabRowMetrics Metrics() const;
  // The tab's slot in the row, where it is drawn unless it is selected in the classic style (see
  // TabArea); empty when it is scrolled out of view.
  Rect ItemRect(int index) const;
  // The tab under a point, or -1.
  int HitTest(Point p) const;
  // The area below the row that the pages go in; inside the page frame of classic tabs.
  Rect DisplayRect() const;
  // The first tab in view; more than 0 when the row is scrolled.
  int FirstVisible() const { return first_; }
  bool HasScroller() const;
  // The arrow button that scrolls back (left) or on (right).
  Rect ScrollerRect(bool forward) const;

  // The window procedure's body.
  void HandleMessage(Message& m);

 private:
  enum class Part { None, Tab, Back, Forward };

  struct Item {
    std::string text;
    int width = 0;  // the slot's width, from the caption
  };

  void Paint(Painter& p);
  void PaintTab(Painter& p, int index);
  void OnButtonDown(Point p);
  void OnKeyDown(int key);
  void OnFocus(bool gained);
  // The user's choice: asks the parent, selects, then tells it.
  void SelectByUser(int index);
  void ScrollBy(int tabs);
  void ScrollIntoView(int index);
  bool CanScrollForward() const;
  bool Over(Part part, Point p) const;
  void Measure();
  // Where the tabs end on the right: at the scroller, or near the control's edge.
  int RowRight() const;
  int TotalWidth() const;
  int Notify(int code);
  void Invalidate();
  // The area the tab covers when selected.
  void InvalidateTab(int index);

  HWND window_;
  std::vector<Item> items_;
  int selected_ = -1;
  int first_ = 0;
  TabStyle style_ = TabStyle::Tabs;
  bool focusOnButtonDown_ = false;
  bool focused_ = false;
  bool destroyed_ = false;  // set by WM_DESTROY, which a notification may cause
  ControlFont font_;

  Part pressed_ = Part::None;  // what the press tracker holds
  int pressedTab_ = -1;
  PressTracker press_;
};

// Creates a tab control child window; fills in the procedure and the style.
HWND CreateTabControl(const CreateParams& p);
// The typed interface of a tab control window, or null for another kind of window.
inline TabControl* TabControlOf(HWND w) {
  return ControlOf<TabControl>(w);
}

}  // namespace sys
