// A press under way on a standard control ends without a click when the control loses the focus,
// when its window is deactivated and when another window takes the mouse: the part stops showing
// pushed, the mouse is let go, and neither the pointer moving on, the time passing nor the
// release over the part makes it act. A button's Space press ends so too when the focus goes, with
// the window's activation or when the button is disabled: Space let go once it is back clicks
// nothing.
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "ButtonBase.h"
#include "CheckBox.h"
#include "ControlFont.h"
#include "KitFixture.h"
#include "ListBox.h"
#include "PushButton.h"
#include "TabControl.h"

namespace kit_test {
namespace {

enum class Kind { PushButton, CheckBox, TabScroller, ListItems, ListArrow, ListThumb };
enum class Ending { FocusLeaves, WindowDeactivated, MouseTaken, Disabled };

// The part a press holds, as one kind of control shows it.
struct Part {
  sys::HWND window = nullptr;
  sys::Point at;    // where the press goes, in the control's client coordinates
  sys::Point away;  // where the pointer goes after the press ended: a held part would act there
  std::function<bool()> pushed;  // drawn pushed, read from the screen; null for a part with no look
  std::function<int()> acted;    // what the part has done so far: clicks, a selection, scrolling
};

class PressEnds : public KitTest, public ::testing::WithParamInterface<std::tuple<Kind, Ending>> {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    sys::CreateParams op;
    op.parent = main_;
    op.rect = {260, 200, 300, 230};
    other_ = sys::CreateWindowEx(op);  // a plain window that can hold the focus and the mouse
    sys::ShowWindow(other_, sys::SW_SHOW);
    part_ = Make(std::get<0>(GetParam()));
    Pump();
  }

  sys::HWND Child(sys::HWND (*create)(const sys::CreateParams&), sys::Rect r, std::string text) {
    sys::CreateParams p;
    p.parent = main_;
    p.rect = r;
    p.text = std::move(text);
    sys::HWND w = create(p);
    sys::ShowWindow(w, sys::SW_SHOW);
    return w;
  }
  std::shared_ptr<const sys::Font> Tahoma() const { return sys::CreateFont(sys::DialogFontSpec()); }
  int Clicks(sys::HWND w) const {
    int n = 0;
    for (const Command& c : commands_) n += c == Command{w, sys::BN_CLICKED};
    return n;
  }
  // The pixels of `r` in `w`'s client coordinates.
  std::vector<sys::Rgb> Look(sys::HWND w, const sys::Rect& r) const {
    std::vector<sys::Rgb> look;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) look.push_back(Pixel(w, x, y));
    return look;
  }
  // Pushed is whatever differs from how the part looks at rest, as it looks now.
  std::function<bool()> UnlikeNow(sys::HWND w, sys::Rect r) {
    Pump();
    return [this, w, r, rest = Look(w, r)] { return Look(w, r) != rest; };
  }

  Part Make(Kind kind) {
    switch (kind) {
      case Kind::PushButton: {
        sys::HWND w = Child(sys::CreatePushButton, {20, 30, 95, 53}, "&Close");
        sys::PushButtonOf(w)->SetFont(Tahoma());
        // Raised, the highlight runs down the left edge, inside the black frame when there is
        // one; pushed, framed or not, it does not.
        const auto pushed = [this, w] {
          const sys::Rgb hi = sys::GetSysColor(sys::COLOR_BTNHIGHLIGHT);
          return Pixel(w, 0, 11) != hi && Pixel(w, 1, 11) != hi;
        };
        return {w, {30, 10}, {30, 10}, pushed, [this, w] { return Clicks(w); }};
      }
      case Kind::CheckBox: {
        sys::HWND w = Child(sys::CreateCheckBox, {20, 30, 117, 47}, "Германия");
        sys::CheckBox* cb = sys::CheckBoxOf(w);
        cb->SetFont(Tahoma());
        return {w, {5, 8}, {5, 8}, UnlikeNow(w, cb->BoxRect()), [this, w] { return Clicks(w); }};
      }
      case Kind::TabScroller: {
        // Four tabs in 130 px: the scroller's forward arrow steps the row on, repeating.
        sys::HWND w = Child(sys::CreateTabControl, {10, 10, 140, 163}, "");
        sys::TabControl* tc = sys::TabControlOf(w);
        tc->SetFont(Tahoma());
        for (const char* caption : {"Группа А", "Группа В", "Группа С", "Группа D"})
          tc->InsertItem(-1, caption);
        tc->SetCurSel(0);
        const sys::Rect arrow = tc->ScrollerRect(true);
        const sys::Point on{arrow.left + 8, arrow.top + 8};
        return {w, on, on, UnlikeNow(w, arrow), [tc] { return tc->FirstVisible(); }};
      }
      case Kind::ListItems:
      case Kind::ListArrow:
      case Kind::ListThumb: {
        // 30 items in 120 x 137: the bar spans window x 102 to 118, its thumb is 33 high at the
        // top and travels 68 px; the client area starts 2 px in.
        sys::HWND w = Child(sys::CreateListBox, sys::Rect::FromSize(20, 10, 120, 137), "");
        sys::ListBox* lb = sys::ListBoxOf(w);
        lb->SetFont(Tahoma());
        for (int i = 0; i < 30; ++i) lb->AddString("Item " + std::to_string(i));
        const auto bar = [](int x, int y) { return sys::Point{x - 2, y - 2}; };
        if (kind == Kind::ListItems) {
          const int row = lb->ItemHeight();
          return {
              w, {50, row / 2}, {50, row * 3 + row / 2}, nullptr, [lb] { return lb->GetCurSel(); }};
        }
        if (kind == Kind::ListArrow) {
          const sys::Rect arrow = lb->ScrollBarGeometry().downArrow.Offset(-2, -2);
          return {w, bar(110, 128), bar(110, 128), UnlikeNow(w, arrow),
                  [lb] { return lb->GetTopIndex(); }};
        }
        return {w, bar(110, 20), bar(110, 20 + 68), nullptr, [lb] { return lb->GetTopIndex(); }};
      }
    }
    return {};
  }

