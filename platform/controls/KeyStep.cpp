/*
 * Works out the item a movement key leads to, by computing a target that may lie outside the list
 * and clamping it at the end.
 */
#include "KeyStep.h"

#include <algorithm>

#include "Keys.h"

namespace sys {

std::optional<int> StepIndex(int key, int current, int count, const std::optional<ItemPage>& page) {
  // Also keeps the clamp below valid, whose upper bound would be -1.
  if (count <= 0) return std::nullopt;
  // Where the page keys start when nothing is selected.
  const int caret = std::max(current, 0);
  int target;
  switch (key) {
    case VK_UP:
    case VK_LEFT:
      target = current < 0 ? 0 : current - 1;
      break;
    case VK_DOWN:
    case VK_RIGHT:
      target = current < 0 ? 0 : current + 1;
      break;
    case VK_HOME:
      target = 0;
      break;
    case VK_END:
      target = count - 1;
      break;
    case VK_NEXT: {
      if (!page) return std::nullopt;
      const int lastVisible = page->top + page->visible - 1;
      // With top 3 and 4 in view, item 4 goes to 6, and 6 goes on by 3 to 9.
      target = caret < lastVisible ? lastVisible : caret + std::max(1, page->visible - 1);
      break;
    }
    case VK_PRIOR:
      if (!page) return std::nullopt;
      target = caret > page->top ? page->top : caret - std::max(1, page->visible - 1);
      break;
    default:
      return std::nullopt;
  }
  return std::clamp(target, 0, count - 1);
}

}  // namespace sys
