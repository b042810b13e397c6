// The class library's pressed controls on a form end their press without a click as the window
// system takes it away: a bit button when the Tab key moves the focus on, and it, a speed button,
// a spin button's half and the form's own scroll bar when the window is deactivated, by another
// program or by a form shown modally, or another window takes the mouse. The graphic controls
// hold the mouse through their parent's window.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "BitBtn.h"
#include "Buttons.h"
#include "FormParser.h"
#include "FormReader.h"
#include "Keys.h"
#include "ProgramHarness.h"
#include "Spin.h"
#include "SysColors.h"

namespace {

class TEndsForm : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TEndsForm"; }
};

// Far lies below the client area and gives the form its vertical scroll bar.
constexpr const char* kDescription = R"(Form1: TEndsForm {
  Width = 300
  Height = 200
  Spin: TSpinButton { Left = 20; Top = 20; Width = 20; Height = 40 }
  Speed: TSpeedButton { Left = 60; Top = 20; Width = 40; Height = 30 }
  Bit: TBitBtn { Left = 120; Top = 20; Width = 75; Height = 25; Caption = "Bit" }
  Next: TBitBtn { Left = 120; Top = 60; Width = 75; Height = 25; Caption = "Next" }
  Far: TPanel { Left = 20; Top = 400; Width = 10; Height = 10 }
})";

enum class Kind { BitBtn, SpeedButton, SpinHalf, FormBar };
enum class Ending { TabKey, WindowDeactivated, MouseTaken, ModalForm };

struct Case {
  Kind kind;
  Ending ending;
};

std::string Name(const Case& c) {
  const char* kinds[] = {"BitBtn", "SpeedButton", "SpinHalf", "FormBar"};
  const char* endings[] = {"TabKey", "WindowDeactivated", "MouseTaken", "ModalForm"};
  return std::string(kinds[static_cast<int>(c.kind)]) + "_" + endings[static_cast<int>(c.ending)];
}
void PrintTo(const Case& c, std::ostream* os) {
  *os << Name(c);
}

class FormPressEnds : public ::testing::TestWithParam<Case> {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shell::StartProgram([this] {
      Application->FormReader = [](TCustomForm& f) {
        shell::ReadForm(f, shell::ParseFormDescription(kDescription, "ends.form"), "ends.form");
      };
      Application->CreateForm(form_);
    }));
    spin_ = dynamic_cast<TSpinButton*>(form_->FindComponent("Spin"));
    speed_ = dynamic_cast<TSpeedButton*>(form_->FindComponent("Speed"));
    bit_ = dynamic_cast<TBitBtn*>(form_->FindComponent("Bit"));
    next_ = dynamic_cast<TBitBtn*>(form_->FindComponent("Next"));
    ASSERT_TRUE(spin_ && speed_ && bit_ && next_);
    bit_->OnClick = [this](TObject*) { ++clicks_; };
    speed_->OnClick = [this](TObject*) { ++clicks_; };
    spin_->OnUpClick = [this](TObject*) { ++clicks_; };
    h_.Show();
    ASSERT_TRUE(form_->VertScrollBarVisible());
  }

  // The pixels of `r`, in the window's coordinates.
  std::vector<sys::Rgb> Look(const sys::Rect& r) {
    std::vector<sys::Rgb> look;
    for (int y = r.top; y < r.bottom; ++y)
      for (int x = r.left; x < r.right; ++x) look.push_back(h_.Pixel(x, y));
    return look;
  }
  static sys::Point Centre(const sys::Rect& r) {
    return {(r.left + r.right) / 2, (r.top + r.bottom) / 2};
  }

  // Where the press goes, the window that holds the mouse for it, whether it is drawn pushed and
  // what it has done.
  struct Part {
    sys::Point at;
    sys::HWND holder = nullptr;
    std::function<bool()> pushed;
    std::function<int()> acted;
  };
  Part Make(Kind kind) {
    const auto clicks = [this] { return clicks_; };
    // Pushed is whatever differs from the look at rest; these parts do not show the focus.
    const auto unlikeNow = [this](sys::Rect r) {
      return [this, r, rest = Look(r)] { return Look(r) != rest; };
    };
    switch (kind) {
      case Kind::BitBtn: {
        // Raised, the highlight runs down the left edge, inside the black frame when there is
        // one; pushed, framed or not, it does not.
        const auto pushed = [this] {
          const sys::Rgb hi = sys::GetSysColor(sys::COLOR_BTNHIGHLIGHT);
          return h_.Pixel(bit_->Left(), bit_->Top() + 12) != hi &&
                 h_.Pixel(bit_->Left() + 1, bit_->Top() + 12) != hi;
        };
        return {Centre(bit_->BoundsRect()), bit_->Handle(), pushed, clicks};
      }
      case Kind::SpeedButton:
        return {Centre(speed_->BoundsRect()), form_->Handle(), unlikeNow(speed_->BoundsRect()),
                clicks};
      case Kind::SpinHalf: {
        const sys::Rect half = spin_->UpButton()->BoundsRect().Offset(spin_->Left(), spin_->Top());
        return {Centre(half), spin_->Handle(), unlikeNow(half), clicks};
      }
      case Kind::FormBar: {
        const sys::Rect arrow = form_->VertScrollBarGeometry().downArrow;
        return {Centre(arrow), form_->Handle(), unlikeNow(arrow),
                [this] { return form_->VertPosition(); }};
      }
    }
    return {};
  }

  void End(Ending ending) {
    switch (ending) {
      case Ending::TabKey:
        h_.Key(sys::VK_TAB);
        break;
      case Ending::WindowDeactivated:
        h_.Host().SetActive(false);
        h_.Pump();
        break;
      case Ending::MouseTaken:
        sys::SetCapture(next_->Handle());
        h_.Pump();
        break;
      case Ending::ModalForm: {
        // Another form, shown modally, answered with its close box at once.
        auto* modal = Application->Adopt(std::make_unique<TForm>(Application));
        modal->SetBounds(0, 0, 200, 100);
        modal->HandleNeeded();
        h_.Host().CloseBox(h_.Host().Windows().back());
        modal->ShowModal();
        h_.Pump();
        break;
      }
    }
  }

  testing_support::ProgramHarness h_;
  TEndsForm* form_ = nullptr;
  TSpinButton* spin_ = nullptr;
  TSpeedButton* speed_ = nullptr;
  TBitBtn* bit_ = nullptr;
  TBitBtn* next_ = nullptr;
  int clicks_ = 0;
};

