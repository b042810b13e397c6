// Where each button shows its picture and its caption, found in the window's pixels: the kind
// buttons' groups centred in their content areas, the hands at their margins, in the states the
// buttons go through (not active, active with the focus, pressed).
#include "Gallery.h"

namespace gallery {
namespace {

enum class State { Up, Active, Pressed };
const char* StateName(State s) {
  return s == State::Up ? "up" : s == State::Active ? "active" : "pressed";
}

struct Shown {
  sys::Point picture;  // top-left of the picture cell
  sys::Point caption;  // top-left of the caption's box
};

class Placement : public Gallery {
 protected:
  // What `b` shows in `state`, cell 0 of the table; the focus is put elsewhere for the up state.
  Shown ShowIn(TBitBtn* b, State state, const std::string& table) {
    if (state == State::Up) Focus(b == Form1->BitBtn1 ? Form1->BitBtn2 : Form1->BitBtn1);
    if (state == State::Active) Focus(b);
    if (state == State::Pressed) Hold(b);
    sys::Surface screen = h_.Screen();
    // The focused button's dotted rectangle crosses picture and caption: drawn again, it is gone.
    if (state != State::Up) {
      sys::Painter p(screen);
      p.DrawFocusRect(b->BoundsRect().Inflate(-4, -4));
    }
    Shown s{FindOn(screen, b, CellAsShown(Table(table), 0), "picture"),
            FindOn(screen, b, CaptionImage(b, true), "caption")};
    if (state == State::Pressed) LetGo();
    return s;
  }
};

TEST_F(Placement, KindButtonsCentrePictureGapAndCaptionAsOneGroup) {
  const std::pair<TBitBtn*, const char*> kinds[] = {
      {Form1->BitBtn1, "bbcancel.txt"}, {Form1->BitBtn2, "bball.txt"},
      {Form1->BitBtn3, "bbcancel.txt"}, {Form1->BitBtn4, "bbclose.txt"},
      {Form1->BitBtn5, "bbhelp.txt"},   {Form1->BitBtn6, "bbignore.txt"},
      {Form1->BitBtn7, "bbno.txt"},     {Form1->BitBtn8, "bbok.txt"},
      {Form1->BitBtn9, "bbretry.txt"},  {Form1->BitBtn10, "bbok.txt"},
  };
  // The content area: 101 x 21 at (2, 2) up, 103 x 23 at (1, 1) active, at (2, 2) pressed.
  const struct {
    State state;
    sys::Point at;
    int width, height;
  } areas[] = {{State::Up, {2, 2}, 101, 21},
               {State::Active, {1, 1}, 103, 23},
               {State::Pressed, {2, 2}, 103, 23}};
  for (const auto& [b, table] : kinds)
    for (const auto& area : areas) {
      SCOPED_TRACE(std::string(b->Name()) + " " + StateName(area.state));
      const sys::Size text = CaptionSize(b);
      const int pictureHeight = Table(table).height;
      const int margin = (area.width - 18 - 4 - text.cx + 1) / 2;
      const Shown s = ShowIn(b, area.state, table);
      const bool all = b == Form1->BitBtn2;
      const int top = area.state == State::Pressed ? (all ? 4 : 5) : (all ? 3 : 4);
      EXPECT_EQ(s.picture, (sys::Point{area.at.x + margin, top}));
      EXPECT_EQ(s.caption,
                (sys::Point{s.picture.x + 18 + 4, area.at.y + (area.height - text.cy + 1) / 2}));
      EXPECT_EQ(pictureHeight, all ? 19 : 18);
    }
}

TEST_F(Placement, APressMovesTheWholeGroupOnePixelRightAndDownFromTheActiveLook) {
  for (TBitBtn* b : {Form1->BitBtn3, Form1->BitBtn8}) {
    SCOPED_TRACE(b->Name());
    const char* table = b == Form1->BitBtn3 ? "bbcancel.txt" : "bbok.txt";
    const Shown active = ShowIn(b, State::Active, table);
    const Shown pressed = ShowIn(b, State::Pressed, table);
    EXPECT_EQ(pressed.picture, active.picture + sys::Point({1, 1}));
    EXPECT_EQ(pressed.caption, active.caption + sys::Point({1, 1}));
  }
}

TEST_F(Placement, TheLeftHandKeepsItsMarginAndSpacing) {
  TBitBtn* b = Form1->BitBtn11;
  const struct {
    State state;
    sys::Point picture;
    int captionLeft;
  } cases[] = {
      {State::Up, {18, 5}, 53}, {State::Active, {17, 5}, 52}, {State::Pressed, {18, 6}, 53}};
  for (const auto& c : cases) {
    SCOPED_TRACE(StateName(c.state));
    const Shown s = ShowIn(b, c.state, "hand-left.txt");
    EXPECT_EQ(s.picture, c.picture);
    EXPECT_EQ(s.caption.x, c.captionLeft);
  }
}

TEST_F(Placement, TheDisabledRightHandStandsNineteenPixelsRightOfItsCaption) {
  TBitBtn* b = Form1->BitBtn12;
  const sys::Surface screen = h_.Screen();
  const sys::Point picture = FindOn(screen, b, CellAsShown(Table("hand-right.txt"), 1), "picture");
  const sys::Point caption = FindOn(screen, b, CaptionImage(b, false), "caption");
  EXPECT_EQ(picture, (sys::Point{71, 5}));
  EXPECT_EQ(caption.x + CaptionSize(b).cx, 52);
}

TEST_F(Placement, TheTallButtonsPutTheHandAboveAndBelowTheCaption) {
  const struct {
    TBitBtn* button;
    const char* table;
    State state;
    sys::Point picture;
    int captionTop, captionBottom;  // the top where given, else the bottom
  } cases[] = {
      {Form1->BitBtn14, "hand-up.txt", State::Up, {9, 18}, 53, 0},
      {Form1->BitBtn14, "hand-up.txt", State::Active, {9, 17}, 52, 0},
      {Form1->BitBtn13, "hand-down.txt", State::Up, {9, 55}, 0, 36},
      {Form1->BitBtn13, "hand-down.txt", State::Active, {9, 56}, 0, 37},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.button->Name()) + " " + StateName(c.state));
    const Shown s = ShowIn(c.button, c.state, c.table);
    EXPECT_EQ(s.picture, c.picture);
    const int content = c.state == State::Active ? 31 : 29;
    const int contentLeft = c.state == State::Active ? 1 : 2;
    EXPECT_EQ(s.caption.x, contentLeft + (content - CaptionSize(c.button).cx + 1) / 2);
    if (c.captionTop) {
      EXPECT_EQ(s.caption.y, c.captionTop);
    } else {
      EXPECT_EQ(s.caption.y + CaptionSize(c.button).cy, c.captionBottom);
    }
  }
}

TEST_F(Placement, NewSettingsRepaintTheButtonWithPictureAndCaptionInTheirNewPlaces) {
  TBitBtn* b = Form1->BitBtn11;  // not active: content 101 x 21 at (2, 2)
  const auto shown = [&] {
    h_.Pump();
    return FindOn(h_.Screen(), b, CellAsShown(Table("hand-left.txt"), 0), "picture");
  };
  b->SetLayout(blGlyphRight);
  EXPECT_EQ(shown(), (sys::Point{2 + 101 - 16 - 16, 5}));
  b->SetMargin(4);
  EXPECT_EQ(shown(), (sys::Point{2 + 101 - 4 - 16, 5}));
  b->SetMargin(-1);  // automatic: picture, spacing and caption centred together
  b->SetSpacing(0);
  const int tw = CaptionSize(b).cx;
  EXPECT_EQ(shown(), (sys::Point{2 + 101 - (101 - 16 - tw + 1) / 2 - 16, 5}));
  b->SetNumGlyphs(1);  // one cell of 32 x 16, the left half of which is the old cell 0
  EXPECT_EQ(shown(), (sys::Point{2 + 101 - (101 - 32 - tw + 1) / 2 - 32, 5}));
}

}  // namespace
}  // namespace gallery
