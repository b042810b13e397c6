// Descriptions that cannot be read: each gives EParserError with its message and the place of
// the offending token.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "Exceptions.h"
#include "FormParser.h"

namespace {

// Feeds broken form descriptions to the parser and compares the whole error text, place included.
// Each row of kBroken holds one mistake with the message, line and column it must give, both
// counted from 1. WithValue and Nested build the texts that would be tedious to write out. The
// parameterised test runs once per row and takes its name from the row's `what`, so these must
// stay distinct.
struct BrokenCase {
  const char* what;
  std::string text;
  const char* message;
  int line;
  int column;
};

// Wraps a value into a property on line 2, where the value starts at column 7.
std::string WithValue(const std::string& value) {
  // Six characters stand before the value, so its n-th character is at column 6 + n: in "1 2" the
  // stray 2 is the third and is reported at column 9.
  return "A: T {\n  P = " + value + "\n}\n";
}

std::string Nested(int depth) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += "A: T {\n";
  for (int i = 0; i < depth; ++i) text += "}\n";
  return text;
}

const BrokenCase kBroken[] = {
    // Structure.
    {"empty text", "", "Unexpected end of file", 1, 1},
    {"comment only", "# nothing\n", "Unexpected end of file", 2, 1},
    {"root without a name", "1: T {}", "Identifier expected", 1, 1},
    {"missing colon", "A T {}", "':' expected", 1, 3},
    {"missing class", "A: {}", "Identifier expected", 1, 4},
    {"brace on the next line", "Form1: TForm1\n{\n}", "'{' expected", 1, 14},
    {"unclosed root", "A: T {\n  P = 1\n", "Unexpected end of file", 3, 1},
    {"unclosed child", "A: T {\n  B: T {\n}", "Unexpected end of file", 3, 2},
    {"member that is no name", "A: T {\n    @ = 1\n}", "Identifier expected", 2, 5},
    {"Cyrillic name", "A: T {\n  Ширина = 1\n}", "Identifier expected", 2, 3},
    {"missing equals", "A: T {\n  P 1\n}", "'=' expected", 2, 5},
    {"dotted object name", "A: T {\n  B.C: T {}\n}", "'=' expected", 2, 6},
    {"dangling dot", "A: T {\n  Font. = 1\n}", "Identifier expected", 2, 9},
    {"two values on one line", WithValue("1 2"), "Syntax error", 2, 9},
    {"two properties without a separator", "A: T {\n  P = 1 Q = 2\n}", "Syntax error", 2, 9},
    {"missing value", "A: T {\n  P =\n}", "Syntax error", 2, 6},
    {"brace as value", "A: T {\n  P = }", "Syntax error", 2, 7},
    {"text after the root", "A: T {}\nB: T {}", "Syntax error", 2, 1},
    {"semicolon after the root", "A: T {} ;", "Syntax error", 1, 9},
    {"too deep", Nested(300), "Syntax error", 257, 1},
    // Integers.
    {"minus without digits", WithValue("-x"), "Number expected", 2, 8},
    {"minus apart from digits", WithValue("- 1"), "Number expected", 2, 9},
    {"above int", WithValue("2147483648"), "Invalid integer value", 2, 7},
    {"below int", WithValue("-2147483649"), "Invalid integer value", 2, 7},
    {"far above int", WithValue("99999999999999999999999"), "Invalid integer value", 2, 7},
    {"digits run into letters", WithValue("12abc"), "Invalid integer value", 2, 7},
    {"fraction", WithValue("1.5"), "Invalid integer value", 2, 7},
    {"plus sign", WithValue("+1"), "Syntax error", 2, 7},
    // Strings.
    {"unterminated at line end", WithValue("\"abc"), "Invalid string constant", 2, 7},
    {"unterminated at file end", "A: T {\n  P = \"abc", "Invalid string constant", 2, 7},
    {"unknown escape", WithValue(R"("a\qb")"), "Invalid string constant", 2, 9},
    {"backslash at line end", WithValue("\"a\\"), "Invalid string constant", 2, 9},
    {"surrogate escape", WithValue(R"("\u{D800}")"), "Invalid string constant", 2, 8},
    {"escape past Unicode", WithValue(R"("\u{110000}")"), "Invalid string constant", 2, 8},
    {"empty escape", WithValue(R"("\u{}")"), "Invalid string constant", 2, 8},
    {"escape without braces", WithValue(R"("\u0041")"), "Invalid string constant", 2, 8},
    {"escape too long", WithValue(R"("\u{0000041}")"), "Invalid string constant", 2, 8},
    {"unclosed escape", WithValue(R"("\u{41")"), "Invalid string constant", 2, 8},
    {"NUL escape", WithValue(R"("\u{0}")"), "Invalid string constant", 2, 8},
    {"raw control character", WithValue("\"a\x01\""), "Invalid string constant", 2, 9},
    // Sets, lists and bitmaps.
    {"string in a set", WithValue(R"([a, "b"])"), "Identifier expected", 2, 11},
    {"identifier in a list", WithValue(R"(["a", b])"), "String expected", 2, 13},
    {"missing comma", WithValue(R"(["a" "b"])"), "']' expected", 2, 12},
    {"integer list", WithValue("[1]"), "Syntax error", 2, 8},
    {"lone comma", WithValue("[,]"), "Syntax error", 2, 8},
    {"unclosed set", "A: T {\n  P = [a\n}", "']' expected", 3, 1},
    {"unclosed list at file end", "A: T {\n  P = [\"a\",", "Unexpected end of file", 2, 12},
    {"bitmap without a string", WithValue("bitmap(x)"), "String expected", 2, 14},
    {"bitmap unclosed", "A: T {\n  P = bitmap(\"a\"\n}", "')' expected", 3, 1},
    // Bytes that are not UTF-8, counted in code points up to them.
    {"stray byte in a string", WithValue("\"\xFF\""), "Invalid character", 2, 8},
    {"stray byte after Cyrillic", WithValue("\"Жx\xFF\""), "Invalid character", 2, 10},
    {"broken sequence in a comment", "# \xC3\nA: T {}", "Invalid character", 1, 3},
    {"overlong form", WithValue("\"\xC0\xAF\""), "Invalid character", 2, 8},
    {"encoded surrogate", WithValue("\"\xED\xA0\x80\""), "Invalid character", 2, 8},
    {"past U+10FFFF", WithValue("\"\xF4\x90\x80\x80\""), "Invalid character", 2, 8},
    {"truncated at file end", "A: T {} # \xE2\x82", "Invalid character", 1, 11},
    {"continuation byte as a name", "\x80: T {}", "Invalid character", 1, 1},
};

class BrokenInput : public ::testing::TestWithParam<BrokenCase> {};

TEST_P(BrokenInput, FailsWithMessageAndPlace) {
  const BrokenCase& c = GetParam();
  const std::string expected = std::string(c.message) + " in Unit1.form at line " +
                               std::to_string(c.line) + ", column " + std::to_string(c.column);
  try {
    shell::ParseFormDescription(c.text, "Unit1.form");
    // Reached only if the parser accepts the text. An exception of another type passes the handler
    // below and is left to the test framework to report.
    FAIL() << c.what << ": no error, expected " << expected;
  } catch (const EParserError& e) {
    EXPECT_EQ(std::string(e.what()), expected) << c.what;
    // The handler would also take a class derived from EParserError, so the class name is checked
    // as well.
    EXPECT_STREQ(e.ClassName(), "EParserError");
  }
}

INSTANTIATE_TEST_SUITE_P(Table, BrokenInput, ::testing::ValuesIn(kBroken),
                         [](const auto& testInfo) {
                           // GoogleTest allows only letters, digits and underscores here and needs
                           // unique names. "past U+10FFFF" becomes "past_U_10FFFF", so two rows
                           // that differ only in punctuation would clash.
                           std::string name;
                           // The cast in the loop matters because isalnum is undefined for
                           // negative char values other than EOF.
                           for (const char ch : std::string(testInfo.param.what))
                             name += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
                           return name;
                         });

}  // namespace
