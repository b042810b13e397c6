/*
 * Runs a nested message loop for one top-level window while the others are disabled. RunModalLoop
 * builds a ModalScope, which notes the active window and disables the rest, then shows its window
 * and pumps messages. The scope's destructor restores that state on either return.
 */
#include "ModalLoop.h"

#include <algorithm>
#include <vector>

#include "WindowSystem.h"

namespace sys {
namespace {

bool IsTopLevelAlive(WindowSystem& ws, const Window* w) {
  const auto& tops = ws.TopLevels();
  return std::find(tops.begin(), tops.end(), w) != tops.end();
}

// What the loop changed, undone when it ends, also by an exception; windows destroyed meanwhile
// are left alone.
class ModalScope {
 public:
  // Only windows enabled at entry are recorded, so one already disabled, say by an outer modal
  // loop, stays disabled afterwards.
  ModalScope(WindowSystem& ws, HWND modal) : ws_(ws), modal_(modal), before_(ws.Active()) {
    const std::vector<Window*> tops = ws.TopLevels();
    for (Window* t : tops)
      if (t != modal && t->IsEnabledFlag()) {
        ws.Enable(t, false);
        disabled_.push_back(t);
      }
  }
  ~ModalScope() {
    const bool modalAlive = IsTopLevelAlive(ws_, modal_);
    // Read before the hide below, which may itself change the active window.
    const bool modalWasActive = modalAlive && ws_.Active() == modal_;
    if (modalAlive) ws_.Show(modal_, SW_HIDE);
    for (Window* t : disabled_)
      if (IsTopLevelAlive(ws_, t)) ws_.Enable(t, true);
    if (modalWasActive && before_ && before_ != modal_ && IsTopLevelAlive(ws_, before_) &&
        before_->IsVisibleFlag())
      ws_.Activate(before_, true);
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

 private:
  WindowSystem& ws_;
  HWND modal_;
  Window* before_;
  std::vector<Window*> disabled_;
};

}  // namespace

bool RunModalLoop(HWND modal, const std::function<bool()>& until,
                  const std::function<void(Message&)>& dispatch) {
  WindowSystem& ws = WindowSystem::Get();
  const ModalScope scope(ws, modal);
  ws.Show(modal, SW_SHOWNORMAL);
  Message m;
  for (;;) {
    // Tested before waiting, so a condition that already holds needs no further message.
    if (until()) return true;
    if (ws.QuitPosted() || !ws.Get(m)) return false;
    if (dispatch) {
      dispatch(m);
    } else {
      ws.Translate(m);
      ws.Dispatch(m);
    }
  }
}

}  // namespace sys
