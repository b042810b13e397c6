#pragma once
// What the protocols' inline request functions hand to wl_proxy_marshal_flags as varargs, read
// into the array wl_proxy_marshal_array_flags takes: the program loads libwayland-client rather
// than linking it, and a variadic call cannot be forwarded as it is.
#include <wayland-util.h>

#include <cstdarg>
#include <cstddef>
#include <span>

namespace sys::wayland {

// More than any message of the protocols the host speaks carries.
constexpr int kMaxMessageArguments = 20;

// Reads one value for each argument a message's signature names (i u f s o n a h; a leading
// since-version and '?' are no arguments) into `out`, which holds kMaxMessageArguments. The
// count read, or -1 for a signature with a letter it does not know or too many arguments.
int ReadMessageArguments(const char* signature, std::va_list values, wl_argument* out);

// The interface among `known` that a proxy of class `name` has: the same name object when the
// proxy was made with one of them, else the one of that name (wl_display's proxy, which the
// library makes with its own). nullptr when none has the name.
const wl_interface* FindInterface(std::span<const wl_interface* const> known, const char* name);

}  // namespace sys::wayland
