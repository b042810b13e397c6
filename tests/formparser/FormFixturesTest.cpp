// The five programs' descriptions read into the trees their windows are built from.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Exceptions.h"
#include "FormParser.h"
#include "FormTreeLookup.h"

namespace {

using formtest::Object;
using formtest::ReadFixture;
using formtest::Value;
using shell::FormObject;
using shell::FormValue;

// The file name goes in twice, once to find the fixture and once as the name the parser is told.
// The text is a temporary that is gone once this returns, so the tree has to own its strings.
FormObject Parse(const std::string& fileName) {
  return shell::ParseFormDescription(ReadFixture(fileName), fileName);
}

// Dotted names such as Font.Name come back whole, as one entry, and the file's order is kept,
// which lets the tests below check order as well as presence.
std::vector<std::string> PropertyNames(const FormObject& object) {
  std::vector<std::string> names;
  for (const auto& p : object.properties) names.push_back(p.name);
  return names;
}

// Each object comes before its children, and a child's whole subtree before the next sibling:
// GroupBox1 is followed by its CheckBox4 and only then by TabSheet2.
std::vector<std::string> ObjectNamesDepthFirst(const FormObject& object) {
  std::vector<std::string> names{object.name};
  for (const auto& child : object.children)
    for (auto& name : ObjectNamesDepthFirst(child)) names.push_back(std::move(name));
  return names;
}

// Gives -1 for a property that is absent and, unlike Value, records no test failure, so it is the
// lookup to use where absence is expected or allowed.
int IndexOf(const FormObject& object, const std::string& property) {
  const auto names = PropertyNames(object);
  for (std::size_t i = 0; i < names.size(); ++i)
    if (names[i] == property) return static_cast<int>(i);
  return -1;
}

// Turns UTF-8 into code points so that a caption can be compared letter by letter. The input must
// be well-formed: neither the lead byte nor the bytes that follow it are checked.
std::u32string Decode(const std::string& utf8) {
  std::u32string out;
  for (std::size_t i = 0; i < utf8.size();) {
    const auto lead = static_cast<unsigned char>(utf8[i]);
    // The lead byte alone tells how many bytes the character takes: 0xD0 lies below 0xE0, so it
    // starts a two-byte one.
    const int length = lead < 0x80 ? 1 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : 4;
    // The shift leaves just the payload bits of the lead byte, 0x1F for two bytes, 0x0F for three
    // and 0x07 for four. For D0 90 that is 0x10, and the loop below makes it (0x10 << 6) | 0x10 =
    // 0x410.
    char32_t cp = length == 1 ? lead : lead & (0x7F >> length);
    for (int k = 1; k < length; ++k) cp = (cp << 6) | (utf8[i + k] & 0x3F);
    out += cp;
    i += length;
  }
  return out;
}

// What differs between the root objects of the five files; the values they share are written out
// in the test itself.
struct WindowCase {
  const char* file;
  int width;
  int height;
  const char* caption;
  bool onCreate;
};

class WindowValues : public ::testing::TestWithParam<WindowCase> {};

// The kind is checked beside the text where the text alone would not tell a quoted string from a
// bare identifier.
TEST_P(WindowValues, RootHoldsTheSharedWindowValuesInOrder) {
  const WindowCase& c = GetParam();
  const FormObject root = Parse(c.file);
  EXPECT_EQ(root.name, "Form1");
  EXPECT_EQ(root.className, "TForm1");
  std::vector<std::string> expected{"Left",          "Top",       "Width",        "Height",
                                    "Caption",       "Color",     "Font.Charset", "Font.Color",
                                    "Font.Height",   "Font.Name", "Font.Style",   "OldCreateOrder",
                                    "PixelsPerInch", "TextHeight"};
  // The handler comes last, after the fourteen shared names. The comparison is of whole lists, so
  // an extra, missing or moved property fails too.
  if (c.onCreate) expected.push_back("OnCreate");
  EXPECT_EQ(PropertyNames(root), expected);

  EXPECT_EQ(Value(root, "Left").integer, 0);
  EXPECT_EQ(Value(root, "Top").integer, 0);
  EXPECT_EQ(Value(root, "Width").integer, c.width);
  EXPECT_EQ(Value(root, "Height").integer, c.height);
  EXPECT_EQ(Value(root, "Caption").kind, FormValue::Kind::String);
  EXPECT_EQ(Value(root, "Caption").text, c.caption);
  EXPECT_EQ(Value(root, "Color").text, "clBtnFace");
  EXPECT_EQ(Value(root, "Font.Charset").text, "DEFAULT_CHARSET");
  EXPECT_EQ(Value(root, "Font.Color").text, "clWindowText");
  EXPECT_EQ(Value(root, "Font.Height").integer, -11);
  EXPECT_EQ(Value(root, "Font.Name").text, "Tahoma");
  // Empty brackets have a kind of their own, because nothing in them says whether a set or a
  // string list was meant.
  EXPECT_EQ(Value(root, "Font.Style").kind, FormValue::Kind::EmptyList);
  // The syntax has no boolean kind: True and False are read as plain identifiers.
  EXPECT_EQ(Value(root, "OldCreateOrder").kind, FormValue::Kind::Identifier);
  EXPECT_EQ(Value(root, "OldCreateOrder").text, "False");
  EXPECT_EQ(Value(root, "PixelsPerInch").integer, 96);
  EXPECT_EQ(Value(root, "TextHeight").integer, 13);
}

// Captions are compared exactly, so the space at the end of the kindgallery caption is part of the
// expected value.
INSTANTIATE_TEST_SUITE_P(
    Programs, WindowValues,
    ::testing::Values(
        WindowCase{"arrowpair.form", 370, 219, "Использование компонента ArrowPair", false},
        WindowCase{"groupsheets.form", 546, 458, "Чемпионат мира. Германия, 2006. 1/8 финала.",
                   false},
        WindowCase{"facetoggles.form", 248, 83, "Кнопка TSpeedButton", false},
        WindowCase{"kindgallery.form", 467, 205, "Варианты исполнения кнопки TBitBtn ", false},
        WindowCase{"deskclock.form", 382, 165, "Цифровые часы", true}),
    [](const auto& testInfo) {
      // GoogleTest accepts only letters, digits and underscores in a test name, so the name is cut
      // at the dot: "arrowpair.form" gives "arrowpair". The file names must therefore differ
      // before their first dot.
      std::string name = testInfo.param.file;
      return name.substr(0, name.find('.'));
    });

TEST(ArrowPairForm, ControlsListAndSpinButton) {
  const FormObject root = Parse("arrowpair.form");
  EXPECT_EQ(ObjectNamesDepthFirst(root),
            (std::vector<std::string>{"Form1", "Label1", "SpinButton1", "ListBox1"}));

  const FormObject& label = Object(root, "Label1");
  EXPECT_EQ(label.className, "TLabel");
  EXPECT_EQ(Value(label, "Caption").text, "Расположите названия государств в алфавитном порядке:");
  EXPECT_EQ(Value(label, "Font.Height").integer, -13);
  EXPECT_EQ(Value(label, "Font.Charset").text, "RUSSIAN_CHARSET");
  EXPECT_EQ(Value(label, "Font.Style").kind, FormValue::Kind::Set);
  EXPECT_EQ(Value(label, "Font.Style").items, std::vector<std::string>{"fsBold"});

  const FormObject& spin = Object(root, "SpinButton1");
  EXPECT_EQ(spin.className, "TSpinButton");
  EXPECT_EQ(
      PropertyNames(spin),
      (std::vector<std::string>{"Left", "Top", "Width", "Height", "UpGlyph.Data", "DownGlyph.Data",
                                "FocusControl", "TabOrder", "OnUpClick", "OnDownClick"}));
  // A bitmap value carries the name of the picture file in its text; no picture is loaded to read
  // the description.
  EXPECT_EQ(Value(spin, "UpGlyph.Data").kind, FormValue::Kind::Bitmap);
  EXPECT_EQ(Value(spin, "UpGlyph.Data").text, "up-hand.bmp");
  EXPECT_EQ(Value(spin, "DownGlyph.Data").kind, FormValue::Kind::Bitmap);
  EXPECT_EQ(Value(spin, "DownGlyph.Data").text, "down-hand.bmp");
  // ListBox1 is declared after this button, so the reference can only be kept as a name and must
  // be resolved once the objects exist.
  EXPECT_EQ(Value(spin, "FocusControl").text, "ListBox1");
  EXPECT_EQ(Value(spin, "OnUpClick").text, "SpinButton1UpClick");
  EXPECT_EQ(Value(spin, "OnDownClick").text, "SpinButton1DownClick");

  const FormObject& list = Object(root, "ListBox1");
  EXPECT_EQ(Value(list, "Items.Strings").kind, FormValue::Kind::StringList);
  EXPECT_EQ(Value(list, "Items.Strings").items,
            (std::vector<std::string>{"Великобритания", "Германия", "Дания", "Ирландия", "Исландия",
                                      "Нидерланды", "Норвегия", "Финляндия", "Франция", "Швеция"}));
  EXPECT_EQ(Value(list, "ItemHeight").integer, 13);
  EXPECT_EQ(Value(list, "TabOrder").integer, 1);
}

TEST(GroupSheetsForm, NestingAndTabCaptionLetters) {
  const FormObject root = Parse("groupsheets.form");
  EXPECT_EQ(
      ObjectNamesDepthFirst(root),
      (std::vector<std::string>{
          "Form1",     "Label1",     "Label2",     "Label3",     "PageControl1", "TabSheet1",
          "GroupBox1", "CheckBox4",  "TabSheet2",  "TabSheet3",  "TabSheet4",    "PageControl2",
          "TabSheet5", "GroupBox2",  "CheckBox5",  "CheckBox6",  "TabSheet6",    "PageControl3",
          "TabSheet7", "TabSheet8",  "GroupBox3",  "CheckBox1",  "CheckBox2",    "CheckBox3",
          "CheckBox9", "CheckBox10", "CheckBox11", "CheckBox12", "CheckBox7",    "CheckBox8"}));

  // The space at the end belongs to the caption; the letter from the table is appended straight
  // after it.
  const std::u32string group = U"Группа ";
  // The first three letters are Cyrillic (U+0410, U+0412, U+0421) though they look like Latin A, B
  // and C; the rest are Latin. They are written as escapes because the two alphabets can't be told
  // apart on screen, and replacing one by its lookalike fails the test.
  const struct {
    const char* sheet;
    char32_t last;
  } tabs[] = {{"TabSheet1", U'\u0410'}, {"TabSheet2", U'\u0412'}, {"TabSheet3", U'\u0421'},
              {"TabSheet4", U'D'},      {"TabSheet5", U'E'},      {"TabSheet6", U'F'},
              {"TabSheet7", U'G'},      {"TabSheet8", U'H'}};
  for (const auto& tab : tabs) {
    const std::u32string caption = Decode(Value(Object(root, tab.sheet), "Caption").text);
    EXPECT_EQ(caption, group + tab.last) << tab.sheet;
  }

  // References to sheets that are read later than the page control naming them.
  EXPECT_EQ(Value(Object(root, "PageControl1"), "ActivePage").text, "TabSheet1");
  EXPECT_EQ(Value(Object(root, "PageControl3"), "Style").text, "tsFlatButtons");
  EXPECT_EQ(Value(Object(root, "PageControl3"), "ActivePage").text, "TabSheet8");
  EXPECT_EQ(Value(Object(root, "CheckBox12"), "Caption").text, "Саудовская Аравия");
  EXPECT_EQ(Value(Object(root, "CheckBox4"), "Checked").text, "True");
  // A box that is not checked has no such property at all, and the parser adds no default. Value
  // would report the absence as a failure, hence IndexOf.
  EXPECT_EQ(IndexOf(Object(root, "CheckBox2"), "Checked"), -1);
  EXPECT_EQ(Value(Object(root, "CheckBox8"), "TabOrder").integer, 11);
}

// A TSpeedButton ignores Down while its GroupIndex is 0. Properties applied in file order must
// therefore meet GroupIndex first, or the latched button would come up released.
TEST(FaceTogglesForm, GroupIndexPrecedesDownAndAllShareTheStrip) {
  const FormObject root = Parse("facetoggles.form");
  const FormObject& panel = Object(root, "Panel1");
  EXPECT_EQ(Value(panel, "Align").text, "alTop");
  // Stops the test here if the count is wrong; with no children the loop below would pass without
  // checking anything.
  ASSERT_EQ(panel.children.size(), 5u);
  for (const auto& button : panel.children) {
    EXPECT_EQ(button.className, "TSpeedButton");
    EXPECT_EQ(Value(button, "Glyph.Data").kind, FormValue::Kind::Bitmap);
    EXPECT_EQ(Value(button, "Glyph.Data").text, "face-strip.bmp");
    EXPECT_EQ(Value(button, "NumGlyphs").integer, 4);
  }
  const FormObject& latched = Object(root, "SpeedButton2");
  EXPECT_LT(IndexOf(latched, "GroupIndex"), IndexOf(latched, "Down"));
  EXPECT_EQ(Value(latched, "Down").text, "True");
  EXPECT_EQ(Value(Object(root, "SpeedButton5"), "Enabled").text, "False");
}

// Setting Kind on a TBitBtn can bring in a stock caption, so the order of Caption and Kind matters
// to code that applies the properties one after another.
TEST(KindGalleryForm, CaptionPrecedesKindAndTabOrderFollowsTheTable) {
  const FormObject root = Parse("kindgallery.form");
  ASSERT_EQ(root.children.size(), 18u);
  for (std::size_t i = 0; i < root.children.size(); ++i) {
    const FormObject& button = root.children[i];
    // Names count from 1 and tab positions from 0: the child at index 7 is BitBtn8 with TabOrder
    // 7.
    EXPECT_EQ(button.name, "BitBtn" + std::to_string(i + 1));
    EXPECT_EQ(button.className, "TBitBtn");
    EXPECT_EQ(Value(button, "TabOrder").integer, static_cast<int>(i));
    const int kind = IndexOf(button, "Kind");
    // A missing property has index -1, so without this guard a button with a Caption but no Kind
    // would fail the order check.
    if (kind >= 0 && IndexOf(button, "Caption") >= 0) {
      EXPECT_LT(IndexOf(button, "Caption"), kind) << button.name;
    }
  }
  const FormObject& ok = Object(root, "BitBtn8");
  // This button leaves its caption to its kind, and the parser must not make one up.
  EXPECT_EQ(IndexOf(ok, "Caption"), -1);
  EXPECT_EQ(Value(ok, "Kind").text, "bkOK");
  // The ampersand that marks the access key stays in the text.
  EXPECT_EQ(Value(Object(root, "BitBtn4"), "Caption").text, "&Закрыть");

  const FormObject& right = Object(root, "BitBtn12");
  EXPECT_EQ(PropertyNames(right),
            (std::vector<std::string>{"Left", "Top", "Width", "Height", "Caption", "Enabled",
                                      "Glyph.Data", "Layout", "Margin", "Spacing", "NumGlyphs",
                                      "TabOrder"}));
  EXPECT_EQ(Value(right, "Layout").text, "blGlyphRight");
  EXPECT_EQ(Value(Object(root, "BitBtn17"), "Font.Color").text, "clGreen");
  EXPECT_EQ(Value(Object(root, "BitBtn17"), "Font.Height").integer, -16);
}

TEST(DeskClockForm, CreateHandlerAndTimer) {
  const FormObject root = Parse("deskclock.form");
  EXPECT_EQ(Value(root, "OnCreate").kind, FormValue::Kind::Identifier);
  EXPECT_EQ(Value(root, "OnCreate").text, "FormCreate");
  // The children are taken by index below, so a wrong count has to end the test first.
  ASSERT_EQ(root.children.size(), 2u);
  const FormObject& label = root.children[0];
  EXPECT_EQ(label.name, "Label1");
  EXPECT_EQ(Value(label, "Align").text, "alClient");
  EXPECT_EQ(Value(label, "Font.Height").integer, -96);
  EXPECT_EQ(Value(label, "Font.Name").text, "Palatino Linotype");
  const FormObject& timer = root.children[1];
  EXPECT_EQ(timer.className, "TTimer");
  // The full list shows that settings left out of the file, such as the timer's interval, are not
  // filled in by the parser.
  EXPECT_EQ(PropertyNames(timer), (std::vector<std::string>{"Left", "Top", "OnTimer"}));
  EXPECT_EQ(Value(timer, "OnTimer").text, "Timer1Timer");
}

// Cutting a description anywhere, even inside a multi-byte character, must give a parser
// error, never a crash or a read past the end.
TEST(FormFixtures, EveryTruncationFailsCleanly) {
  // Between them these hold every kind of value, Cyrillic text and comments.
  for (const char* file : {"arrowpair.form", "facetoggles.form", "deskclock.form"}) {
    const std::string text = ReadFixture(file);
    // The last closing brace is the root's, so the comments after it must not contain one.
    const std::size_t rootEnd = text.rfind('}');
    // A cut at rootEnd still leaves out the brace itself, so it must fail as well; one character
    // more would make the description complete. Length 0 covers the empty text.
    for (std::size_t length = 0; length <= rootEnd; ++length) {
      // The view ends at the cut with no terminator, and the rest of the file lies right behind
      // it, so the parser has to go by the length alone. An exception of an unrelated type fails
      // the test too.
      EXPECT_THROW(shell::ParseFormDescription(std::string_view(text).substr(0, length), file),
                   EParserError)
          << file << " cut at " << length;
    }
  }
}

}  // namespace
