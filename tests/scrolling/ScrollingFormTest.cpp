// A form whose children do not fit: its scroll range, when its bars come and go, how scrolling
// moves the children, and scrolling a focused control into view. The form is a real window on
// the headless host, 208 x 134 outside and so 200 x 100 inside.
#include <gtest/gtest.h>

#include <memory>

#include "FormParser.h"
#include "FormReader.h"
#include "ProgramHarness.h"
#include "ScrollBar.h"
#include "Startup.h"
#include "StdCtrls.h"
#include "SysColors.h"

namespace {

using testing_support::ProgramHarness;

constexpr int kBar = sys::kScrollBarWidth;

struct Child {
  TAlign align;
  sys::Rect bounds;  // left, top, right, bottom
  bool windowed = false;
  bool visible = true;
};

class ScrollingForm : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shell::StartProgram([] {}));
    form_ = Application->Adopt(std::make_unique<TForm>(Application));
    form_->SetBounds(0, 0, 208, 134);
    form_->HandleNeeded();
    ASSERT_EQ(form_->ClientWidth(), 200);
    ASSERT_EQ(form_->ClientHeight(), 100);
  }

  TControl* Add(const Child& c) {
    TControl* control =
        c.windowed ? static_cast<TControl*>(form_->Adopt(std::make_unique<TWinControl>(form_)))
                   : form_->Adopt(std::make_unique<TGraphicControl>(form_));
    control->SetVisible(c.visible);
    control->SetBounds(c.bounds.left, c.bounds.top, c.bounds.Width(), c.bounds.Height());
    control->SetAlign(c.align);
    control->SetParent(form_);
    return control;
  }
  TWinControl* AddWindowed(sys::Rect bounds) {
    return static_cast<TWinControl*>(Add({alNone, bounds, true}));
  }
  void Show() {
    form_->Show();
    h_.Pump();
  }
  sys::Rgb Pixel(int x, int y) { return h_.Pixel(x, y); }

  ProgramHarness h_;
  TForm* form_ = nullptr;
};

TEST_F(ScrollingForm, RangeCountsPlacedChildrenAndTheWidthsOfThoseAlignedRightOrBottom) {
  struct Case {
    const char* what;
    std::vector<Child> children;
    sys::Size range;
  };
  const Case cases[] = {
      {"no children", {}, {0, 0}},
      {"one placed child: its right and bottom edges", {{alNone, {10, 20, 260, 150}}}, {260, 150}},
      {"the furthest edges of several",
       {{alNone, {10, 20, 60, 300}}, {alNone, {250, 5, 400, 40}}},
       {400, 300}},
      {"hidden children do not count", {{alNone, {0, 0, 500, 500}, false, false}}, {0, 0}},
      {"left-aligned counts across, not down",
       {{alLeft, {0, 0, 40, 10}}, {alNone, {100, 10, 120, 30}}},
       {120, 30}},
      {"top-aligned counts down, not across",
       {{alTop, {0, 0, 10, 130}}, {alNone, {10, 50, 30, 70}}},
       {30, 130}},
      {"right-aligned adds its width",
       {{alRight, {0, 0, 25, 10}}, {alNone, {0, 0, 150, 10}}},
       {175, 10}},
      {"bottom-aligned adds its height",
       {{alBottom, {0, 0, 10, 15}}, {alBottom, {0, 0, 10, 5}}, {alNone, {0, 0, 10, 90}}},
       {10, 110}},
      {"client-aligned does not count", {{alClient, {0, 0, 900, 900}}}, {0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<TControl*> made;
    for (const Child& child : c.children) made.push_back(Add(child));
    EXPECT_EQ(form_->ScrollRange(), c.range);
    for (TControl* m : made) {
      m->SetParent(nullptr);
      form_->RemoveComponent(m);  // handed back, and so destroyed
    }
  }
}

TEST_F(ScrollingForm, EachBarAppearsWhereChildrenStickOutAndOneCanCallForTheOther) {
  struct Case {
    sys::Rect child;
    bool horizontal, vertical;
  };
  const Case cases[] = {
      {{0, 0, 200, 100}, false, false},  // exactly the client area
      {{0, 0, 201, 50}, true, false},   {{0, 0, 150, 101}, false, true},
      {{0, 0, 190, 101}, true, true},  // the vertical bar leaves 184 across
      {{0, 0, 201, 90}, true, true},   // the horizontal bar leaves 84 down
  };
  Show();
  TControl* child = Add({alNone, {0, 0, 1, 1}});
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.child.right << " x " << c.child.bottom);
    child->SetBounds(c.child.left, c.child.top, c.child.Width(), c.child.Height());
    EXPECT_EQ(form_->HorzScrollBarVisible(), c.horizontal);
    EXPECT_EQ(form_->VertScrollBarVisible(), c.vertical);
    EXPECT_EQ(form_->ClientWidth(), 200 - (c.vertical ? kBar : 0));
    EXPECT_EQ(form_->ClientHeight(), 100 - (c.horizontal ? kBar : 0));
    // The window keeps its outer size: the bars take room from the client area.
    EXPECT_EQ(form_->Handle()->WindowRect(), (sys::Rect{0, 0, 200, 100}));
  }
}

