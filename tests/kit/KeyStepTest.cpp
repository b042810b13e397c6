// The movement keys' step through a row or a list as a table: the steps and the ends, a page from
// the items in view, no wrapping, and the keys that move nothing.
#include <gtest/gtest.h>

#include <optional>

#include "KeyStep.h"
#include "Keys.h"

namespace kit_test {
namespace {

constexpr std::optional<int> kNone = std::nullopt;
// Ten items wholly in view from the 20th: a page steps 9.
constexpr sys::ItemPage kView{20, 10};

struct StepCase {
  const char* what;
  int key;
  int current;
  int count;
  std::optional<sys::ItemPage> page;
  std::optional<int> expected;
};

TEST(KeyStep, StepsStayAmongTheItemsAndPagesGoFromTheItemsInView) {
  const StepCase cases[] = {
      {"up steps back", sys::VK_UP, 3, 10, {}, 2},
      {"left steps back", sys::VK_LEFT, 3, 10, {}, 2},
      {"down steps on", sys::VK_DOWN, 3, 10, {}, 4},
      {"right steps on", sys::VK_RIGHT, 3, 10, {}, 4},
      {"up at the first stays", sys::VK_UP, 0, 10, {}, 0},
      {"left at the first stays", sys::VK_LEFT, 0, 10, {}, 0},
      {"down at the last stays", sys::VK_DOWN, 9, 10, {}, 9},
      {"right at the last stays", sys::VK_RIGHT, 9, 10, {}, 9},
      {"up with none selected goes to the first", sys::VK_UP, -1, 10, {}, 0},
      {"left with none selected goes to the first", sys::VK_LEFT, -1, 10, {}, 0},
      {"down with none selected goes to the first", sys::VK_DOWN, -1, 10, {}, 0},
      {"right with none selected goes to the first", sys::VK_RIGHT, -1, 10, {}, 0},
      {"home", sys::VK_HOME, 5, 10, {}, 0},
      {"end", sys::VK_END, 5, 10, {}, 9},
      {"end with none selected", sys::VK_END, -1, 10, {}, 9},
      {"one item", sys::VK_DOWN, 0, 1, {}, 0},
      {"no items", sys::VK_HOME, -1, 0, kView, kNone},
      {"another key", sys::VK_RETURN, 3, 10, kView, kNone},
      {"page down without a page", sys::VK_NEXT, 3, 10, {}, kNone},
      {"page up without a page", sys::VK_PRIOR, 3, 10, {}, kNone},
      {"page down to the last in view", sys::VK_NEXT, 20, 40, kView, 29},
      {"page down from the last in view", sys::VK_NEXT, 29, 40, kView, 38},
      {"page down stops at the end", sys::VK_NEXT, 35, 40, kView, 39},
      {"page down with none selected", sys::VK_NEXT, -1, 40, sys::ItemPage{0, 10}, 9},
      {"page down from above the view", sys::VK_NEXT, 2, 40, kView, 29},
      {"page up to the top in view", sys::VK_PRIOR, 29, 40, kView, 20},
      {"page up from the top in view", sys::VK_PRIOR, 20, 40, kView, 11},
      {"page up stops at the start", sys::VK_PRIOR, 3, 40, sys::ItemPage{3, 10}, 0},
      {"page up with none selected", sys::VK_PRIOR, -1, 40, sys::ItemPage{0, 10}, 0},
      // One item in view still pages by one.
      {"page down, one in view", sys::VK_NEXT, 4, 10, sys::ItemPage{4, 1}, 5},
      {"page up, one in view", sys::VK_PRIOR, 4, 10, sys::ItemPage{4, 1}, 3},
  };
  for (const StepCase& c : cases)
    EXPECT_EQ(sys::StepIndex(c.key, c.current, c.count, c.page), c.expected) << c.what;
}

}  // namespace
}  // namespace kit_test
