/*
 * Keeps a component's list of owned components and an index of their names in step. Adopted,
 * Released and Renamed update the index as the list or a name changes, and FindComponent reads it.
 * A second component of the same name makes the index useless, so it is dropped and look-ups walk
 * the list until the list is empty again.
 */
#include "Classes.h"

#include <algorithm>

TComponent::TComponent(TComponent* owner) : owner_(owner) {}

TComponent::~TComponent() {
  DestroyComponents();
}

void TComponent::DestroyComponents() {
  state_ |= csDestroying;
  // Each would leave the name table one by one, a scattered look-up apiece; a name asked for
  // meanwhile is found in the list, which stays exact.
  if (!components_.empty()) {
    names_.clear();
    namesShared_ = true;
  }
  while (!components_.empty()) {
    std::unique_ptr<TComponent> last = std::move(components_.back());
    // Off the list before it is destroyed, so a destructor that searches its owner does not meet
    // itself. The loop tests the list afresh, so a component adopted meanwhile goes too.
    components_.pop_back();
    Released(last.get());
    last.reset();
  }
}

void TComponent::SetName(const std::string& name) {
  if (name == name_) return;
  const std::string old = std::move(name_);
  name_ = name;
  if (holder_) holder_->Renamed(this, old);
}

void TComponent::Adopted(TComponent* c) {
  c->holder_ = this;
  if (namesShared_ || c->name_.empty()) return;
  if (!names_.emplace(c->name_, c).second) {
    namesShared_ = true;
    names_.clear();
  }
}

void TComponent::Released(TComponent* c) {
  c->holder_ = nullptr;
  if (components_.empty()) {
    // Nothing left to share a name with.
    names_.clear();
    namesShared_ = false;
    return;
  }
  if (namesShared_ || c->name_.empty()) return;
  auto it = names_.find(c->name_);
  // Erased only when the entry is this very component.
  if (it != names_.end() && it->second == c) names_.erase(it);
}

void TComponent::Renamed(TComponent* c, const std::string& oldName) {
  if (namesShared_) return;
  if (!oldName.empty()) {
    auto it = names_.find(oldName);
    if (it != names_.end() && it->second == c) names_.erase(it);
  }
  if (!c->name_.empty() && !names_.emplace(c->name_, c).second) {
    namesShared_ = true;
    names_.clear();
  }
}

void TComponent::SetLoadingState(bool loading) {
  // The end of reading clears csReading alone: 3 becomes 1, and csLoading stays until Loaded.
  if (loading)
    state_ |= csLoading | csReading;
  else
    state_ &= ~unsigned{csReading};
}

TComponent* TComponent::FindComponent(const std::string& name) const {
  // Unnamed components are never indexed, so an empty name goes to the list.
  if (!namesShared_ && !name.empty()) {
    auto it = names_.find(name);
    return it == names_.end() ? nullptr : it->second;
  }
  for (const auto& c : components_)
    if (c->Name() == name) return c.get();
  return nullptr;
}

std::unique_ptr<TComponent> TComponent::RemoveComponent(TComponent* c) {
  // From the end: components usually go in the reverse order they came.
  auto it = std::find_if(components_.rbegin(), components_.rend(),
                         [c](const auto& p) { return p.get() == c; });
  if (it == components_.rend()) return nullptr;
  std::unique_ptr<TComponent> removed = std::move(*it);
  // A reverse iterator's base lies one past its element: for the last of three, base is 3 and the
  // next one's base is 2, the element itself.
  components_.erase(std::next(it).base());
  Released(c);
  return removed;
}
