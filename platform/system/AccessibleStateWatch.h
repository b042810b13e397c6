#pragma once
// Reports the states of an object that a change turns on or off, for states the object works out
// from others (showing, from the visibility of every parent) rather than keeps. While no one
// listens it reads nothing.
#include <cstdint>
#include <vector>

#include "Accessible.h"

namespace sys::access {

class StateWatch {
 public:
  // Reads the states in `mask` of `object` (may be null) as they are before the change.
  StateWatch(Accessible* object, std::uint32_t mask);
  StateWatch(const StateWatch&) = delete;
  StateWatch& operator=(const StateWatch&) = delete;

  // Tells the listener of each state in the mask that is not as it was; the object must still
  // exist.
  void Report();

 private:
  Accessible* object_ = nullptr;  // null while no one listened when the watch began
  std::uint32_t mask_;
  std::uint32_t before_ = 0;
};

// The same for every object below `root` (not the root itself): a container shown or hidden turns
// the showing of all it holds. No object below the root may go before Report.
class SubtreeStateWatch {
 public:
  SubtreeStateWatch(Accessible* root, std::uint32_t mask);
  SubtreeStateWatch(const SubtreeStateWatch&) = delete;
  SubtreeStateWatch& operator=(const SubtreeStateWatch&) = delete;

  void Report();

 private:
  struct Seen {
    Accessible* object;
    std::uint32_t before;
  };
  void Collect(Accessible& parent);

  std::uint32_t mask_;
  std::vector<Seen> seen_;
};

}  // namespace sys::access
