// The form-description parser on any text: it either gives a tree or throws EParserError.
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "Exceptions.h"
#include "FormParser.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    shell::ParseFormDescription(text, "fuzz.form");
  } catch (const EParserError&) {
    // A description that cannot be read: the error the parser promises.
  }
  return 0;
}
