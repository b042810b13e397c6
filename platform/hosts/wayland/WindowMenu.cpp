/*
 * Builds the window menu's entries in display order, each enabled from the frame's flags: a
 * maximized window gets Restore, but neither Move, Size nor Maximize.
 */
#include "ClassicFrame.h"

namespace sys::wayland {

std::vector<WindowMenuEntry> ClassicWindowMenu(const FrameState& state) {
  const bool sizeable = state.sizeable, maximized = state.maximized;
  return {
      {WindowMenuItem::Restore, "&Restore", maximized},
      {WindowMenuItem::Move, "&Move", !maximized},
      {WindowMenuItem::Size, "&Size", sizeable && !maximized},
      {WindowMenuItem::Minimize, "Mi&nimize", sizeable},
      {WindowMenuItem::Maximize, "Ma&ximize", sizeable && !maximized},
      {WindowMenuItem::Close, "&Close\tAlt+F4", true},
  };
}

}  // namespace sys::wayland
