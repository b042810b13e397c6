#pragma once
// Named resources embedded into the executable at build time: form descriptions, pictures and the
// icon. A program's generated resource source registers them before main runs.
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
#include <string_view>

namespace sys {

struct ResourceEntry {
  const char* name;
  const unsigned char* data;
  std::size_t size;
  const char* source;  // the embedded file's name, for messages
};

// Registers a table of resources for the lifetime of the process.
class ResourceRegistration {
 public:
  ResourceRegistration(std::initializer_list<ResourceEntry> entries);
};

// Finds a resource by name, ignoring letter case as the classic resource names do.
std::optional<std::span<const unsigned char>> FindResource(std::string_view name);
// The name of the file a resource was made from ("Unit1.form"), or the name itself.
std::string_view ResourceSource(std::string_view name);

}  // namespace sys
