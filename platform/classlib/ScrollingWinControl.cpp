#include "ScrollingWinControl.h"

#include <algorithm>

#include "SysColors.h"
#include "TypInfo.h"
#include "WindowSystem.h"

namespace {

using sys::ScrollBarKind;
using sys::ScrollPart;

constexpr unsigned kScrollTimer = 0x5C01;  // on the control's own window
constexpr int kBar = sys::kScrollBarWidth;

bool IsMouseMessage(unsigned id) {
  return id >= sys::WM_MOUSEMOVE && id <= sys::WM_MBUTTONDBLCLK;
}

// The position that brings the span [start, end) of a view `extent` long into it, scrolling the
// least; a span longer than the view shows its start.
int PositionShowing(int pos, int start, int end, int extent) {
  if (start < 0) return pos + start;
  if (end > extent) {
    if (end - start > extent) end = start + extent;
    return pos + end - extent;
  }
  return pos;
}

// Sets a flag for the life of the scope, also when an exception leaves it.
class FlagScope {
 public:
  explicit FlagScope(bool& flag) : flag_(flag) { flag_ = true; }
  ~FlagScope() { flag_ = false; }
  FlagScope(const FlagScope&) = delete;
  FlagScope& operator=(const FlagScope&) = delete;

 private:
  bool& flag_;
};

}  // namespace

const ClassInfo& TScrollingWinControl::StaticInfo() {
  static const ClassInfo info("TScrollingWinControl", &TWinControl::StaticInfo(), nullptr,
                              {
                                  BoolProp("AutoScroll", &TScrollingWinControl::SetAutoScroll),
                              });
  return info;
}

TScrollingWinControl::TScrollingWinControl(TComponent* owner)
    : TWinControl(owner),
      tracker_({.capture =
                    [this](bool hold) {
                      if (hold)
                        sys::SetCapture(Handle());
                      else if (HandleAllocated() && sys::GetCapture() == Handle())
                        sys::ReleaseCapture();
                    },
                .setRepeat =
                    [this](unsigned ms) {
                      if (!HandleAllocated()) return;
                      if (ms)
                        sys::SetTimer(Handle(), kScrollTimer, ms);
                      else
                        sys::KillTimer(Handle(), kScrollTimer);
                    },
                .pressedChanged =
                    [this] {
                      if (HandleAllocated()) sys::WindowSystem::Get().InvalidateNonClient(Handle());
                    },
                .step = [this](ScrollPart part) { Step(part); },
                .dragThumb = [this](int thumbStart) { DragThumb(thumbStart); }}) {}

TScrollingWinControl::~TScrollingWinControl() {
  // Children leaving from here on must not make this part of the object recompute anything.
  busy_ = true;
}

const ClassInfo* TScrollingWinControl::Info() const {
  return &StaticInfo();
}

void TScrollingWinControl::SetAutoScroll(bool v) {
  if (v == autoScroll_) return;
  autoScroll_ = v;
  UpdateScrollBars();
}

void TScrollingWinControl::Loaded() {
  TWinControl::Loaded();
  UpdateScrollBars();
}

// Range and bars ------------------------------------------------------------------------------

sys::Size TScrollingWinControl::ScrollRange() const {
  int right = 0, bottom = 0, rightAligned = 0, bottomAligned = 0;
  for (const TControl* c : Controls()) {
    if (!c->Visible()) continue;
    // Children stand where scrolling moved them; the range is counted from the unscrolled origin.
    const int cRight = c->Left() + c->Width() + hPos_;
    const int cBottom = c->Top() + c->Height() + vPos_;
    switch (c->Align()) {
      case alNone:
        right = std::max(right, cRight);
        bottom = std::max(bottom, cBottom);
        break;
      case alLeft:
        right = std::max(right, cRight);
        break;
      case alTop:
        bottom = std::max(bottom, cBottom);
        break;
      case alRight:
        rightAligned += c->Width();
        break;
      case alBottom:
        bottomAligned += c->Height();
        break;
      case alClient:
        break;
    }
  }
  return {right + rightAligned, bottom + bottomAligned};
}

