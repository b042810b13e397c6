// Windows with many children, which the window system finds by place and keeps in z-order by
// position: after every change of a seeded random sequence (moves, shows and hides, raising and
// lowering, enabling, creating and destroying), the presented picture shows at each pixel the
// topmost window there, a click reaches the topmost enabled window under it, and each window's
// visible region is what its ancestors and the siblings above leave of it. The models know
// nothing but the tree as its public calls show it.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "HeadlessHost.h"
#include "Painter.h"
#include "WindowSystem.h"

namespace {

using sys::HWND;
using sys::Point;
using sys::Rect;

constexpr int kWidth = 160, kHeight = 120;

class ManyChildren : public ::testing::Test {
 protected:
  ManyChildren() {
    auto host = std::make_unique<sys::HeadlessHost>(sys::HeadlessHost::Mode::Test);
    host_ = host.get();
    sys::WindowSystem::Initialize(std::move(host));
    sys::CreateParams p;
    p.rect = {0, 0, kWidth + sys::HeadlessHost::kFrame.cx, kHeight + sys::HeadlessHost::kFrame.cy};
    p.proc = Proc();
    top_ = sys::CreateWindowEx(p);
    colors_[top_] = 0x102030;
    sys::ShowWindow(top_, sys::SW_SHOWNORMAL);
  }
  ~ManyChildren() override { sys::WindowSystem::Shutdown(); }

  // Each window paints its client area in a colour of its own and notes the clicks it gets.
  sys::WindowProc Proc() {
    return [this](sys::Message& m) {
      if (m.id == sys::WM_PAINT) {
        paints_.push_back(m.window);
        m.painter->FillRect(m.window->ClientRect(), colors_[m.window]);
        if (onPaint_) onPaint_(m.window);
        return;
      }
      if (m.id == sys::WM_LBUTTONDOWN) clicked_ = m.window;
      sys::DefWindowProcA(m);
    };
  }

  HWND Make(HWND parent, const Rect& r) {
    sys::CreateParams p;
    p.parent = parent;
    p.rect = r;
    p.proc = Proc();
    HWND w = sys::CreateWindowEx(p);
    colors_[w] = 0x400000 + 37 * static_cast<sys::Rgb>(++made_);
    sys::ShowWindow(w, sys::SW_SHOWNA);
    return w;
  }

  void Pump() {
    sys::Message m;
    while (sys::PeekMessageA(m)) sys::DispatchMessageA(m);
  }

  // The picture by the painter's algorithm: each window over its parent, later siblings over
  // earlier ones, each clipped to its ancestors' client areas.
  void PaintModel(HWND w, Point origin, const Rect& clip, std::vector<sys::Rgb>& out) {
    const Rect area =
        Rect::FromSize(origin.x, origin.y, w->WindowRect().Width(), w->WindowRect().Height())
            .Intersect(clip);
    const sys::Rgb color = colors_[w];
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) out[y * kWidth + x] = color;
    for (HWND c : w->Children())
      if (c->IsVisibleFlag()) PaintModel(c, origin + c->WindowRect().TopLeft(), area, out);
  }

  void ExpectPictureOfTree() {
    std::vector<sys::Rgb> model(kWidth * kHeight, 0);
    PaintModel(top_, {0, 0}, {0, 0, kWidth, kHeight}, model);
    const sys::Surface screen = host_->MainWindow()->Screen();
    int wrong = 0;
    for (int y = 0; y < kHeight; ++y)
      for (int x = 0; x < kWidth; ++x)
        if (screen.Pixel(x, y) != model[y * kWidth + x] && ++wrong <= 3)
          ADD_FAILURE() << "pixel " << x << "," << y << " shows " << std::hex << screen.Pixel(x, y)
                        << ", the topmost window there is " << model[y * kWidth + x];
  }

  // The window a click reaches: the topmost visible and enabled child under the point, down the
  // tree; a disabled window hands the click to its parent.
  HWND HitModel(Point p) {
    HWND hit = top_;
    Point origin{0, 0};
    for (bool deeper = true; deeper;) {
      deeper = false;
      const auto& kids = hit->Children();
      for (auto it = kids.rbegin(); it != kids.rend(); ++it) {
        HWND c = *it;
        if (!c->IsVisibleFlag() || !c->IsEnabledFlag()) continue;
        if (c->WindowRect().Offset(origin).Contains(p)) {
          origin = origin + c->WindowRect().TopLeft();
          hit = c;
          deeper = true;
          break;
        }
      }
    }
    return hit;
  }

