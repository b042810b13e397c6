// Invalidation and painting: invalid regions per window, clipping to each window, its ancestors
// and the siblings above it, and presenting only what was painted.
#include "Painter.h"
#include "WindowSystem.h"

namespace sys {
namespace {

// The window's full rectangle in surface coordinates.
Rect SurfaceRectOf(const Window* w) {
  const Point clientOrigin = w->ClientOriginOnSurface();
  const Insets& in = w->NonClient();
  const Rect& r = w->WindowRect();
  return Rect::FromSize(clientOrigin.x - in.left, clientOrigin.y - in.top, r.Width(), r.Height());
}

Rect ClientSurfaceRectOf(const Window* w) {
  const Point o = w->ClientOriginOnSurface();
  return w->ClientRect().Offset(o);
}

}  // namespace

Region WindowSystem::VisibleRegion(const Window* w, bool clientOnly) const {
  if (!w->IsShowing()) return {};
  Region region(clientOnly ? ClientSurfaceRectOf(w) : SurfaceRectOf(w));
  // Clip to every ancestor's client area, and away from the siblings above each level.
  for (const Window* c = w; c->Parent(); c = c->Parent()) {
    const Window* parent = c->Parent();
    region.Intersect(ClientSurfaceRectOf(parent));
    const auto& sib = parent->Children();
    bool above = false;
    for (const Window* s : sib) {
      if (s == c) {
        above = true;
        continue;
      }
      if (above && s->IsVisibleFlag()) region.Subtract(SurfaceRectOf(s));
    }
  }
  // Children clip their parent, but only where they show: inside its client area. A child that
  // reaches under the parent's scroll bars or border does not hide them.
  const Rect client = ClientSurfaceRectOf(w);
  for (const Window* child : w->Children())
    if (child->IsVisibleFlag()) region.Subtract(SurfaceRectOf(child).Intersect(client));
  return region;
}

void WindowSystem::Invalidate(Window* w, const Rect* r) {
  if (!w) return;
  const Rect client = w->ClientRect();
  const Rect area = r ? r->Intersect(client) : client;
  if (area.IsEmpty()) return;
  w->invalid_.Add(area);
}

void WindowSystem::InvalidateNonClient(Window* w) {
  const Insets& in = w->insets_;
  if (in.left || in.top || in.right || in.bottom) w->ncInvalid_ = true;
}

void WindowSystem::InvalidateAll() {
  for (Window* t : topLevels_) InvalidateSurfaceArea(t, t->surface_.Bounds());
}

void WindowSystem::InvalidateSurfaceArea(Window* topLevel, const Rect& surfaceRect) {
  if (surfaceRect.IsEmpty()) return;
  // Every window of the tree that covers part of the area repaints that part.
  std::vector<Window*> stack{topLevel};
  while (!stack.empty()) {
    Window* w = stack.back();
    stack.pop_back();
    if (!w->visible_) continue;
    const Rect full = SurfaceRectOf(w);
    if (full.Intersect(surfaceRect).IsEmpty()) continue;
    const Rect client = ClientSurfaceRectOf(w);
    const Rect inClient = client.Intersect(surfaceRect);
    if (!inClient.IsEmpty()) {
      const Point o = w->ClientOriginOnSurface();
      w->invalid_.Add(inClient.Offset(-o.x, -o.y));
    }
    if (!(client.left <= surfaceRect.left && client.top <= surfaceRect.top &&
          client.right >= surfaceRect.right && client.bottom >= surfaceRect.bottom))
      InvalidateNonClient(w);
    for (Window* c : w->children_) stack.push_back(c);
  }
}

bool WindowSystem::TakePaint(Message& m) {
  for (Window* top : topLevels_) {
    if (!top->visible_) continue;
    if (top->showState_ == ShowState::Minimized ||
        top->showState_ == ShowState::MinimizedNoActivate)
      continue;
    // Parents first, so a window's background is down before its children paint.
    std::vector<Window*> stack{top};
    while (!stack.empty()) {
      Window* w = stack.back();
      stack.pop_back();
      if (!w->visible_) continue;
      if (!w->invalid_.IsEmpty() || w->ncInvalid_) {
        m = Message{};
        m.id = WM_PAINT;
        m.window = w;
        return true;
      }
      for (auto it = w->children_.rbegin(); it != w->children_.rend(); ++it) stack.push_back(*it);
    }
  }
  return false;
}

void WindowSystem::PaintWindow(Window* w) {
  Window* top = w->TopLevel();
  if (top->host_ && top->surface_.IsView()) top->host_->BeforeDrawing();
  if (!w->IsShowing()) {
    w->invalid_.Clear();
    w->ncInvalid_ = false;
    return;
  }
  if (w->ncInvalid_) {
    w->ncInvalid_ = false;
    Region clip = VisibleRegion(w, false);
    clip.Subtract(ClientSurfaceRectOf(w));
    if (!clip.IsEmpty()) {
      const Rect full = SurfaceRectOf(w);
      Painter p(top->surface_, full.TopLeft(), clip);
      Message nc;
      nc.id = WM_NCPAINT;
      nc.painter = &p;
      Send(w, nc);
      top->damage_.Add(clip);
    }
  }
  if (w->invalid_.IsEmpty()) return;
  Region area = w->invalid_;
  w->invalid_.Clear();
  const Point o = w->ClientOriginOnSurface();
  area.Offset(o.x, o.y);
  area.Intersect(VisibleRegion(w, true));
  if (area.IsEmpty()) return;
  Painter p(top->surface_, o, area);
  Message pm;
  pm.id = WM_PAINT;
  pm.painter = &p;
  Send(w, pm);
  top->damage_.Add(area);
}

void WindowSystem::Update(Window* w) {
  PaintWindow(w);
  PresentDamage();
}

void WindowSystem::PresentDamage() {
  for (Window* top : topLevels_) {
    if (top->damage_.IsEmpty()) continue;
    if (top->visible_) top->host_->Present(top->surface_, top->damage_);
    top->damage_.Clear();
  }
}

}  // namespace sys
