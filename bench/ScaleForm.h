#pragma once
// The form of the scaling benchmark: a description of N controls written out as text, and the
// form class it is read into, with one published field per control as a program's form has.
#include <string>
#include <vector>

#include "Forms.h"

namespace bench {

enum class ScaleLayout {
  Grid,     // every control in a cell of its own: no two overlap
  Overlap,  // each control reaches over its right and lower neighbours
};

// Groups of ten controls: four labels, two list boxes and a panel holding three speed buttons,
// laid out in rows on a form sized to hold them. `count` is rounded up to a multiple of ten.
std::string ScaleFormText(int count, ScaleLayout layout);

class TScaleForm : public TForm {
 public:
  // With `fields`, the class publishes a field for each of the `count` controls.
  TScaleForm(int count, bool fields);
  const char* ClassName() const override { return "TScaleForm"; }
  FieldTable Fields() override;

 private:
  std::vector<std::string> names_;
  std::vector<TControl*> fields_;
};

}  // namespace bench
