#include "X11XkbLibrary.h"

#include <optional>

#include "LibraryLoading.h"

namespace sys::x11 {
namespace {

// The soname the header belongs to; it brings libxkbcommon.so.0 and libxcb-xkb.so.1 along.
constexpr char kLibrary[] = "libxkbcommon-x11.so.0";

std::optional<XkbX11Library> Load(std::string& error) {
  void* handle = OpenLibrary(kLibrary, error);
  if (!handle) return std::nullopt;
  XkbX11Library x{};
  // The extension's name is libxcb-xkb's, found through the library that brings it.
  LibrarySymbols s(handle, kLibrary);
  s.Find("xkb_x11_keymap_new_from_device", x.keymap_new_from_device);
  s.Find("xcb_xkb_id", x.xcb_xkb_id);
  if (s.Failed(error)) return std::nullopt;
  return x;
}

}  // namespace

const XkbX11Library* LoadXkbX11Library(std::string& error) {
  return LoadOnce<Load>(error);
}

}  // namespace sys::x11
