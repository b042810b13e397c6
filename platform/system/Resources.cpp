/*
 * Keeps one process-wide table of embedded resources and searches it in order of registration, so
 * the first of two equal names wins. Entries hold pointers, so the names and bytes must outlive
 * the table's use.
 */
#include "Resources.h"

#include <vector>

#include "CaseFold.h"

namespace sys {
namespace {

std::vector<ResourceEntry>& Table() {
  // Created on first use, so registrations during static initialization work in any order.
  static std::vector<ResourceEntry> table;
  return table;
}

}  // namespace

ResourceRegistration::ResourceRegistration(std::initializer_list<ResourceEntry> entries) {
  Table().insert(Table().end(), entries.begin(), entries.end());
}

std::optional<std::span<const unsigned char>> FindResource(std::string_view name) {
  for (const ResourceEntry& e : Table())
    if (SameAsciiNameNoCase(e.name, name)) return std::span<const unsigned char>(e.data, e.size);
  return std::nullopt;
}

std::string_view ResourceSource(std::string_view name) {
  for (const ResourceEntry& e : Table())
    if (SameAsciiNameNoCase(e.name, name)) return e.source;
  return name;
}

}  // namespace sys