  void End(Ending ending) {
    switch (ending) {
      case Ending::FocusLeaves:
        sys::SetFocus(other_);
        break;
      case Ending::WindowDeactivated:
        host_->SetActive(false);
        break;
      case Ending::MouseTaken:
        sys::SetCapture(other_);
        break;
      case Ending::Disabled:
        sys::EnableWindow(part_.window, false);
        break;
    }
    Pump();
  }
  // Undoes the ending and gives the part the focus again.
  void Restore(Ending ending) {
    switch (ending) {
      case Ending::WindowDeactivated:
        host_->SetActive(true);
        break;
      case Ending::Disabled:
        sys::EnableWindow(part_.window, true);
        break;
      case Ending::FocusLeaves:
      case Ending::MouseTaken:
        break;
    }
    sys::SetFocus(part_.window);
    Pump();
  }

  Part part_;
  sys::HWND other_ = nullptr;
};

TEST_P(PressEnds, WithoutAClick) {
  const Ending ending = std::get<1>(GetParam());
  // The control has the focus first, as not every part's press takes it.
  sys::SetFocus(part_.window);
  Press(part_.window, part_.at);
  ASSERT_EQ(sys::GetCapture(), part_.window);
  if (part_.pushed) {
    ASSERT_TRUE(part_.pushed());
  }
  const int acted = part_.acted();

  End(ending);
  EXPECT_EQ(sys::GetCapture(), ending == Ending::MouseTaken ? other_ : nullptr);
  if (part_.pushed) {
    EXPECT_FALSE(part_.pushed());
  }
  MoveTo(part_.window, part_.away);
  Wait(1000);
  EXPECT_EQ(part_.acted(), acted);
  MoveTo(part_.window, part_.at);
  Release(part_.window, part_.at);
  EXPECT_EQ(part_.acted(), acted);
  if (part_.pushed) {
    EXPECT_FALSE(part_.pushed());
  }
  if (ending != Ending::MouseTaken) {
    EXPECT_EQ(sys::GetCapture(), nullptr);
  }
}

std::string KindName(Kind k) {
  switch (k) {
    case Kind::PushButton:
      return "PushButton";
    case Kind::CheckBox:
      return "CheckBox";
    case Kind::TabScroller:
      return "TabScroller";
    case Kind::ListItems:
      return "ListItems";
    case Kind::ListArrow:
      return "ListArrow";
    case Kind::ListThumb:
      return "ListThumb";
  }
  return "";
}

std::string EndingName(Ending e) {
  switch (e) {
    case Ending::FocusLeaves:
      return "FocusLeaves";
    case Ending::WindowDeactivated:
      return "WindowDeactivated";
    case Ending::MouseTaken:
      return "MouseTaken";
    case Ending::Disabled:
      return "Disabled";
  }
  return "";
}

void PrintTo(Kind k, std::ostream* os) {
  *os << KindName(k);
}
void PrintTo(Ending e, std::ostream* os) {
  *os << EndingName(e);
}

INSTANTIATE_TEST_SUITE_P(
    Kit, PressEnds,
    ::testing::Combine(::testing::Values(Kind::PushButton, Kind::CheckBox, Kind::TabScroller,
                                         Kind::ListItems, Kind::ListArrow, Kind::ListThumb),
                       ::testing::Values(Ending::FocusLeaves, Ending::WindowDeactivated,
                                         Ending::MouseTaken)),
    [](const auto& info) {
      return KindName(std::get<0>(info.param)) + "_" + EndingName(std::get<1>(info.param));
    });

class SpacePressEnds : public PressEnds {};

