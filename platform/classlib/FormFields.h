#pragma once
// The published fields of a form class: the members the form reader sets to the objects of the
// same name. A class names each field once, by its identifier, after declaring it:
//   TLabel* Label1 = nullptr;
//   TListBox* ListBox1 = nullptr;
//   CLASSIC_FIELDS(Label1, ListBox1);
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "Classes.h"
#include "Exceptions.h"

// The field's own class of `object`; "Invalid class typecast" when it is of another class.
template <typename T>
T* FieldCast(TComponent* object) {
  T* typed = dynamic_cast<T*>(object);
  if (!typed) throw EReadError("Invalid class typecast");
  return typed;
}

// One published field: its name and the member it stands for.
class FormField {
 public:
  template <typename T>
  FormField(std::string_view name, T*& field)
      : name_(name),
        assign_([&field](TComponent* object) { field = FieldCast<T>(object); }),
        bound_([&field] { return field != nullptr; }) {}

  const std::string& Name() const { return name_; }
  void Assign(TComponent* object) const { assign_(object); }
  bool Bound() const { return bound_(); }

 private:
  std::string name_;
  std::function<void(TComponent*)> assign_;
  std::function<bool()> bound_;
};

using FieldTable = std::vector<FormField>;

// Takes the next name off a comma-separated list of identifiers.
std::string_view TakeFieldName(std::string_view& names);

// The table of `fields`, named in order by `names` (the fields' identifiers as written).
template <typename... T>
FieldTable MakeFieldTable(std::string_view names, T*&... fields) {
  FieldTable table;
  table.reserve(sizeof...(fields));
  (table.emplace_back(TakeFieldName(names), fields), ...);
  return table;
}

// Inside a form class: its published fields, each named by its identifier. The trailing
// declaration lets the use end with a semicolon like any member.
#define CLASSIC_FIELDS(...)                           \
  FieldTable Fields() override {                      \
    return MakeFieldTable(#__VA_ARGS__, __VA_ARGS__); \
  }                                                   \
  static_assert(true)
