#pragma once
// What the process learns from its surroundings: the executable's path, the show state it was
// started with, the screen's dots per inch. The desktop passes no show state, so the setting
// CLASSIC_SHOW (normal, maximized, minimized, minnoactive) stands for the launcher's request;
// CLASSIC_DPI overrides the desktop's dots per inch.
#include <string>

namespace sys {

std::string GetModuleFileNameA();
// One of the SW_* show commands.
int GetStartupShowCommand();
int GetScreenDpi();

}  // namespace sys
