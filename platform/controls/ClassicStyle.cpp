#include "ClassicStyle.h"

#include "DrawText.h"
#include "SysColors.h"

namespace sys {
namespace {

// One ring of an edge: the top and left lines in `topLeft`, stopping one short of the far
// corners, then the bottom and right lines in `bottomRight`, which take those corners.
void Ring(Painter& p, const Rect& r, Rgb topLeft, Rgb bottomRight) {
  if (r.IsEmpty()) return;
  p.FillRect({r.left, r.top, r.right - 1, r.top + 1}, topLeft);
  p.FillRect({r.left, r.top, r.left + 1, r.bottom - 1}, topLeft);
  p.FillRect({r.left, r.bottom - 1, r.right, r.bottom}, bottomRight);
  p.FillRect({r.right - 1, r.top, r.right, r.bottom}, bottomRight);
}

// The check mark, 7 x 7: each column three pixels tall, falling to the third column, then rising.
constexpr int kCheckMarkTop[7] = {2, 3, 4, 3, 2, 1, 0};

}  // namespace

Rect DrawEdge(Painter& p, const Rect& r, Edge edge) {
  const Rgb hi = GetSysColor(COLOR_BTNHIGHLIGHT), light = GetSysColor(COLOR_3DLIGHT);
  const Rgb shadow = GetSysColor(COLOR_BTNSHADOW), dark = GetSysColor(COLOR_3DDKSHADOW);
  switch (edge) {
    case Edge::RaisedButton:
      Ring(p, r, hi, dark);
      Ring(p, r.Inflate(-1, -1), light, shadow);
      return r.Inflate(-2, -2);
    case Edge::SunkenButton:
    case Edge::SunkenField:
      Ring(p, r, shadow, hi);
      Ring(p, r.Inflate(-1, -1), dark, light);
      return r.Inflate(-2, -2);
    case Edge::RaisedBevel:
      Ring(p, r, hi, shadow);
      return r.Inflate(-1, -1);
    case Edge::SunkenBevel:
      Ring(p, r, shadow, hi);
      return r.Inflate(-1, -1);
  }
  return r;
}

ButtonParts DrawButtonFrame(Painter& p, const Rect& r, const ButtonLook& look) {
  ButtonParts parts;
  Rect area = r;
  const bool framed = look.isDefault || look.focused;
  if (framed) {
    p.FrameRect(area, GetSysColor(COLOR_WINDOWFRAME));
    area = area.Inflate(-1, -1);
  }
  if (look.pushed && framed) {
    p.FrameRect(area, GetSysColor(COLOR_BTNSHADOW));
    parts.face = area.Inflate(-1, -1);
  } else {
    parts.face = DrawEdge(p, area, look.pushed ? Edge::SunkenButton : Edge::RaisedButton);
  }
  p.FillRect(parts.face, GetSysColor(COLOR_BTNFACE));
  parts.content = look.isDefault ? r.Inflate(-1, -1) : parts.face;
  if (look.pushed) parts.content = parts.content.Offset(1, 1);
  if (look.focused) parts.focus = r.Inflate(-4, -4);
  return parts;
}

void DrawPushButton(Painter& p, const Rect& r, const ButtonLook& look, const Font& font,
                    std::string_view caption) {
  const ButtonParts parts = DrawButtonFrame(p, r, look);
  DrawControlText(p, font, caption, parts.content, DT_CENTER | DT_VCENTER | DT_SINGLELINE,
                  {GetSysColor(COLOR_BTNTEXT), look.enabled});
  p.DrawFocusRect(parts.focus);
}

ButtonParts DrawBitButtonFrame(Painter& p, const Rect& r, const BitButtonLook& look) {
  ButtonParts parts;
  Rect area = r;
  if (look.active || look.focused) {
    p.FrameRect(area, GetSysColor(COLOR_WINDOWFRAME));
    area = area.Inflate(-1, -1);
  }
  if (look.pushed) {
    p.FrameRect(area, GetSysColor(COLOR_BTNSHADOW));
    parts.face = area.Inflate(-1, -1);
  } else {
    parts.face = DrawEdge(p, area, Edge::RaisedButton);
  }
  p.FillRect(parts.face, GetSysColor(COLOR_BTNFACE));
  parts.content = look.active ? r.Inflate(-1, -1) : parts.face;
  if (look.pushed) parts.content = parts.content.Offset(1, 1);
  if (look.active && look.focused) parts.focus = r.Inflate(-4, -4);
  return parts;
}

void DrawControlText(Painter& p, const Font& font, std::string_view text, const Rect& r,
                     unsigned format, const TextLook& look) {
  Rect at = r;
  if (look.enabled) {
    DrawTextA(p, font, look.color, text, at, format);
    return;
  }
  Rect etched = r.Offset(1, 1);
  DrawTextA(p, font, GetSysColor(COLOR_BTNHIGHLIGHT), text, etched, format);
  DrawTextA(p, font, GetSysColor(COLOR_BTNSHADOW), text, at, format);
}

void DrawControlText(Painter& p, const Font& font, const TextPlacement& placement, const Rect& r,
                     unsigned format, const TextLook& look) {
  if (look.enabled) {
    DrawPlacedText(p, font, look.color, placement, r, format);
    return;
  }
  DrawPlacedText(p, font, GetSysColor(COLOR_BTNHIGHLIGHT), placement, r, format, {1, 1});
  DrawPlacedText(p, font, GetSysColor(COLOR_BTNSHADOW), placement, r, format);
}

void DrawCheckBox(Painter& p, Point at, const CheckBoxLook& look) {
  const Rect box = Rect::FromSize(at.x, at.y, kCheckBoxSize, kCheckBoxSize);
  const Rect inside = DrawEdge(p, box, Edge::SunkenField);
  const bool dim = look.pushed || !look.enabled;
  p.FillRect(inside, GetSysColor(dim ? COLOR_BTNFACE : COLOR_WINDOW));
  if (!look.checked) return;
  const Rgb mark = GetSysColor(look.enabled ? COLOR_WINDOWTEXT : COLOR_GRAYTEXT);
  for (int x = 0; x < 7; ++x) {
    const int left = inside.left + 1 + x, top = inside.top + 1 + kCheckMarkTop[x];
    p.FillRect({left, top, left + 1, top + 3}, mark);
  }
}

void DrawGroupFrame(Painter& p, const Rect& r, const GroupFrameLook& look) {
  const Rect frame{r.left, r.top + look.captionHeight / 2 - 1, r.right, r.bottom};
  const Painter::State saved = p.Save();
  if (look.gapRight > look.gapLeft)
    p.ExcludeClip({look.gapLeft, frame.top, look.gapRight, frame.top + 2});
  p.FrameRect({frame.left + 1, frame.top + 1, frame.right, frame.bottom},
              GetSysColor(COLOR_BTNHIGHLIGHT));
  p.FrameRect({frame.left, frame.top, frame.right - 1, frame.bottom - 1},
              GetSysColor(COLOR_BTNSHADOW));
  p.Restore(saved);
}

}  // namespace sys