TEST_P(SpacePressEnds, WithoutAClickWhenSpaceIsLetGoBackOnTheButton) {
  const Ending ending = std::get<1>(GetParam());
  const sys::ButtonBase* button = sys::ControlOf<sys::ButtonBase>(part_.window);
  ASSERT_NE(button, nullptr);
  sys::SetFocus(part_.window);
  Pump();
  KeyDown(sys::VK_SPACE, U' ');
  ASSERT_TRUE(button->IsPushed());
  ASSERT_TRUE(part_.pushed());
  const int acted = part_.acted();

  End(ending);
  EXPECT_FALSE(button->IsPushed());
  // A disabled button looks other than at rest anyway.
  if (ending != Ending::Disabled) {
    EXPECT_FALSE(part_.pushed());
  }
  Restore(ending);
  ASSERT_EQ(sys::GetFocus(), part_.window);
  EXPECT_FALSE(part_.pushed());
  KeyUp(sys::VK_SPACE);
  EXPECT_EQ(part_.acted(), acted);
  // The next press is a whole one.
  Key(sys::VK_SPACE, U' ');
  EXPECT_EQ(part_.acted(), acted + 1);
}

INSTANTIATE_TEST_SUITE_P(Kit, SpacePressEnds,
                         ::testing::Combine(::testing::Values(Kind::PushButton, Kind::CheckBox),
                                            ::testing::Values(Ending::FocusLeaves,
                                                              Ending::WindowDeactivated,
                                                              Ending::Disabled)),
                         [](const auto& info) {
                           return KindName(std::get<0>(info.param)) + "_" +
                                  EndingName(std::get<1>(info.param));
                         });

// A handler may destroy the control holding the mouse, or its whole window, while the window
// system takes the press away: what comes after is left alone, and input goes on.
class PressTakenAway : public KitTest {};

TEST_F(PressTakenAway, FromAWindowThatAHandlerDestroysMeanwhileWhatComesAfterIsLeftAlone) {
  const struct {
    const char* what;
    bool deactivate;   // another window is activated; else the focus moves on within the window
    unsigned message;  // the one whose handler destroys
    bool whole;        // the whole window; else the control holding the mouse
  } dooms[] = {
      {"the control, losing the focus", false, sys::WM_KILLFOCUS, false},
      {"the control, losing the mouse after the focus", false, sys::WM_CAPTURECHANGED, false},
      {"the window, from the control losing the focus", false, sys::WM_KILLFOCUS, true},
      {"the window, as it is deactivated", true, sys::WM_ACTIVATE, true},
      {"the control, as its window is deactivated", true, sys::WM_KILLFOCUS, false},
      {"the window, from the control losing the focus with it", true, sys::WM_KILLFOCUS, true},
      {"the window, from the control losing the mouse with it", true, sys::WM_CAPTURECHANGED, true},
  };
  for (const auto& d : dooms) {
    SCOPED_TRACE(d.what);
    sys::HWND top = nullptr, held = nullptr;
    bool armed = false, topGone = false, heldGone = false, done = false;
    // WM_ACTIVATE comes to the window, the others to the control.
    const auto doom = [&](sys::Message& m) {
      if (!armed || done || m.id != d.message ||
          m.window != (m.id == sys::WM_ACTIVATE ? top : held) ||
          (m.id == sys::WM_ACTIVATE && m.code != sys::WA_INACTIVE))
        return false;
      done = true;
      sys::DestroyWindow(d.whole ? top : m.window);
      return true;
    };
    sys::CreateParams tp;
    tp.rect = {0, 0, 200, 150};
    tp.proc = [&](sys::Message& m) {
      if (m.id == sys::WM_DESTROY) topGone = true;
      if (!doom(m)) sys::DefWindowProcA(m);
    };
    top = sys::CreateWindowEx(tp);
    sys::ShowWindow(top, sys::SW_SHOWNORMAL);
    sys::CreateParams cp;
    cp.parent = top;
    cp.rect = {10, 10, 60, 40};
    cp.proc = [&](sys::Message& m) {
      if (m.id == sys::WM_DESTROY) heldGone = true;
      if (!doom(m)) sys::DefWindowProcA(m);
    };
    held = sys::CreateWindowEx(cp);
    cp.rect = {80, 10, 130, 40};
    cp.proc = {};
    sys::HWND other = sys::CreateWindowEx(cp);
    for (sys::HWND w : {held, other}) sys::ShowWindow(w, sys::SW_SHOW);
    sys::SetFocus(held);
    sys::SetCapture(held);
    Pump();
    armed = true;

    sys::SetFocus(d.deactivate ? main_ : other);
    Pump();
    EXPECT_TRUE(done);
    EXPECT_TRUE(d.whole ? topGone : heldGone);
    EXPECT_EQ(sys::GetCapture(), nullptr);
    if (d.deactivate) {
      EXPECT_EQ(sys::GetActiveWindow(), main_);
      EXPECT_EQ(sys::GetFocus(), main_);
    } else if (!d.whole) {
      EXPECT_EQ(sys::GetFocus(), other);
    }
    Click(main_, {250, 200});
    EXPECT_EQ(sys::GetCapture(), nullptr);
    if (!topGone) sys::DestroyWindow(top);
    Pump();
  }
}

}  // namespace
}  // namespace kit_test