TEST_P(FormPressEnds, WithoutAClick) {
  const Part part = Make(GetParam().kind);
  const Ending ending = GetParam().ending;
  h_.Press(part.at);
  ASSERT_EQ(sys::GetCapture(), part.holder);
  ASSERT_TRUE(part.pushed());
  const int acted = part.acted();

  End(ending);
  if (ending == Ending::TabKey) {
    EXPECT_EQ(TWinControl::FromHandle(sys::GetFocus()), next_);
  }
  EXPECT_EQ(sys::GetCapture(), ending == Ending::MouseTaken ? next_->Handle() : nullptr);
  if (ending == Ending::ModalForm) {
    EXPECT_EQ(sys::GetActiveWindow(), form_->Handle());
  }
  EXPECT_FALSE(part.pushed());
  EXPECT_FALSE(speed_->Dragging());
  EXPECT_FALSE(spin_->UpButton()->Dragging());
  h_.MoveTo(part.at + sys::Point{1, 1});
  h_.Advance(1000);  // a held half or arrow would repeat meanwhile
  EXPECT_EQ(part.acted(), acted);
  h_.Release(part.at);
  EXPECT_EQ(part.acted(), acted);
  EXPECT_FALSE(part.pushed());
  EXPECT_FALSE(Application->Terminated());
}

INSTANTIATE_TEST_SUITE_P(
    ClassLibrary, FormPressEnds,
    ::testing::Values(
        Case{Kind::BitBtn, Ending::TabKey}, Case{Kind::BitBtn, Ending::WindowDeactivated},
        Case{Kind::BitBtn, Ending::MouseTaken}, Case{Kind::SpeedButton, Ending::WindowDeactivated},
        Case{Kind::SpeedButton, Ending::MouseTaken},
        Case{Kind::SpinHalf, Ending::WindowDeactivated}, Case{Kind::SpinHalf, Ending::MouseTaken},
        Case{Kind::FormBar, Ending::WindowDeactivated}, Case{Kind::FormBar, Ending::MouseTaken},
        Case{Kind::BitBtn, Ending::ModalForm}, Case{Kind::SpeedButton, Ending::ModalForm},
        Case{Kind::SpinHalf, Ending::ModalForm}, Case{Kind::FormBar, Ending::ModalForm}),
    [](const auto& info) { return Name(info.param); });

}  // namespace
