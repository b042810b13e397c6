#pragma once
// The system's button face colours, as the glyph strip of image buttons draws in them.
#include "GlyphStrip.h"
#include "SysColors.h"

namespace sys {

inline glyph::FaceColors ButtonFaceColors() {
  return {GetSysColor(COLOR_BTNFACE), GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW),
          SysColorGeneration()};
}

}  // namespace sys
