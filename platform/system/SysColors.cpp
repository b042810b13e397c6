#include "SysColors.h"

#include <array>

#include "WindowSystem.h"

namespace sys {
namespace {

constexpr std::array<Rgb, kSysColorCount> kClassic = {
    MakeRgb(212, 208, 200),  // scroll bar
    MakeRgb(58, 110, 165),   // desktop
    MakeRgb(10, 36, 106),    // active caption
    MakeRgb(128, 128, 128),  // inactive caption
    MakeRgb(212, 208, 200),  // menu
    MakeRgb(255, 255, 255),  // window
    MakeRgb(0, 0, 0),        // window frame
    MakeRgb(0, 0, 0),        // menu text
    MakeRgb(0, 0, 0),        // window text
    MakeRgb(255, 255, 255),  // caption text
    MakeRgb(212, 208, 200),  // active border
    MakeRgb(212, 208, 200),  // inactive border
    MakeRgb(128, 128, 128),  // application workspace
    MakeRgb(10, 36, 106),    // highlight
    MakeRgb(255, 255, 255),  // highlight text
    MakeRgb(212, 208, 200),  // button face
    MakeRgb(128, 128, 128),  // button shadow
    MakeRgb(128, 128, 128),  // grey text
    MakeRgb(0, 0, 0),        // button text
    MakeRgb(212, 208, 200),  // inactive caption text
    MakeRgb(255, 255, 255),  // button highlight
    MakeRgb(64, 64, 64),     // 3-D dark shadow
    MakeRgb(212, 208, 200),  // 3-D light
    MakeRgb(0, 0, 0),        // tooltip text
    MakeRgb(255, 255, 225),  // tooltip background
};

std::array<Rgb, kSysColorCount> g_colors = kClassic;
unsigned g_generation = 0;

}  // namespace

Rgb GetSysColor(int index) {
  if (index < 0 || index >= kSysColorCount) return 0;
  return g_colors[index];
}

void SetSysColors(const std::vector<std::pair<int, Rgb>>& changes) {
  for (const auto& [index, color] : changes)
    if (index >= 0 && index < kSysColorCount) g_colors[index] = color;
  ++g_generation;
  if (!WindowSystem::IsInitialized()) return;
  Message m;
  m.id = WM_SYSCOLORCHANGE;
  WindowSystem::Get().Broadcast(m);
  WindowSystem::Get().InvalidateAll();
}

void ResetSysColors() {
  g_colors = kClassic;
  ++g_generation;
}

unsigned SysColorGeneration() {
  return g_generation;
}

}  // namespace sys
