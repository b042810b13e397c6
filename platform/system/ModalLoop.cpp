#include "ModalLoop.h"

#include <algorithm>
#include <exception>
#include <vector>

#include "WindowSystem.h"

namespace sys {
namespace {

bool IsTopLevelAlive(WindowSystem& ws, const Window* w) {
  const auto& tops = ws.TopLevels();
  return std::find(tops.begin(), tops.end(), w) != tops.end();
}

// What the loop changed, undone when it ends, also by an exception; windows destroyed meanwhile
// are left alone. Hiding the modal window and enabling the others send messages whose handlers may
// throw (or run out of memory): every step is still taken, and the first failure is the loop's
// when it ended normally, or given up for the exception already leaving it.
class ModalScope {
 public:
  ModalScope(WindowSystem& ws, HWND modal) : ws_(ws), modal_(modal), before_(ws.Active()) {
    const std::vector<Window*> tops = ws.TopLevels();
    for (Window* t : tops)
      if (t != modal && t->IsEnabledFlag()) {
        ws.Enable(t, false);
        disabled_.push_back(t);
      }
  }
  ~ModalScope() {
    try {
      Undo();
    } catch (...) {  // a destructor must not throw; the exception leaving the loop goes on
    }
  }
  ModalScope(const ModalScope&) = delete;
  ModalScope& operator=(const ModalScope&) = delete;

  void Undo() {
    if (undone_) return;
    undone_ = true;
    std::exception_ptr first;
    const auto step = [&](const auto& undo) {
      try {
        undo();
      } catch (...) {
        if (!first) first = std::current_exception();
      }
    };
    const bool modalAlive = IsTopLevelAlive(ws_, modal_);
    const bool modalWasActive = modalAlive && ws_.Active() == modal_;
    if (modalAlive) step([&] { ws_.Show(modal_, SW_HIDE); });
    for (Window* t : disabled_)
      if (IsTopLevelAlive(ws_, t)) step([&] { ws_.Enable(t, true); });
    if (modalWasActive && before_ && before_ != modal_ && IsTopLevelAlive(ws_, before_) &&
        before_->IsVisibleFlag())
      step([&] { ws_.Activate(before_, true); });
    if (first) std::rethrow_exception(first);
  }

 private:
  WindowSystem& ws_;
  HWND modal_;
  Window* before_;
  std::vector<Window*> disabled_;
  bool undone_ = false;
};

}  // namespace

bool RunModalLoop(HWND modal, const std::function<bool()>& until,
                  const std::function<void(Message&)>& dispatch) {
  WindowSystem& ws = WindowSystem::Get();
  ModalScope scope(ws, modal);
  ws.Show(modal, SW_SHOWNORMAL);
  Message m;
  bool answered = false;
  for (;;) {
    if (until()) {
      answered = true;
      break;
    }
    if (ws.QuitPosted() || !ws.Get(m)) break;
    if (dispatch) {
      dispatch(m);
    } else {
      ws.Translate(m);
      ws.Dispatch(m);
    }
  }
  scope.Undo();
  return answered;
}

}  // namespace sys
