#pragma once
// The running executable's path and its file name, read from the kernel: a warning or a picture
// is named after the program without asking the window system.
#include <string>

namespace sys {

// Empty when the kernel does not say.
std::string ExecutablePath();
// The path's last component.
std::string ExecutableName();

}  // namespace sys
