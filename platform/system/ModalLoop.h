#pragma once
// The one modal loop: a message box, or a form shown modally, waits in it for its answer while
// the application's other windows take no input.
#include <functional>

#include "Window.h"

namespace sys {

// Shows `modal`, a top-level window, and handles messages until `until` holds or quit is posted
// (the quit then stays posted for the loop outside). Meanwhile every other top-level window is
// disabled, so that input for them is dropped where input is resolved. Afterwards they are
// enabled again, `modal` is hidden, and the window that was active before is active again with
// its focus, unless the user went elsewhere meanwhile. `dispatch`, when given, handles each
// message taken from the queue in place of translating and dispatching it (a dialog's own keys,
// or the class library's key handling). Returns whether `until` ended the loop.
bool RunModalLoop(HWND modal, const std::function<bool()>& until,
                  const std::function<void(Message&)>& dispatch = nullptr);

}  // namespace sys
