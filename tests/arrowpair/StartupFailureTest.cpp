// A window that cannot be built from its description ends the program before any window shows,
// with the "Application Error" box.
#include <gtest/gtest.h>

#include "ProgramHarness.h"
#include "Unit1.h"

namespace {

// A form class of the same name as ArrowPair's that lacks the handlers its description binds.
class TFormWithoutHandlers : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TForm1"; }
};

// A form class with no description at all.
class TFormWithoutDescription : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TForm7"; }
};

// ArrowPair's window class with a field more than its description has objects for.
class TFormWithExtraField : public TForm1 {
 public:
  using TForm1::TForm1;
  TListBox* ListBox2 = nullptr;
  CLASSIC_FIELDS(Label1, SpinButton1, ListBox1, ListBox2);
};

// ArrowPair's window class with the spin button's field misspelt.
class TFormWithMisspeltField : public TForm1 {
 public:
  using TForm1::TForm1;
  TSpinButton* SpinButon1 = nullptr;
  CLASSIC_FIELDS(Label1, SpinButon1, ListBox1);
};

TEST(StartupFailure, AnEventNamingAMissingMethodGivesTheApplicationErrorBoxAndExitCode1) {
  testing_support::ProgramHarness h;
  TFormWithoutHandlers* form = nullptr;
  EXPECT_EQ(shell::RunProgram(form), 1);
  EXPECT_EQ(form, nullptr);
  ASSERT_EQ(h.Host().MessageBoxes().size(), 1u);
  const auto& box = h.Host().MessageBoxes()[0];
  EXPECT_EQ(box.caption, "Application Error");
  EXPECT_NE(box.text.find("Exception EReadError in module "), std::string::npos) << box.text;
  EXPECT_NE(box.text.find("Error reading SpinButton1.OnUpClick: Invalid property value in "
                          "Unit1.form at line 41, column 17."),
            std::string::npos)
      << box.text;
  EXPECT_EQ(h.Host().MainWindow(), nullptr);
}

TEST(StartupFailure, AFormWithoutDescriptionNamesTheMissingResource) {
  testing_support::ProgramHarness h;
  TFormWithoutDescription* form = nullptr;
  EXPECT_FALSE(h.Start(form));
  ASSERT_EQ(h.Host().MessageBoxes().size(), 1u);
  EXPECT_NE(h.Host().MessageBoxes()[0].text.find("Resource TForm7 not found."), std::string::npos)
      << h.Host().MessageBoxes()[0].text;
}

template <typename TFormClass>
void ExpectStartupError(const std::string& message) {
  testing_support::ProgramHarness h;
  TFormClass* form = nullptr;
  EXPECT_FALSE(h.Start(form));
  EXPECT_EQ(form, nullptr);
  ASSERT_EQ(h.Host().MessageBoxes().size(), 1u);
  const auto& box = h.Host().MessageBoxes()[0];
  EXPECT_EQ(box.caption, "Application Error");
  EXPECT_NE(box.text.find("Exception EReadError in module "), std::string::npos) << box.text;
  EXPECT_NE(box.text.find(message), std::string::npos) << box.text;
  EXPECT_EQ(h.Host().MainWindow(), nullptr);
}

TEST(StartupFailure, AFieldWithoutItsObjectIsNamedInTheApplicationErrorBox) {
  {
    SCOPED_TRACE("a field the description lacks");
    ExpectStartupError<TFormWithExtraField>(
        "Field Form1.ListBox2 does not have a corresponding component in Unit1.form at line 2, "
        "column 1.");
  }
  {
    SCOPED_TRACE("a misspelt field");
    ExpectStartupError<TFormWithMisspeltField>(
        "Field Form1.SpinButon1 does not have a corresponding component in Unit1.form at line 2, "
        "column 1.");
  }
}

}  // namespace
