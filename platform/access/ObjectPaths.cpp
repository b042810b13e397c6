/*
 * Hands out numbered object paths and resolves them again through two maps that mirror each other.
 * PathOf and Forget change both together.
 */
#include "ObjectPaths.h"

#include <charconv>

namespace atspi {

std::string ObjectPaths::PathOf(sys::access::Accessible* object) {
  // The number is used up only when the object is new; asking again returns the same path.
  auto [it, added] = ids_.try_emplace(object, next_);
  if (added) objects_.emplace(next_++, object);
  return std::string(kPathPrefix) + "/" + std::to_string(it->second);
}

sys::access::Accessible* ObjectPaths::Find(std::string_view path) const {
  if (path.size() <= kPathPrefix.size() + 1 || !path.starts_with(kPathPrefix) ||
      path[kPathPrefix.size()] != '/')
    return nullptr;
  // The whole remainder must be a decimal number, so "root" and "12x" give null.
  const std::string_view number = path.substr(kPathPrefix.size() + 1);
  std::uint64_t id = 0;
  const auto [end, ec] = std::from_chars(number.data(), number.data() + number.size(), id);
  if (ec != std::errc() || end != number.data() + number.size()) return nullptr;
  const auto it = objects_.find(id);
  return it == objects_.end() ? nullptr : it->second;
}

void ObjectPaths::Forget(sys::access::Accessible* object) {
  const auto it = ids_.find(object);
  if (it == ids_.end()) return;
  objects_.erase(it->second);
  ids_.erase(it);
}

void ObjectPaths::Clear() {
  // The counter runs on, so an old path cannot come to mean a new object.
  ids_.clear();
  objects_.clear();
}

}  // namespace atspi
