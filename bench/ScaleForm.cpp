#include "ScaleForm.h"

#include <algorithm>
#include <cmath>
#include <string>

namespace bench {
namespace {

// One group of ten controls, in pixels of the grid layout.
constexpr int kGroupWidth = 254;
constexpr int kGroupHeight = 28;
constexpr int kMargin = 4;

struct Placer {
  ScaleLayout layout;
  // The overlapping layout puts everything two thirds as far apart, so that each control reaches
  // over the ones to its right and below it by a third of the spacing.
  int Scale(int v) const { return layout == ScaleLayout::Overlap ? v * 2 / 3 : v; }
};

struct Extent {
  int right = 0, bottom = 0;
};

void AppendBounds(std::string& out, int left, int top, int width, int height, Extent* extent) {
  if (extent) {
    extent->right = std::max(extent->right, left + width);
    extent->bottom = std::max(extent->bottom, top + height);
  }
  out += "Left = " + std::to_string(left) + "; Top = " + std::to_string(top) +
         "; Width = " + std::to_string(width) + "; Height = " + std::to_string(height);
}

}  // namespace

std::string ScaleFormText(int count, ScaleLayout layout) {
  const int groups = std::max(1, (count + 9) / 10);
  // Rows of groups, the form about four thirds as wide as high.
  const int perRow = std::max(
      1,
      static_cast<int>(std::lround(std::sqrt(groups * 4.0 * kGroupHeight / (3.0 * kGroupWidth)))));
  const Placer at{layout};
  Extent extent;
  std::string text;
  text.reserve(static_cast<std::size_t>(groups) * 1200);
  int next = 0;
  auto name = [&next] { return "C" + std::to_string(next++); };
  // The windowed controls in tab order, as a designer writes it for each.
  int tab = 0;
  auto tabOrder = [&tab] { return "; TabOrder = " + std::to_string(tab++); };
  for (int g = 0; g < groups; ++g) {
    const int x0 = kMargin + (g % perRow) * kGroupWidth;
    const int y0 = kMargin + (g / perRow) * kGroupHeight;
    for (int i = 0; i < 4; ++i) {
      const std::string n = name();
      text += "  " + n + ": TLabel { ";
      AppendBounds(text, at.Scale(x0 + i * 26), at.Scale(y0 + 6), 24, 13, &extent);
      text += "; AutoSize = False; Caption = \"" + n + "\" }\n";
    }
    for (int i = 0; i < 2; ++i) {
      text += "  " + name() + ": TListBox { ";
      AppendBounds(text, at.Scale(x0 + 104 + i * 38), at.Scale(y0), 36, 26, &extent);
      text += tabOrder() + "; ItemHeight = 11; Items.Strings = [\"ab\", \"cd\"] }\n";
    }
    text += "  " + name() + ": TPanel { ";
    AppendBounds(text, at.Scale(x0 + 180), at.Scale(y0), 72, 26, &extent);
    text += tabOrder() + "; Caption = \"\"\n";
    for (int i = 0; i < 3; ++i) {
      text += "    " + name() + ": TSpeedButton { ";
      AppendBounds(text, 3 + i * 22, 3, 20, 20, nullptr);
      text += "; Caption = \"B\" }\n";
    }
    text += "  }\n";
  }
  // The outer size, as a designer writes it: the client area and the design-time frame.
  std::string form = "Scale: TScaleForm {\n  Left = 0; Top = 0\n";
  form += "  Width = " + std::to_string(extent.right + kMargin + 8) + "\n";
  form += "  Height = " + std::to_string(extent.bottom + kMargin + 34) + "\n";
  form += "  Caption = \"Scale\"\n";
  form += "  Font.Height = -11; Font.Name = \"Tahoma\"\n";
  form += "  PixelsPerInch = 96; TextHeight = 13\n";
  return form + text + "}\n";
}

TScaleForm::TScaleForm(int count, bool fields) : TForm(nullptr) {
  if (!fields) return;
  const int controls = std::max(1, (count + 9) / 10) * 10;
  fields_.assign(static_cast<std::size_t>(controls), nullptr);
  names_.reserve(fields_.size());
  for (int i = 0; i < controls; ++i) names_.push_back("C" + std::to_string(i));
}

FieldTable TScaleForm::Fields() {
  FieldTable table;
  table.reserve(fields_.size());
  for (std::size_t i = 0; i < fields_.size(); ++i) table.emplace_back(names_[i], fields_[i]);
  return table;
}

}  // namespace bench
