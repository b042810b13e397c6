// Controls drawn on their parent press through the same tracker: a spin button's half that loses
// the mouse to a message box stands up again, and a control destroyed by its own click is left
// alone afterwards.
#include <gtest/gtest.h>

#include <memory>
#include <utility>

#include "Buttons.h"
#include "Exceptions.h"
#include "FormParser.h"
#include "FormReader.h"
#include "ProgramHarness.h"
#include "Spin.h"

namespace {

class TPressForm : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TPressForm"; }
};

constexpr const char* kDescription = R"(Form1: TPressForm {
  Width = 300
  Height = 200
  Spin: TSpinButton { Left = 20; Top = 20; Width = 20; Height = 40 }
  Button: TSpeedButton { Left = 100; Top = 20; Width = 40; Height = 30 }
  Label: TLabel { Left = 100; Top = 80; Caption = "Close" }
})";

class GraphicPress : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shell::StartProgram([this] {
      Application->FormReader = [](TCustomForm& f) {
        shell::ReadForm(f, shell::ParseFormDescription(kDescription, "press.form"), "press.form");
      };
      Application->CreateForm(form);
    }));
    spin = dynamic_cast<TSpinButton*>(form->FindComponent("Spin"));
    button = dynamic_cast<TSpeedButton*>(form->FindComponent("Button"));
    h.Show();
  }

  testing_support::ProgramHarness h;
  TPressForm* form = nullptr;
  TSpinButton* spin = nullptr;
  TSpeedButton* button = nullptr;
};

TEST_F(GraphicPress, AHalfThatLosesTheMouseToABoxStandsUpAgain) {
  int clicks = 0;
  spin->OnDownClick = [&](TObject*) {
    ++clicks;
    throw EInvalidOperation("No room");
  };
  bool answeredByMouse = true;
  h.Host().SetBoxSteps({
      [&](sys::HeadlessWindow& box) {
        // The user lets go of the half, then clicks OK.
        h.Host().MouseUp({30, 50});
        const sys::Point ok{box.ClientSize().cx / 2, box.ClientSize().cy - 11 - 12};
        h.Host().MouseDown(ok, sys::MouseButton::Left, &box);
        h.Host().MouseUp(ok, sys::MouseButton::Left, &box);
      },
      [&](sys::HeadlessWindow&) { answeredByMouse = false; },
  });
  h.Press({30, 50});
  ASSERT_EQ(spin->DownButton()->State(), bsDown);
  h.Advance(400);  // the first repeat fails, and its box comes up
  ASSERT_EQ(h.Host().MessageBoxes().size(), 1u);
  EXPECT_TRUE(answeredByMouse);
  EXPECT_EQ(spin->DownButton()->State(), bsUp);
  EXPECT_FALSE(spin->DownButton()->Dragging());
  // Nothing is held any more: no repeat, and a release brings no click.
  h.Advance(500);
  h.Release({30, 50});
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(h.Host().MessageBoxes().size(), 1u);
}

TEST_F(GraphicPress, AControlDestroyedByItsOwnClickIsLeftAlone) {
  for (const char* name : {"Button", "Label"}) {
    auto* c = dynamic_cast<TControl*>(form->FindComponent(name));
    ASSERT_NE(c, nullptr) << name;
    const sys::Point at = c->BoundsRect().TopLeft() + sys::Point{3, 3};
    c->OnClick = [this, &c](TObject*) {
      // Everything the handler needs is taken before the control goes, and the handler with it.
      TControl* doomed = std::exchange(c, nullptr);
      form->RemoveComponent(doomed);
    };
    h.Click(at);
    EXPECT_EQ(c, nullptr) << name;
    EXPECT_EQ(form->FindComponent(name), nullptr) << name;
    // The window goes on with its input.
    h.Click(at);
  }
  h.Click({30, 30});
}

}  // namespace
