// The icon reader on any bytes: a square picture or IconError, and never a read outside them.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <span>

#include "Icon.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  try {
    const sys::IconImage icon = sys::ReadIco(std::span(data, size));
    if (icon.size <= 0 || icon.argb.size() != static_cast<std::size_t>(icon.size) * icon.size)
      std::abort();
  } catch (const sys::IconError&) {
  }
  return 0;
}
