// The message box: its OK button is the default button with the focus, pushed flat while the
// mouse holds it over it; the mouse, Enter, Escape, Space and the close box answer it.
#include <string>

#include "KitFixture.h"
#include "MessageBox.h"

namespace kit_test {
namespace {

// The OK button's rectangle: centred, 75 x 23, 11 pixels above the box's bottom.
sys::Rect OkButton(const sys::HeadlessWindow& box) {
  // Works from the client size, so it follows whatever size the box takes. For a client area of
  // 275 x 120 it gives left 100 and top 86, with right 175 and bottom 109 exclusive.
  const sys::Size s = box.ClientSize();
  return sys::Rect::FromSize((s.cx - 75) / 2, s.cy - 11 - 23, 75, 23);
}

sys::Point Centre(const sys::Rect& r) {
  // Halves round down, so a 75 x 23 button gives the offset (37, 11), its exact middle pixel.
  return {r.left + r.Width() / 2, r.top + r.Height() / 2};
}

// The pixels of `r` in a picture of the box.
sys::Surface Cut(const sys::Surface& s, const sys::Rect& r) {
  // The copy starts at (0, 0), so pictures of the button from different steps can be compared by
  // position within the button.
  sys::Surface out(r.Width(), r.Height());
  for (int y = 0; y < r.Height(); ++y)
    for (int x = 0; x < r.Width(); ++x) out.SetPixel(x, y, s.Pixel(r.left + x, r.top + y));
  return out;
}

bool SamePixels(const sys::Surface& a, const sys::Surface& b) {
  // Comparing the sizes first keeps the loops from reading outside b.
  if (a.Width() != b.Width() || a.Height() != b.Height()) return false;
  for (int y = 0; y < a.Height(); ++y)
    for (int x = 0; x < a.Width(); ++x)
      if (a.Pixel(x, y) != b.Pixel(x, y)) return false;
  return true;
}

class MessageBoxTest : public KitTest {
 protected:
  // Returns only when the box has been answered, so the steps that supply the input must be set
  // before this is called.
  void ShowBox() {
    sys::MessageBoxA(main_, "Something went wrong.", "Caption", sys::MB_OK | sys::MB_ICONERROR);
  }
};

// The steps run in turn while the box waits. Each one checks the look left by the input of the
// step before, then sends the next input; a look can therefore only be tested one step after the
// input that causes it.
TEST_F(MessageBoxTest, TheOkButtonPushesFlatWhileHeldOverItAndAnswersOnlyWhenReleasedOverIt) {
  using sys::GetSysColor;
  const sys::Rgb frame = GetSysColor(sys::COLOR_WINDOWFRAME),
                 face = GetSysColor(sys::COLOR_BTNFACE);
  const sys::Rgb shadow = GetSysColor(sys::COLOR_BTNSHADOW);
  // These outlive the single steps because the lambdas share them: the first step fills b and up,
  // the second fills pushed, and the later ones compare against both pictures.
  sys::Surface up, pushed;
  sys::Rect b;
  int asked = 0;
  host_->SetBoxSteps({
      [&](sys::HeadlessWindow& box) {
        ++asked;
        b = OkButton(box);
        const sys::Surface& s = box.Screen();
        const int midY = b.top + b.Height() / 2, midX = b.left + b.Width() / 2;
        // The default button's black frame around the raised face.
        EXPECT_EQ(s.Pixel(b.left, midY), frame);
        EXPECT_EQ(s.Pixel(b.right - 1, midY), frame);
        EXPECT_EQ(s.Pixel(midX, b.top), frame);
        EXPECT_EQ(s.Pixel(midX, b.bottom - 1), frame);
        EXPECT_EQ(s.Pixel(b.left + 1, midY), GetSysColor(sys::COLOR_BTNHIGHLIGHT));
        // The right and bottom of the rectangle are exclusive, so the frame is at b.right - 1 and
        // the two shadow columns lie at b.right - 2 and b.right - 3.
        EXPECT_EQ(s.Pixel(b.right - 2, midY), GetSysColor(sys::COLOR_3DDKSHADOW));
        EXPECT_EQ(s.Pixel(b.right - 3, midY), shadow);
        EXPECT_EQ(s.Pixel(midX, b.bottom - 3), shadow);
        // The focus rectangle's dots, 4 pixels in.
        EXPECT_EQ(s.Pixel(b.left + 4, b.top + 4), face ^ 0xFFFFFFu);
        // The dots take every other pixel. A dot is the face with its 24 colour bits inverted, so
        // a face of 0xC0C0C0 would give 0x3F3F3F.
        EXPECT_EQ(s.Pixel(b.left + 5, b.top + 4), face);
        // Must be taken before the press, as it is the reference for the raised look in the later
        // steps.
        up = Cut(s, b);
        host_->MouseDown(Centre(b), sys::MouseButton::Left, &box);
      },
      [&](sys::HeadlessWindow& box) {
        ++asked;
        const sys::Surface& s = box.Screen();
        const int midY = b.top + b.Height() / 2;
        // Flat: the black frame, a shadow line, the face; the caption moved right and down.
        EXPECT_EQ(s.Pixel(b.left, midY), frame);
        EXPECT_EQ(s.Pixel(b.left + 1, midY), shadow);
        // The same shadow on both sides is what makes the button flat; when raised, the left side
        // had the highlight here.
        EXPECT_EQ(s.Pixel(b.right - 2, midY), shadow);
        EXPECT_EQ(s.Pixel(b.left + 2, midY), face);
        EXPECT_EQ(s.Pixel(b.right - 3, midY), face);
        EXPECT_EQ(s.Pixel(b.left + 4, b.top + 4), face ^ 0xFFFFFFu) << "the focus stays shown";
        pushed = Cut(s, b);
        int caption = 0;
        // The margin of 6 leaves out the frame, the edges and the focus dots, which do not move
        // with the caption. For 75 x 23 it compares x from 6 to 68 and y from 6 to 16 with the
        // pixels one further right and down.
        for (int y = 6; y < b.Height() - 6; ++y)
          for (int x = 6; x < b.Width() - 6; ++x) {
            EXPECT_EQ(pushed.Pixel(x + 1, y + 1), up.Pixel(x, y)) << x << ", " << y;
            // Counts the caption's pixels, because an area of plain face would pass the shift
            // comparison without proving anything.
            caption += up.Pixel(x, y) != face;
          }
        EXPECT_GT(caption, 20);
        host_->MouseMove({b.right + 10, b.top - 5}, &box);
      },
      [&](sys::HeadlessWindow& box) {
        ++asked;
        EXPECT_TRUE(SamePixels(Cut(box.Screen(), b), up)) << "off the button it is up";
        // A point near the corner, still inside the rectangle, shows that the whole button counts
        // and not just its caption.
        host_->MouseMove({b.left + 3, b.bottom - 3}, &box);
      },
      [&](sys::HeadlessWindow& box) {
        ++asked;
        EXPECT_TRUE(SamePixels(Cut(box.Screen(), b), pushed)) << "back over it, pushed again";
        host_->MouseMove({b.left - 3, b.top}, &box);
        // Letting go off the button ends the press without an answer, so the next step must still
        // find the box waiting.
        host_->MouseUp({b.left - 3, b.top}, sys::MouseButton::Left, &box);
      },
      [&](sys::HeadlessWindow& box) {
        ++asked;  // released off the button: still waiting, and up
        EXPECT_TRUE(SamePixels(Cut(box.Screen(), b), up));
        host_->MouseDown(Centre(b), sys::MouseButton::Left, &box);
        host_->MouseUp(Centre(b), sys::MouseButton::Left, &box);
      },
      [&](sys::HeadlessWindow&) { ADD_FAILURE() << "the click on OK did not answer the box"; },
  });
  ShowBox();
  // The last step runs only if the box is still waiting after the full click, so a correct run
  // stops at five.
  EXPECT_EQ(asked, 5);
  EXPECT_EQ(host_->MessageBoxes().size(), 1u);
  EXPECT_EQ(sys::GetActiveWindow(), main_);
  EXPECT_TRUE(sys::IsWindowEnabled(main_));
}

TEST_F(MessageBoxTest, EnterEscapeSpaceAndTheCloseBoxAnswerIt) {
  struct Case {
    const char* what;
    // A plain function pointer, so the lambdas cannot capture and are handed the host and the box
    // instead.
    void (*answer)(sys::HeadlessHost&, sys::HeadlessWindow&);
  };
  const Case cases[] = {
      {"Enter",
       [](sys::HeadlessHost& h, sys::HeadlessWindow& b) { h.Key(sys::VK_RETURN, U'\r', 0, &b); }},
      {"Escape",
       [](sys::HeadlessHost& h, sys::HeadlessWindow& b) { h.Key(sys::VK_ESCAPE, 27, 0, &b); }},
      {"Space",
       [](sys::HeadlessHost& h, sys::HeadlessWindow& b) { h.Key(sys::VK_SPACE, U' ', 0, &b); }},
      {"close box", [](sys::HeadlessHost& h, sys::HeadlessWindow& b) { h.CloseBox(&b); }},
  };
  for (const Case& c : cases) {
    bool stillWaiting = false;
    // The second step is reached only when the first one's input did not answer the box, which is
    // how a key that does nothing shows up.
    host_->SetBoxSteps({[&](sys::HeadlessWindow& box) { c.answer(*host_, box); },
                        [&](sys::HeadlessWindow&) { stillWaiting = true; }});
    ShowBox();
    EXPECT_FALSE(stillWaiting) << c.what;
  }
  // The count runs on over the cases: one box for each of the four.
  EXPECT_EQ(host_->MessageBoxes().size(), 4u);
  EXPECT_EQ(sys::GetActiveWindow(), main_);
}

TEST_F(MessageBoxTest, SpacePushesOkWhileHeldAndAnswersWhenLetGo) {
  bool pushedWhileHeld = false, stillWaiting = false;
  // Only the key down is sent here, so that the next step can see the button while Space still
  // holds it.
  host_->SetBoxSteps({
      [&](sys::HeadlessWindow& box) { host_->KeyDown(sys::VK_SPACE, U' ', 0, &box); },
      [&](sys::HeadlessWindow& box) {
        const sys::Rect b = OkButton(box);
        // Row 11 is the middle of the 23 pixel button and column 1 is just inside the frame:
        // highlight when raised, shadow when pushed.
        pushedWhileHeld =
            box.Screen().Pixel(b.left + 1, b.top + 11) == sys::GetSysColor(sys::COLOR_BTNSHADOW);
        host_->KeyUp(sys::VK_SPACE, 0, &box);
      },
      [&](sys::HeadlessWindow&) { stillWaiting = true; },
  });
  ShowBox();
  EXPECT_TRUE(pushedWhileHeld);
  EXPECT_FALSE(stillWaiting);
}

}  // namespace
}  // namespace kit_test
