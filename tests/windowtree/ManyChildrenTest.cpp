// Windows with many children, which the window system finds by place and keeps in z-order by
// position, and paints one after the other from one walk over the tree. The models know nothing
// but the tree as its public calls show it.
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

#include "Painter.h"
#include "WindowSystem.h"
#include "hosts/headless/HeadlessHost.h"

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
    for (int y = area.top; y < area.bottom; ++y)
      for (int x = area.left; x < area.right; ++x) out[y * kWidth + x] = colors_[w];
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
    for (int y = o.y; y < o.y + w->WindowRect().Height(); ++y)
      for (int x = o.x; x < o.x + w->WindowRect().Width(); ++x) {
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

}  // namespace
