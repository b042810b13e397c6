#pragma once
// A monkey test: a seeded stream of random mouse and keyboard input, resizes and virtual time
// given to a program's window on the headless host. The program must keep running all along,
// then close at the close box as a program exiting with code 0 does, having reported nothing.
#include <gtest/gtest.h>

#include <random>

#include "ProgramHarness.h"
#include "RandomUser.h"

namespace testing_support {

// Gives the shown window `actions` random actions from `seed`; returns false (with a failure
// recorded) if the program ended or reported something on the way.
inline bool RunMonkey(ProgramHarness& h, unsigned seed, int actions) {
  std::mt19937 random(seed);
  auto pick = [&random](int lo, int hi) { return std::uniform_int_distribution(lo, hi)(random); };
  RandomUser user(h.Host(), pick);
  for (int i = 0; i < actions; ++i) {
    const int wait = user.Act();
    h.Pump();
    h.Advance(wait);
    if (Application->Terminated() || !h.Host().MessageBoxes().empty()) {
      ADD_FAILURE() << "after action " << i << " of seed " << seed
                    << (Application->Terminated() ? ": the program ended" : ": a message box");
      for (const auto& box : h.Host().MessageBoxes())
        ADD_FAILURE() << box.caption << ": " << box.text;
      return false;
    }
  }
  return true;
}

// The user closes the window at its close box: the program ends as one exiting with code 0.
inline void CloseAndExpectCleanEnd(ProgramHarness& h) {
  h.Host().CloseBox();
  h.Pump();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_TRUE(h.Host().MessageBoxes().empty());
}

}  // namespace testing_support
