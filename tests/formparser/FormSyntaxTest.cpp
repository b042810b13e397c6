// Values, layout and comments of the description syntax.
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "FormParser.h"
#include "FormTreeLookup.h"

namespace {

using formtest::Value;
using shell::FormObject;
using shell::FormValue;

FormObject Parse(std::string_view text) {
  return shell::ParseFormDescription(text, "t.form");
}

// The value of a one-property object `A: T { P = <value> }`.
FormValue ParseValue(const std::string& value) {
  const FormObject root = Parse("A: T {\n  P = " + value + "\n}\n");
  // An ASSERT can't be used in a function that returns a value, so the failure is recorded and the
  // next line returns a default value instead of indexing an empty list.
  EXPECT_EQ(root.properties.size(), 1u);
  return root.properties.empty() ? FormValue{} : root.properties[0].value;
}

TEST(FormSyntax, StringEscapesAndUtf8) {
  // Raw literals hand the backslashes to the parser untouched. The tab row is an ordinary literal,
  // so that a real tab character stands inside the quotes. U+10FFFF is the highest code point
  // there is and takes four bytes.
  const struct {
    const char* source;
    const char* text;
  } cases[] = {
      {R"("")", ""},
      {R"("Дания")", "Дания"},
      {R"("say \"hi\"")", "say \"hi\""},
      {R"("a\\b")", "a\\b"},
      {R"("one\ntwo\tthree")", "one\ntwo\tthree"},
      {R"("\u{41}\u{0410}\u{1F600}")", "A\xD0\x90\xF0\x9F\x98\x80"},
      {R"("\u{10FFFF}")", "\xF4\x8F\xBF\xBF"},
      {R"("# not a comment")", "# not a comment"},
      {"\"tab\there\"", "tab\there"},
      {R"("Группа \u{0410}")", "Группа А"},
  };
  for (const auto& c : cases) {
    const FormValue value = ParseValue(c.source);
    EXPECT_EQ(value.kind, FormValue::Kind::String) << c.source;
    EXPECT_EQ(value.text, c.text) << c.source;
  }
}

// The lower limit is the hard case: 2147483648 does not fit in an int until its minus sign is
// taken into account. Leading zeros and a negative zero are accepted.
TEST(FormSyntax, IntegersToTheLimitsOfInt) {
  const struct {
    const char* source;
    int value;
  } cases[] = {
      {"0", 0},
      {"-11", -11},
      {"-0", 0},
      {"007", 7},
      {"2147483647", std::numeric_limits<int>::max()},
      {"-2147483648", std::numeric_limits<int>::min()},
  };
  for (const auto& c : cases) {
    const FormValue value = ParseValue(c.source);
    EXPECT_EQ(value.kind, FormValue::Kind::Integer) << c.source;
    EXPECT_EQ(value.integer, c.value) << c.source;
  }
}

TEST(FormSyntax, IdentifiersSetsListsAndBitmaps) {
  FormValue v = ParseValue("alClient");
  EXPECT_EQ(v.kind, FormValue::Kind::Identifier);
  EXPECT_EQ(v.text, "alClient");

  v = ParseValue("_x9");
  EXPECT_EQ(v.kind, FormValue::Kind::Identifier);
  EXPECT_EQ(v.text, "_x9");

  v = ParseValue("[]");
  EXPECT_EQ(v.kind, FormValue::Kind::EmptyList);
  EXPECT_TRUE(v.items.empty());

  // Blanks and line breaks between the brackets do not count as content.
  v = ParseValue("[ \n ]");
  EXPECT_EQ(v.kind, FormValue::Kind::EmptyList);

  v = ParseValue("[biSystemMenu, biMinimize,biMaximize]");
  EXPECT_EQ(v.kind, FormValue::Kind::Set);
  EXPECT_EQ(v.items, (std::vector<std::string>{"biSystemMenu", "biMinimize", "biMaximize"}));

  // A comma after the last item is allowed and adds no empty item.
  v = ParseValue("[fsBold,]");
  EXPECT_EQ(v.kind, FormValue::Kind::Set);
  EXPECT_EQ(v.items, std::vector<std::string>{"fsBold"});

  // Quoted items make a string list where bare words make a set. An empty string is an item like
  // the others and must not be dropped.
  v = ParseValue("[\"Дания\", \"\", \"Швеция\",\n]");
  EXPECT_EQ(v.kind, FormValue::Kind::StringList);
  EXPECT_EQ(v.items, (std::vector<std::string>{"Дания", "", "Швеция"}));

  v = ParseValue("bitmap(\"up-hand.bmp\")");
  EXPECT_EQ(v.kind, FormValue::Kind::Bitmap);
  EXPECT_EQ(v.text, "up-hand.bmp");
  EXPECT_TRUE(v.items.empty());

  // Blanks around the parentheses are skipped, while the one inside the quotes belongs to the file
  // name.
  v = ParseValue("bitmap ( \"a b.bmp\" )");
  EXPECT_EQ(v.kind, FormValue::Kind::Bitmap);
  EXPECT_EQ(v.text, "a b.bmp");

  // Without "(" the word is an ordinary identifier.
  v = ParseValue("bitmap");
  EXPECT_EQ(v.kind, FormValue::Kind::Identifier);
  EXPECT_EQ(v.text, "bitmap");
}

// Properties and children may alternate in the source but end up in two separate lists, each in
// source order. Line breaks and semicolons both separate members.
TEST(FormSyntax, MembersKeepTheirOrderAndPlaces) {
  const FormObject root = Parse(
      "Form1: TForm1 {\n"
      "  Caption = \"Ж\"; Width = 10\n"
      "  A: TA { X = 1 }\n"
      "  Font.Style = [fsBold]\n"
      "  B: TB {\n"
      "    C: TC {}\n"
      "  }\n"
      "  Height = 20;\n"
      "}\n");
  EXPECT_EQ(root.pos.line, 1);
  EXPECT_EQ(root.pos.column, 1);
  // X belongs to the child A and is not counted here, while Font.Style and Height, which follow
  // children, still go to the root.
  ASSERT_EQ(root.properties.size(), 4u);
  EXPECT_EQ(root.properties[0].name, "Caption");
  EXPECT_EQ(root.properties[1].name, "Width");
  EXPECT_EQ(root.properties[2].name, "Font.Style");
  EXPECT_EQ(root.properties[3].name, "Height");
  // Columns count code points: "Ж" is two bytes but one column.
  EXPECT_EQ(root.properties[1].pos.line, 2);
  EXPECT_EQ(root.properties[1].pos.column, 18);
  // Width starts at column 18 and takes five columns; a blank, the equals sign and another blank
  // fill 23 to 25, so the number starts at 26.
  EXPECT_EQ(root.properties[1].value.pos.column, 26);
  EXPECT_EQ(root.properties[0].value.pos.column, 13);

  ASSERT_EQ(root.children.size(), 2u);
  EXPECT_EQ(root.children[0].name, "A");
  EXPECT_EQ(root.children[0].className, "TA");
  EXPECT_EQ(Value(root.children[0], "X").integer, 1);
  EXPECT_EQ(root.children[1].pos.line, 5);
  EXPECT_EQ(root.children[1].pos.column, 3);
  ASSERT_EQ(root.children[1].children.size(), 1u);
  EXPECT_EQ(root.children[1].children[0].name, "C");
  // An object with nothing between its braces is valid.
  EXPECT_TRUE(root.children[1].children[0].properties.empty());
}

TEST(FormSyntax, CommentsAndLineEndingsAnywhere) {
  // The text opens with a byte order mark, which must not become part of the first token, mixes
  // both line endings, and closes with a comment that runs to the end of the input.
  const char* text =
      "\xEF\xBB\xBF# leading comment\r\n"
      "\n"
      "Form1: TForm1 { # after the brace\r\n"
      "  # a whole line\n"
      "  Left = -3 # after a value\n"
      "  Items.Strings = [ # after the bracket\n"
      "    \"a\", # after an item\n"
      "    # between items\n"
      "    \"b\"\n"
      "  ] # after the list\n"
      "  Kid: TKid { Top = 4 } # after a child\n"
      "} # after the root\n"
      "# trailing comment without a line break";
  const FormObject root = Parse(text);
  EXPECT_EQ(root.name, "Form1");
  EXPECT_EQ(Value(root, "Left").integer, -3);
  EXPECT_EQ(Value(root, "Left").pos.line, 5);
  EXPECT_EQ(Value(root, "Items.Strings").items, (std::vector<std::string>{"a", "b"}));
  ASSERT_EQ(root.children.size(), 1u);
  EXPECT_EQ(Value(root.children[0], "Top").integer, 4);
  EXPECT_EQ(root.children[0].pos.line, 11);
}

TEST(FormSyntax, LoneCarriageReturnsEndLines) {
  const FormObject root = Parse("A: T {\r  P = 1\r  Q = 2\r}");
  ASSERT_EQ(root.properties.size(), 2u);
  EXPECT_EQ(root.properties[1].pos.line, 3);
  EXPECT_EQ(root.properties[1].pos.column, 3);
}

// The place is given as line, then column, both printed as they are.
TEST(FormSyntax, FormatSourcePlace) {
  EXPECT_EQ(shell::FormatSourcePlace("Unit1.form", {3, 5}), "in Unit1.form at line 3, column 5");
}

}  // namespace
