// Invalidation and painting: invalid regions per window, clipping to each window, its ancestors
// and the siblings above it, and presenting only what was painted.
#include <utility>

#include "ChildIndex.h"
#include "Painter.h"
#include "WindowSystem.h"

namespace sys {
namespace {

Rect SurfaceRectOf(const Window* w) {
  return w->SurfaceRect();
}

Rect ClientSurfaceRectOf(const Window* w) {
  const Point o = w->ClientOriginOnSurface();
  return w->ClientRect().Offset(o);
}

// `rect` (surface coordinates) clipped to every ancestor's client area, and away from the
// siblings above at each level. Only siblings that reach the rest can take part of it.
Region ClipToAncestors(const Window* w, const Rect& rect) {
  Region region(rect);
  // Climbs from `w` to its top-level window. `c` is the branch being climbed, so at each level the
  // siblings of `c`, not those of `w`, may cover the region. An empty region ends the climb, since
  // no later step can add to it.
  for (const Window* c = w; c->Parent() && !region.IsEmpty(); c = c->Parent()) {
    const Window* parent = c->Parent();
    const Point origin = parent->ClientOriginOnSurface();
    region.Intersect(parent->ClientRect().Offset(origin));
    std::vector<Rect> above;
    // The index is asked in the parent's client coordinates, hence the shift back by `origin`. The
    // bounds may also meet siblings that miss the region itself; subtracting those changes
    // nothing.
    ChildIndex::ForEachChildMeeting(parent, region.Bounds().Offset(-origin.x, -origin.y),
                                    [&](const Window* s) {
                                      // The strict comparison also leaves out `c` itself.
                                      if (s->ZOrder() > c->ZOrder() && s->IsVisibleFlag())
                                        above.push_back(s->WindowRect().Offset(origin));
                                    });
    if (!above.empty()) region.Subtract(Region::FromRects(std::move(above)));
  }
  return region;
}

// The part of `rect` (surface coordinates, inside the window) that `w` shows.
Region VisiblePart(const Window* w, const Rect& rect) {
  if (!w->IsShowing()) return {};
  Region region = ClipToAncestors(w, rect);
  if (region.IsEmpty() || w->Children().empty()) return region;
  // Children clip their parent, but only where they show: inside its client area. A child that
  // reaches under the parent's scroll bars or border does not hide them.
  const Point origin = w->ClientOriginOnSurface();
  const Rect client = w->ClientRect().Offset(origin);
  std::vector<Rect> children;
  ChildIndex::ForEachChildMeeting(
      w, region.Bounds().Offset(-origin.x, -origin.y), [&](const Window* child) {
        if (child->IsVisibleFlag())
          children.push_back(child->WindowRect().Offset(origin).Intersect(client));
      });
  region.Subtract(Region::FromRects(std::move(children)));
  return region;
}

}  // namespace

Region WindowSystem::VisibleRegion(const Window* w, bool clientOnly) const {
  return VisiblePart(w, clientOnly ? ClientSurfaceRectOf(w) : SurfaceRectOf(w));
}

// Unlike VisibleRegion, this keeps the area covered by the window's own children.
Region WindowSystem::ExposedRegion(const Window* w) const {
  if (!w->IsShowing()) return {};
  return ClipToAncestors(w, SurfaceRectOf(w));
}

// Takes `r` in client coordinates; null means the whole client area. Whatever lies outside is cut
// off: with a client of {0, 0, 100, 50}, {90, 40, 120, 60} becomes {90, 40, 100, 50}. Nothing is
// painted here; the flag makes TakePaint list the windows again once its present list is used up.
void WindowSystem::Invalidate(Window* w, const Rect* r) {
  if (!w) return;
  const Rect client = w->ClientRect();
  const Rect area = r ? r->Intersect(client) : client;
  if (area.IsEmpty()) return;
  w->invalid_.Add(area);
  paintWalkNeeded_ = true;
}

void WindowSystem::InvalidateNonClient(Window* w) {
  const Insets& in = w->insets_;
  if (in.left || in.top || in.right || in.bottom) {
    w->ncInvalid_ = true;
    paintWalkNeeded_ = true;
  }
}

void WindowSystem::InvalidateAll() {
  for (Window* t : topLevels_) InvalidateSurfaceArea(t, t->surface_.Bounds());
}

void WindowSystem::InvalidateSurfaceArea(Window* topLevel, const Rect& surfaceRect) {
  if (surfaceRect.IsEmpty()) return;
  paintWalkNeeded_ = true;
  // Every window of the tree that covers part of the area repaints that part.
  std::vector<Window*> stack{topLevel};
  while (!stack.empty()) {
    Window* w = stack.back();
    stack.pop_back();
    // Skipping a hidden window skips its whole subtree, because children are pushed only further
    // down.
    if (!w->visible_) continue;
    const Rect full = SurfaceRectOf(w);
    if (full.Intersect(surfaceRect).IsEmpty()) continue;
    const Point o = w->ClientOriginOnSurface();
    const Rect client = w->ClientRect().Offset(o);
    const Rect inClient = client.Intersect(surfaceRect);
    if (!inClient.IsEmpty()) w->invalid_.Add(inClient.Offset(-o.x, -o.y));
    // The frame is marked only if the area leaves the client rectangle. With the client at {4, 23,
    // 104, 123}, {10, 30, 20, 40} stays inside and spares the frame, while {0, 30, 20, 40} starts
    // left of 4 and marks it.
    if (!(client.left <= surfaceRect.left && client.top <= surfaceRect.top &&
          client.right >= surfaceRect.right && client.bottom >= surfaceRect.bottom))
      InvalidateNonClient(w);
    ChildIndex::ForEachChildMeeting(w, surfaceRect.Offset(-o.x, -o.y),
                                    [&](Window* c) { stack.push_back(c); });
  }
}

void WindowSystem::InvalidateSurfaceRegion(Window* topLevel, const Region& area) {
  if (area.IsEmpty()) return;
  const Rect bounds = area.Bounds();
  if (area.Rects().size() == 1) return InvalidateSurfaceArea(topLevel, bounds);
  paintWalkNeeded_ = true;
  std::vector<Window*> stack{topLevel};
  while (!stack.empty()) {
    Window* w = stack.back();
    stack.pop_back();
    if (!w->visible_) continue;
    const Rect meet = SurfaceRectOf(w).Intersect(bounds);
    // The bounds can span gaps between the rectangles, so a window lying wholly in a gap passes
    // the first test and is dropped by the second.
    if (meet.IsEmpty() || !area.Intersects(meet)) continue;
    const Point o = w->ClientOriginOnSurface();
    const Rect client = w->ClientRect().Offset(o);
    Region inClient = area.Clipped(client);
    if (!inClient.IsEmpty()) {
      inClient.Offset(-o.x, -o.y);
      w->invalid_.Add(inClient);
    }
    // Judged by the bounds: at worst the frame repaints when only their corner reached it.
    if (!(client.left <= meet.left && client.top <= meet.top && client.right >= meet.right &&
          client.bottom >= meet.bottom))
      InvalidateNonClient(w);
    ChildIndex::ForEachChildMeeting(w, meet.Offset(-o.x, -o.y),
                                    [&](Window* c) { stack.push_back(c); });
  }
}

namespace {

bool IsMinimized(ShowState s) {
  return s == ShowState::Minimized || s == ShowState::MinimizedNoActivate;
}

}  // namespace

void WindowSystem::ListWindowsToPaint() {
  paintWalkNeeded_ = false;
  for (Window* w : paintOrder_)
    if (w) w->paintQueued_ = false;
  paintOrder_.clear();
  paintNext_ = 0;
  for (Window* top : topLevels_) {
    if (!top->visible_ || IsMinimized(top->showState_)) continue;
    // Parents first, so a window's background is down before its children paint.
    std::vector<Window*>& stack = paintWalk_;
    stack.assign(1, top);
    while (!stack.empty()) {
      Window* w = stack.back();
      stack.pop_back();
      if (!w->visible_) continue;
      if (!w->invalid_.IsEmpty() || w->ncInvalid_) {
        w->paintQueued_ = true;
        w->paintSlot_ = paintOrder_.size();
        paintOrder_.push_back(w);
      }
      // Pushed in reverse so that the first child is popped first: for children A and B the order
      // is parent, A, A's descendants, then B.
      for (auto it = w->children_.rbegin(); it != w->children_.rend(); ++it) stack.push_back(*it);
    }
  }
}

// Fills `m` with the next paint request, without a painter, which PaintWindow creates. Listed
// windows are checked again when their turn comes, since their state may have changed after the
// walk. A new walk is made only when the list has run out and something was invalidated since the
// last one; the walk clears that flag, so a list with nothing left to paint ends the loop.
bool WindowSystem::TakePaint(Message& m) {
  for (;;) {
    while (paintNext_ < paintOrder_.size()) {
      Window* w = std::exchange(paintOrder_[paintNext_++], nullptr);
      if (!w) continue;  // destroyed meanwhile
      w->paintQueued_ = false;
      if (w->invalid_.IsEmpty() && !w->ncInvalid_) continue;  // painted meanwhile
      Window* top = w->TopLevel();
      if (!w->IsShowing() || IsMinimized(top->showState_)) continue;
      m = Message{};
      m.id = WM_PAINT;
      m.window = w;
      return true;
    }
    if (!paintWalkNeeded_) return false;
    ListWindowsToPaint();
    if (paintOrder_.empty()) return false;
  }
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
    // Children hide nothing outside the client area.
    Region clip = ClipToAncestors(w, SurfaceRectOf(w));
    clip.Subtract(ClientSurfaceRectOf(w));
    if (!clip.IsEmpty()) {
      const Rect full = SurfaceRectOf(w);
      // The frame is painted with its origin at the window's top-left corner, the client area
      // further down with the client origin.
      Painter p(top->surface_, full.TopLeft(), clip);
      Message nc;
      nc.id = WM_NCPAINT;
      nc.painter = &p;
      Send(w, nc);
      top->damage_.Add(clip);
    }
  }
  if (w->invalid_.IsEmpty()) return;
  // Copied and cleared before sending, as the frame's flag was, so that whatever the handler
  // invalidates stays marked for a later paint instead of being wiped afterwards.
  Region area = w->invalid_;
  w->invalid_.Clear();
  const Point o = w->ClientOriginOnSurface();
  area.Offset(o.x, o.y);
  // Visibility is worked out only within the invalid bounds. If nothing of the area shows, no
  // WM_PAINT is sent and the area is already forgotten, so whatever uncovers it must invalidate it
  // again.
  area.Intersect(VisiblePart(w, ClientSurfaceRectOf(w).Intersect(area.Bounds())));
  if (area.IsEmpty()) return;
  Painter p(top->surface_, o, area);
  Message pm;
  pm.id = WM_PAINT;
  pm.painter = &p;
  Send(w, pm);
  top->damage_.Add(area);
}

// Paints `w` at once, without waiting for its turn in TakePaint. Its children are not painted, but
// damage gathered so far in other visible top-level windows is presented too.
void WindowSystem::Update(Window* w) {
  PaintWindow(w);
  PresentDamage();
}

void WindowSystem::PresentDamage() {
  for (Window* top : topLevels_) {
    if (top->damage_.IsEmpty()) continue;
    // Damage of a hidden top-level window is dropped, not kept until it is shown.
    if (top->visible_) top->host_->Present(top->surface_, top->damage_);
    top->damage_.Clear();
  }
}

}  // namespace sys
