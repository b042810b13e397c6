// Children aligned to the edges or the client area of their parent.
#include "Controls.h"

#include <algorithm>

void TWinControl::AlignControls() {
  // A call made while children are being placed returns at once, so the loop below is not
  // re-entered.
  if (aligning_) return;
  aligning_ = true;
  sys::Rect r = AlignRect();
  // Each pass takes its share of what earlier passes left. In a 200 by 100 area, a top child 20
  // high leaves 80 rows, a left child 50 wide then gets 50 by 80, and a client child gets 150 by
  // 80.
  for (TAlign which : {alTop, alBottom, alLeft, alRight, alClient}) {
    for (TControl* c : controls_) {
      if (c->Align() != which || !c->Visible()) continue;
      switch (which) {
        case alTop:
          c->SetBounds(r.left, r.top, r.Width(), c->Height());
          // The height is read again after SetBounds, so the strip removed is the one the child
          // really has.
          r.top += c->Height();
          break;
        case alBottom:
          c->SetBounds(r.left, r.bottom - c->Height(), r.Width(), c->Height());
          r.bottom -= c->Height();
          break;
        case alLeft:
          c->SetBounds(r.left, r.top, c->Width(), r.Height());
          r.left += c->Width();
          break;
        case alRight:
          c->SetBounds(r.right - c->Width(), r.top, c->Width(), r.Height());
          r.right -= c->Width();
          break;
        case alClient:
          c->SetBounds(r.left, r.top, std::max(0, r.Width()), std::max(0, r.Height()));
          break;
        default:
          break;
      }
    }
  }
  aligning_ = false;
  ChildLayoutChanged();
}
