/*
 * Keeps listeners' event patterns as normalized parts and matches events against them. Add and
 * Remove split alike, so differently spelled requests still cancel out.
 */
#include "RegisteredEvents.h"

#include <algorithm>
#include <cctype>

namespace atspi {
namespace {

std::string Normalize(std::string_view s) {
  std::string out;
  // The cast matters because tolower is undefined for negative char values.
  for (const char c : s)
    if (c != '-' && c != '_') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

std::vector<std::string> Split(std::string_view event) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t colon = event.find(':', start);
    // On the last part colon is npos, and substr cuts the huge length to what is left. "Window:"
    // gives "window" and an empty part, which is then dropped.
    parts.push_back(Normalize(event.substr(start, colon - start)));
    if (colon == std::string_view::npos) break;
    start = colon + 1;
  }
  while (!parts.empty() && parts.back().empty()) parts.pop_back();
  return parts;
}

}  // namespace

void RegisteredEvents::Add(const std::string& bus, std::string_view event) {
  entries_.push_back({bus, Split(event)});
}

void RegisteredEvents::Remove(const std::string& bus, std::string_view event) {
  const std::vector<std::string> parts = Split(event);
  const auto it = std::find_if(entries_.begin(), entries_.end(),
                               [&](const Entry& e) { return e.bus == bus && e.parts == parts; });
  // Removes one entry only, so a listener that asked twice stays registered until it has removed
  // both.
  if (it != entries_.end()) entries_.erase(it);
}

bool RegisteredEvents::Wants(std::string_view kind, std::string_view member,
                             std::string_view detail) const {
  const std::string event[3] = {Normalize(kind), Normalize(member), Normalize(detail)};
  for (const Entry& e : entries_) {
    if (e.parts.size() > 3) continue;
    bool match = true;
    // Missing or empty parts match everything: "object::focused" takes any member with that
    // detail, and an entry without parts takes every event.
    for (std::size_t i = 0; i < e.parts.size() && match; ++i)
      match = e.parts[i].empty() || e.parts[i] == event[i];
    if (match) return true;
  }
  return false;
}

}  // namespace atspi