  // The pixels of `w`'s rectangle that its ancestors and the visible siblings above, at every
  // level, leave, less its visible children.
  std::set<std::pair<int, int>> VisibleModel(HWND w) {
    std::set<std::pair<int, int>> out;
    const Point o = w->ClientOriginOnSurface();
    // Nothing outside the top-level's client area shows.
    const Rect area = Rect::FromSize(o.x, o.y, w->WindowRect().Width(), w->WindowRect().Height())
                          .Intersect({0, 0, kWidth, kHeight});
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) {
        bool seen = w->IsShowing();
        for (HWND c = w; seen && c->Parent(); c = c->Parent()) {
          HWND parent = c->Parent();
          const Point po = parent->ClientOriginOnSurface();
          seen = parent->ClientRect().Offset(po).Contains({x, y});
          const auto& sib = parent->Children();
          for (auto it = std::find(sib.begin(), sib.end(), c) + 1; seen && it != sib.end(); ++it)
            seen = !((*it)->IsVisibleFlag() && (*it)->WindowRect().Offset(po).Contains({x, y}));
        }
        for (HWND child : w->Children())
          seen =
              seen && !(child->IsVisibleFlag() && child->WindowRect().Offset(o).Contains({x, y}));
        if (seen) out.insert({x, y});
      }
    return out;
  }

  static std::set<std::pair<int, int>> PixelsOf(const sys::Region& r) {
    std::set<std::pair<int, int>> out;
    for (const Rect& x : r.Rects())
      for (int y = x.top; y < x.bottom; ++y)
        for (int i = x.left; i < x.right; ++i) out.insert({i, y});
    return out;
  }

  sys::HeadlessHost* host_;
  HWND top_;
  std::map<HWND, sys::Rgb> colors_;
  std::vector<HWND> paints_;
  std::function<void(HWND)> onPaint_;
  HWND clicked_ = nullptr;
  int made_ = 0;
};

Rect RandomRect(std::mt19937& rng, int width, int height) {
  std::uniform_int_distribution<int> x(-10, width), y(-10, height), side(0, 40), kind(0, 39);
  const int left = x(rng), top = y(rng);
  // Now and then a strip longer than any grid bucket reaches.
  switch (kind(rng)) {
    case 0:
      return {left - 10000, top, left + 10000, top + 3};
    case 1:
      return {left, top - 10000, left + 3, top + 10000};
    default:
      return {left, top, left + side(rng), top + side(rng)};
  }
}

TEST_F(ManyChildren, PictureClicksAndVisibleRegionsFollowEveryChangeOfTheTree) {
  for (unsigned seed = 1; seed <= 3; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 rng(seed);
    // Enough children at the top and in two containers that the windows find them by place.
    std::vector<HWND> windows;
    for (int i = 0; i < 60; ++i) windows.push_back(Make(top_, RandomRect(rng, kWidth, kHeight)));
    for (int k = 0; k < 2; ++k) {
      HWND box = Make(top_, {10 + k * 70, 10, 80 + k * 70, 110});
      windows.push_back(box);
      for (int i = 0; i < 40; ++i) windows.push_back(Make(box, RandomRect(rng, 70, 100)));
    }
    Pump();
    ExpectPictureOfTree();
    std::uniform_int_distribution<int> op(0, 99), px(0, kWidth - 1), py(0, kHeight - 1);
    for (int step = 0; step < 60 && !HasFailure(); ++step) {
      SCOPED_TRACE("step " + std::to_string(step));
      HWND w = windows[std::uniform_int_distribution<std::size_t>(0, windows.size() - 1)(rng)];
      const int k = op(rng);
      auto& ws = sys::WindowSystem::Get();
      if (k < 30) {
        const Rect r = RandomRect(rng, kWidth, kHeight);
        sys::MoveWindow(w, r.left, r.top, r.Width(), r.Height());
      } else if (k < 45) {
        sys::ShowWindow(w, w->IsVisibleFlag() ? sys::SW_HIDE : sys::SW_SHOWNA);
      } else if (k < 55) {
        ws.BringToTop(w);
      } else if (k < 65) {
        const auto& sib = w->Parent()->Children();
        HWND below = op(rng) < 20
                         ? nullptr
                         : sib[std::uniform_int_distribution<std::size_t>(0, sib.size() - 1)(rng)];
        ws.PlaceAbove(w, below);
      } else if (k < 75) {
        sys::EnableWindow(w, !w->IsEnabledFlag());
      } else if (k < 85 && windows.size() > 20) {
        // The window goes with everything inside it.
        std::vector<HWND> gone{w};
        for (std::size_t i = 0; i < gone.size(); ++i)
          for (HWND c : gone[i]->Children()) gone.push_back(c);
        sys::DestroyWindow(w);
        for (HWND g : gone) {
          windows.erase(std::find(windows.begin(), windows.end(), g));
          colors_.erase(g);
        }
      } else {
        HWND parent = w->Parent() == top_ || op(rng) < 50 ? top_ : w->Parent();
        windows.push_back(Make(parent, RandomRect(rng, kWidth, kHeight)));
      }
      Pump();
      ExpectPictureOfTree();
      for (int i = 0; i < 4; ++i) {
        const Point p{px(rng), py(rng)};
        clicked_ = nullptr;
        host_->MouseDown(p);
        host_->MouseUp(p);
        host_->Advance(1000);  // no double-click
        Pump();
        EXPECT_EQ(clicked_, HitModel(p)) << "click at " << p.x << "," << p.y;
      }
      for (int i = 0; i < 3; ++i) {
        HWND v = windows[std::uniform_int_distribution<std::size_t>(0, windows.size() - 1)(rng)];
        EXPECT_EQ(PixelsOf(ws.VisibleRegion(v, false)), VisibleModel(v));
      }
    }
    for (HWND c : std::vector<HWND>(top_->Children())) sys::DestroyWindow(c);
    for (auto it = colors_.begin(); it != colors_.end();)
      it = it->first == top_ ? std::next(it) : colors_.erase(it);
    Pump();
  }
}

