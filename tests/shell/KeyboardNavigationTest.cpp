// Moving the focus with Tab, Shift+Tab and the arrow keys, in a window of several controls built
// from a description as a program's window is.
#include <gtest/gtest.h>

#include <string>

#include "FormParser.h"
#include "FormReader.h"
#include "Keys.h"
#include "ProgramHarness.h"
#include "Spin.h"
#include "StdCtrls.h"

namespace {

class TNavigationForm : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TNavigationForm"; }
};

// Three lists and a spin button; the tab order differs from the creation order, and the spin
// button (no tab stop) and a hidden list take part only where the rules say so.
constexpr const char* kDescription = R"(Form1: TNavigationForm {
  Width = 400
  Height = 300
  Spin: TSpinButton { Left = 8; Top = 8; Width = 20; Height = 40; TabOrder = 0 }
  ListA: TListBox { Left = 40; Top = 8; Width = 80; Height = 60; TabOrder = 3 }
  ListB: TListBox { Left = 130; Top = 8; Width = 80; Height = 60; TabOrder = 1 }
  ListC: TListBox { Left = 220; Top = 8; Width = 80; Height = 60; TabOrder = 2 }
  Hidden: TListBox { Left = 220; Top = 100; Width = 80; Height = 60; Visible = False }
})";

class KeyboardNavigation : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shell::StartProgram([this] {
      Application->FormReader = [](TCustomForm& f) {
        shell::ReadForm(f, shell::ParseFormDescription(kDescription, "nav.form"), "nav.form");
      };
      Application->CreateForm(form);
    }));
    for (const auto& box : h.Host().MessageBoxes()) ADD_FAILURE() << box.text;
    h.Show();
  }
  std::string Focused() {
    TWinControl* c = TWinControl::FromHandle(sys::GetFocus());
    return c ? c->Name() : "none";
  }
  testing_support::ProgramHarness h;
  TNavigationForm* form = nullptr;
};

TEST_F(KeyboardNavigation, StartsOnTheFirstTabStopInTabOrder) {
  EXPECT_EQ(Focused(), "ListB");
}

TEST_F(KeyboardNavigation, TabAndShiftTabCycleThroughTheTabStopsOnly) {
  const char* forward[] = {"ListC", "ListA", "ListB", "ListC"};
  for (const char* name : forward) {
    h.Key(sys::VK_TAB);
    EXPECT_EQ(Focused(), name);
  }
  const char* backward[] = {"ListB", "ListA", "ListC"};
  for (const char* name : backward) {
    h.Key(sys::VK_TAB, 0, sys::kModShift);
    EXPECT_EQ(Focused(), name);
  }
}

TEST_F(KeyboardNavigation, ArrowsAControlDoesNotUseMoveAmongItsSiblingsWhateverTheirTabStop) {
  // The spin button uses no arrow keys: from it, Right and Down go on in tab order, Left and Up
  // back, wrapping; the lists use the arrows themselves.
  dynamic_cast<TWinControl*>(form->FindComponent("Spin"))->SetFocus();
  h.Pump();
  ASSERT_EQ(Focused(), "Spin");
  h.Key(sys::VK_LEFT);
  EXPECT_EQ(Focused(), "ListA");  // wrapped to the last in tab order
  h.Key(sys::VK_DOWN);            // a list keeps its arrow keys
  EXPECT_EQ(Focused(), "ListA");
  dynamic_cast<TWinControl*>(form->FindComponent("Spin"))->SetFocus();
  h.Pump();
  h.Key(sys::VK_RIGHT);
  EXPECT_EQ(Focused(), "ListB");
}

}  // namespace
