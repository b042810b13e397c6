#pragma once
// One object path for each object handed out, stable for its life: a number counted up, kept in
// a map from the object, and forgotten when the object goes. The application is the root path.
#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>

#include "Accessible.h"

namespace atspi {

inline constexpr std::string_view kPathPrefix = "/org/a11y/atspi/accessible";
inline constexpr const char* kRootPath = "/org/a11y/atspi/accessible/root";
inline constexpr const char* kNullPath = "/org/a11y/atspi/null";
inline constexpr const char* kCachePath = "/org/a11y/atspi/cache";

class ObjectPaths {
 public:
  std::string PathOf(sys::access::Accessible* object);
  // The object at `path`, or null (the root, a path never handed out, or one whose object went).
  sys::access::Accessible* Find(std::string_view path) const;
  void Forget(sys::access::Accessible* object);
  void Clear();
  std::size_t Size() const { return ids_.size(); }

 private:
  std::unordered_map<sys::access::Accessible*, std::uint64_t> ids_;
  std::unordered_map<std::uint64_t, sys::access::Accessible*> objects_;
  std::uint64_t next_ = 1;
};

}  // namespace atspi
