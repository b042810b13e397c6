#pragma once
// What a speed button of FaceToggles must show, pixel by pixel: the 2-px push-button frame, the
// face colour or the latched checkerboard, and its face cell at (8, 8) or, pushed in, at (9, 9).
// Colours are read from the system colours in force, so the checks hold after a change too.
#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "PixTableFormat.h"
#include "ProgramHarness.h"
#include "SysColors.h"
#include "Unit1.h"

namespace facelook {

enum class Look { Up, Disabled, Pressed, Latched };
inline const char* LookName(Look l) {
  static const char* const kNames[] = {"up", "disabled", "pressed", "latched"};
  return kNames[static_cast<int>(l)];
}

// The face strip's table, as the program's picture is drawn from it.
inline const pixtable::PixTable& FaceTable() {
  static const pixtable::PixTable table = [] {
    const std::string path = std::string(CLASSIC_SOURCE_DIR) + "/facetoggles/face-strip.txt";
    std::ifstream in(path);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    return pixtable::ParsePixTable(text, path);
  }();
  return table;
}

inline sys::Rgb Sys(int index) {
  return sys::GetSysColor(index);
}

// The 2-px frame at (x, y) of a 33 x 33 button, or nothing inside it.
inline std::optional<sys::Rgb> FrameColor(int x, int y, bool raised) {
  const int last = 32;
  const sys::Rgb outerTopLeft = Sys(raised ? sys::COLOR_BTNHIGHLIGHT : sys::COLOR_BTNSHADOW);
  const sys::Rgb outerBottomRight = Sys(raised ? sys::COLOR_3DDKSHADOW : sys::COLOR_BTNHIGHLIGHT);
  const sys::Rgb innerTopLeft = Sys(raised ? sys::COLOR_3DLIGHT : sys::COLOR_3DDKSHADOW);
  const sys::Rgb innerBottomRight = Sys(raised ? sys::COLOR_BTNSHADOW : sys::COLOR_3DLIGHT);
  if (x == last || y == last) return outerBottomRight;
  if (x == 0 || y == 0) return outerTopLeft;
  if (x == last - 1 || y == last - 1) return innerBottomRight;
  if (x == 1 || y == 1) return innerTopLeft;
  return std::nullopt;
}

// The colour a button in `look` shows at its pixel (x, y).
inline sys::Rgb Expected(Look look, int x, int y) {
  const bool raised = look == Look::Up || look == Look::Disabled;
  if (auto f = FrameColor(x, y, raised)) return *f;
  const sys::Rgb face = Sys(sys::COLOR_BTNFACE);
  // The checkerboard is anchored to the button: highlight where x + y is even.
  const sys::Rgb background =
      look == Look::Latched && (x + y) % 2 == 0 ? Sys(sys::COLOR_BTNHIGHLIGHT) : face;
  const int origin = raised ? 8 : 9;
  const int cell = look == Look::Up         ? 0
                   : look == Look::Disabled ? 1
                   : look == Look::Pressed  ? 2
                                            : 3;
  const int gx = x - origin, gy = y - origin;
  if (gx < 0 || gy < 0 || gx >= 18 || gy >= 18) return background;
  switch (FaceTable().rows[gy][cell * 18 + gx]) {
    case 'X':
      return sys::MakeRgb(0, 0, 0);
    case 'g':
      return Sys(sys::COLOR_BTNSHADOW);  // only the disabled cell has grey
    default:
      return background;  // white: transparent
  }
}

// The speed button drawn on top at a point of the panel (later siblings lie above).
inline TControl* TopmostAt(TPanel* panel, sys::Point p) {
  const auto& children = panel->Controls();
  for (auto it = children.rbegin(); it != children.rend(); ++it)
    if ((*it)->Visible() && (*it)->BoundsRect().Contains(p)) return *it;
  return nullptr;
}

// Checks every pixel of `b` that no later sibling covers; reports the first few that differ.
inline void ExpectLook(testing_support::ProgramHarness& h, TSpeedButton* b, Look look) {
  SCOPED_TRACE(std::string(b->Name()) + " " + LookName(look));
  ASSERT_EQ(b->Width(), 33);
  ASSERT_EQ(b->Height(), 33);
  TPanel* panel = Form1->Panel1;
  int wrong = 0;
  for (int y = 0; y < 33; ++y)
    for (int x = 0; x < 33; ++x) {
      const sys::Point inPanel{b->Left() + x, b->Top() + y};
      if (TopmostAt(panel, inPanel) != b) continue;
      const sys::Rgb got = h.Pixel(panel->Left() + inPanel.x, panel->Top() + inPanel.y);
      const sys::Rgb want = Expected(look, x, y);
      if (got != want && ++wrong <= 5)
        ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << got << ", not "
                      << want;
    }
  EXPECT_EQ(wrong, 0);
}

}  // namespace facelook