TEST_F(ScrollingForm, ScrollingMovesEveryChildAndKeepsTheRange) {
  TControl* graphic = Add({alNone, {10, 20, 60, 300}});
  TWinControl* windowed = AddWindowed({100, 150, 150, 180});
  TControl* top = Add({alTop, {0, 0, 10, 12}});
  Show();
  ASSERT_TRUE(form_->VertScrollBarVisible());
  ASSERT_FALSE(form_->HorzScrollBarVisible());
  form_->SetVertPosition(50);
  EXPECT_EQ(form_->VertPosition(), 50);
  EXPECT_EQ(graphic->Top(), 20 - 50);
  EXPECT_EQ(windowed->Top(), 150 - 50);
  EXPECT_EQ(windowed->Handle()->WindowRect(), (sys::Rect{100, 100, 150, 130}));
  EXPECT_EQ(top->Top(), -50);  // aligned children scroll with the rest
  EXPECT_EQ(top->Width(), 184);
  EXPECT_EQ(form_->ScrollRange(), (sys::Size{150, 300}));  // the top-aligned width not counted
  // Positions stay within the range less the client height, and above 0.
  form_->SetVertPosition(1000);
  EXPECT_EQ(form_->VertPosition(), 300 - 100);
  EXPECT_EQ(graphic->Top(), 20 - 200);
  form_->SetVertPosition(-5);
  EXPECT_EQ(form_->VertPosition(), 0);
  EXPECT_EQ(graphic->Top(), 20);
  // Nothing to scroll across: the position stays 0.
  form_->SetHorzPosition(30);
  EXPECT_EQ(form_->HorzPosition(), 0);
  EXPECT_EQ(graphic->Left(), 10);
}

TEST_F(ScrollingForm, WhenTheChildrenFitAgainTheBarGoesAndThePositionReturnsTo0) {
  TControl* tall = Add({alNone, {10, 20, 60, 300}});
  TWinControl* windowed = AddWindowed({100, 40, 150, 60});
  Show();
  form_->SetVertPosition(150);
  ASSERT_EQ(tall->Top(), 20 - 150);
  tall->SetHeight(50);  // now 20..70 when not scrolled
  EXPECT_FALSE(form_->VertScrollBarVisible());
  EXPECT_EQ(form_->VertPosition(), 0);
  EXPECT_EQ(tall->Top(), 20);
  EXPECT_EQ(windowed->Handle()->WindowRect().top, 40);
  EXPECT_EQ(form_->ClientWidth(), 200);
  // Hiding what sticks out does the same.
  tall->SetHeight(500);
  form_->SetVertPosition(80);
  tall->SetVisible(false);
  EXPECT_FALSE(form_->VertScrollBarVisible());
  EXPECT_EQ(windowed->Top(), 40);
}

TEST_F(ScrollingForm, ResizingTheWindowShowsAndHidesTheBars) {
  Add({alNone, {0, 0, 300, 50}});
  Show();
  ASSERT_TRUE(form_->HorzScrollBarVisible());
  form_->SetHorzPosition(100);
  h_.Host().Resize({320, 100});
  h_.Pump();
  EXPECT_FALSE(form_->HorzScrollBarVisible());
  EXPECT_EQ(form_->HorzPosition(), 0);
  EXPECT_EQ(form_->ClientWidth(), 320);
  h_.Host().Resize({250, 100});
  h_.Pump();
  EXPECT_TRUE(form_->HorzScrollBarVisible());
  EXPECT_EQ(form_->ClientHeight(), 100 - kBar);
}

TEST_F(ScrollingForm, AutoScrollOffShowsNoBars) {
  TControl* wide = Add({alNone, {10, 0, 400, 300}});
  Show();
  form_->SetHorzPosition(40);
  ASSERT_EQ(wide->Left(), 10 - 40);
  form_->SetAutoScroll(false);
  EXPECT_FALSE(form_->HorzScrollBarVisible());
  EXPECT_FALSE(form_->VertScrollBarVisible());
  EXPECT_EQ(wide->Left(), 10);
  EXPECT_EQ(form_->ClientWidth(), 200);
  form_->SetAutoScroll(true);
  EXPECT_TRUE(form_->HorzScrollBarVisible());
}

// A form class of its own, for reading descriptions.
class TScrollTestForm : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TScrollTestForm"; }
};

