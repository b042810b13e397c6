// The five programs' descriptions as the build compiles them: the data holds the tree the parser
// reads from the text, places included, and a window read from it is the window read from the
// text, to the pixel.
#include <gtest/gtest.h>

#include <climits>
#include <fstream>
#include <functional>
#include <ostream>
#include <sstream>
#include <string>
#include <vector>

#include "AccessibleTreeText.h"
#include "FormData.h"
#include "FormParser.h"
#include "FormReader.h"
#include "ProgramHarness.h"

namespace {

using shell::FormDataObject;
using shell::FormDataValue;
using shell::FormObject;
using shell::FormValue;
using shell::SourcePos;

struct Program {
  const char* name;  // as the test's build registers its compiled description
  const char* file;  // in the source tree
};

constexpr Program kPrograms[] = {{"ARROWPAIR", "arrowpair/Unit1.form"},
                                 {"DESKCLOCK", "deskclock/Unit1.form"},
                                 {"FACETOGGLES", "facetoggles/Unit1.form"},
                                 {"GROUPSHEETS", "groupsheets/Unit1.form"},
                                 {"KINDGALLERY", "kindgallery/Unit1.form"}};

// GoogleTest finds this by argument-dependent lookup and prints the description's path for a
// failing parameter; without it the message would show the struct's raw bytes, which here are two
// pointers.
void PrintTo(const Program& p, std::ostream* os) {
  *os << p.file;
}

// Binary mode hands the parser the file's exact bytes, so lines and columns are counted on what is
// really stored. A file that cannot be opened records a failure and yields an empty text rather
// than ending the test, since a fatal assertion cannot stand in a function that returns a value.
// Only `file` is used, which lets a caller leave `name` empty.
std::string DescriptionText(const Program& p) {
  std::ifstream in(std::string(CLASSIC_SOURCE_DIR) + "/" + p.file, std::ios::binary);
  EXPECT_TRUE(in) << p.file;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

bool SamePos(SourcePos a, SourcePos b) {
  return a.line == b.line && a.column == b.column;
}

// The first difference between the parsed and the compiled tree, or "" where they agree.
std::string Difference(const FormValue& a, const FormDataValue& b, const std::string& where) {
  if (a.kind != b.kind) return where + ": kind";
  if (a.integer != b.integer) return where + ": integer";
  if (a.text != b.text) return where + ": text \"" + std::string(b.text) + "\"";
  if (!SamePos(a.pos, b.pos)) return where + ": place of the value";
  // The sizes must agree before the loop, because it indexes both lists with the one counter.
  if (a.items.size() != b.items.size()) return where + ": number of items";
  for (std::size_t i = 0; i < a.items.size(); ++i)
    if (a.items[i] != b.items[i]) return where + ": item " + std::to_string(i);
  return "";
}

// Walks both trees in step, depth first, and stops at the first mismatch, so a long report never
// hides where the trees part. `where` grows into a path: starting from "", the root gives
// "/Form1", a child "/Form1/Label1", and that child's property "/Form1/Label1.Caption". The names
// in the path come from the parsed tree. Order matters among children and properties: the same
// ones in another order count as a difference.
std::string Difference(const FormObject& a, const FormDataObject& b, const std::string& where) {
  const std::string here = where + "/" + a.name;
  if (a.name != b.name) return here + ": name \"" + std::string(b.name) + "\"";
  if (a.className != b.className) return here + ": class";
  // Places are compared as well as contents, since an error found while reading a compiled form
  // names a line and column taken from this data.
  if (!SamePos(a.pos, b.pos)) return here + ": place";
  if (a.properties.size() != b.properties.size()) return here + ": number of properties";
  for (std::size_t i = 0; i < a.properties.size(); ++i) {
    const std::string prop = here + "." + a.properties[i].name;
    if (a.properties[i].name != b.properties[i].name) return prop + ": name";
    if (!SamePos(a.properties[i].pos, b.properties[i].pos)) return prop + ": place";
    if (std::string d = Difference(a.properties[i].value, b.properties[i].value, prop); !d.empty())
      return d;
  }
  if (a.children.size() != b.children.size()) return here + ": number of children";
  for (std::size_t i = 0; i < a.children.size(); ++i)
    if (std::string d = Difference(a.children[i], b.children[i], here); !d.empty()) return d;
  return "";
}

// The programs' window class with every handler a description names bound to nothing, and no
// fields: what is read is then the description alone.
class TForm1 : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TForm1"; }
  // Answers every name with a callable handler that does nothing, so a description may name any
  // event method without this class declaring it.
  TNotifyEvent MethodAddress(const std::string&) override {
    return [](TObject*) {};
  }
};

struct ShownWindow {
  std::string tree;  // the accessible tree: objects, names, states, places
  sys::Surface screen;
};

// Runs one whole program start in a harness of its own, with `read` installed as the form reader
// before the form is created, then shows the window and takes its accessible tree and pixels. Both
// results are held by value in the returned struct, because the harness ends with this function.
// Two calls therefore give two windows that can be compared after both are gone.
ShownWindow ShowRead(const std::function<void(TCustomForm&)>& read) {
  testing_support::ProgramHarness h;
  TForm1* form = nullptr;
  const bool started = shell::StartProgram([&] {
    Application->FormReader = read;
    Application->CreateForm(form);
  });
  ShownWindow shown;
  // A start that failed has no window to look at: the text of its first message box becomes the
  // test failure, and the caller gets an empty tree and an empty screen.
  if (!started) {
    ADD_FAILURE() << h.Host().MessageBoxes().at(0).text;
    return shown;
  }
  h.Show();
  const std::vector<sys::access::Accessible*> tops = sys::access::TopLevelAccessibles();
  // With no window or more than one the tree stays empty, which the caller's check for a non-empty
  // tree then reports.
  if (tops.size() == 1) shown.tree = testing_support::TreeText(*tops[0]);
  shown.screen = h.Screen();
  return shown;
}

class CompiledForm : public testing::TestWithParam<Program> {};

TEST_P(CompiledForm, HoldsTheTreeTheParserReadsFromTheText) {
  const shell::CompiledForm* compiled = shell::FindCompiledForm(GetParam().name);
  ASSERT_NE(compiled, nullptr);
  EXPECT_EQ(compiled->fileName, "Unit1.form");
  const FormObject parsed = shell::ParseFormDescription(DescriptionText(GetParam()), "Unit1.form");
  EXPECT_EQ(Difference(parsed, *compiled->root, ""), "");
}

TEST_P(CompiledForm, ReadsIntoTheWindowTheTextReadsInto) {
  const std::string text = DescriptionText(GetParam());
  const shell::CompiledForm* compiled = shell::FindCompiledForm(GetParam().name);
  ASSERT_NE(compiled, nullptr);
  // Both reads pass the same file name and differ only in where the tree comes from, so a
  // difference in the windows can only stem from the data. Capturing `text` by reference is fine
  // here, as the reader runs before ShowRead returns.
  const ShownWindow fromText = ShowRead([&text](TCustomForm& f) {
    shell::ReadForm(f, shell::ParseFormDescription(text, "Unit1.form"), "Unit1.form");
  });
  const ShownWindow fromData = ShowRead(
      [compiled](TCustomForm& f) { shell::ReadForm(f, *compiled->root, compiled->fileName); });
  // Two empty trees would compare equal, so the text's window must first prove to have one. The
  // width check below does the same for the pixels: an empty screen would leave the loop nothing
  // to compare.
  EXPECT_FALSE(fromText.tree.empty());
  EXPECT_EQ(fromData.tree, fromText.tree);
  // Fatal, because the loop below reads both screens at the same coordinates.
  ASSERT_EQ(fromData.screen.Width(), fromText.screen.Width());
  ASSERT_EQ(fromData.screen.Height(), fromText.screen.Height());
  EXPECT_GT(fromText.screen.Width(), 0);
  // Counting gives one failure with the number of wrong pixels instead of one for every pixel.
  int differing = 0;
  for (int y = 0; y < fromText.screen.Height(); ++y)
    for (int x = 0; x < fromText.screen.Width(); ++x)
      differing += fromData.screen.Pixel(x, y) != fromText.screen.Pixel(x, y);
  EXPECT_EQ(differing, 0);
}

// What the programs' descriptions do not have, spelt in C++ as the text means it.
TEST(CompiledEdges, HoldTheTreeTheParserReadsFromTheText) {
  const shell::CompiledForm* compiled = shell::FindCompiledForm("EDGES");
  ASSERT_NE(compiled, nullptr);
  EXPECT_EQ(compiled->fileName, "edges.form");
  const FormObject parsed =
      shell::ParseFormDescription(DescriptionText({"", "tests/formdata/data/edges.form"}), "");
  EXPECT_EQ(Difference(parsed, *compiled->root, ""), "");
  // Agreement of the two trees would not notice a mistake they share, so these values are spelt
  // out: quotes, backslash, tab and newline as single characters, and characters outside ASCII,
  // one of them beyond U+FFFF.
  EXPECT_EQ(compiled->root->properties[0].value.text, "a \"quoted\" \\ back\tslash\n\U0001F600 Ω");
  // The digits without their sign, 2147483648, are one more than INT_MAX, so this value fails
  // wherever the number is handled as a positive int first.
  EXPECT_EQ(compiled->root->properties[2].value.integer, INT_MIN);
}

// The tool writes only the kinds a description has; a table written by hand may hold another.
TEST(HandWrittenFormData, AKindNoDescriptionHasIsAnInvalidPropertyValueAtItsPlace) {
  static constexpr shell::FormDataProperty kProperties[] = {
      {"Width", {static_cast<FormValue::Kind>(99), 10, "", {}, {3, 11}}, {3, 3}}};
  static constexpr FormDataObject kRoot{"Form1", "TForm1", kProperties, {}, {2, 1}};
  testing_support::ProgramHarness h;
  TForm1* form = nullptr;
  EXPECT_FALSE(shell::StartProgram([&] {
    Application->FormReader = [](TCustomForm& f) { shell::ReadForm(f, kRoot, "hand.form"); };
    Application->CreateForm(form);
  }));
  ASSERT_EQ(h.Host().MessageBoxes().size(), 1u);
  EXPECT_NE(h.Host().MessageBoxes()[0].text.find(
                "Invalid property value in hand.form at line 3, column 11"),
            std::string::npos)
      << h.Host().MessageBoxes()[0].text;
}

INSTANTIATE_TEST_SUITE_P(Programs, CompiledForm, testing::ValuesIn(kPrograms),
                         [](const testing::TestParamInfo<Program>& info) {
                           // The folder becomes the test's name: "arrowpair/Unit1.form" gives
                           // "arrowpair". The file part is the same for all programs and has a
                           // dot, which GoogleTest does not accept in a name.
                           const std::string file = info.param.file;
                           return file.substr(0, file.find('/'));
                         });

}  // namespace
