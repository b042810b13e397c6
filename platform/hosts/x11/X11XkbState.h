#pragma once
// The keyboard's modifiers and group as the server reported them, kept in the order it did. The
// server reports a change of state in a notification that comes in the stream with the key events
// themselves, just after the key that made it: a state kept from them is the one each key was
// pressed in, however many keys came in one burst and however late they are read.
#include <cstdint>

namespace sys::x11 {

struct XkbModifierState {
  std::uint8_t baseMods = 0;
  std::uint8_t latchedMods = 0;
  std::uint8_t lockedMods = 0;
  std::int16_t baseGroup = 0;
  std::int16_t latchedGroup = 0;
  std::uint8_t lockedGroup = 0;

  bool operator==(const XkbModifierState&) const = default;
};

// The answer to one GetState asked at start, and the state notifications after it. A notification
// carries the sequence number of the last request the server had handled when it sent it: one
// that precedes the question's is older than its answer and says nothing new, one from the
// question on is newer than the answer, which then no longer counts.
class XkbStateOrder {
 public:
  explicit XkbStateOrder(std::uint32_t question = 0) : question_(question) {}

  // `sequence`: the notification's full sequence number. Returns whether the state changed.
  bool TakeNotification(const XkbModifierState& reported, std::uint32_t sequence);
  // Returns whether the state changed.
  bool TakeAnswer(const XkbModifierState& answered);
  // Whether the state is known: the answer or a notification after it came.
  bool Known() const { return known_; }
  const XkbModifierState& Current() const { return current_; }

 private:
  std::uint32_t question_;
  bool caughtUp_ = false;  // a notification from the question on came, and every later one is
  bool known_ = false;
  XkbModifierState current_;
};

}  // namespace sys::x11
