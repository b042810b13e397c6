#pragma once
// A form as an assistive technology reads it: a frame named by its caption as the title bar
// shows it, active while its window is, and resizable, as the host frames every form.
#include "ControlAccessible.h"

class TCustomForm;

class FormAccessible final : public ControlAccessible {
 public:
  explicit FormAccessible(TCustomForm& form);

  std::string AccessibleName() const override;
  std::uint32_t AccessibleStates() const override;
};
