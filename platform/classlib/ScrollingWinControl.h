#pragma once
// TScrollingWinControl: a windowed control whose children may extend beyond its client area. With
// AutoScroll on, it shows a horizontal and a vertical scroll bar in its non-client area wherever
// they do, and scrolling moves the children; a child that receives the focus is scrolled into
// view.
#include "Controls.h"
#include "ScrollBar.h"
#include "ScrollBarTracker.h"

class TScrollingWinControl : public TWinControl {
 public:
  explicit TScrollingWinControl(TComponent* owner);
  ~TScrollingWinControl() override;
  const char* ClassName() const override { return "TScrollingWinControl"; }
  const ClassInfo* Info() const override;
  static const ClassInfo& StaticInfo();

  bool AutoScroll() const { return autoScroll_; }
  void SetAutoScroll(bool v);

  // The extent of the children in pixels, counted from the unscrolled origin: the furthest right
  // (bottom) edge of the children not aligned, or aligned left (top), plus the widths (heights)
  // of those aligned right (bottom). Client-aligned children do not count.
  sys::Size ScrollRange() const;
  bool HorzScrollBarVisible() const { return hBar_; }
  bool VertScrollBarVisible() const { return vBar_; }
  // How far the children are scrolled; 0 while the bar is hidden.
  int HorzPosition() const { return hPos_; }
  int VertPosition() const { return vPos_; }
  // Scroll to a position, kept within 0 and the range less the client extent.
  void SetHorzPosition(int pos) { ScrollTo(pos, vPos_); }
  void SetVertPosition(int pos) { ScrollTo(hPos_, pos); }
  // Scrolls the least that brings `c`, a control inside this one, into view; its leading edges
  // first where it is larger than the client area.
  void ScrollInView(const TControl* c);

  // The bars in the native window's coordinates (its full rectangle at (0, 0)).
  sys::ScrollBarLayout HorzScrollBarGeometry() const;
  sys::ScrollBarLayout VertScrollBarGeometry() const;

  static constexpr int kLineStep = 8;  // pixels that an arrow scrolls by

  void Loaded() override;

 protected:
  void WndProc(sys::Message& m) override;
  sys::Rect AlignRect() const override;
  void ChildLayoutChanged() override;
  void DescendantFocused(TWinControl* c) override;

 private:
  // Shows or hides the bars for the current range and client size, and keeps the positions
  // within what can still be scrolled.
  void UpdateScrollBars();
  void ScrollTo(int hPos, int vPos);
  sys::Insets BaseInsets() const;
  sys::ScrollRange RangeOf(sys::ScrollBarKind kind) const;
  sys::ScrollBarLayout Geometry(sys::ScrollBarKind kind) const;
  sys::Point WindowPoint(sys::Point client) const;

  void PaintScrollBars(sys::Painter& p);
  // Mouse on the bars; true when the message was theirs.
  bool ScrollBarMouse(sys::Message& m);
  void Step(sys::ScrollPart part);
  void DragThumb(int thumbStart);
  // The mouse wheel: scrolls a bar and returns true, or false when there is none to scroll.
  bool Wheel(bool horizontalWheel, int delta);

  bool autoScroll_ = true;
  bool hBar_ = false, vBar_ = false;
  int hPos_ = 0, vPos_ = 0;
  bool busy_ = false;  // the bars or the children are being changed: no recomputing meanwhile

  sys::ScrollBarKind heldBar_ = sys::ScrollBarKind::Vertical;  // the bar the tracker holds
  sys::ScrollBarTracker tracker_;
};
