#include "Classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner) {}

TComponent::~TComponent() { DestroyComponents(); }

void TComponent::DestroyComponents() {
  state_ |= csDestroying;
  while (!components_.empty()) {
    std::unique_ptr<TComponent> last = std::move(components_.back());
    components_.pop_back();
    last.reset();
  }
}

void TComponent::SetLoadingState(bool loading) {
  if (loading)
    state_ |= csLoading | csReading;
  else
    state_ &= ~unsigned{csReading};
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  for (const auto& c : components_)
    if (c->Name() == name) return c.get();
  return nullptr;
}

void TComponent::RemoveComponent(TComponent* c) {
  auto it = std::find_if(components_.begin(), components_.end(),
                         [c](const auto& p) { return p.get() == c; });
  if (it != components_.end()) {
    it->release();
    components_.erase(it);
  }
}
