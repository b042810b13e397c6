/*
 * Paints the window menu and answers which entry lies under a point. Size, painting and hit test
 * each lay the entries out afresh instead of sharing a stored layout, so the three agree only
 * while they are given the same entries and the menu font stays the same. Painting goes from the
 * face and edge to the rows, and each row from its fill to its glyph, label and shortcut.
 */
#include "ClassicFrame.h"
#include "DrawText.h"
#include "FrameColors.h"
#include "FrameEdges.h"
#include "FrameFonts.h"
#include "FrameGlyphs.h"
#include "FrameLayout.h"
#include "Painter.h"
#include "WindowMenuLayout.h"

namespace sys::wayland {
namespace {

// The picture beside an entry, as on the caption box that does the same; none for Move and Size.
bool EntryGlyph(WindowMenuItem item, GlyphKind& kind) {
  switch (item) {
    case WindowMenuItem::Restore:
      kind = GlyphKind::Restore;
      return true;
    case WindowMenuItem::Minimize:
      kind = GlyphKind::Minimize;
      return true;
    case WindowMenuItem::Maximize:
      kind = GlyphKind::Maximize;
      return true;
    case WindowMenuItem::Close:
      kind = GlyphKind::Close;
      return true;
    default:
      return false;
  }
}

// Text and glyph of one entry in `color`, moved by `shift`.
void DrawEntryContent(Painter& p, const Font* font, const WindowMenuEntry& e, const Rect& row,
                      int textRight, Point shift, Rgb color) {
  GlyphKind kind{};
  if (EntryGlyph(e.item, kind)) {
    // Where the glyph would lie on a caption box centred in the gutter.
    const Glyph glyph = GlyphOf(kind);
    const Point box{row.left + (kMenuGutter - kBoxWidth) / 2,
                    row.top + (row.Height() - kBoxHeight) / 2};
    DrawGlyph(p, glyph, box + glyph.at + shift, color);
  }
  if (!font) return;
  const EntryText t = SplitEntryText(e.text);
  // The layout's textRight counts from the row's left, so it is added to row.left here. The
  // shortcut reuses this rectangle, aligned right; the gap reserved by the layout keeps the two
  // texts apart.
  Rect label =
      Rect{row.left + kMenuGutter, row.top, row.left + textRight, row.bottom}.Offset(shift);
  DrawTextA(p, *font, color, t.label, label, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
  if (t.shortcut.empty()) return;
  Rect shortcut = label;
  // DT_NOPREFIX as in the measuring, so that an ampersand in a shortcut is drawn as itself.
  DrawTextA(p, *font, color, t.shortcut, shortcut,
            DT_RIGHT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

void DrawEntry(Painter& p, const Font* font, const WindowMenuEntry& e, const Rect& row,
               int textRight, bool highlighted) {
  if (highlighted) p.FillRect(row, kHighlight);
  if (e.enabled) {
    DrawEntryContent(p, font, e, row, textRight, {0, 0}, highlighted ? kHighlightText : kMenuText);
  } else if (highlighted) {
    DrawEntryContent(p, font, e, row, textRight, {0, 0}, kGrayText);
  } else {
    // Embossed: the highlight colour a pixel right and down, the shadow colour in place.
    DrawEntryContent(p, font, e, row, textRight, {1, 1}, kButtonHighlight);
    // Drawn second, so the shadow colour wins where the two copies overlap.
    DrawEntryContent(p, font, e, row, textRight, {0, 0}, kButtonShadow);
  }
}

void DrawSeparator(Painter& p, const Rect& row) {
  // A separator 9 high with its top at 93 gets its dark line at 93 + 4 - 1 = 96 and the light one
  // at 97.
  const int y = row.top + row.Height() / 2 - 1;
  p.FillRect({row.left + 1, y, row.right - 1, y + 1}, kButtonShadow);
  p.FillRect({row.left + 1, y + 1, row.right - 1, y + 2}, kButtonHighlight);
}

}  // namespace

Size ClassicWindowMenuSize(const std::vector<WindowMenuEntry>& entries) {
  return LayOutWindowMenu(entries).size;
}

void PaintClassicWindowMenu(Surface& surface, const std::vector<WindowMenuEntry>& entries,
                            int highlighted) {
  const MenuLayout l = LayOutWindowMenu(entries);
  // Held for the whole loop, since the rows get only the raw pointer.
  const std::shared_ptr<const Font> font = MenuFont();
  Painter p(surface);
  const Rect all{0, 0, l.size.cx, l.size.cy};
  p.IntersectClip(all);
  p.FillRect(all, kButtonFace);
  DrawWindowEdge(p, all);
  for (const MenuRow& row : l.rows) {
    // Tested before indexing: a separator carries -1. For the same reason a `highlighted` of -1
    // marks no entry.
    if (row.entry < 0)
      DrawSeparator(p, row.rect);
    else
      DrawEntry(p, font.get(), entries[row.entry], row.rect, l.textRight, row.entry == highlighted);
  }
}

// Separators, the border and points outside all give -1. A disabled entry still gives its index,
// so the caller has to check `enabled` before acting on it.
int HitTestClassicWindowMenu(const std::vector<WindowMenuEntry>& entries, Point p) {
  for (const MenuRow& row : LayOutWindowMenu(entries).rows)
    if (row.rect.Contains(p)) return row.entry;
  return -1;
}

}  // namespace sys::wayland
