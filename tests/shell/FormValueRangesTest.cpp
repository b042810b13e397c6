// Integers a description gives that a property cannot hold are read errors with the place, in the
// words of any other invalid value; the largest values it can hold build a window whose geometry
// and scaling arithmetic stay inside int (the sanitize preset checks that no sum overflows).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>

#include "Buttons.h"
#include "Exceptions.h"
#include "FormParser.h"
#include "FormReader.h"
#include "Geometry.h"
#include "HeadlessHost.h"
#include "ProgramHarness.h"
#include "Registration.h"
#include "Resources.h"
#include "StdCtrls.h"
#include "WindowSystem.h"

namespace {

// Feeds integers at and past the limits of properties into forms and checks whether they are
// refused with their exact place, held at a limit or kept. The fixture's tests read a description
// straight into a TRangeForm and then make its window. The HostileStartup tests instead take
// descriptions registered as resources through a program's start on a ProgramHarness. There the
// static className of TDescribedForm picks the description, so it must be set before the program
// starts.
class TRangeForm : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TRangeForm"; }
};

struct OutOfRange {
  const char* className;  // the object that holds the property; null for the window itself
  // The text must end in a newline, since the loop that copies it moves on by finding one; an
  // empty string leaves the tested property first.
  const char* before;     // properties given first, one per line
  const char* property;
  const char* value;
};

// The reproducers of overflowing arithmetic, then each range's first value outside it.
const OutOfRange kOutOfRange[] = {
    {nullptr, "", "Top", "2147483647"},
    {nullptr, "", "Left", "2147483647"},
    {nullptr, "", "Width", "-2147483648"},
    {nullptr, "", "PixelsPerInch", "-2147483648"},
    {"TLabel", "", "Left", "2147483647"},
    {nullptr, "", "Left", "32768"},
    {nullptr, "", "Top", "-32768"},
    {nullptr, "", "Width", "32768"},
    {nullptr, "", "Height", "-1"},
    {nullptr, "", "ClientWidth", "32768"},
    {nullptr, "", "ClientHeight", "-1"},
    {nullptr, "", "PixelsPerInch", "0"},
    {nullptr, "", "TextHeight", "0"},
    {nullptr, "", "TextHeight", "32768"},
    {nullptr, "", "Font.Height", "4097"},
    {nullptr, "", "Font.Height", "-4097"},
    {nullptr, "", "Font.Size", "-2147483648"},
    {nullptr, "", "Font.Charset", "256"},
    {"TListBox", "", "TabOrder", "-1"},
    {"TListBox", "", "TabOrder", "32768"},
    {"TListBox", "", "ItemHeight", "0"},
    {"TListBox", "", "ItemHeight", "256"},
    {"TListBox", "", "ItemIndex", "-2"},
    {"TListBox", "", "AutoCompleteDelay", "-1"},
    {"TPanel", "", "BevelWidth", "0"},
    {"TPanel", "", "BevelWidth", "32768"},
    {"TTimer", "", "Interval", "-1"},
};

class FormValueRanges : public ::testing::Test {
 protected:
  FormValueRanges() {
    sys::WindowSystem::Initialize(
        std::make_unique<sys::HeadlessHost>(sys::HeadlessHost::Mode::Test));
    RegisterStandardClasses();
    form = std::make_unique<TRangeForm>(nullptr);
  }
  ~FormValueRanges() override {
    form.reset();
    sys::WindowSystem::Shutdown();
  }
  // Reads the description and makes the window, as start-up does.
  void Build(const std::string& text) {
    shell::ReadForm(*form, shell::ParseFormDescription(text, "test.form"), "test.form");
    // Creating the window exposes the values to that step's arithmetic as well, so a number that
    // reading let through is still exercised.
    form->HandleNeeded();
  }
  std::unique_ptr<TRangeForm> form;
};

