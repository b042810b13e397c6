// The listener and the objects windows show themselves as: what the bridge starts from.
#include "Accessible.h"

#include <unordered_map>

#include "WindowSystem.h"

namespace sys::access {
namespace {

// Null means no one listens; the pointer is only kept here, not owned.
Events* g_listener = nullptr;

// Made on first use and never deleted, so that a window that goes late in the program's exit can
// still look itself up or take its entry out.
std::unordered_map<const Window*, Accessible*>& Objects() {
  static auto* const objects = new std::unordered_map<const Window*, Accessible*>;
  return *objects;
}

}  // namespace

Events* Listener() {
  return g_listener;
}

void SetListener(Events* events) {
  g_listener = events;
}

Accessible* AccessibleOf(const Window* window) {
  const auto& objects = Objects();
  const auto it = objects.find(window);
  return it == objects.end() ? nullptr : it->second;
}

void SetAccessibleOf(Window* window, Accessible* object) {
  // Setting again replaces the earlier object; null takes the entry out, so no null is ever
  // stored.
  if (object)
    Objects()[window] = object;
  else
    Objects().erase(window);
}

std::vector<Accessible*> TopLevelAccessibles() {
  std::vector<Accessible*> tops;
  // Get() aborts without a window system, so this test must come first.
  if (!WindowSystem::IsInitialized()) return tops;
  for (const Window* w : WindowSystem::Get().TopLevels())
    if (Accessible* a = AccessibleOf(w)) tops.push_back(a);
  return tops;
}

}  // namespace sys::access
