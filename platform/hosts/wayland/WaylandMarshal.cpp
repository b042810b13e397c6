/*
 * Unpacks a variadic Wayland request into an argument array by walking its signature, and finds
 * the interface that belongs to a proxy's class name.
 */
#include "WaylandMarshal.h"

#include <cstdint>
#include <cstring>

namespace sys::wayland {

int ReadMessageArguments(const char* signature, std::va_list values, wl_argument* out) {
  int count = 0;
  for (const char* c = signature; *c; ++c) {
    // "2u?o" therefore reads two values, a uint and an object.
    if ((*c >= '0' && *c <= '9') || *c == '?') continue;
    // Checked before the slot is taken, so a 21st argument gives -1 instead of writing past `out`.
    if (count == kMaxMessageArguments) return -1;
    wl_argument& arg = out[count++];
    switch (*c) {
      case 'i':
        arg.i = va_arg(values, std::int32_t);
        break;
      case 'u':
        arg.u = va_arg(values, std::uint32_t);
        break;
      case 'f':
        arg.f = va_arg(values, wl_fixed_t);
        break;
      case 's':
        arg.s = va_arg(values, const char*);
        break;
      case 'o':
        arg.o = va_arg(values, wl_object*);
        break;
      case 'n':
        // The new object's place: the generated code passes a null pointer, which the library
        // fills with the proxy it makes.
        arg.o = va_arg(values, wl_object*);
        break;
      case 'a':
        arg.a = va_arg(values, wl_array*);
        break;
      case 'h':
        arg.h = va_arg(values, std::int32_t);
        break;
      default:
        return -1;
    }
  }
  return count;
}

const wl_interface* FindInterface(std::span<const wl_interface* const> known, const char* name) {
  if (!name) return nullptr;
  // Comparing addresses settles the common case; the second pass catches equal text stored
  // elsewhere.
  for (const wl_interface* i : known) {
    if (i->name == name) return i;
  }
  for (const wl_interface* i : known) {
    if (std::strcmp(i->name, name) == 0) return i;
  }
  return nullptr;
}

}  // namespace sys::wayland