sys::Insets TScrollingWinControl::BaseInsets() const {
  sys::Insets in = const_cast<TScrollingWinControl*>(this)->Handle()->NonClient();
  if (vBar_) in.right -= kBar;
  if (hBar_) in.bottom -= kBar;
  return in;
}

void TScrollingWinControl::UpdateScrollBars() {
  if (busy_ || !HandleAllocated() || IsLoading() || IsDestroying()) return;
  {
    FlagScope scope(busy_);
    const sys::Size range = ScrollRange();
    const sys::Insets base = BaseInsets();
    const sys::Rect& wr = Handle()->WindowRect();
    const int fullWidth = wr.Width() - base.left - base.right;
    const int fullHeight = wr.Height() - base.top - base.bottom;
    // Each bar takes room from the other's direction, so showing one may call for the other.
    bool h = false, v = false;
    for (int i = 0; autoScroll_ && i < 3; ++i) {
      const bool needH = range.cx > fullWidth - (v ? kBar : 0);
      const bool needV = range.cy > fullHeight - (h ? kBar : 0);
      if (needH == h && needV == v) break;
      h = needH;
      v = needV;
    }
    if (h != hBar_ || v != vBar_) {
      const bool heldGoes =
          tracker_.Tracking() && (heldBar_ == ScrollBarKind::Horizontal ? !h : !v);
      if (heldGoes) tracker_.Cancel();
      hBar_ = h;
      vBar_ = v;
      sys::Insets in = base;
      if (v) in.right += kBar;
      if (h) in.bottom += kBar;
      // Sends WM_SIZE back: the aligned children follow the new client area.
      sys::WindowSystem::Get().SetNonClient(Handle(), in);
    }
  }
  // A range that shrank, or a bar that went, pulls the position back.
  ScrollTo(hPos_, vPos_);
  sys::WindowSystem::Get().InvalidateNonClient(Handle());
}

void TScrollingWinControl::ScrollTo(int hPos, int vPos) {
  if (busy_) return;
  const sys::Size range = ScrollRange();
  const sys::Rect client = ClientRect();
  hPos = hBar_ ? std::clamp(hPos, 0, std::max(0, range.cx - client.Width())) : 0;
  vPos = vBar_ ? std::clamp(vPos, 0, std::max(0, range.cy - client.Height())) : 0;
  if (hPos == hPos_ && vPos == vPos_) return;
  const int dx = hPos_ - hPos, dy = vPos_ - vPos;
  {
    FlagScope scope(busy_);
    hPos_ = hPos;
    vPos_ = vPos;
    for (TControl* c : Controls())
      if (c->Align() == alNone)
        c->SetBounds(c->Left() + dx, c->Top() + dy, c->Width(), c->Height());
    AlignControls();  // the aligned ones, in the shifted rectangle
  }
  Invalidate();
  if (HandleAllocated()) sys::WindowSystem::Get().InvalidateNonClient(Handle());
}

sys::Rect TScrollingWinControl::AlignRect() const {
  const sys::Rect client = ClientRect();
  if (!autoScroll_) return client;
  // Aligned children scroll with the others, over the whole range.
  const sys::Size range = ScrollRange();
  return sys::Rect::FromSize(-hPos_, -vPos_, std::max(client.Width(), range.cx),
                             std::max(client.Height(), range.cy));
}

void TScrollingWinControl::ChildLayoutChanged() {
  UpdateScrollBars();
}

void TScrollingWinControl::DescendantFocused(TWinControl* c) {
  if (autoScroll_) ScrollInView(c);
}

