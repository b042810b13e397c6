#pragma once
// A label as an assistive technology reads it: named by its text as it shows it, with its "&"
// markers hidden unless it shows them as they are.
#include "ControlAccessible.h"

class TLabel;

class LabelAccessible final : public ControlAccessible {
 public:
  explicit LabelAccessible(TLabel& label);

  std::string AccessibleName() const override;

 private:
  TLabel& label_;
};
