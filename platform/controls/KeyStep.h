#pragma once
// Where a movement key takes the selection of a row of tabs or of a list: a step back or on, to
// either end, or a page back or on. The result stays among the items; nothing wraps around.
#include <optional>

namespace sys {

// The items wholly in view: the first of them and how many.
struct ItemPage {
  int top = 0;
  int visible = 1;
};

// The index `key` moves the selection to from `current` (-1: none) among `count` items. Left and
// Up step back, Right and Down on, either of them to the first item when none is selected; Home
// and End go to the ends. With a page, Page Down goes to the last item in view, and from there a
// page on (one item less than are in view, at least one); Page Up goes to the top item in view,
// and from there a page back. Without a page the page keys move nothing, as no other key does.
// None without items either. The result may be `current` itself.
std::optional<int> StepIndex(int key, int current, int count,
                             const std::optional<ItemPage>& page = std::nullopt);

}  // namespace sys