void TScrollingWinControl::ScrollInView(const TControl* c) {
  if (!c || !HandleAllocated()) return;
  // The control's rectangle in this control's client coordinates.
  sys::Rect r = c->BoundsRect();
  const TWinControl* p = c->Parent();
  for (; p && p != this; p = p->Parent()) {
    r = r.Offset(p->Left(), p->Top());
    if (p->HandleAllocated()) {
      const sys::Insets& in = const_cast<TWinControl*>(p)->Handle()->NonClient();
      r = r.Offset(in.left, in.top);
    }
  }
  if (!p) return;  // not inside this control
  const sys::Rect client = ClientRect();
  ScrollTo(PositionShowing(hPos_, r.left, r.right, client.Width()),
           PositionShowing(vPos_, r.top, r.bottom, client.Height()));
}

// Geometry and painting -----------------------------------------------------------------------

sys::ScrollRange TScrollingWinControl::RangeOf(ScrollBarKind kind) const {
  const sys::Size range = ScrollRange();
  const sys::Rect client = ClientRect();
  if (kind == ScrollBarKind::Horizontal) return {0, range.cx - 1, client.Width(), hPos_};
  return {0, range.cy - 1, client.Height(), vPos_};
}

sys::ScrollBarLayout TScrollingWinControl::Geometry(ScrollBarKind kind) const {
  if (!HandleAllocated()) return {};
  const sys::Rect& wr = const_cast<TScrollingWinControl*>(this)->Handle()->WindowRect();
  const sys::Insets base = BaseInsets();
  const int right = wr.Width() - base.right, bottom = wr.Height() - base.bottom;
  const sys::Rect bar =
      kind == ScrollBarKind::Horizontal
          ? sys::Rect{base.left, bottom - kBar, right - (vBar_ ? kBar : 0), bottom}
          : sys::Rect{right - kBar, base.top, right, bottom - (hBar_ ? kBar : 0)};
  return sys::LayoutScrollBar(bar, RangeOf(kind), kind);
}

sys::ScrollBarLayout TScrollingWinControl::HorzScrollBarGeometry() const {
  return hBar_ ? Geometry(ScrollBarKind::Horizontal) : sys::ScrollBarLayout{};
}

sys::ScrollBarLayout TScrollingWinControl::VertScrollBarGeometry() const {
  return vBar_ ? Geometry(ScrollBarKind::Vertical) : sys::ScrollBarLayout{};
}

void TScrollingWinControl::PaintScrollBars(sys::Painter& p) {
  auto pressed = [this](ScrollBarKind kind) {
    return heldBar_ == kind ? tracker_.Pressed() : ScrollPart::None;
  };
  const sys::ScrollBarLayout h = HorzScrollBarGeometry(), v = VertScrollBarGeometry();
  if (hBar_) sys::DrawScrollBar(p, h, pressed(ScrollBarKind::Horizontal));
  if (vBar_) sys::DrawScrollBar(p, v, pressed(ScrollBarKind::Vertical));
  // The square where the two bars meet.
  if (hBar_ && vBar_)
    p.FillRect({v.bar.left, h.bar.top, v.bar.right, h.bar.bottom},
               sys::GetSysColor(sys::COLOR_BTNFACE));
}

// Mouse on the bars ---------------------------------------------------------------------------

sys::Point TScrollingWinControl::WindowPoint(sys::Point client) const {
  const sys::Insets& in = const_cast<TScrollingWinControl*>(this)->Handle()->NonClient();
  return client + sys::Point{in.left, in.top};
}

