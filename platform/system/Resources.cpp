/*
 * Keeps one process-wide list of embedded resources, filled by registration objects and searched
 * from the front by name, so the first of two entries with equal names wins.
 */
#include "Resources.h"

#include <cctype>
#include <vector>

namespace sys {
namespace {

// The static inside the function is built on first use, so a registration running during static
// initialisation finds a constructed vector whatever the order of source files.
std::vector<ResourceEntry>& Table() {
  static std::vector<ResourceEntry> table;
  return table;
}

bool SameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::toupper(static_cast<unsigned char>(a[i])) !=
        std::toupper(static_cast<unsigned char>(b[i])))
      return false;
  return true;
}

}  // namespace

ResourceRegistration::ResourceRegistration(std::initializer_list<ResourceEntry> entries) {
  Table().insert(Table().end(), entries.begin(), entries.end());
}

std::optional<std::span<const unsigned char>> FindResource(std::string_view name) {
  for (const ResourceEntry& e : Table())
    if (SameName(e.name, name)) return std::span<const unsigned char>(e.data, e.size);
  return std::nullopt;
}

std::string_view ResourceSource(std::string_view name) {
  for (const ResourceEntry& e : Table())
    if (SameName(e.name, name)) return e.source;
  return name;
}

}  // namespace sys