TEST_F(ScrollingForm, TheDescriptionCanSwitchAutoScrollOff) {
  for (const std::string value : {"True", "False"}) {
    SCOPED_TRACE(value);
    const std::string text =
        "Form1: TScrollTestForm {\n"
        "  Width = 208\n"
        "  Height = 134\n"
        "  AutoScroll = " +
        value +
        "\n"
        "  List: TListBox {\n"
        "    Left = 10\n"
        "    Width = 400\n"
        "    Height = 50\n"
        "  }\n"
        "}\n";
    auto* form = Application->Adopt(std::make_unique<TScrollTestForm>(Application));
    shell::ReadForm(*form, shell::ParseFormDescription(text, "test.form"), "test.form");
    EXPECT_EQ(form->AutoScroll(), value == "True");
    form->Show();
    h_.Pump();
    EXPECT_EQ(form->HorzScrollBarVisible(), form->AutoScroll());
    EXPECT_FALSE(form->VertScrollBarVisible());
    sys::ShowWindow(form->Handle(), sys::SW_HIDE);
  }
}

TEST_F(ScrollingForm, AControlThatReceivesTheFocusIsScrolledIntoView) {
  TWinControl* low = AddWindowed({10, 250, 60, 280});
  TWinControl* high = AddWindowed({10, 10, 60, 30});
  TWinControl* wide = AddWindowed({20, 120, 400, 130});  // wider than the client area
  Show();
  ASSERT_TRUE(form_->VertScrollBarVisible());
  ASSERT_TRUE(form_->HorzScrollBarVisible());
  const int clientH = form_->ClientHeight();
  low->SetFocus();
  ASSERT_TRUE(low->Focused());
  EXPECT_EQ(form_->VertPosition(), 280 - clientH);  // its bottom edge at the client's
  EXPECT_EQ(low->Top() + low->Height(), clientH);
  high->SetFocus();
  EXPECT_EQ(form_->VertPosition(), 10);  // its top edge at the client's
  EXPECT_EQ(high->Top(), 0);
  // Too wide to show whole: its left edge comes into view; the vertical position is left alone
  // while the control is in view down.
  form_->SetHorzPosition(300);
  wide->SetFocus();
  EXPECT_EQ(form_->HorzPosition(), 20);
  EXPECT_EQ(wide->Left(), 0);
  EXPECT_EQ(form_->VertPosition(), 130 - clientH);
  // Already in view: nothing moves.
  form_->SetVertPosition(5);
  sys::SetFocus(form_->Handle());
  high->SetFocus();
  ASSERT_TRUE(high->Focused());
  EXPECT_EQ(form_->VertPosition(), 5);
}

TEST_F(ScrollingForm, TheBarsAreDrawnAtTheEdgesWithTheCornerInButtonFace) {
  Add({alNone, {0, 0, 400, 300}});
  Show();
  const sys::Rgb face = sys::GetSysColor(sys::COLOR_BTNFACE);
  const sys::Rgb light = sys::GetSysColor(sys::COLOR_BTNHIGHLIGHT);
  const sys::Rgb ink = sys::GetSysColor(sys::COLOR_BTNTEXT);
  // The corner square.
  for (int y = 84; y < 100; ++y)
    for (int x = 184; x < 200; ++x) ASSERT_EQ(Pixel(x, y), face) << x << "," << y;
  // The vertical bar's trough (right of the thumb's end) is a checker of highlight and face; so
  // is the horizontal one's.
  const sys::ScrollBarLayout v = form_->VertScrollBarGeometry();
  const sys::ScrollBarLayout h = form_->HorzScrollBarGeometry();
  EXPECT_EQ(v.bar, (sys::Rect{184, 0, 200, 84}));
  EXPECT_EQ(h.bar, (sys::Rect{0, 84, 184, 100}));
  const int ty = v.thumb.bottom + 2, tx = h.thumb.right + 2;
  EXPECT_NE(Pixel(190, ty), Pixel(191, ty));
  EXPECT_TRUE(Pixel(190, ty) == light || Pixel(190, ty) == face);
  EXPECT_TRUE(Pixel(tx, 90) == light || Pixel(tx, 90) == face);
  EXPECT_NE(Pixel(tx, 90), Pixel(tx + 1, 90));
  // Arrow glyphs in the arrow buttons.
  auto hasInk = [&](const sys::Rect& r) {
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x)
        if (Pixel(x, y) == ink) return true;
    return false;
  };
  EXPECT_TRUE(hasInk(v.upArrow));
  EXPECT_TRUE(hasInk(v.downArrow));
  EXPECT_TRUE(hasInk(h.upArrow));
  EXPECT_TRUE(hasInk(h.downArrow));
}

TEST_F(ScrollingForm, ThePointerOverABarReachesNoChildBeneathIt) {
  int clicks = 0;
  TControl* under = Add({alNone, {150, 0, 400, 40}});
  under->OnClick = [&clicks](TObject*) { ++clicks; };
  Add({alNone, {0, 0, 10, 300}});
  Show();
  ASSERT_TRUE(form_->VertScrollBarVisible());
  h_.Click({160, 20});
  ASSERT_EQ(clicks, 1);
  h_.Click({190, 30});  // the vertical bar's trough, over the child's place
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(form_->VertPosition(), form_->ClientHeight());  // a page down
  h_.Click({192, 92});                                      // the corner
  EXPECT_EQ(clicks, 1);
}

}  // namespace