bool TScrollingWinControl::ScrollBarMouse(sys::Message& m) {
  const sys::Point wp = WindowPoint(m.pt);
  if (tracker_.Tracking()) {
    if (m.id == sys::WM_MOUSEMOVE) tracker_.Move(Geometry(heldBar_), wp);
    if (m.id == sys::WM_LBUTTONUP) tracker_.Release();
    return true;  // the held bar keeps the mouse until the button is released
  }
  // A graphic child holding the mouse through this window gets it wherever the pointer goes.
  if (sys::GetCapture() == Handle()) return false;
  for (ScrollBarKind kind : {ScrollBarKind::Horizontal, ScrollBarKind::Vertical}) {
    if (!(kind == ScrollBarKind::Horizontal ? hBar_ : vBar_)) continue;
    const sys::ScrollBarLayout l = Geometry(kind);
    if (!l.bar.Contains(wp)) continue;
    if (m.id == sys::WM_LBUTTONDOWN || m.id == sys::WM_LBUTTONDBLCLK) {
      heldBar_ = kind;
      tracker_.Press(l, sys::HitTestScrollBar(l, wp), wp);
    }
    return true;
  }
  // The corner between the bars, and any border, belong to no child either.
  return !ClientRect().Contains(m.pt);
}

void TScrollingWinControl::DragThumb(int thumbStart) {
  const int pos = sys::PosFromThumbStart(Geometry(heldBar_), RangeOf(heldBar_), thumbStart);
  if (heldBar_ == ScrollBarKind::Horizontal)
    SetHorzPosition(pos);
  else
    SetVertPosition(pos);
}

void TScrollingWinControl::Step(ScrollPart part) {
  const bool horizontal = heldBar_ == ScrollBarKind::Horizontal;
  const int page = std::max(1, horizontal ? ClientWidth() : ClientHeight());
  int delta = 0;
  switch (part) {
    case ScrollPart::LineUp:
      delta = -kLineStep;
      break;
    case ScrollPart::LineDown:
      delta = kLineStep;
      break;
    case ScrollPart::PageUp:
      delta = -page;
      break;
    case ScrollPart::PageDown:
      delta = page;
      break;
    default:
      return;
  }
  if (horizontal)
    SetHorzPosition(hPos_ + delta);
  else
    SetVertPosition(vPos_ + delta);
}

bool TScrollingWinControl::Wheel(bool horizontalWheel, int delta) {
  // The vertical wheel turns the vertical bar, or the horizontal one when that is the only one.
  const bool horizontal = horizontalWheel || !vBar_;
  if (horizontal ? !hBar_ : !vBar_) return false;
  if (tracker_.Tracking()) return true;
  // A notch scrolls three lines, or a page when fewer fit. The vertical wheel turned away from
  // the user scrolls up (left); tilted right, the horizontal one scrolls right.
  const int page = std::max(1, horizontal ? ClientWidth() : ClientHeight());
  const int notches = horizontalWheel ? delta / sys::kWheelDelta : -delta / sys::kWheelDelta;
  const int by = std::min(sys::kWheelScrollLines * kLineStep, page) * notches;
  if (horizontal)
    SetHorzPosition(hPos_ + by);
  else
    SetVertPosition(vPos_ + by);
  return true;
}

// Messages ------------------------------------------------------------------------------------

void TScrollingWinControl::WndProc(sys::Message& m) {
  if (IsMouseMessage(m.id)) {
    if (!ScrollBarMouse(m)) TWinControl::WndProc(m);
    return;
  }
  switch (m.id) {
    case sys::WM_NCPAINT:
      TWinControl::WndProc(m);
      PaintScrollBars(*m.painter);
      return;
    case sys::WM_SHOWWINDOW:
      TWinControl::WndProc(m);
      if (m.flag) UpdateScrollBars();
      return;
    case sys::WM_TIMER:
      if (m.timerId == kScrollTimer) {
        tracker_.Tick(Geometry(heldBar_));
        return;
      }
      break;
    case sys::WM_MOUSEWHEEL:
    case sys::WM_MOUSEHWHEEL:
      if (Wheel(m.id == sys::WM_MOUSEHWHEEL, m.code)) return;
      break;
    case sys::WM_CAPTURECHANGED:
      if (m.other != Handle()) tracker_.CaptureLost();
      break;
    case sys::WM_DESTROY:
      tracker_.CaptureLost();
      break;
    default:
      break;
  }
  TWinControl::WndProc(m);
}
