// A top-level window's surface is bounded whatever size is asked of it (a description, the
// window manager, another client), agrees with the window's rectangle, and a window whose
// creation fails leaves nothing behind.
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <stdexcept>

#include "AddressSpaceLimit.h"
#include "FormParser.h"
#include "FormReader.h"
#include "HeadlessHost.h"
#include "Registration.h"
#include "SurfaceBound.h"
#include "SysColors.h"
#include "WindowSystem.h"

namespace {

using sys::Size;
using testing_support::AddressSpaceLimit;

// Room for a few bounded surfaces, none for an unbounded one: a missing bound fails at once
// instead of filling the machine.
constexpr std::size_t kHeadroom = 1536 * AddressSpaceLimit::kMiB;

TEST(SurfaceBound, EachSideIsHeldToTheLargerOf8192AndTheScreen) {
  const struct {
    Size wanted, screen, bounded;
  } cases[] = {
      {{362, 185}, {1024, 768}, {362, 185}},
      {{65535, 65535}, {1024, 768}, {8192, 8192}},
      {{10000, 100}, {1920, 1080}, {8192, 100}},
      {{12000, 9000}, {11520, 2160}, {11520, 8192}},  // three screens side by side
      {{-5, INT_MAX}, {65535, 65535}, {0, 32767}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.wanted.cx << " x " << c.wanted.cy);
    EXPECT_EQ(sys::BoundSurfaceSize(c.wanted, c.screen), c.bounded);
  }
}

class WindowSurfaceSize : public ::testing::Test {
 protected:
  WindowSurfaceSize() {
    auto host = std::make_unique<sys::HeadlessHost>(sys::HeadlessHost::Mode::Test);
    host_ = host.get();
    sys::WindowSystem::Initialize(std::move(host));
  }
  ~WindowSurfaceSize() override { sys::WindowSystem::Shutdown(); }

  static Size RectSize(sys::Window* w) {
    return {w->WindowRect().Width(), w->WindowRect().Height()};
  }
  static Size SurfaceSize(sys::Window* w) {
    return {w->TopSurface().Width(), w->TopSurface().Height()};
  }
  // Handles everything waiting, painting and presenting included.
  static void Pump() {
    sys::Message m;
    while (sys::PeekMessageA(m)) sys::DispatchMessageA(m);
  }

  sys::HeadlessHost* host_;
};

TEST_F(WindowSurfaceSize, HugeTopLevelWindowsGetABoundedSurfaceOfTheirRectanglesSize) {
  AddressSpaceLimit limit(kHeadroom);
  const struct {
    Size outer, client;
  } cases[] = {
      {{370, 219}, {362, 185}},
      {{40008, 40034}, {8192, 8192}},
      {{INT_MAX, INT_MAX}, {8192, 8192}},
      {{INT_MIN, -1}, {0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.outer.cx << " x " << c.outer.cy);
    sys::CreateParams p;
    p.rect = {0, 0, c.outer.cx, c.outer.cy};
    sys::HWND w = nullptr;
    ASSERT_NO_THROW(w = sys::CreateWindowEx(p));
    EXPECT_EQ(RectSize(w), c.client);
    EXPECT_EQ(SurfaceSize(w), c.client);
    sys::DestroyWindow(w);
  }
}

TEST_F(WindowSurfaceSize, WithoutMemoryForItsSurfaceAWindowIsNotMadeAndSaysWhy) {
  AddressSpaceLimit limit(64 * AddressSpaceLimit::kMiB);
  if (!limit.Active()) GTEST_SKIP() << "no address-space limit in this build (AddressSanitizer)";
  sys::CreateParams p;
  p.rect = {0, 0, 40008, 40034};
  try {
    sys::CreateWindowEx(p);
    ADD_FAILURE() << "made without memory for its 256 MiB";
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Not enough memory for a window of 8192 x 8192 pixels");
  }
  EXPECT_TRUE(sys::WindowSystem::Get().TopLevels().empty());
  EXPECT_TRUE(host_->Windows().empty());
}

class TSizedForm : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TSizedForm"; }
};

// The largest client area a description may give (32767 a side) is still far beyond the bound.
TEST_F(WindowSurfaceSize, ADescriptionsHugeClientAreaIsShownAsFarAsTheBound) {
  AddressSpaceLimit limit(kHeadroom);
  RegisterStandardClasses();
  auto form = std::make_unique<TSizedForm>(nullptr);
  const char* text = R"(Form1: TSizedForm {
    ClientWidth = 32767
    ClientHeight = 32767
    Color = clBtnFace
  })";
  shell::ReadForm(*form, shell::ParseFormDescription(text, "sized.form"), "sized.form");
  form->Show();
  Pump();
  const Size bound{sys::kSurfaceSideBound, sys::kSurfaceSideBound};
  EXPECT_EQ(RectSize(form->Handle()), bound);
  EXPECT_EQ(SurfaceSize(form->Handle()), bound);
  EXPECT_EQ(form->ClientWidth(), bound.cx);
  // Painted and presented whole.
  ASSERT_NE(host_->MainWindow(), nullptr);
  const sys::Surface& screen = host_->MainWindow()->Screen();
  ASSERT_EQ((Size{screen.Width(), screen.Height()}), bound);
  EXPECT_EQ(screen.Pixel(bound.cx - 1, bound.cy - 1), sys::GetSysColor(sys::COLOR_BTNFACE));
}

TEST_F(WindowSurfaceSize, AWindowWhoseCreationFailsIsNotLeftBehind) {
  sys::CreateParams top;
  top.rect = {0, 0, 370, 219};
  sys::HWND parent = sys::CreateWindowEx(top);
  const std::size_t topLevels = sys::WindowSystem::Get().TopLevels().size();
  int destroyed = 0;
  const auto failing = [&destroyed](sys::Message& m) {
    if (m.id == sys::WM_CREATE) throw std::runtime_error("no room");
    if (m.id == sys::WM_DESTROY) ++destroyed;
  };
  for (sys::HWND under : {parent, static_cast<sys::HWND>(nullptr)}) {
    SCOPED_TRACE(under ? "child" : "top-level");
    sys::CreateParams p;
    p.parent = under;
    p.rect = {0, 0, 370, 219};
    p.proc = failing;
    destroyed = 0;
    EXPECT_THROW(sys::CreateWindowEx(p), std::runtime_error);
    // Told of its end as any window is, and gone from the tree and the host.
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(parent->Children().empty());
    EXPECT_EQ(sys::WindowSystem::Get().TopLevels().size(), topLevels);
    EXPECT_EQ(host_->Windows().size(), 1u);
  }
  sys::DestroyWindow(parent);
}

}  // namespace
