#pragma once
// The classic look's edges and faces: a stateless painter that every control draws through.
#include "Painter.h"

namespace sys {

enum class Edge {
  RaisedButton,  // 2 px: highlight, 3-D light / 3-D dark shadow, shadow
  SunkenButton,  // 2 px: shadow, 3-D dark shadow / highlight, 3-D light (pressed buttons)
  SunkenField,   // 2 px: the border of lists and edit fields (same colours as SunkenButton)
  RaisedBevel,   // 1 px: highlight / shadow (panels)
  SunkenBevel,   // 1 px: shadow / highlight
};

// Draws the edge on the outermost pixels of `r`; returns the rectangle inside it.
Rect DrawEdge(Painter& p, const Rect& r, Edge edge);
// A push-button face: the 2-px frame, raised or sunken, and the inside filled with the button
// face colour. Returns the content area (the button less its frame).
Rect DrawButtonFace(Painter& p, const Rect& r, bool pressed);
// The etched frame of a group box: a shadow rectangle with a highlight one pixel right and below.
void DrawEtchedRect(Painter& p, const Rect& r);

}  // namespace sys