// The windows painted after an invalidation of everything, in the order they are painted:
// parents before their children, siblings bottom to top, each once.
TEST_F(ManyChildren, EveryWindowPaintsOnceParentsFirst) {
  std::mt19937 rng(7);
  std::vector<HWND> order{top_};
  for (int i = 0; i < 40; ++i) {
    HWND c = Make(top_, RandomRect(rng, kWidth, kHeight));
    order.push_back(c);
    if (i % 10 == 0)
      for (int j = 0; j < 3; ++j) order.push_back(Make(c, RandomRect(rng, 30, 30)));
  }
  Pump();
  paints_.clear();
  sys::WindowSystem::Get().InvalidateAll();
  Pump();
  // Windows that show nothing have nothing to paint.
  std::vector<HWND> expected;
  for (HWND w : order)
    if (!sys::WindowSystem::Get().VisibleRegion(w, true).IsEmpty()) expected.push_back(w);
  EXPECT_GT(expected.size(), 30u);
  EXPECT_EQ(paints_, expected);
}

// A window's paint may destroy windows still waiting for theirs, and invalidate ones already
// painted: the destroyed ones are not painted, the invalidated ones are painted again.
TEST_F(ManyChildren, PaintingMayDestroyOrInvalidateOtherWindows) {
  std::vector<HWND> row;
  for (int i = 0; i < 40; ++i) row.push_back(Make(top_, {i * 4, 0, i * 4 + 4, 20}));
  Pump();
  HWND painter = row[10], doomed = row[30], again = row[5];
  bool once = true;
  onPaint_ = [&](HWND w) {
    if (w != painter || !once) return;
    once = false;
    sys::DestroyWindow(doomed);
    colors_[again] = 0x00FF00;
    sys::InvalidateRect(again, nullptr);
  };
  paints_.clear();
  sys::WindowSystem::Get().InvalidateAll();
  Pump();
  EXPECT_EQ(std::count(paints_.begin(), paints_.end(), again), 2);
  EXPECT_EQ(host_->MainWindow()->Screen().Pixel(21, 5), 0x00FF00u);
  EXPECT_EQ(host_->MainWindow()->Screen().Pixel(121, 5), colors_[top_])
      << "the destroyed window's place";
}

