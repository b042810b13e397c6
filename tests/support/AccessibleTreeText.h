#pragma once
// An accessible tree as text, one object a line, indented by depth, as an assistive technology
// reads it through the interface alone: role and name as AT-SPI names them, the states that are
// set, then the actions with their key bindings after "|". A child that does not name its parent
// as its parent, or its place among the children as its index, is marked on its line, so that a
// comparison with the expected text shows it.
#include <cstdint>
#include <string>
#include <vector>

#include "Accessible.h"

namespace testing_support {

inline const char* RoleName(sys::access::Role role) {
  using sys::access::Role;
  switch (role) {
    case Role::Unknown:
      return "unknown";
    case Role::Frame:
      return "frame";
    case Role::Alert:
      return "alert";
    case Role::Dialog:
      return "dialog";
    case Role::PushButton:
      return "push button";
    case Role::ToggleButton:
      return "toggle button";
    case Role::CheckBox:
      return "check box";
    case Role::List:
      return "list";
    case Role::ListItem:
      return "list item";
    case Role::PageTabList:
      return "page tab list";
    case Role::PageTab:
      return "page tab";
    case Role::Panel:
      return "panel";
    case Role::Label:
      return "label";
    case Role::ScrollBar:
      return "scroll bar";
    case Role::Filler:
      return "filler";
  }
  return "?";
}

inline std::string StateNames(std::uint32_t states) {
  using namespace sys::access;
  static const std::vector<std::pair<State, const char*>> kNames = {
      {kEnabled, "enabled"},     {kFocusable, "focusable"},   {kFocused, "focused"},
      {kShowing, "showing"},     {kVisible, "visible"},       {kActive, "active"},
      {kResizable, "resizable"}, {kModal, "modal"},           {kCheckable, "checkable"},
      {kChecked, "checked"},     {kSelectable, "selectable"}, {kSelected, "selected"},
      {kPressed, "pressed"},     {kDefault, "default"}};
  std::string out;
  for (const auto& [state, name] : kNames)
    if (states & state) {
      if (!out.empty()) out += ' ';
      out += name;
    }
  return out;
}

// One object's line, without indentation.
inline std::string ObjectLine(const sys::access::Accessible& a) {
  std::string line = std::string(RoleName(a.AccessibleRole())) + " \"" + a.AccessibleName() + "\"";
  const std::string states = StateNames(a.AccessibleStates());
  if (!states.empty()) line += " " + states;
  if (a.AccessibleActionCount() > 0) {
    line += " |";
    for (int i = 0; i < a.AccessibleActionCount(); ++i) {
      line += " " + a.AccessibleActionName(i);
      const std::string key = a.AccessibleKeyBinding(i);
      if (!key.empty()) line += " " + key;
    }
  }
  return line;
}

inline void AppendTree(const sys::access::Accessible& a, int depth, std::string& out) {
  out += std::string(2 * depth, ' ') + ObjectLine(a) + "\n";
  for (int i = 0; i < a.AccessibleChildCount(); ++i) {
    const sys::access::Accessible* child = a.AccessibleChild(i);
    if (!child) {
      out += std::string(2 * depth + 2, ' ') + "(null child)\n";
      continue;
    }
    std::string marks;
    if (child->AccessibleParent() != &a) marks += " (names another parent)";
    if (child->AccessibleIndexInParent() != i) marks += " (gives another index)";
    if (!marks.empty()) out += std::string(2 * depth + 2, ' ') + "!" + marks + "\n";
    AppendTree(*child, depth + 1, out);
  }
}

inline std::string TreeText(const sys::access::Accessible& root) {
  std::string out;
  AppendTree(root, 0, out);
  return out;
}

// Every top-level window's tree, oldest first.
inline std::string TopLevelTreesText() {
  std::string out;
  for (const sys::access::Accessible* top : sys::access::TopLevelAccessibles()) {
    if (top->AccessibleParent()) out += "! (a top-level object with a parent)\n";
    AppendTree(*top, 0, out);
  }
  return out;
}

// The object at `path` of child indexes from `root`, or null.
inline sys::access::Accessible* ObjectAt(sys::access::Accessible* root,
                                         const std::vector<int>& path) {
  for (int i : path) {
    if (!root) return nullptr;
    root = root->AccessibleChild(i);
  }
  return root;
}

}  // namespace testing_support
