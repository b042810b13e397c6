// The window tree: creating and destroying windows, showing, moving, stacking and enabling them.
#include <algorithm>
#include <climits>
#include <new>
#include <stdexcept>
#include <string>

#include "AccessibleStateWatch.h"
#include "ChildIndex.h"
#include "SurfaceBound.h"
#include "SurfaceCapacity.h"
#include "SysColors.h"
#include "WindowSystem.h"

namespace sys {

// Forwards one top-level's host events into the window system.
class TopLevelListener : public HostWindowListener {
 public:
  TopLevelListener(WindowSystem& ws, Window* w) : ws_(ws), w_(w) {}
  void OnHostMouse(const HostMouseEvent& e) override { ws_.OnMouse(w_, e); }
  void OnHostKey(const HostKeyEvent& e) override { ws_.OnKey(w_, e); }
  void OnHostCloseRequest() override { ws_.OnCloseRequest(w_); }
  void OnHostResize(Size client) override { ws_.OnResize(w_, client); }
  void OnHostExposed(const Rect& r) override {
    w_->damage_.Add(r.Intersect(w_->surface_.Bounds()));
  }
  void OnHostActivate(bool active) override { ws_.Activate(w_, active); }
  void OnHostShowState(ShowState s) override {
    if (s == w_->showState_) return;
    const bool wasMinimized =
        w_->showState_ == ShowState::Minimized || w_->showState_ == ShowState::MinimizedNoActivate;
    w_->showState_ = s;
    Message m;
    m.id = WM_SIZE;
    m.size = {w_->rect_.Width(), w_->rect_.Height()};
    m.code = s == ShowState::Maximized  ? SIZE_MAXIMIZED
             : (s == ShowState::Normal) ? SIZE_RESTORED
                                        : SIZE_MINIMIZED;
    ws_.Send(w_, m);
    ws_.paintWalkNeeded_ = true;
    if (wasMinimized && s != ShowState::Minimized && s != ShowState::MinimizedNoActivate)
      ws_.Invalidate(w_, nullptr);
  }

