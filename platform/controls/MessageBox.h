#pragma once
// Message boxes drawn by the window system itself (caption, error icon, text, OK button), so that
// they work, and can be tested, on every host.
#include <string>

#include "Window.h"

namespace sys {

enum MessageBoxFlags : unsigned {
  MB_OK = 0x0000,
  MB_ICONERROR = 0x0010,
  MB_ICONWARNING = 0x0030,
  MB_ICONINFORMATION = 0x0040,
};
enum : int { IDOK = 1 };

// Shows the box and waits until the user answers it; owner windows are disabled meanwhile.
// Returns IDOK, or 0 when the box could not be shown (no memory, no fonts): its text is then on
// standard error. Throws nothing, so that reporting an error never fails in turn.
int MessageBoxA(HWND owner, const std::string& text, const std::string& caption,
                unsigned flags) noexcept;

}  // namespace sys
