/*
 * Builds callbacks that tie a press tracker to one window; they keep only its handle, and let the
 * mouse go only if that window holds it.
 */
#include "WindowPressHooks.h"

#include "WindowSystem.h"

namespace sys {

std::function<void(bool hold)> WindowCaptureHook(HWND window) {
  return [window](bool hold) {
    if (hold)
      SetCapture(window);
    else if (GetCapture() == window)
      ReleaseCapture();
  };
}

std::function<void(unsigned ms)> WindowRepeatHook(HWND window, unsigned timerId) {
  return [window, timerId](unsigned ms) {
    if (ms)
      SetTimer(window, timerId, ms);
    else
      KillTimer(window, timerId);
  };
}

}  // namespace sys
