// Resizing a top-level window on the headless host: it keeps what it shows, as a window without
// redraw-on-resize styles does. Only the part of the client area the old size did not cover is
// painted (in each window that lies there), plus the non-client parts along the moved edges; a
// smaller size paints nothing; steps of a pixel keep the surface's memory; and what the window
// shows is what a full repaint shows.
#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "HeadlessHost.h"
#include "ShownPixels.h"
#include "WindowSystem.h"

namespace {

using sys::Rect;
using sys::Region;
using sys::Size;

// The same pixel for the same client position whatever the size: no redraw-on-resize style.
sys::Rgb PatternAt(int x, int y, sys::Rgb seed) {
  return (static_cast<sys::Rgb>(x) * 2654435761u ^ static_cast<sys::Rgb>(y) * 40503u ^ seed) &
         0xFFFFFF;
}

class WindowResize : public ::testing::Test {
 protected:
  WindowResize() {
    auto host = std::make_unique<sys::HeadlessHost>(sys::HeadlessHost::Mode::Test);
    host_ = host.get();
    sys::WindowSystem::Initialize(std::move(host));
  }
  ~WindowResize() override { sys::WindowSystem::Shutdown(); }

  // A window that paints its pattern and notes, in surface coordinates, what it was asked to.
  sys::HWND Make(sys::HWND parent, const Rect& rect, sys::Rgb seed) {
    sys::CreateParams p;
    p.parent = parent;
    p.rect = rect;
    p.proc = [this, seed](sys::Message& m) {
      if (m.id != sys::WM_PAINT && m.id != sys::WM_NCPAINT) return;
      const sys::Painter::State state = m.painter->Save();
      (m.id == sys::WM_PAINT ? painted_ : ncPainted_)[m.window].Add(state.clip);
      const Rect area = m.painter->ClipBounds();
      for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
          m.painter->SetPixel(x, y, m.id == sys::WM_PAINT ? PatternAt(x, y, seed) : 0x808080);
    };
    sys::HWND w = sys::CreateWindowEx(p);
    sys::ShowWindow(w, sys::SW_SHOWNORMAL);
    return w;
  }
  static void Pump() {
    sys::Message m;
    while (sys::PeekMessageA(m)) sys::DispatchMessageA(m);
  }
  void Resize(Size client) {
    painted_.clear();
    ncPainted_.clear();
    host_->Resize(client);
    Pump();
  }
  static Region Of(std::initializer_list<Rect> rects) {
    Region r;
    for (const Rect& x : rects) r.Add(x);
    return r;
  }
  static void ExpectSame(const Region& got, const Region& want, const char* what) {
    Region extra = got, missing = want;
    for (const Rect& r : want.Rects()) extra.Subtract(r);
    for (const Rect& r : got.Rects()) missing.Subtract(r);
    EXPECT_TRUE(extra.IsEmpty()) << what << ": painted beyond it, within " << extra.Bounds().left
                                 << "," << extra.Bounds().top << " to " << extra.Bounds().right
                                 << "," << extra.Bounds().bottom;
    EXPECT_TRUE(missing.IsEmpty()) << what << ": not painted";
  }
  void ExpectNothingStale(const char* when) {
    testing_support::ExpectNothingStale([this] { return host_->MainWindow()->Screen(); }, Pump,
                                        when);
  }

  sys::HeadlessHost* host_;
  std::map<sys::HWND, Region> painted_, ncPainted_;
};

TEST_F(WindowResize, AGrownWindowPaintsOnlyWhatItUncovers) {
  sys::HWND top = Make(nullptr, {0, 0, 208, 134}, 1);  // a 200 x 100 client area
  // A child that reaches past the right edge, and one well inside.
  sys::HWND across = Make(top, {150, 20, 260, 60}, 2);
  sys::HWND inside = Make(top, {10, 10, 50, 50}, 3);
  Pump();
  const std::uint32_t* memory = top->TopSurface().Data();

  Resize({220, 110});
  // The strip right of the old edge and the one below it, less the child over part of them.
  ExpectSame(painted_[top], Of({{200, 0, 220, 20}, {200, 60, 220, 110}, {0, 100, 200, 110}}),
             "the top-level window");
  ExpectSame(painted_[across], Of({{200, 20, 220, 60}}), "the child across the edge");
  EXPECT_FALSE(painted_.count(inside)) << "the child inside painted";
  ExpectNothingStale("grown");
  EXPECT_EQ(top->TopSurface().Data(), memory) << "a small growth moved the surface";

  Resize({120, 90});
  EXPECT_TRUE(painted_.empty()) << "a smaller window painted";
  ExpectNothingStale("shrunk");
  Resize({121, 90});
  ExpectSame(painted_[top], Of({{120, 0, 121, 90}}), "a column wider");
  EXPECT_EQ(painted_.size(), 1u) << "a child painted a column left of it";
  ExpectNothingStale("a column wider");
  Resize({121, 91});
  ExpectSame(painted_[top], Of({{0, 90, 121, 91}}), "a row taller");
  ExpectNothingStale("a row taller");
  EXPECT_EQ(top->TopSurface().Data(), memory) << "steps of a pixel moved the surface";
}

TEST_F(WindowResize, ThePlaceOfABarAlongAMovedEdgeIsPaintedWithTheBar) {
  sys::HWND top = Make(nullptr, {0, 0, 208, 134}, 4);
  // A bar 16 pixels wide along the right edge, as a form's vertical scroll bar is.
  sys::WindowSystem::Get().SetNonClient(top, {0, 0, 16, 0});
  Pump();
  Resize({201, 100});
  // The client area now reaches where the bar's left column was; the bar moves right.
  ExpectSame(painted_[top], Of({{184, 0, 185, 100}}), "the client area");
  ExpectSame(ncPainted_[top], Of({{185, 0, 201, 100}}), "the bar");
  ExpectNothingStale("a column wider");
  Resize({200, 100});
  EXPECT_FALSE(painted_.count(top)) << "a narrower window painted its client area";
  ExpectSame(ncPainted_[top], Of({{184, 0, 200, 100}}), "the bar, a column narrower");
  ExpectNothingStale("a column narrower");
}

}  // namespace
