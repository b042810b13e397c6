#pragma once
// The standard controls are window classes of the window system. Each window of one keeps its
// state in an object of the class's type, which is also the class's typed interface; it is
// reached from the window through a check of the class, so that a window of another class, or a
// plain one, gives none.
#include <memory>

#include "WindowSystem.h"

namespace sys {

class StandardControl {
 public:
  virtual ~StandardControl() = default;

 protected:
  StandardControl() = default;
};

// The interface of `w` when it is a window of class T; null for any other window.
template <typename T>
T* ControlOf(HWND w) {
  return w ? dynamic_cast<T*>(w->Control()) : nullptr;
}

// The procedure of class T's windows: T is made at WM_CREATE and handles every message until
// WM_DESTROY, after which the window has none. A copy holds it through each message, so that a
// notification that destroys the window does not pull it from under its own handler.
template <typename T>
WindowProc StandardControlProc() {
  return [](Message& m) {
    if (m.id == WM_CREATE && !m.window->Control())
      m.window->SetControl(std::make_shared<T>(m.window));
    const std::shared_ptr<StandardControl> held = m.window->SharedControl();
    T* control = dynamic_cast<T*>(held.get());
    if (!control) {
      DefWindowProcA(m);
      return;
    }
    control->HandleMessage(m);
    if (m.id == WM_DESTROY) m.window->SetControl(nullptr);
  };
}

}  // namespace sys
