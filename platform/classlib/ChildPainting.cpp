// A windowed control's background, and its graphic children painted over it in creation order.
#include "Controls.h"

#include "Graphics.h"

void TWinControl::PaintWindow(TCanvas& canvas) {
  if (!erasesBackground_) return;
  // Graphic children that paint every pixel of their own area are not erased beneath: a clock's
  // label covering the whole window would otherwise have it filled twice a tick.
  sys::Painter& p = canvas.Painter();
  const sys::Rect area = p.ClipBounds();
  std::vector<sys::Rect> opaque;
  for (TControl* c : controls_) {
    if (dynamic_cast<TWinControl*>(c) || !c->Visible() || !c->Opaque()) continue;
    const sys::Rect r = c->BoundsRect();
    if (r.Intersect(area) == area) return;  // the child paints all there is to paint
    opaque.push_back(r);
  }
  const sys::Painter::State saved = p.Save();
  if (!opaque.empty()) p.ExcludeClip(sys::Region::FromRects(std::move(opaque)));
  canvas.BrushColor = Color();
  canvas.FillRect(ClientRect());
  p.Restore(saved);
}

void TWinControl::PaintControls(sys::Painter& p) {
  for (TControl* c : controls_) {
    if (dynamic_cast<TWinControl*>(c) || !c->Visible()) continue;
    const sys::Rect r = c->BoundsRect();
    if (r.IsEmpty() || !p.IsVisible(r)) continue;
    sys::Painter inside(p, r);
    TCanvas canvas(inside, c->FontRef());
    c->Paint(canvas);
  }
}
