// ArrowPair under a stream of random input: it keeps running, still lists the ten names (in
// whatever order the user left them), and closes cleanly.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "Monkey.h"
#include "Unit1.h"

namespace {

TEST(ArrowPairMonkey, KeepsRunningKeepsItsNamesAndClosesCleanly) {
  testing_support::ProgramHarness h;
  ASSERT_TRUE(h.Start(Form1));
  h.Show();
  std::vector<std::string> before;
  for (int i = 0; i < Form1->ListBox1->Items()->Count(); ++i)
    before.push_back(Form1->ListBox1->Items()->Get(i));

  ASSERT_TRUE(testing_support::RunMonkey(h, 20260302, 3000));

  std::vector<std::string> after;
  for (int i = 0; i < Form1->ListBox1->Items()->Count(); ++i)
    after.push_back(Form1->ListBox1->Items()->Get(i));
  EXPECT_NE(after, before) << "the monkey never moved a name: the input did not reach the window";
  std::sort(before.begin(), before.end());
  std::sort(after.begin(), after.end());
  EXPECT_EQ(after, before);
  testing_support::CloseAndExpectCleanEnd(h);
}

}  // namespace
