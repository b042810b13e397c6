#pragma once
// The desktop host: top-level windows on an X server, reached through XCB.
#include <memory>
#include <string>

#include "Host.h"

namespace sys {

// Connects to the display named by DISPLAY. Returns nullptr and fills `error` (for example
// `cannot open display ":5": connection refused`) when there is no usable display.
//
// Windows must be destroyed before their host. When the connection to the server breaks,
// WaitEvents delivers a close request to every window and ConnectionLost() says so; a later
// WaitEvents throws std::runtime_error with that text. A window destroyed by another client is
// closed too.
std::unique_ptr<Host> CreateX11Host(std::string& error);

}  // namespace sys