TEST_F(FormValueRanges, AValueOutsideThePropertysRangeIsAnInvalidPropertyValueWithItsPlace) {
  for (const OutOfRange& c : kOutOfRange) {
    form = std::make_unique<TRangeForm>(nullptr);
    std::string text = "F: TRangeForm {\n";
    std::string indent = "  ", object = "F";
    if (c.className) {
      text += "  C: " + std::string(c.className) + " {\n";
      indent = "    ", object = "C";
    }
    // The newlines so far plus one give the line the next text lands on: 2 in the window itself, 3
    // inside C.
    int line = static_cast<int>(std::count(text.begin(), text.end(), '\n')) + 1;
    for (std::string_view rest = c.before; !rest.empty(); ++line) {
      const std::size_t end = rest.find('\n');
      text += indent + std::string(rest.substr(0, end + 1));
      rest.remove_prefix(end + 1);
    }
    text += indent + c.property + " = " + c.value + "\n";
    if (c.className) text += "  }\n";
    text += "}\n";
    // Columns count from 1 and the value follows the name and " = ", hence the 4: for Top in the
    // window, 2 + 3 + 4 = 9.
    const int column = static_cast<int>(indent.size() + std::string_view(c.property).size()) + 4;
    const std::string expected = "Error reading " + object + "." + c.property +
                                 ": Invalid property value in test.form at line " +
                                 std::to_string(line) + ", column " + std::to_string(column);
    try {
      Build(text);
      ADD_FAILURE() << "no error for\n" << text;
    } catch (const EReadError& e) {
      EXPECT_EQ(e.Message(), expected) << text;
      // The handler also catches derived classes, so the exact class is checked separately.
      EXPECT_STREQ(e.ClassName(), "EReadError");
    }
  }
}

TEST_F(FormValueRanges, TheEndsOfEachRangeAreRead) {
  Build(R"(F: TRangeForm {
    Left = 32767
    Top = -32767
    Width = 0
    Height = 0
    Font.Charset = 255
    L: TLabel { AutoSize = False; Left = -32767; Top = 32767; Width = 32767; Height = 32767 }
    B: TSpeedButton { Caption = "x"; Margin = 32767; Spacing = 32767; NumGlyphs = 4 }
    S: TSpinButton { UpNumGlyphs = 1; DownNumGlyphs = 4 }
    P: TPanel { BevelWidth = 32767; TabOrder = 32767 }
    T: TTimer { Interval = 2147483647 }
  })");
  EXPECT_EQ(form->Left(), 32767);
  EXPECT_EQ(form->Top(), -32767);
  auto* label = dynamic_cast<TLabel*>(form->FindComponent("L"));
  ASSERT_NE(label, nullptr);
  // Position and size are each limited to 32767, but their sum is not: right is -32767 + 32767 = 0
  // and bottom is 32767 + 32767 = 65534.
  EXPECT_EQ(label->BoundsRect(), (sys::Rect{-32767, 32767, 0, 65534}));
  auto* button = dynamic_cast<TSpeedButton*>(form->FindComponent("B"));
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->Margin(), 32767);
  EXPECT_EQ(button->Spacing(), 32767);
}

// The factor is the measured height over TextHeight. With 1, Left = 32767 would become about 13 *
// 32767 = 425971 and the font height -4096 about -53248, so both stop at their limits.
TEST_F(FormValueRanges, ScalingByATextHeightFarFromTheMeasuredOneKeepsControlsInRange) {
  // The window's "0" measures about 13 pixels: a text height of 1 scales everything up about 13
  // times, a large one shrinks it to nothing (and the most dots per inch make the font's height 0,
  // which is the default height).
  Build(R"(F: TRangeForm {
    TextHeight = 1
    Far: TLabel { AutoSize = False; Left = 32767; Top = -32767; Width = 32767; Height = 32767 }
    Own: TLabel { AutoSize = False; ParentFont = False; Font.Height = -4096; Width = 10 }
  })");
  const TControl* far = dynamic_cast<TControl*>(form->FindComponent("Far"));
  ASSERT_NE(far, nullptr);
  EXPECT_EQ(far->Left(), sys::kMaxCoord);
  EXPECT_EQ(far->Top(), -sys::kMaxCoord);
  EXPECT_EQ(far->Width(), sys::kMaxCoord);
  EXPECT_EQ(far->Height(), sys::kMaxCoord);
  auto* own = dynamic_cast<TLabel*>(form->FindComponent("Own"));
  ASSERT_NE(own, nullptr);
  EXPECT_EQ(own->Font()->Height(), -sys::kMaxFontHeight) << "held at the largest font drawn";

  // Now the factor is about 13 / 32767: Left = 32767 comes to about 13, while Top = 100 comes to
  // about 0.04 and rounds to 0.
  form = std::make_unique<TRangeForm>(nullptr);
  Build(R"(F: TRangeForm {
    PixelsPerInch = 32767
    TextHeight = 32767
    Near: TLabel { AutoSize = False; Left = 32767; Top = 100; Width = 32767; Height = 10 }
  })");
  const TControl* near = dynamic_cast<TControl*>(form->FindComponent("Near"));
  ASSERT_NE(near, nullptr);
  EXPECT_LE(near->Left(), 13);
  EXPECT_EQ(near->Top(), 0);
  EXPECT_EQ(near->Height(), 0);
}

