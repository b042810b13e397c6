// Keys and accelerators offered to the window's controls go only to those the user can reach:
// a hidden or disabled control, or one inside a hidden or disabled container, is passed over.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ExtCtrls.h"
#include "FormParser.h"
#include "FormReader.h"
#include "Keys.h"
#include "Panel.h"
#include "ProgramHarness.h"
#include "StdCtrls.h"

namespace {

// Builds a window with two lists and a panel that holds a label and a key-catching control, then
// checks which of them get keys typed on a list. SetUp makes the form from the text description,
// adds the catcher by code and leaves List focused. The tests read two results: the focus, which
// the label's accelerator moves to Other, and the catcher's count of Enter keys. The second test
// repeats both keys with the panel, or the two controls in it, disabled or hidden.
class TDialogKeysForm : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TDialogKeysForm"; }
};

// A windowed control that takes Enter whenever it is offered.
class TKeyCatcher : public TWinControl {
 public:
  using TWinControl::TWinControl;
  bool DialogKey(int key, TShiftState) override {
    // Declining other keys keeps the count to Enter alone, so the Alt accelerator cannot raise it.
    if (key != sys::VK_RETURN) return false;
    ++offered;
    return true;
  }
  int offered = 0;
};

// Other lies outside the panel and stays reachable in all the cases, so a focus that does not move
// is due to the label or its panel.
constexpr const char* kDescription = R"(Form1: TDialogKeysForm {
  Width = 400
  Height = 300
  List: TListBox { Left = 8; Top = 8; Width = 80; Height = 60 }
  Other: TListBox { Left = 100; Top = 8; Width = 80; Height = 60 }
  Panel: TPanel {
    Left = 8; Top = 100; Width = 200; Height = 80
    Label: TLabel { Left = 4; Top = 4; Caption = "&Второй"; FocusControl = Other }
  }
})";

class DialogKeys : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shell::StartProgram([this] {
      Application->FormReader = [](TCustomForm& f) {
        shell::ReadForm(f, shell::ParseFormDescription(kDescription, "keys.form"), "keys.form");
      };
      Application->CreateForm(form);
    }));
    panel = dynamic_cast<TPanel*>(form->FindComponent("Panel"));
    label = dynamic_cast<TLabel*>(form->FindComponent("Label"));
    // The form takes ownership, and the fixture keeps a plain pointer that is valid only while the
    // form lives.
    catcher = form->Adopt(std::make_unique<TKeyCatcher>(form));
    catcher->SetBounds(100, 4, 40, 20);
    catcher->SetParent(panel);
    h.Show();
    ASSERT_EQ(Focused(), "List");
  }
  std::string Focused() {
    TWinControl* c = TWinControl::FromHandle(sys::GetFocus());
    return c ? c->Name() : "none";
  }
  // Alt+В, the label's accelerator, typed on the list.
  void TypeAccelerator() {
    // The caption marks a capital letter and the key sends the small one, so the match must ignore
    // case.
    h.Key('D', U'в', sys::kModAlt);  // the Cyrillic letter on the key of D
  }

  testing_support::ProgramHarness h;
  TDialogKeysForm* form = nullptr;
  TPanel* panel = nullptr;
  TLabel* label = nullptr;
  TKeyCatcher* catcher = nullptr;
};

TEST_F(DialogKeys, ReachableControlsTakeTheirKeys) {
  TypeAccelerator();
  EXPECT_EQ(Focused(), "Other");
  h.Key(sys::VK_RETURN, U'\r');
  EXPECT_EQ(catcher->offered, 1);
}

TEST_F(DialogKeys, UnreachableControlsArePassedOver) {
  struct Case {
    const char* what;
    void (*make)(TPanel*, TLabel*, TKeyCatcher*);
  };
  const Case cases[] = {
      {"panel disabled", [](TPanel* p, TLabel*, TKeyCatcher*) { p->SetEnabled(false); }},
      {"panel hidden", [](TPanel* p, TLabel*, TKeyCatcher*) { p->SetVisible(false); }},
      {"control disabled",
       [](TPanel*, TLabel* l, TKeyCatcher* c) {
         l->SetEnabled(false);
         c->SetEnabled(false);
       }},
      {"control hidden",
       [](TPanel*, TLabel* l, TKeyCatcher* c) {
         l->SetVisible(false);
         c->SetVisible(false);
       }},
  };
  for (const Case& c : cases) {
    // The form is shared by the cases, so what the last one disabled or hid is undone first. The
    // list type is spelt out because the three pointers differ in type.
    for (TControl* x : std::initializer_list<TControl*>{panel, label, catcher}) {
      x->SetEnabled(true);
      x->SetVisible(true);
    }
    c.make(panel, label, catcher);
    dynamic_cast<TWinControl*>(form->FindComponent("List"))->SetFocus();
    h.Pump();
    catcher->offered = 0;
    TypeAccelerator();
    EXPECT_EQ(Focused(), "List") << c.what;
    h.Key(sys::VK_RETURN, U'\r');
    EXPECT_EQ(catcher->offered, 0) << c.what;
  }
}

}  // namespace
