#pragma once
// Window messages: the classic identifiers, carried in a struct of typed fields rather than packed
// into two integers.
#include <cstdint>

#include "Geometry.h"

namespace sys {

class Window;
class Painter;

enum MessageId : unsigned {
  WM_NULL = 0x0000,
  WM_CREATE = 0x0001,
  WM_DESTROY = 0x0002,
  WM_MOVE = 0x0003,
  WM_SIZE = 0x0005,
  WM_ACTIVATE = 0x0006,
  WM_SETFOCUS = 0x0007,
  WM_KILLFOCUS = 0x0008,
  WM_ENABLE = 0x000A,
  WM_SETTEXT = 0x000C,
  WM_PAINT = 0x000F,
  WM_CLOSE = 0x0010,
  WM_QUERYENDSESSION = 0x0011,
  WM_QUIT = 0x0012,
  WM_SYSCOLORCHANGE = 0x0015,
  WM_ENDSESSION = 0x0016,
  WM_SHOWWINDOW = 0x0018,
  WM_WININICHANGE = 0x001A,
  WM_SETTINGCHANGE = WM_WININICHANGE,
  WM_CANCELMODE = 0x001F,
  WM_GETDLGCODE = 0x0087,
  WM_NCPAINT = 0x0085,
  WM_KEYDOWN = 0x0100,
  WM_KEYUP = 0x0101,
  WM_CHAR = 0x0102,
  WM_SYSKEYDOWN = 0x0104,
  WM_SYSKEYUP = 0x0105,
  WM_SYSCHAR = 0x0106,
  WM_COMMAND = 0x0111,
  WM_SYSCOMMAND = 0x0112,
  WM_TIMER = 0x0113,
  WM_MOUSEMOVE = 0x0200,
  WM_LBUTTONDOWN = 0x0201,
  WM_LBUTTONUP = 0x0202,
  WM_LBUTTONDBLCLK = 0x0203,
  WM_RBUTTONDOWN = 0x0204,
  WM_RBUTTONUP = 0x0205,
  WM_RBUTTONDBLCLK = 0x0206,
  WM_MBUTTONDOWN = 0x0207,
  WM_MBUTTONUP = 0x0208,
  WM_MBUTTONDBLCLK = 0x0209,
  WM_MOUSEWHEEL = 0x020A,
  WM_MOUSEHWHEEL = 0x020E,
  WM_CAPTURECHANGED = 0x0215,
  WM_USER = 0x0400,
  WM_APP = 0x8000,
  // Registered messages (RegisterWindowMessageA) are numbered from here.
  kFirstRegisteredMessage = 0xC000,
};

// Mouse-button and key state bits of mouse messages.
enum MouseKeyState : unsigned {
  MK_LBUTTON = 0x0001,
  MK_RBUTTON = 0x0002,
  MK_SHIFT = 0x0004,
  MK_CONTROL = 0x0008,
  MK_MBUTTON = 0x0010,
};

// One notch of the mouse wheel, and the lines it scrolls.
constexpr int kWheelDelta = 120;
constexpr int kWheelScrollLines = 3;

// WM_ACTIVATE states, WM_SIZE kinds and WM_SYSCOMMAND commands.
enum : int { WA_INACTIVE = 0, WA_ACTIVE = 1, WA_CLICKACTIVE = 2 };
enum : int { SIZE_RESTORED = 0, SIZE_MINIMIZED = 1, SIZE_MAXIMIZED = 2 };
enum : int { SC_CLOSE = 0xF060, SC_MINIMIZE = 0xF020, SC_MAXIMIZE = 0xF030, SC_RESTORE = 0xF120 };

// WM_GETDLGCODE answers: which keys a control handles itself.
enum DialogCode : unsigned {
  DLGC_WANTARROWS = 0x0001,
  DLGC_WANTTAB = 0x0002,
  DLGC_WANTALLKEYS = 0x0004,
  DLGC_DEFPUSHBUTTON = 0x0010,
  DLGC_UNDEFPUSHBUTTON = 0x0020,
  DLGC_WANTCHARS = 0x0080,
  DLGC_BUTTON = 0x2000,
};

struct Message {
  unsigned id = WM_NULL;
  Window* window = nullptr;
  Point pt;                // mouse messages: client coordinates of `window`
  unsigned keyState = 0;   // mouse messages: MK_* bits
  int key = 0;             // key messages: virtual key
  char32_t ch = 0;         // key-down: the character it types; WM_CHAR/WM_SYSCHAR: the character
  unsigned modifiers = 0;  // key messages: sys::Modifier bits held
  bool repeat = false;     // key messages: auto-repeat
  unsigned timerId = 0;    // WM_TIMER
  int code = 0;            // WM_ACTIVATE state, WM_SIZE kind, WM_SYSCOMMAND, WM_COMMAND code;
                           // the wheel's turn (kWheelDelta a notch, + away from the user, right)
  Size size;               // WM_SIZE: new client size
  bool flag = false;       // WM_SHOWWINDOW: shown; WM_ENABLE: enabled; WM_ENDSESSION: ending
  Window* other =
      nullptr;  // focus and activation: the window losing or gaining; WM_COMMAND: the control
  Painter* painter = nullptr;  // WM_PAINT and WM_NCPAINT
  std::intptr_t wParam = 0;    // user and registered messages
  std::intptr_t lParam = 0;
  std::intptr_t result = 0;
};

}  // namespace sys
