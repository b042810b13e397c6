#pragma once
// The tree that a form description reads into: named objects with their class, their property
// values in the order given and their children in the order given. The tree keeps the values as
// written; the binder decides, from each property's type, what a value means.
#include <string>
#include <vector>

namespace shell {

// 1-based; the column counts code points, not bytes.
struct SourcePos {
  int line = 1;
  int column = 1;
};

struct FormValue {
  // EmptyList is `[]`, which can be an empty set or an empty string list: only the property
  // it is given to can tell.
  enum class Kind { Integer, String, Identifier, Set, StringList, EmptyList, Bitmap };

  Kind kind = Kind::Integer;
  int integer = 0;
  // The string, the identifier or the bitmap's file name.
  std::string text;
  // The members of a set or the strings of a list.
  std::vector<std::string> items;
  SourcePos pos;
};

struct FormProperty {
  // Dotted for a property of a sub-object: "Font.Height".
  std::string name;
  FormValue value;
  SourcePos pos;
};

struct FormObject {
  std::string name;
  std::string className;
  std::vector<FormProperty> properties;
  std::vector<FormObject> children;
  SourcePos pos;
};

}  // namespace shell
