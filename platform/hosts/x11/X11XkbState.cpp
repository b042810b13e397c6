#include "X11XkbState.h"

namespace sys::x11 {

bool XkbStateOrder::TakeNotification(const XkbModifierState& reported, std::uint32_t sequence) {
  if (!caughtUp_) {
    // Sequence numbers wrap, so they are compared by their distance; once one notification is
    // from the question on, all later ones are, however far the count has run since.
    if (static_cast<std::int32_t>(sequence - question_) < 0) return false;
    caughtUp_ = true;
  }
  const bool changed = !known_ || reported != current_;
  current_ = reported;
  known_ = true;
  return changed;
}

bool XkbStateOrder::TakeAnswer(const XkbModifierState& answered) {
  if (caughtUp_) return false;
  const bool changed = !known_ || answered != current_;
  current_ = answered;
  known_ = true;
  return changed;
}

}  // namespace sys::x11
