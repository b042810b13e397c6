#pragma once
// The events assistive technologies asked the registry for, as it tells them
// ("Object:StateChanged:Focused", "Window:", "object:children-changed"), and whether an event
// is among them. A listener's "Object:StateChanged" takes every state; "Object" everything of
// that kind. Names compare without case, hyphens or underscores, as the registry and the
// listeners spell them differently.
#include <string>
#include <string_view>
#include <vector>

namespace atspi {

class RegisteredEvents {
 public:
  void Add(const std::string& bus, std::string_view event);
  void Remove(const std::string& bus, std::string_view event);
  void Clear() { entries_.clear(); }
  bool Empty() const { return entries_.empty(); }

  // `kind` "Object", `member` "StateChanged", `detail` "focused" (or empty).
  bool Wants(std::string_view kind, std::string_view member, std::string_view detail) const;

 private:
  struct Entry {
    std::string bus;
    std::vector<std::string> parts;  // normalized, empty trailing parts dropped
  };
  std::vector<Entry> entries_;
};

}  // namespace atspi
