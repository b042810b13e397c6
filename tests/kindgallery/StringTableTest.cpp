// The string table: its text format, its errors, and the program's own table holding the kinds'
// default captions under their ids.
#include <gtest/gtest.h>

#include "BitBtnKinds.h"
#include "Exceptions.h"
#include "StringTable.h"

namespace {

// Six lines give four entries, since the comment and the blank line add none. The ids 0 and 65535
// are the two ends of the accepted range, and the blanks, tab and carriage return around the
// entries must not reach the texts.
TEST(StringTable, ReadsIdsAndQuotedTextsWithTheirEscapes) {
  const auto table = sys::ParseStringTable(
      "# a comment\n"
      "\n"
      "  7 \"plain\"\r\n"
      "65535\t\"\\\"quoted\\\" \\\\ and\\nnext\"  \n"
      "0 \"\"\n"
      "12 \"Русский & #\"\n",
      "t.txt");
  EXPECT_EQ(table.size(), 4u);
  EXPECT_EQ(table.at(7), "plain");
  // The literal is escaped twice: the parser sees a backslash and an n, and turns them into one
  // line feed.
  EXPECT_EQ(table.at(65535), "\"quoted\" \\ and\nnext");
  EXPECT_EQ(table.at(0), "");
  // Inside the quotes a # is ordinary text and starts no comment.
  EXPECT_EQ(table.at(12), "Русский & #");
}

TEST(StringTable, AMistakeNamesTheFileAndTheLine) {
  const struct {
    const char* text;
    const char* message;
  } cases[] = {
      {"1 \"a\"\n1 \"b\"\n", "t.txt:2: id 1 given twice"},
      {"65536 \"a\"\n", "t.txt:1: an id is a whole number from 0 to 65535"},
      {"999999999999 \"a\"\n", "t.txt:1: an id is a whole number from 0 to 65535"},
      {"x \"a\"\n", "t.txt:1: an entry reads: id \"text\""},
      {"-1 \"a\"\n", "t.txt:1: an entry reads: id \"text\""},
      {"\n\n3 a\n", "t.txt:3: the text of an entry is written in double quotes"},
      {"3\n", "t.txt:1: the text of an entry is written in double quotes"},
      {"3 \"open\n", "t.txt:1: the text has no closing quote"},
      {"3 \"end\\\n", "t.txt:1: the text has no closing quote"},
      {"3 \"tab\\t\"\n", "t.txt:1: unknown escape \\t (only \\\", \\\\ and \\n)"},
      {"3 \"a\" \"b\"\n", "t.txt:1: nothing may follow the closing quote"},
      {"3 \"\xC3\"\n", "t.txt:1: the text is not valid UTF-8"},
  };
  for (const auto& c : cases) {
    try {
      sys::ParseStringTable(c.text, "t.txt");
      // Reached only when parsing throws nothing; it records the failure and lets the remaining
      // cases run.
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const sys::StringTableError& e) {
      EXPECT_STREQ(e.what(), c.message) << c.text;
    }
  }
}

TEST(StringTable, TheProgramsTableHoldsTheKindsDefaultCaptions) {
  const std::pair<TBitBtnKind, const char*> captions[] = {
      {bkOK, "OK"},          {bkCancel, "Cancel"}, {bkHelp, "&Help"},  {bkYes, "&Yes"},
      {bkNo, "&No"},         {bkClose, "&Close"},  {bkAbort, "Abort"}, {bkRetry, "&Retry"},
      {bkIgnore, "&Ignore"}, {bkAll, "&All"}};
  for (const auto& [kind, caption] : captions) EXPECT_EQ(KindCaption(kind), caption);
  EXPECT_EQ(sys::LoadStringA(65380), "OK");
  // An id without an entry gives no value, which stays distinct from an entry whose text is empty.
  EXPECT_EQ(sys::LoadStringA(1), std::nullopt);
}

}  // namespace
