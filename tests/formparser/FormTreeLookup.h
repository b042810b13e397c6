#pragma once
// Lookups over a parsed tree for the tests: by name, failing the test when the name is missing.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "FormDescription.h"

namespace formtest {

inline std::string ReadFixture(std::string_view fileName) {
  const std::string path =
      std::string(CLASSIC_SOURCE_DIR) + "/tests/formparser/data/" + std::string(fileName);
  std::ifstream in(path, std::ios::binary);
  EXPECT_TRUE(in) << "cannot open " << path;
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Depth first, like the order in which objects are created.
inline const shell::FormObject* FindObject(const shell::FormObject& root, std::string_view name) {
  if (root.name == name) return &root;
  for (const auto& child : root.children)
    if (const auto* found = FindObject(child, name)) return found;
  return nullptr;
}

inline const shell::FormObject& Object(const shell::FormObject& root, std::string_view name) {
  const auto* found = FindObject(root, name);
  if (!found) {
    ADD_FAILURE() << "no object " << name;
    static const shell::FormObject empty;
    return empty;
  }
  return *found;
}

inline const shell::FormValue& Value(const shell::FormObject& object, std::string_view property) {
  for (const auto& p : object.properties)
    if (p.name == property) return p.value;
  ADD_FAILURE() << object.name << " has no property " << property;
  static const shell::FormValue empty;
  return empty;
}

}  // namespace formtest
