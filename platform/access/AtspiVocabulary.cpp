/*
 * Translates the program's roles and state bits through two fixed tables. Role lookups go through
 * one switch, so number and name come from the same row; state lookups walk kStates, which serves
 * both the whole-set conversion and the event names. Nothing here changes after start, and the
 * returned names are string literals that nobody frees.
 */
#include "AtspiVocabulary.h"

namespace atspi {

using sys::access::Role;
using sys::access::State;

namespace {

struct RoleEntry {
  std::uint32_t number;
  const char* name;
};

RoleEntry Entry(Role role) {
  switch (role) {
    case Role::Frame:
      return {23, "frame"};
    case Role::Alert:
      return {2, "alert"};
    case Role::Dialog:
      return {16, "dialog"};
    case Role::PushButton:
      return {43, "push button"};
    case Role::ToggleButton:
      return {62, "toggle button"};
    case Role::CheckBox:
      return {7, "check box"};
    case Role::List:
      return {31, "list"};
    case Role::ListItem:
      return {32, "list item"};
    case Role::PageTabList:
      return {38, "page tab list"};
    case Role::PageTab:
      return {37, "page tab"};
    case Role::Panel:
      return {39, "panel"};
    case Role::Label:
      return {29, "label"};
    case Role::ScrollBar:
      return {48, "scroll bar"};
    case Role::Filler:
      return {20, "filler"};
    case Role::Unknown:
      break;
  }
  // Reached by Role::Unknown and by a value outside the enumeration. Without a default label,
  // compilers can warn when a new role has no case.
  return {67, "unknown"};
}

// AT-SPI's StateType number of each of our bits.
struct StateEntry {
  State state;
  int number;
  // Null when the state belongs in the set but its change sends no event.
  const char* eventName;
};
constexpr StateEntry kStates[] = {
    {sys::access::kEnabled, 8, "enabled"},   {sys::access::kFocusable, 11, nullptr},
    {sys::access::kFocused, 12, "focused"},  {sys::access::kShowing, 25, "showing"},
    {sys::access::kVisible, 30, "visible"},  {sys::access::kActive, 1, "active"},
    {sys::access::kResizable, 21, nullptr},  {sys::access::kModal, 16, nullptr},
    {sys::access::kCheckable, 41, nullptr},  {sys::access::kChecked, 4, "checked"},
    {sys::access::kSelectable, 22, nullptr}, {sys::access::kSelected, 23, "selected"},
    {sys::access::kPressed, 20, "pressed"},  {sys::access::kDefault, 39, nullptr},
};
constexpr int kSensitive = 24;

// Showing, 25, sets bit 25 of low; checkable, 41, sets bit 41 % 32 = 9 of high.
void Set(StateSet& set, int number) {
  (number < 32 ? set.low : set.high) |= 1u << (number % 32);
}

}  // namespace

std::uint32_t RoleNumber(Role role) {
  return Entry(role).number;
}

const char* RoleName(Role role) {
  return Entry(role).name;
}

StateSet ToStateSet(std::uint32_t states) {
  StateSet set;
  // Bits without a row are dropped. kEnabled alone sets 8 and 24, so low is 0x01000100 and high 0.
  for (const StateEntry& e : kStates)
    if (states & e.state) Set(set, e.number);
  // Toolkits give both for a control that takes input; screen readers read either.
  if (states & sys::access::kEnabled) Set(set, kSensitive);
  return set;
}

const char* StateEventName(State state) {
  // Compares for equality, so pass a single state: a mask of two matches no row and gives null.
  for (const StateEntry& e : kStates)
    if (e.state == state) return e.eventName;
  return nullptr;
}

}  // namespace atspi
