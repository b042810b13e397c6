#pragma once
// The standard group box: an etched frame whose top line runs through the middle of the caption's
// text height, with the caption, if any, over that line near the left; the inside in the box's
// colour. It takes no input of its own and is no tab stop, though it can hold the focus.
#include <memory>
#include <string>

#include "ClassicStyle.h"
#include "ControlColor.h"
#include "ControlFont.h"
#include "StandardControl.h"

namespace sys {

// Where the caption starts, and the room the frame leaves it on either side.
constexpr int kGroupCaptionLeft = 8;
constexpr int kGroupCaptionGap = 2;

class GroupBox : public StandardControl {
 public:
  explicit GroupBox(HWND window);
  GroupBox(const GroupBox&) = delete;
  GroupBox& operator=(const GroupBox&) = delete;

  HWND Handle() const { return window_; }

  const std::string& Caption() const { return window_->Text(); }
  void SetCaption(std::string caption);
  void SetFont(std::shared_ptr<const Font> font);
  void SetColors(ControlColor background, ControlColor text);
  // The caption's font: the one given, else the system's; null when no face can be had, and the
  // box is drawn as if it had no caption.
  const Font* CaptionFont() const;
  // The frame's look: the text height it is placed from and the stretch the caption covers.
  GroupFrameLook FrameLook() const;

  // The window procedure's body.
  void HandleMessage(Message& m);

 private:
  void Paint(Painter& p);
  void Invalidate();

  HWND window_;
  ControlFont font_;
  ControlColor background_ = ControlColor::System(COLOR_BTNFACE);
  ControlColor text_ = ControlColor::System(COLOR_BTNTEXT);
  bool destroyed_ = false;
};

// Creates a group box child window; fills in the procedure.
HWND CreateGroupBox(const CreateParams& p);
// The typed interface of a group box window, or null for another kind of window.
inline GroupBox* GroupBoxOf(HWND w) {
  return ControlOf<GroupBox>(w);
}

}  // namespace sys
