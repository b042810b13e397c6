// The published fields of a form class: each is set to the object of its name wherever the
// description nests it, and a field that no object of the description sets is a read error naming
// it, as a misspelt name on either side gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Exceptions.h"
#include "FormParser.h"
#include "FormReader.h"
#include "HeadlessHost.h"
#include "Panel.h"
#include "Registration.h"
#include "Spin.h"
#include "StdCtrls.h"
#include "WindowSystem.h"

namespace {

class TFieldsForm : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TFieldsForm"; }

  TListBox* List1 = nullptr;
  TPanel* Panel1 = nullptr;
  TSpinButton* Spin1 = nullptr;
  CLASSIC_FIELDS(List1, Panel1, Spin1);
};

// The same class with one field spelt unlike its object in the descriptions below.
class TMisspeltForm : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TFieldsForm"; }

  TListBox* List1 = nullptr;
  TPanel* Panel1 = nullptr;
  TSpinButton* Spinn1 = nullptr;
  CLASSIC_FIELDS(List1, Panel1, Spinn1);
};

class FormFields : public ::testing::Test {
 protected:
  FormFields() {
    sys::WindowSystem::Initialize(
        std::make_unique<sys::HeadlessHost>(sys::HeadlessHost::Mode::Test));
    RegisterStandardClasses();
  }
  ~FormFields() override { sys::WindowSystem::Shutdown(); }

  static void Read(TCustomForm& form, const std::string& text) {
    shell::ReadForm(form, shell::ParseFormDescription(text, "test.form"), "test.form");
  }
  template <typename TFormClass>
  static std::string ErrorOf(const std::string& text) {
    TFormClass form(nullptr);
    try {
      Read(form, text);
    } catch (const EReadError& e) {
      return e.Message();
    }
    return "no error";
  }
};

constexpr const char* kComplete = R"(Form1: TFieldsForm {
  List1: TListBox {}
  Other: TListBox {}
  Panel1: TPanel {
    Spin1: TSpinButton { FocusControl = List1 }
  }
})";

TEST_F(FormFields, EachFieldIsTheObjectOfItsNameAndObjectsWithoutAFieldAreAllowed) {
  TFieldsForm form(nullptr);
  Read(form, kComplete);
  EXPECT_EQ(form.List1, form.FindComponent("List1"));
  EXPECT_EQ(form.Panel1, form.FindComponent("Panel1"));
  EXPECT_EQ(form.Spin1, form.FindComponent("Spin1"));
  ASSERT_NE(form.Spin1, nullptr);
  EXPECT_EQ(form.Spin1->Parent(), form.Panel1);
  EXPECT_NE(form.FindComponent("Other"), nullptr);
}

std::string UnboundField(const std::string& field, int line) {
  return "Field Form1." + field + " does not have a corresponding component in test.form at line " +
         std::to_string(line) + ", column 1";
}

TEST_F(FormFields, AFieldThatNoObjectSetsIsAReadErrorNamingIt) {
  const struct {
    const char* what;
    std::string text;
    const char* field;
    int line;  // of the window's own object
  } cases[] = {
      {"an object the description lacks",
       "Form1: TFieldsForm {\n  List1: TListBox {}\n  Panel1: TPanel {}\n}", "Spin1", 1},
      {"no object at all", "# a window without controls\nForm1: TFieldsForm {\n}", "List1", 2},
      {"an object name misspelt in the description",
       "Form1: TFieldsForm {\n  List1: TListBox {}\n  Panel1: TPanel { Spinn1: TSpinButton {} }\n}",
       "Spin1", 1},
      // The field is reported before the reference that names the missing object.
      {"a misspelt object that others refer to",
       "Form1: TFieldsForm {\n  Lst1: TListBox {}\n  Panel1: TPanel {}\n"
       "  Spin1: TSpinButton { FocusControl = List1 }\n}",
       "List1", 1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(ErrorOf<TFieldsForm>(c.text), UnboundField(c.field, c.line)) << c.what;
  EXPECT_EQ(ErrorOf<TMisspeltForm>(kComplete), UnboundField("Spinn1", 1))
      << "a field name misspelt in the class";
}

TEST_F(FormFields, AnObjectOfAnotherClassThanItsFieldIsAReadError) {
  EXPECT_EQ(ErrorOf<TFieldsForm>("Form1: TFieldsForm {\n  List1: TSpinButton {}\n}"),
            "Invalid class typecast: List1 is no TSpinButton in test.form at line 2, column 3");
}

}  // namespace