 private:
  WindowSystem& ws_;
  Window* w_;
};

namespace {

// Whether `w` is `ancestor` or lies inside it.
bool IsWithin(const Window* w, const Window* ancestor) {
  for (; w; w = w->Parent())
    if (w == ancestor) return true;
  return false;
}

// Whether a window that `w` lies in is being destroyed, and `w` with it.
bool GoesWithAncestor(const Window* w) {
  for (const Window* p = w->Parent(); p; p = p->Parent())
    if (p->IsGoingAway()) return true;
  return false;
}

}  // namespace

void WindowSystem::SetApplicationIcon(std::vector<IconImage> icons) {
  appIcons_ = std::move(icons);
  for (Window* top : topLevels_)
    if (top->host_) top->host_->SetIcons(appIcons_);
}

Window* WindowSystem::Create(const CreateParams& p) {
  // Owned here until the tree holds it, so that a failure on the way leaks nothing.
  std::unique_ptr<Window> made(new Window());
  Window* w = made.get();
  w->parent_ = p.parent;
  w->owner_ = p.owner;
  w->style_ = p.style | (p.parent ? unsigned{WS_CHILD} : 0u);
  w->insets_ = p.nonClient;
  w->text_ = p.text;
  w->proc_ = p.proc;
  w->userData_ = p.userData;
  if (p.parent) {
    w->rect_ = p.rect;
    ChildIndex::Append(p.parent, w);  // on top of its siblings
  } else if (p.messageOnly) {
    topLevels_.push_back(w);
  } else {
    HostWindowParams hp;
    hp.outerSize = {p.rect.Width(), p.rect.Height()};
    hp.caption = p.text;
    hp.appTitle = appTitle_;
    hp.appName = appName_;
    hp.icons = appIcons_;
    hp.isMessageBox = p.isMessageBox;
    if (p.isMessageBox) {
      hp.hasPosition = true;
      hp.position = p.rect.TopLeft();
    }
    w->outerSize_ = hp.outerSize;
    w->listener_ = std::make_unique<TopLevelListener>(*this, w);
    w->host_ = host_->CreateTopLevel(hp, *w->listener_);
    const Size size = BoundSurfaceSize(w->host_->ClientSize(), host_->ScreenSize());
    if (!AttachSurface(w, size, true)) {
      throw std::runtime_error("Not enough memory for a window of " + std::to_string(size.cx) +
                               " x " + std::to_string(size.cy) + " pixels");
    }
    w->rect_ = w->surface_.Bounds();
    topLevels_.push_back(w);
  }
  made.release();
  Message m;
  m.id = WM_CREATE;
  try {
    Send(w, m);
  } catch (...) {
    // A window whose creation failed is not left behind.
    Destroy(w);
    throw;
  }
  return w;
}

void WindowSystem::DropWindowReferences(Window* w) {
  if (focus_ == w) focus_ = nullptr;
  if (active_ == w) active_ = nullptr;
  if (capture_ == w) capture_ = nullptr;
  if (lastClickWindow_ == w) lastClickWindow_ = nullptr;
  for (Window* t : topLevels_)
    if (t->lastFocus_ == w) t->lastFocus_ = nullptr;
  for (auto it = timers_.begin(); it != timers_.end();)
    it = it->first.window == w ? timers_.erase(it) : std::next(it);
  for (Queued& q : queue_)
    if (q.message.window == w) q = Queued{};
}

void WindowSystem::Destroy(Window* w) {
  if (!w || w->destroying_) return;
  w->destroying_ = true;
  // What the window covered is repainted, its children's part included: they go with it and
  // repaint nothing themselves.
  if (w->visible_ && w->parent_ && w->parent_->IsShowing() && !GoesWithAncestor(w)) {
    InvalidateSurfaceRegion(w->TopLevel(), ExposedRegion(w));
  }
  if (IsWithin(focus_, w)) {
    Window* old = focus_;
    focus_ = nullptr;
    Message kill;
    kill.id = WM_KILLFOCUS;
    Send(old, kill);
  }
  if (capture_ == w) ReleaseCaptureNow();
  Message m;
  m.id = WM_DESTROY;
  Send(w, m);
  // What the window showed itself as goes with it, or has gone already (a standard control).
  w->accessible_ = nullptr;
  w->accessibleSource_ = nullptr;
  // Children are destroyed after their parent has heard of it, as the classic system does.
  while (!w->children_.empty()) Destroy(w->children_.back());
  if (w->parent_) {
    ChildIndex::Remove(w->parent_, w);
  } else {
    topLevels_.erase(std::remove(topLevels_.begin(), topLevels_.end(), w), topLevels_.end());
    if (w->host_) w->host_->Hide();
    w->host_.reset();
  }
  if (w->paintQueued_) paintOrder_[w->paintSlot_] = nullptr;
  DropWindowReferences(w);
  delete w;
}

void WindowSystem::BeginDestroy(Window* w) {
  if (w) w->goingAway_ = true;
}

void WindowSystem::Show(Window* w, int cmd) {
  access::StateWatch watch(access::AccessibleOf(w), access::kShowing | access::kVisible);
  ShowNow(w, cmd, watch);
  watch.Report();
}

void WindowSystem::ShowNow(Window* w, int cmd, access::StateWatch& watch) {
  const bool show = cmd != SW_HIDE;
  paintWalkNeeded_ = true;
  if (w->IsTopLevel()) {
    if (!w->host_) return;  // message-only windows are never seen
    if (!show) {
      if (!w->visible_) return;
      w->visible_ = false;
      w->host_->Hide();
      if (active_ == w) Activate(w, false);
      return;
    }
    ShowState state = ShowState::Normal;
    if (cmd == SW_SHOWMAXIMIZED) state = ShowState::Maximized;
    if (cmd == SW_SHOWMINIMIZED || cmd == SW_MINIMIZE) state = ShowState::Minimized;
    if (cmd == SW_SHOWMINNOACTIVE) state = ShowState::MinimizedNoActivate;
    const bool wasVisible = w->visible_;
    w->visible_ = true;
    w->showState_ = state;
    if (!wasVisible) {
      Message m;
      m.id = WM_SHOWWINDOW;
      m.flag = true;
      Send(w, m);
      Invalidate(w, nullptr);
      InvalidateNonClient(w);
      for (Window* c : w->children_) InvalidateSurfaceArea(w, ExposedRegion(c).Bounds());
    }
    w->host_->Show(state);
    watch.Report();  // shown before it is activated
    const bool activate =
        cmd == SW_SHOWNORMAL || cmd == SW_SHOW || cmd == SW_SHOWMAXIMIZED || cmd == SW_RESTORE;
    if (activate) Activate(w, true);
    return;
  }
  if (w->visible_ == show) return;
  if (!show) {
    const Region area = ExposedRegion(w);
    w->visible_ = false;
    InvalidateSurfaceRegion(w->TopLevel(), area);
    if (IsWithin(focus_, w)) SetFocusTo(nullptr);
  } else {
    w->visible_ = true;
    // The parts it shows, not their bounds: the siblings above keep their pixels.
    if (w->IsShowing()) InvalidateSurfaceRegion(w->TopLevel(), ExposedRegion(w));
  }
  Message m;
  m.id = WM_SHOWWINDOW;
  m.flag = show;
  Send(w, m);
}

void WindowSystem::Move(Window* w, const Rect& r) {
  if (w->IsTopLevel()) return;  // top-level size and place belong to the host
  if (w->rect_ == r) return;
  const bool showing = w->IsShowing();
  Window* top = w->TopLevel();
  // Where the window and its children were, and where they are now.
  const Rect before = showing ? ExposedRegion(w).Bounds() : Rect{};
  const Size oldSize{w->rect_.Width(), w->rect_.Height()};
  ChildIndex::SetRect(w, r);
  if (showing) {
    InvalidateSurfaceArea(top, before);
    InvalidateSurfaceArea(top, ExposedRegion(w).Bounds());
  }
  Message mv;
  mv.id = WM_MOVE;
  mv.pt = r.TopLeft();
  Send(w, mv);
  if (oldSize != Size{r.Width(), r.Height()}) {
    Message sz;
    sz.id = WM_SIZE;
    sz.size = {w->ClientRect().Width(), w->ClientRect().Height()};
    Send(w, sz);
  }
}

void WindowSystem::PlaceAbove(Window* w, Window* sibling) {
  if (!w->parent_) return;
  // Lowered, it leaves to the siblings now above what it showed before; raised, it shows more.
  const Rect before = ExposedRegion(w).Bounds();
  ChildIndex::Remove(w->parent_, w);
  const auto& sib = w->parent_->children_;
  auto at = sibling ? std::find(sib.begin(), sib.end(), sibling) : sib.end();
  ChildIndex::InsertAt(w->parent_, w, sibling && at != sib.end() ? at - sib.begin() + 1 : 0);
  if (w->IsShowing()) {
    InvalidateSurfaceArea(w->TopLevel(), before);
    InvalidateSurfaceArea(w->TopLevel(), ExposedRegion(w).Bounds());
  }
}

void WindowSystem::BringToTop(Window* w) {
  if (!w->parent_) return;
  const auto& sib = w->parent_->children_;
  if (!sib.empty() && sib.back() == w) return;
  ChildIndex::Remove(w->parent_, w);
  ChildIndex::Append(w->parent_, w);
  if (w->IsShowing()) InvalidateSurfaceArea(w->TopLevel(), ExposedRegion(w).Bounds());
}

void WindowSystem::Enable(Window* w, bool enabled) {
  if (w->enabled_ == enabled) return;
  w->enabled_ = enabled;
  if (!enabled) {
    if (capture_ == w) ReleaseCaptureNow();
    if (IsWithin(focus_, w)) SetFocusTo(nullptr);
  }
  Message m;
  m.id = WM_ENABLE;
  m.flag = enabled;
  Send(w, m);
}

void WindowSystem::SetText(Window* w, std::string text) {
  if (w->text_ == text) return;
  w->text_ = std::move(text);
  if (w->IsTopLevel() && w->host_) w->host_->SetCaption(w->text_);
}

void WindowSystem::SetNonClient(Window* w, const Insets& insets) {
  if (w->insets_ == insets) return;
  // A bar that comes or goes moves the client area's edge: what lay under a bar is now the
  // client's, and its children's where they reach there, and what a bar now covers is its own.
  w->insets_ = insets;
  InvalidateNonClient(w);
  InvalidateSurfaceArea(w->TopLevel(), w->SurfaceRect());
  Message sz;
  sz.id = WM_SIZE;
  sz.size = {w->ClientRect().Width(), w->ClientRect().Height()};
  Send(w, sz);
}

bool WindowSystem::AttachSurface(Window* top, Size size, bool newWindow) {
  Surface& surface = top->surface_;
  const Size before{surface.Width(), surface.Height()};
  const Size capacity =
      CapacityServes(surface.Capacity(), size)
          ? surface.Capacity()
          : CapacityToGrow(size, BoundSurfaceSize({INT_MAX, INT_MAX}, host_->ScreenSize()));
  const Rgb face = GetSysColor(COLOR_BTNFACE);
  const bool wasView = surface.IsView();
  if (const LentMemory lent = top->host_->LendSurfaceMemory(size, capacity); lent.pixels) {
    Surface next;
    next.View(lent.pixels, size.cx, size.cy, lent.capacity);
    // The host carries over what it lent; pixels of the surface's own are copied here.
    if (!wasView) {
      for (int y = 0; y < std::min(before.cy, size.cy); ++y)
        std::copy_n(surface.Row(y), std::min(before.cx, size.cx), next.Row(y));
    }
    // The strips a larger size uncovers may lie in memory the host still reads from.
    if (wasView && (size.cx > before.cx || size.cy > before.cy)) top->host_->BeforeDrawing();
    // A new window is painted whole before anything of it is presented; the strips a resize
    // uncovers may be shown before their paint, and show the face colour meanwhile.
    if (!newWindow) next.FillOutside(before, face);
    surface = std::move(next);
    return true;
  }
  // Copies what the old surface shows: memory lent before stays valid when lending fails.
  try {
    surface.Resize(size.cx, size.cy, face, capacity);
    return true;
  } catch (const std::bad_alloc&) {
  }
  if (capacity == size) return false;
  try {
    surface.Resize(size.cx, size.cy, face, size);
  } catch (const std::bad_alloc&) {
    return false;
  }
  return true;
}

void WindowSystem::OnResize(Window* top, Size client) {
  const Size size = BoundSurfaceSize(client, host_->ScreenSize());
  if (Size{top->rect_.Width(), top->rect_.Height()} == size) return;
  const Rect clientBefore = top->ClientRect().Offset(top->ClientOriginOnSurface());
  // Without memory for the new size the window goes on at the old one, which its surface holds.
  if (!AttachSurface(top, size, false)) return;
  top->rect_ = top->surface_.Bounds();
  top->damage_.Intersect(top->surface_.Bounds());
  // What the window showed stays where it is, as a window without redraw-on-resize styles keeps
  // it: only the part of the client area it did not cover is painted, and the scroll bars along
  // the edges that moved. Controls that re-lay out to the new size invalidate themselves.
  Region uncovered(top->ClientRect().Offset(top->ClientOriginOnSurface()));
  uncovered.Subtract(clientBefore);
  for (const Rect& r : uncovered.Rects()) InvalidateSurfaceArea(top, r);
  InvalidateNonClient(top);
  Message sz;
  sz.id = WM_SIZE;
  sz.size = size;
  sz.code = top->showState_ == ShowState::Maximized ? SIZE_MAXIMIZED : SIZE_RESTORED;
  Send(top, sz);
}

}  // namespace sys
