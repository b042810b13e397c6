#pragma once
// The classic look: a stateless painter that every control draws through. Each part takes the
// rectangle it covers and a small struct of the state it shows, and keeps nothing itself.
#include <string_view>

#include "Font.h"
#include "Painter.h"
#include "TextPlacement.h"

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

// Push buttons, and the faces built like them (speed buttons, the thumb of a scroll bar).
struct ButtonLook {
  bool pushed = false;     // held down by the mouse or the Space key
  bool isDefault = false;  // the default (active) button: a black frame, and flat when pushed
  bool focused = false;    // holds the keyboard focus: a black frame and the dotted rectangle
  bool enabled = true;     // the caption is etched when not
};

struct ButtonParts {
  Rect face;     // filled with the face colour, inside the frames
  Rect content;  // where picture and caption go: moved 1 px right and down while pushed
  Rect focus;    // where the dotted focus rectangle goes, drawn last; empty for none
};

// The frames and the face, from the outside in: a black frame when the button is the default or
// has the focus; then, pushed with that frame, a flat face inside a shadow line; pushed without
// it, a sunken 3-D frame; else the raised one. The content area of a default button is the
// button less 1 px, whatever the frames took.
ButtonParts DrawButtonFrame(Painter& p, const Rect& r, const ButtonLook& look);
// A whole push button: frame and face, the caption centred on one line with its "&" accelerator
// underlined, then the focus rectangle.
void DrawPushButton(Painter& p, const Rect& r, const ButtonLook& look, const Font& font,
                    std::string_view caption);

// Bitmap buttons frame themselves by a rule of their own: a black frame while active or focused;
// pushed, a flat face inside a shadow line, with or without that frame; else the raised frame.
// The content area of an active button is the button less 1 px whatever the frames took, moved
// 1 px right and down while pushed; the focus rectangle shows only while active and focused.
struct BitButtonLook {
  bool pushed = false;
  bool active = false;  // the button Enter clicks
  bool focused = false;
};
ButtonParts DrawBitButtonFrame(Painter& p, const Rect& r, const BitButtonLook& look);

// Text as controls show it: in its colour while enabled; disabled, etched: once in the highlight
// colour 1 px right and down, then in the shadow colour in place.
struct TextLook {
  Rgb color = 0;
  bool enabled = true;
};
void DrawControlText(Painter& p, const Font& font, std::string_view text, const Rect& r,
                     unsigned format, const TextLook& look);
// The same from the text's placement in `r` (PlaceText with `font` and `format`).
void DrawControlText(Painter& p, const Font& font, const TextPlacement& placement, const Rect& r,
                     unsigned format, const TextLook& look);

// Check boxes: a 13 x 13 box, the sunken field frame around a 9 x 9 inside.
constexpr int kCheckBoxSize = 13;
struct CheckBoxLook {
  bool checked = false;
  bool pushed = false;  // held down: the inside turns to the face colour
  bool enabled = true;  // disabled: face-coloured inside, grey check mark
};
// Draws the box with its top-left corner at `at`.
void DrawCheckBox(Painter& p, Point at, const CheckBoxLook& look);

// The etched frame of a group box, its top line through the middle of the caption's height: a
// highlight rectangle one pixel right of and below a shadow rectangle.
struct GroupFrameLook {
  int captionHeight = 0;  // the height of the text "0" in the box's font
  // The stretch of the top line the caption covers, in the box's coordinates; empty for none.
  int gapLeft = 0;
  int gapRight = 0;
};
void DrawGroupFrame(Painter& p, const Rect& r, const GroupFrameLook& look);

// The tabs of a tab control, in its three styles.
enum class TabStyle {
  Tabs,         // classic 3-D tabs over a raised page frame
  Buttons,      // push buttons: the selected one pushed in, the others raised
  FlatButtons,  // flat on the background, the selected one pushed in; separators between
};
struct TabLook {
  TabStyle style = TabStyle::Tabs;
  bool selected = false;
};
// Draws one tab in its slot of the tab row; returns where its caption goes. A selected classic
// tab stands out of its slot (TabArea) and covers the page frame's top line below it, so
// that tab and page join.
Rect DrawTab(Painter& p, const Rect& slot, const TabLook& look);
// What a tab in `slot` covers: the slot, or more for a selected classic tab.
Rect TabArea(const Rect& slot, const TabLook& look);
// The thin separator after a flat button, a shadow and a highlight line from `x`.
void DrawTabSeparator(Painter& p, int x, int top, int bottom);
// The raised frame around the page area of classic tabs; returns the area inside it.
Rect DrawTabPage(Painter& p, const Rect& r);

// The parts of a scroll bar.
enum class ArrowDirection { Up, Down, Left, Right };
struct ScrollArrowLook {
  ArrowDirection direction = ArrowDirection::Up;
  bool pushed = false;  // held: lies flat, its arrow moved right and down
};
void DrawScrollArrow(Painter& p, const Rect& r, const ScrollArrowLook& look);
// The trough between the arrows, or the part of it held down (darker).
struct ScrollTroughLook {
  bool pushed = false;
};
void DrawScrollTrough(Painter& p, const Rect& r, const ScrollTroughLook& look);
void DrawScrollThumb(Painter& p, const Rect& r);

}  // namespace sys
