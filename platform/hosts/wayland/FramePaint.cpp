/*
 * Paints back to front from the rectangles LayOutFrame gives: face colour, window edge, caption
 * bar, then the icon, text and boxes on it. A fullscreen window has a client area as large as the
 * window, so the clip leaves nothing to paint.
 */
#include "CaptionIcon.h"
#include "ClassicFrame.h"
#include "DrawText.h"
#include "FrameColors.h"
#include "FrameEdges.h"
#include "FrameFonts.h"
#include "FrameGlyphs.h"
#include "FrameLayout.h"
#include "Painter.h"

namespace sys::wayland {
namespace {

void DrawBox(Painter& p, const Rect& box, GlyphKind kind, bool pushed) {
  // A window that does not size has no minimize or maximize rectangle, and those calls end here.
  if (box.IsEmpty()) return;
  p.FillRect(DrawBoxEdge(p, box, pushed), kButtonFace);
  const Glyph glyph = GlyphOf(kind);
  // Pushed, the picture moves with the box: the close glyph goes from (4, 3) to (5, 4).
  const Point at = box.TopLeft() + glyph.at + (pushed ? Point{1, 1} : Point{0, 0});
  DrawGlyph(p, glyph, at, kButtonText);
}

void DrawCaptionText(Painter& p, const FrameLayout& l, const FrameState& state) {
  if (state.caption.empty() || l.text.IsEmpty()) return;
  const std::shared_ptr<const Font> font = CaptionFont();
  if (!font) return;
  const std::string shown = FitCaption(*font, state.caption, l.text.Width());
  Rect r = l.text;
  DrawTextA(p, *font, state.active ? kCaptionText : kInactiveCaptionText, shown, r,
            DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}

}  // namespace

void PaintClassicFrame(Surface& surface, const FrameState& state) {
  const FrameLayout l = LayOutFrame(state);
  Painter p(surface);
  p.IntersectClip(l.outer);
  // This must precede the first fill, which spans the whole window and would overwrite the
  // client's pixels.
  p.ExcludeClip(l.client);
  p.FillRect(l.outer, kButtonFace);
  if (l.border > 0) DrawWindowEdge(p, l.outer);

  p.FillRect(l.bar, state.active ? kActiveCaption : kInactiveCaption);
  // The layout sets an icon rectangle only when state.icons is not null, so this test also guards
  // the dereference.
  if (!l.icon.IsEmpty())
    if (const IconImage* image = NearestIcon(*state.icons, kSmallIconSize))
      DrawIconImage(p, *image, l.icon);
  DrawCaptionText(p, l, state);
  DrawBox(p, l.minimize, GlyphKind::Minimize, state.pushed == FramePart::MinimizeBox);
  DrawBox(p, l.maximize, state.maximized ? GlyphKind::Restore : GlyphKind::Maximize,
          state.pushed == FramePart::MaximizeBox);
  DrawBox(p, l.close, GlyphKind::Close, state.pushed == FramePart::CloseBox);
}

}  // namespace sys::wayland
