#include "LabelAccessible.h"

#include "StdCtrls.h"

LabelAccessible::LabelAccessible(TLabel& label)
    : ControlAccessible(label, sys::access::Role::Label), label_(label) {}

std::string LabelAccessible::AccessibleName() const {
  return label_.ShowAccelChar() ? ControlAccessible::AccessibleName() : label_.Caption();
}