// Setters called by code hold a value in range where the reader would refuse it. Position is held
// to -32767 through 32767 and size to 0 through 32767, so 5, 6, -7, -8 gives an empty rectangle at
// 5, 6, and INT_MIN for all four gives one at -32767, -32767.
TEST_F(FormValueRanges, BoundsSetByCodeAreHeldWithinTheCoordinateRange) {
  const struct {
    int left, top, width, height;
    sys::Rect expected;
  } cases[] = {
      {INT_MAX, INT_MAX, INT_MAX, INT_MAX, {32767, 32767, 65534, 65534}},
      {INT_MIN, INT_MIN, INT_MIN, INT_MIN, {-32767, -32767, -32767, -32767}},
      {5, 6, -7, -8, {5, 6, 5, 6}},
      {-32767, 32767, 32767, 0, {-32767, 32767, 0, 32767}},
  };
  // AutoSize is off so that the label keeps the size it is given rather than one that fits its
  // caption.
  Build("F: TRangeForm {\n  L: TLabel { AutoSize = False }\n  P: TPanel {}\n}\n");
  for (const char* name : {"L", "P"}) {
    auto* control = dynamic_cast<TControl*>(form->FindComponent(name));
    ASSERT_NE(control, nullptr);
    for (const auto& c : cases) {
      control->SetBounds(c.left, c.top, c.width, c.height);
      EXPECT_EQ(control->BoundsRect(), c.expected) << name << " " << c.left << "," << c.top;
    }
  }
  // Client sizes set by code leave the outer size within the same limits: the largest int gives
  // kMaxCoord and the lowest gives 0.
  form->SetClientWidth(INT_MAX);
  form->SetClientHeight(INT_MIN);
  EXPECT_EQ(form->Width(), sys::kMaxCoord);
  EXPECT_EQ(form->Height(), 0);
}

// Through a program's start-up on the headless host: descriptions of the main window, embedded
// as the programs' are.
class TDescribedForm : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return className; }
  // Static because the program makes the form itself, so a test has no object to set it on
  // beforehand. The reader refuses a description of another class, so the name must match both the
  // resource and the class in its text.
  static inline const char* className = "";
};

constexpr std::string_view kTopPastInt =
    "Form1: TTopPastInt {\n  Top = 2147483647\n  Height = 1\n}\n";
constexpr std::string_view kLeftPastInt = "Form1: TLeftPastInt {\n  Left = 2147483647\n}\n";
constexpr std::string_view kWidthBelowInt =
    "Form1: TWidthBelowInt {\n  Height = 40\n  Width = -2147483648\n}\n";
constexpr std::string_view kDpiBelowInt =
    "Form1: TDpiBelowInt {\n  Font.Height = -11\n  PixelsPerInch = -2147483648\n}\n";
constexpr std::string_view kMarginPastInt =
    "Form1: TMarginPastInt {\n  B: TSpeedButton {\n    Caption = \"OK\"\n"
    "    Margin = 2147483647\n  }\n}\n";
