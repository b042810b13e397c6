// Building a window from a description: creation order, parents, references to later objects,
// tab order, event binding, and the errors a broken description gives.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Exceptions.h"
#include "FormParser.h"
#include "FormReader.h"
#include "HeadlessHost.h"
#include "Registration.h"
#include "Spin.h"
#include "StdCtrls.h"
#include "WindowSystem.h"

namespace {

// Parses small descriptions into a form and checks its components, tab order, handlers and error
// texts. Text goes through ParseFormDescription and then ReadForm; the form supplies handlers by
// name in MethodAddress and takes field objects in AssignField. The handlers do no more than
// append to events, so a test can tell which ran, in what order and with how many components
// present. The fixture puts the headless host in place before it makes the form, and destroys the
// form before the host goes.
class TTestForm : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TTestForm"; }
  // The closures capture this, so a handler is valid only while the form lives. The null for an
  // unknown name such as NoSuchMethod ends as an invalid value of OnCreate in the table of broken
  // descriptions.
  TNotifyEvent MethodAddress(const std::string& name) override {
    if (name == "Clicked") return [this](TObject* s) { events.push_back("Clicked:" + NameOf(s)); };
    if (name == "Created")
      return [this](TObject*) { events.push_back("Created:" + std::to_string(ComponentCount())); };
    return nullptr;
  }
  // Binds List2 alone; an object such as Spin has no field and is still read. A description
  // without List2 leaves the pointer null and gives no error, which the tab order cases rely on.
  bool AssignField(const std::string& name, TComponent* object) override {
    return BindField(name, object, "List2", List2);
  }
  static std::string NameOf(TObject* o) {
    auto* c = dynamic_cast<TComponent*>(o);
    return c ? c->Name() : "?";
  }
  TListBox* List2 = nullptr;
  std::vector<std::string> events;
};

class FormReader : public ::testing::Test {
 protected:
  FormReader() {
    sys::WindowSystem::Initialize(
        std::make_unique<sys::HeadlessHost>(sys::HeadlessHost::Mode::Test));
    RegisterStandardClasses();
    form = std::make_unique<TTestForm>(nullptr);
  }
  ~FormReader() override {
    // Done by hand because members are destroyed after this body, which would be after Shutdown.
    form.reset();
    sys::WindowSystem::Shutdown();
  }
  void Read(const std::string& text) {
    shell::ReadForm(*form, shell::ParseFormDescription(text, "test.form"), "test.form");
  }
  // Either error type counts, since the text passes a parser and then a reader; an exception of
  // another kind leaves the function and fails the test.
  std::string ErrorOf(const std::string& text) {
    try {
      Read(text);
    } catch (const EReadError& e) {
      return e.Message();
    } catch (const EParserError& e) {
      return e.Message();
    }
    return "no error";
  }
  std::vector<std::string> TabNames(TWinControl& parent) {
    std::vector<std::string> out;
    for (TWinControl* c : parent.TabList()) out.push_back(c->Name());
    return out;
  }
  std::unique_ptr<TTestForm> form;
};

TEST_F(FormReader, CreatesObjectsInOrderWithTheirParentsAndResolvesLaterReferences) {
  Read(R"(Form1: TTestForm {
    Width = 300
    Height = 200
    Spin: TSpinButton {
      Left = 8
      Width = 10
      FocusControl = List2
      OnUpClick = Clicked
    }
    List2: TListBox { Items.Strings = ["a", "b"] }
    OnCreate = Created
  })");
  ASSERT_EQ(form->ComponentCount(), 2);
  EXPECT_EQ(form->Components(0)->Name(), "Spin");
  auto* spin = dynamic_cast<TSpinButton*>(form->Components(0));
  ASSERT_NE(spin, nullptr);
  EXPECT_EQ(spin->Parent(), form.get());
  EXPECT_EQ(spin->FocusControl(), form->List2);
  EXPECT_EQ(spin->Width(), TSpinButton::kMinWidth);  // raised to the least width when loaded
  ASSERT_NE(form->List2, nullptr);
  EXPECT_EQ(form->List2->Items()->Count(), 2);
  // OnCreate fires once everything is read and loaded.
  EXPECT_EQ(form->events, std::vector<std::string>{"Created:2"});
  spin->OnUpClick(spin);
  EXPECT_EQ(form->events.back(), "Clicked:Spin");
}

