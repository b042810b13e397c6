/*
 * Draws a group box and keeps its look in step with its window. Each setter compares first and
 * invalidates only on a real change; WM_PAINT then draws background, frame and caption in that
 * order. The caption text lives in the window, not here, and after WM_DESTROY nothing is
 * invalidated any more.
 */
#include "GroupBox.h"

#include "DrawText.h"
#include "Painter.h"

namespace sys {
namespace {

constexpr unsigned kCaptionFormat = DT_LEFT | DT_TOP | DT_SINGLELINE;

}  // namespace

GroupBox::GroupBox(HWND window) : window_(window) {}

const Font* GroupBox::CaptionFont() const {
  return font_.Get();
}

void GroupBox::SetFont(std::shared_ptr<const Font> font) {
  if (font_.Set(std::move(font))) Invalidate();
}

void GroupBox::SetCaption(std::string caption) {
  if (caption == window_->Text()) return;
  SetWindowTextA(window_, std::move(caption));
  Invalidate();
}

void GroupBox::SetColors(ControlColor background, ControlColor text) {
  if (background == background_ && text == text_) return;
  background_ = background;
  text_ = text;
  Invalidate();
}

void GroupBox::Invalidate() {
  if (!destroyed_) InvalidateRect(window_, nullptr);
}

GroupFrameLook GroupBox::FrameLook() const {
  GroupFrameLook look;
  const Font* font = CaptionFont();
  if (!font) return look;
  // Measured from a fixed digit, so the frame's top line stays at the same height whether or not
  // there is a caption.
  look.captionHeight = font->TextExtent("0").cy;
  if (!Caption().empty()) {
    const int width = MeasureText(*font, Caption(), kCaptionFormat).cx;
    // A caption 40 pixels wide leaves the line open from 8 - 2 = 6 to 8 + 40 + 2 = 50.
    look.gapLeft = kGroupCaptionLeft - kGroupCaptionGap;
    look.gapRight = kGroupCaptionLeft + width + kGroupCaptionGap;
  }
  return look;
}

void GroupBox::Paint(Painter& p) {
  const Rect client = window_->ClientRect();
  p.FillRect(client, background_.Resolve());
  DrawGroupFrame(p, client, FrameLook());
  const Font* font = CaptionFont();
  if (!font || Caption().empty()) return;
  const Rect at{kGroupCaptionLeft, 0, client.right, client.bottom};
  DrawControlText(p, *font, Caption(), at, kCaptionFormat,
                  {text_.Resolve(), window_->IsEnabledDeep()});
}

void GroupBox::HandleMessage(Message& m) {
  switch (m.id) {
    case WM_PAINT:
      Paint(*m.painter);
      return;
    case WM_SIZE:
    case WM_ENABLE:
      Invalidate();  // the frame runs along the edges; the caption is etched when disabled
      return;
    case WM_DESTROY:
      destroyed_ = true;
      return;
    default:
      DefWindowProcA(m);
      return;
  }
}

HWND CreateGroupBox(const CreateParams& p) {
  CreateParams params = p;
  // Cleared even if the caller set it, so the Tab key passes the box by.
  params.style &= ~unsigned{WS_TABSTOP};
  params.proc = StandardControlProc<GroupBox>();
  return CreateWindowEx(params);
}

}  // namespace sys
