#pragma once
// The hooks a press or scroll-bar tracker of a native control needs of its window: holding the
// window's mouse, and (re)starting or stopping one of its timers for the repeat.
#include <functional>

#include "Window.h"

namespace sys {

// Takes the mouse for `window`, or lets it go when `window` still holds it.
std::function<void(bool hold)> WindowCaptureHook(HWND window);
// Sets `window`'s timer `timerId` to tick every `ms` milliseconds; 0 kills it.
std::function<void(unsigned ms)> WindowRepeatHook(HWND window, unsigned timerId);

}  // namespace sys
