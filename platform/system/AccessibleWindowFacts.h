#pragma once
// What the object of any native window says of it alike: the states the window has of itself,
// and where a rectangle of its client area lies in its top-level window's client coordinates.
#include <cstdint>

#include "Accessible.h"
#include "Window.h"

namespace sys::access {

// kEnabled (with all its parents), kFocusable (a tab stop), kFocused, kShowing (visible with all
// its parents) and kVisible.
std::uint32_t WindowStates(const Window& w);
// `r`, given in `w`'s client coordinates, in its top-level window's; `top` receives that window.
Rect InTopLevelClient(const Window& w, const Rect& r, Window*& top);
// The whole window, its non-client parts included, in its top-level window's client coordinates.
Rect WindowBounds(const Window& w, Window*& top);

}  // namespace sys::access
