#pragma once
// The roles and states of the accessible interface in AT-SPI's numbers and names (its Role and
// StateType enumerations), and the state names its events carry.
#include <cstdint>
#include <string>

#include "Accessible.h"

namespace atspi {

constexpr std::uint32_t kRoleApplication = 75;

std::uint32_t RoleNumber(sys::access::Role role);
// As AT-SPI spells it ("push button").
const char* RoleName(sys::access::Role role);

// The two words of AT-SPI's state set: bit n of the set is bit n % 32 of word n / 32.
struct StateSet {
  std::uint32_t low = 0, high = 0;
  friend bool operator==(const StateSet&, const StateSet&) = default;
};
StateSet ToStateSet(std::uint32_t states);
// The state's name in object:state-changed events ("focused", "checked"), or null for one that
// has no event of its own.
const char* StateEventName(sys::access::State state);

}  // namespace atspi