// Positions must wait until the siblings exist. With orders 2, 1, 0 applied as each list was read,
// A and B would settle first and C then go to the front, giving C, A, B instead of C, B, A.
TEST_F(FormReader, AppliesTabOrderWhenTheParentIsRead) {
  const struct {
    const char* orders[3];  // TabOrder of A, B, C; null: none given
    std::vector<std::string> expected;
  } cases[] = {
      {{nullptr, nullptr, nullptr}, {"A", "B", "C"}},
      {{"2", "1", "0"}, {"C", "B", "A"}},
      {{"1", "0", nullptr}, {"B", "A", "C"}},
      {{"9", nullptr, nullptr}, {"B", "C", "A"}},  // beyond the last: the last position
      {{nullptr, "0", nullptr}, {"B", "A", "C"}},
  };
  for (const auto& c : cases) {
    form = std::make_unique<TTestForm>(nullptr);
    std::string text = "F: TTestForm {\n";
    const char* names[] = {"A", "B", "C"};
    for (int i = 0; i < 3; ++i) {
      text += std::string(names[i]) + ": TListBox {";
      if (c.orders[i]) text += " TabOrder = " + std::string(c.orders[i]);
      text += " }\n";
    }
    Read(text + "}\n");
    EXPECT_EQ(TabNames(*form), c.expected) << text;
  }
}

// The place is that of the name when a class, property or field does not fit, and that of the
// value when the value is wrong: for Width = "wide" the name starts at column 3 and the value at
// 11.
TEST_F(FormReader, BrokenDescriptionsNameTheProblemAndThePlace) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"F: TTestForm {\n  X: TNoSuchClass {}\n}",
       "Class TNoSuchClass not found in test.form at line 2, column 3"},
      {"F: TTestForm {\n  Colour = clRed\n}",
       "Property Colour does not exist in test.form at line 2, column 3"},
      {"F: TTestForm {\n  Width = \"wide\"\n}",
       "Error reading F.Width: Invalid property value in test.form at line 2, column 11"},
      {"F: TTestForm {\n  Color = clPurpleHaze\n}",
       "Error reading F.Color: Invalid property value in test.form at line 2, column 11"},
      {"F: TTestForm {\n  OnCreate = NoSuchMethod\n}",
       "Error reading F.OnCreate: Invalid property value in test.form at line 2, column 14"},
      {"F: TTestForm {\n  L: TListBox { Font.Wobble = 1 }\n}",
       "Property Font.Wobble does not exist in test.form at line 2, column 17"},
      {"F: TTestForm {\n  S: TSpinButton { FocusControl = Nobody }\n}",
       "Invalid property value: there is no object named Nobody in test.form at line 2, column 35"},
      {"F: TTestForm {\n  Width = \n}", "Syntax error in test.form at line 2, column 11"},
      {"F: TTestForm {\n  List2: TSpinButton {}\n}",
       "Invalid class typecast: List2 is no TSpinButton in test.form at line 2, column 3"},
      {"F: TWrongForm {\n}",
       "Invalid property value: the description is of class TWrongForm, not TTestForm in test.form "
       "at line 1, column 1"},
  };
  for (const auto& c : cases) {
    form = std::make_unique<TTestForm>(nullptr);
    EXPECT_EQ(ErrorOf(c.text), c.message) << c.text;
  }
}

// The cast holds because the fixture installed a HeadlessHost. Assigning OnTimer is what meets the
// refusal, and the message names object and property but, unlike that for an invalid value, gives
// no line and column.
TEST_F(FormReader, AFailureInsideASetterBecomesErrorReadingObjectDotProperty) {
  static_cast<sys::HeadlessHost&>(sys::WindowSystem::Get().TheHost()).RefuseTimers(true);
  EXPECT_EQ(ErrorOf("F: TTestForm {\n  Timer1: TTimer { OnTimer = Clicked }\n}"),
            "Error reading Timer1.OnTimer: Not enough timers available");
}

}  // namespace