constexpr std::string_view kEnds =
    "Form1: TEnds {\n  Left = 32767\n  Top = -32767\n  Width = 200\n  Height = 120\n"
    "  PixelsPerInch = 1\n  TextHeight = 1\n"
    "  B: TSpeedButton { Caption = \"OK\"; Margin = 32767; Spacing = 32767 }\n"
    "  R: TSpeedButton { Caption = \"OK\"; Layout = blGlyphRight; Margin = 32767 }\n}\n";

// The entry points at the text and does not copy it, so the text must live as long as the entry is
// used, as the constants above do. The size leaves out the terminating zero.
sys::ResourceEntry Entry(const char* name, std::string_view text) {
  return {name, reinterpret_cast<const unsigned char*>(text.data()), text.size(), "Hostile.form"};
}

const sys::ResourceRegistration kDescriptions{
    Entry("TTopPastInt", kTopPastInt),       Entry("TLeftPastInt", kLeftPastInt),
    Entry("TWidthBelowInt", kWidthBelowInt), Entry("TDpiBelowInt", kDpiBelowInt),
    Entry("TMarginPastInt", kMarginPastInt), Entry("TEnds", kEnds),
};

TEST(HostileStartup, AValuePastItsRangeEndsTheProgramWithTheApplicationErrorBox) {
  const struct {
    const char* className;
    const char* error;
  } cases[] = {
      {"TTopPastInt",
       "Error reading Form1.Top: Invalid property value in Hostile.form at line 2, column 9."},
      {"TLeftPastInt",
       "Error reading Form1.Left: Invalid property value in Hostile.form at line 2, column 10."},
      {"TWidthBelowInt",
       "Error reading Form1.Width: Invalid property value in Hostile.form at line 3, column 11."},
      {"TDpiBelowInt",
       "Error reading Form1.PixelsPerInch: Invalid property value in Hostile.form at line 3, "
       "column 19."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.className);
    // A harness per case gives each start its own host, so the count of one message box covers
    // that start alone.
    testing_support::ProgramHarness h;
    TDescribedForm::className = c.className;
    TDescribedForm* form = nullptr;
    EXPECT_EQ(shell::RunProgram(form), 1);
    EXPECT_EQ(h.Host().MainWindow(), nullptr);
    ASSERT_EQ(h.Host().MessageBoxes().size(), 1u);
    EXPECT_EQ(h.Host().MessageBoxes()[0].caption, "Application Error");
    // Searched for rather than compared whole, so the box may hold other text around it. The
    // closing full stop is not part of the exception's own message.
    EXPECT_NE(h.Host().MessageBoxes()[0].text.find(c.error), std::string::npos)
        << h.Host().MessageBoxes()[0].text;
  }
}

TEST(HostileStartup, AButtonsMarginPastAnyWidthIsKeptAndPaintsWithoutOverflow) {
  // A margin takes any whole number (only one below -1 is ignored): the layout works wide.
  testing_support::ProgramHarness h;
  TDescribedForm::className = "TMarginPastInt";
  TDescribedForm* form = nullptr;
  ASSERT_TRUE(h.Start(form));
  h.Show();
  EXPECT_TRUE(h.Host().MessageBoxes().empty());
  auto* b = dynamic_cast<TSpeedButton*>(form->FindComponent("B"));
  ASSERT_NE(b, nullptr);
  // The number that Top refuses comes back unchanged, neither held at 32767 nor altered by
  // painting.
  EXPECT_EQ(b->Margin(), 2147483647);
}

TEST(HostileStartup, TheEndsOfTheRangesStartAndPaint) {
  testing_support::ProgramHarness h;
  TDescribedForm::className = "TEnds";
  TDescribedForm* form = nullptr;
  ASSERT_TRUE(h.Start(form));
  h.Show();
  ASSERT_NE(h.Host().MainWindow(), nullptr);
  EXPECT_TRUE(h.Host().MessageBoxes().empty());
  EXPECT_EQ(form->Left(), 32767);
  // The description's position is not where the window opens.
  EXPECT_EQ(h.Window().Screen().Width(), 200 - sys::HeadlessHost::kFrame.cx);
}

}  // namespace
