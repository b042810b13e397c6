// The string-table reader on any text: a table whose ids are in range, or StringTableError.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "StringTable.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    for (const auto& [id, string] : sys::ParseStringTable(text, "fuzz.txt"))
      if (id > sys::kMaxStringId) std::abort();
  } catch (const sys::StringTableError&) {
  }
  return 0;
}
