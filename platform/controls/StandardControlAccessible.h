#pragma once
// The object a standard control's window shows itself as to an assistive technology, with what
// every kind has alike: its name from the window's text, the window's states and place, its
// parent window's object, no children. It lives as long as the control, whose window takes it as
// its object; each kind adds its role, its own states and its actions. Once the window is
// destroyed, it is nothing: no name, no state, no place and no parent, until it goes too.
#include <cstdint>
#include <string>

#include "PlacedAccessible.h"
#include "Window.h"

namespace sys {

class WindowAccessible : public access::PlacedAccessible {
 public:
  WindowAccessible(const WindowAccessible&) = delete;
  WindowAccessible& operator=(const WindowAccessible&) = delete;

  // The window's text without its "&" markers.
  std::string AccessibleName() const override;
  std::uint32_t AccessibleStates() const override;
  Rect AccessibleBounds(Window*& window) const override;
  access::Accessible* AccessibleParent() const override;
  int AccessibleChildCount() const override { return 0; }
  access::Accessible* AccessibleChild(int index) const override {
    (void)index;
    return nullptr;
  }
  bool GrabAccessibleFocus() override;

 protected:
  // Becomes `window`'s object.
  explicit WindowAccessible(HWND window);
  // Tells the listener it is gone; the window may be gone before it.
  ~WindowAccessible();

  // The window, or null once it heard WM_DESTROY.
  HWND AccessibleWindow() const { return window_; }
  // The window heard WM_DESTROY: the control may outlive it while a message of its own unwinds.
  void WindowDestroyed() { window_ = nullptr; }
  // An action or a selection is what the user could do now: the window is enabled and showing.
  bool CanActNow() const;

 private:
  HWND window_;
};

}  // namespace sys
