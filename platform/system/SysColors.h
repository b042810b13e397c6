#pragma once
// The system colours of the classic scheme, looked up at drawing time and changeable while the
// program runs (a change repaints every window).
#include <utility>
#include <vector>

#include "Color.h"

namespace sys {

enum SysColorIndex : int {
  COLOR_SCROLLBAR = 0,
  COLOR_BACKGROUND = 1,
  COLOR_ACTIVECAPTION = 2,
  COLOR_INACTIVECAPTION = 3,
  COLOR_MENU = 4,
  COLOR_WINDOW = 5,
  COLOR_WINDOWFRAME = 6,
  COLOR_MENUTEXT = 7,
  COLOR_WINDOWTEXT = 8,
  COLOR_CAPTIONTEXT = 9,
  COLOR_ACTIVEBORDER = 10,
  COLOR_INACTIVEBORDER = 11,
  COLOR_APPWORKSPACE = 12,
  COLOR_HIGHLIGHT = 13,
  COLOR_HIGHLIGHTTEXT = 14,
  COLOR_BTNFACE = 15,
  COLOR_BTNSHADOW = 16,
  COLOR_GRAYTEXT = 17,
  COLOR_BTNTEXT = 18,
  COLOR_INACTIVECAPTIONTEXT = 19,
  COLOR_BTNHIGHLIGHT = 20,
  COLOR_3DDKSHADOW = 21,
  COLOR_3DLIGHT = 22,
  COLOR_INFOTEXT = 23,
  COLOR_INFOBK = 24,
  kSysColorCount = 25,
};

Rgb GetSysColor(int index);
// Changes colours, then tells every top-level window (WM_SYSCOLORCHANGE) and repaints them all.
void SetSysColors(const std::vector<std::pair<int, Rgb>>& changes);
// Back to the classic scheme (for tests).
void ResetSysColors();
// Counts changes, so that caches of images built from system colours know when to rebuild.
unsigned SysColorGeneration();

}  // namespace sys
