#include "AccessibleCaption.h"

#include "TextPrefix.h"
#include "TextUtf8.h"

namespace sys {

std::string AccessibleNameOf(std::string_view caption) {
  return StripAccelerator(caption);
}

std::string AccessibleKeyBindingOf(std::string_view caption) {
  char32_t accel = AcceleratorChar(caption);
  if (!accel) return {};
  if (accel >= U'A' && accel <= U'Z') accel += U'a' - U'A';
  std::string out = "<Alt>";
  AppendUtf8(out, accel);
  return out;
}

}  // namespace sys
