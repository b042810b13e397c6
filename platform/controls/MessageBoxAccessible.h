#pragma once
// A message box as an assistive technology reads it: an alert, modal, named by its caption as the
// title bar shows it, with its text as a label and then its button.
#include <cstdint>
#include <string>

#include "StandardControlAccessible.h"

namespace sys {

class MessageBoxAccessible final : public WindowAccessible {
 public:
  // `box` is the box's window, `button` its button's; `textRect` is where the text stands in the
  // box's client area.
  MessageBoxAccessible(HWND box, std::string text, const Rect& textRect, HWND button);

  access::Role AccessibleRole() const override { return access::Role::Alert; }
  std::string AccessibleName() const override;
  std::uint32_t AccessibleStates() const override;
  int AccessibleChildCount() const override { return 2; }
  access::Accessible* AccessibleChild(int index) const override;

 private:
  class TextLabel final : public access::Accessible {
   public:
    TextLabel(MessageBoxAccessible& box, std::string text, const Rect& rect)
        : box_(box), text_(std::move(text)), rect_(rect) {}
    ~TextLabel();
    TextLabel(const TextLabel&) = delete;
    TextLabel& operator=(const TextLabel&) = delete;

    access::Role AccessibleRole() const override { return access::Role::Label; }
    std::string AccessibleName() const override { return text_; }
    std::uint32_t AccessibleStates() const override;
    Rect AccessibleBounds(Window*& window) const override;
    access::Accessible* AccessibleParent() const override { return &box_; }
    int AccessibleChildCount() const override { return 0; }
    access::Accessible* AccessibleChild(int index) const override {
      (void)index;
      return nullptr;
    }

   private:
    MessageBoxAccessible& box_;
    std::string text_;
    Rect rect_;
  };

  mutable TextLabel label_;
  HWND button_;
};

}  // namespace sys
