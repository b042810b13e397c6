#pragma once
// A form description turned into constant data at build time (tools/formdata.cpp writes it from
// the text), so that a program reads its window without parsing: the same tree as FormObject,
// with views into the executable's read-only data in place of owned strings and vectors.
#include <span>
#include <string_view>

#include "FormDescription.h"

namespace shell {

struct FormDataValue {
  FormValue::Kind kind = FormValue::Kind::Integer;
  int integer = 0;
  std::string_view text;
  std::span<const std::string_view> items;
  SourcePos pos;
};

struct FormDataProperty {
  std::string_view name;
  FormDataValue value;
  SourcePos pos;
};

struct FormDataObject {
  std::string_view name;
  std::string_view className;
  std::span<const FormDataProperty> properties;
  std::span<const FormDataObject> children;
  SourcePos pos;
};

struct CompiledForm {
  const FormDataObject* root = nullptr;
  // The description's file name ("Unit1.form"), for the places in messages.
  std::string_view fileName;
};

// Registers a compiled description under a resource name (the form's class, "TFORM1") for the
// lifetime of the process; a program's generated source holds one.
class CompiledFormRegistration {
 public:
  CompiledFormRegistration(std::string_view name, const FormDataObject& root,
                           std::string_view fileName);
  CompiledFormRegistration(const CompiledFormRegistration&) = delete;
  CompiledFormRegistration& operator=(const CompiledFormRegistration&) = delete;

 private:
  friend const CompiledForm* FindCompiledForm(std::string_view name);
  // The registrations are static objects that chain themselves: no allocation before main.
  std::string_view name_;
  CompiledForm form_;
  const CompiledFormRegistration* next_;
};

// Finds a compiled description by name, ignoring letter case as resource names do; null when the
// program holds none of that name.
const CompiledForm* FindCompiledForm(std::string_view name);

}  // namespace shell