// A window whose child covers it shows nothing of its own, yet everything it covers moves,
// appears or goes with it: each change repaints the child's part too.
TEST_F(ManyChildren, ChangesOfAWindowCoveredByItsChildRepaintTheChildsPartToo) {
  struct Case {
    const char* name;
    bool siblingAbove;  // the sibling made after the window, above it
    bool startHidden;
    std::function<void(HWND w, HWND sibling)> change;
  };
  const Case cases[] = {
      {"moved", false, false, [](HWND w, HWND) { sys::MoveWindow(w, 100, 60, 50, 40); }},
      {"lowered", false, false,
       [](HWND w, HWND) { sys::WindowSystem::Get().PlaceAbove(w, nullptr); }},
      {"raised", true, false, [](HWND w, HWND) { sys::WindowSystem::Get().BringToTop(w); }},
      {"hidden", false, false, [](HWND w, HWND) { sys::ShowWindow(w, sys::SW_HIDE); }},
      {"shown", false, true, [](HWND w, HWND) { sys::ShowWindow(w, sys::SW_SHOWNA); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    HWND sibling = c.siblingAbove ? nullptr : Make(top_, {0, 0, 80, 60});
    HWND w = Make(top_, {40, 30, 120, 90});
    Make(w, {0, 0, 80, 60});
    if (c.siblingAbove) sibling = Make(top_, {0, 0, 80, 60});
    Pump();
    if (c.startHidden) {
      // Painted once, so that nothing waits to be painted from before.
      sys::ShowWindow(w, sys::SW_HIDE);
      Pump();
    }
    ExpectPictureOfTree();
    c.change(w, sibling);
    Pump();
    ExpectPictureOfTree();
    sys::DestroyWindow(w);
    sys::DestroyWindow(sibling);
    Pump();
  }
}

// A window whose destruction has begun repaints nothing of what its children leave as they go
// one by one before it; a window not so marked repaints each child's place, and the marked one's
// own destruction repaints its place in its parent.
TEST_F(ManyChildren, ChildrenOfAWindowOnItsWayOutRepaintNothingOfIt) {
  HWND doomed = Make(top_, {0, 0, 80, 60});
  HWND kept = Make(top_, {80, 0, 160, 60});
  std::vector<HWND> doomedChildren, keptChildren;
  for (int i = 0; i < 8; ++i) {
    doomedChildren.push_back(Make(doomed, {i * 10, 0, i * 10 + 8, 20}));
    keptChildren.push_back(Make(kept, {i * 10, 0, i * 10 + 8, 20}));
  }
  Pump();
  sys::BeginDestroyWindow(doomed);
  for (auto it = doomedChildren.rbegin(); it != doomedChildren.rend(); ++it)
    sys::DestroyWindow(*it);
  sys::DestroyWindow(keptChildren.back());
  paints_.clear();
  Pump();
  EXPECT_EQ(paints_, std::vector<HWND>{kept});
  sys::DestroyWindow(doomed);
  paints_.clear();
  Pump();
  EXPECT_EQ(paints_, std::vector<HWND>{top_});
  ExpectPictureOfTree();
}

// A window shown, hidden or destroyed under siblings above it repaints what it shows and what it
// uncovers, never them: they keep their pixels, and the picture is the tree's.
TEST_F(ManyChildren, AWindowUnderSiblingsRepaintsNoneOfThem) {
  const struct {
    const char* name;
    std::function<void(HWND)> change;
  } cases[] = {
      {"shown", [](HWND w) { sys::ShowWindow(w, sys::SW_SHOWNA); }},
      {"hidden", [](HWND w) { sys::ShowWindow(w, sys::SW_HIDE); }},
      {"destroyed", [](HWND w) { sys::DestroyWindow(w); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    HWND w = Make(top_, {20, 20, 140, 100});
    Make(w, {0, 0, 40, 30});  // a child of its own, which goes and comes with it
    // Above it, each over a corner of it, so that what it shows is cut in several rectangles.
    HWND above1 = Make(top_, {10, 10, 60, 50});
    HWND above2 = Make(top_, {100, 60, 150, 110});
    if (std::string(c.name) == "shown") {
      sys::ShowWindow(w, sys::SW_HIDE);
    }
    Pump();
    paints_.clear();
    c.change(w);
    Pump();
    EXPECT_EQ(std::count(paints_.begin(), paints_.end(), above1), 0);
    EXPECT_EQ(std::count(paints_.begin(), paints_.end(), above2), 0);
    EXPECT_FALSE(paints_.empty());
    ExpectPictureOfTree();
    if (std::string(c.name) != "destroyed") sys::DestroyWindow(w);
    sys::DestroyWindow(above1);
    sys::DestroyWindow(above2);
    Pump();
  }
}

// A window shown for the first time paints every window inside it, also one whose only child
// covers it.
TEST_F(ManyChildren, AWindowShownPaintsAChildCoveredByItsOwnChild) {
  sys::CreateParams p;
  p.rect = {0, 0, kWidth + sys::HeadlessHost::kFrame.cx, kHeight + sys::HeadlessHost::kFrame.cy};
  p.proc = Proc();
  HWND second = sys::CreateWindowEx(p);
  colors_[second] = 0x204060;
  HWND panel = Make(second, {20, 20, 100, 80});
  Make(panel, {0, 0, 80, 60});
  sys::ShowWindow(top_, sys::SW_HIDE);
  sys::ShowWindow(second, sys::SW_SHOWNORMAL);
  Pump();
  std::swap(top_, second);
  ExpectPictureOfTree();
  std::swap(top_, second);
}

}  // namespace
