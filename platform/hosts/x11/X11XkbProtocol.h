#pragma once
// The XKB protocol's requests, replies, events and constants as XCB's header gives them. None of
// its functions is called: libxcb-xkb is not linked. The header names a member `explicit`, which
// C++ reserves.
#define explicit explicit_
#include <xcb/xkb.h>
#undef explicit
