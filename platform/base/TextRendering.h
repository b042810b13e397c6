#pragma once
// How text becomes pixels, as the desktop's font settings ask (on X the Xft resources): smoothed
// or not, how firmly glyph outlines are fitted to the pixel grid, and whether a screen's colour
// stripes sharpen them. What a desktop leaves unsaid keeps the classic rendering: greyscale
// smoothing with full hinting. Glyph advances never change with these settings, so text measures
// the same however it is drawn.
namespace sys {

struct TextRendering {
  enum class Switch { Unset, Off, On };
  enum class HintStyle { Unset, None, Slight, Medium, Full };
  // The order of a screen's colour stripes: horizontal red-green-blue, blue-green-red, or the
  // same from top to bottom.
  enum class Subpixel { Unset, None, Rgb, Bgr, Vrgb, Vbgr };

  Switch antialias = Switch::Unset;  // Off: one-bit (monochrome) glyphs
  Switch hinting = Switch::Unset;    // Off: as HintStyle::None
  HintStyle hintStyle = HintStyle::Unset;
  Subpixel rgba = Subpixel::Unset;  // a stripe order: subpixel glyphs (when smoothed)

  friend bool operator==(const TextRendering&, const TextRendering&) = default;
};

// The settings text is drawn with now; unset at first.
const TextRendering& CurrentTextRendering();
// Takes new settings; returns whether they differ from the current ones (text drawn before then
// looks different now: windows should repaint).
bool SetTextRendering(const TextRendering& settings);
// Counts the changes, so that caches of rendered glyphs know when to start again.
unsigned TextRenderingGeneration();

}  // namespace sys
