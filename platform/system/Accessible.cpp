// The listener, the object each native window shows itself as, and the top-level windows' objects.
#include "Accessible.h"

#include "WindowSystem.h"

namespace sys::access {
namespace {

Events* g_listener = nullptr;

}  // namespace

int Accessible::AccessibleIndexInParent() const {
  const Accessible* parent = AccessibleParent();
  if (!parent) return -1;
  const int count = parent->AccessibleChildCount();
  for (int i = 0; i < count; ++i)
    if (parent->AccessibleChild(i) == this) return i;
  return -1;
}

Events* Listener() {
  return g_listener;
}

void SetListener(Events* events) {
  g_listener = events;
}

Accessible* AccessibleOf(const Window* window) {
  if (!window) return nullptr;
  if (!window->accessible_ && window->accessibleSource_)
    return window->accessibleSource_(const_cast<Window*>(window));
  return window->accessible_;
}

void SetAccessibleOf(Window* window, Accessible* object) {
  if (window) window->accessible_ = object;
}

void SetAccessibleSource(Window* window, AccessibleSource source) {
  if (window) window->accessibleSource_ = source;
}

std::vector<Accessible*> TopLevelAccessibles() {
  std::vector<Accessible*> out;
  if (!WindowSystem::IsInitialized()) return out;
  for (const Window* top : WindowSystem::Get().TopLevels())
    if (Accessible* object = AccessibleOf(top)) out.push_back(object);
  return out;
}

}  // namespace sys::access
