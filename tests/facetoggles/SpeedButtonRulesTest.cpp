// The speed button's rules apart from any window: setting Down, the group, the cell count that a
// picture implies, and the face strip that the program embeds.
#include <gtest/gtest.h>

#include <memory>

#include "Bmp.h"
#include "Buttons.h"
#include "FormParser.h"
#include "FormReader.h"
#include "HeadlessHost.h"
#include "Panel.h"
#include "PixTableFormat.h"
#include "Registration.h"
#include "Resources.h"
#include "WindowSystem.h"

namespace {

// Drives speed buttons directly through their setters and checks Down, State, NumGlyphs and the
// values they settle on. The first tests use bare panels with no message loop. The tests that read
// a form description start a headless window system first, and end it only after the form is gone.
// Pictures are either generated from text tables or taken from the embedded resource, whose pixels
// are finally counted cell by cell.
struct DownCase {
  int groupIndex;
  bool allowAllUp;
  bool downBefore;
  bool request;
  bool downAfter;
};

TEST(SetDown, FollowsTheGroupAndAllowAllUp) {
  const DownCase cases[] = {
      {0, false, false, true, false},  // no group: never down
      {0, true, false, true, false},  {1, false, false, true, true},
      {1, false, true, false, true},  // the group needs one button down
      {1, true, true, false, false},  // unless all may be up
      {1, true, false, false, false}, {1, false, true, true, true},
  };
  // Each case gets its own panel and button, so no latch carries over from one case to the next.
  for (const DownCase& c : cases) {
    TPanel panel(nullptr);
    auto* b = panel.Adopt(std::make_unique<TSpeedButton>(&panel));
    b->SetParent(&panel);
    // The group comes before any SetDown, since a button still in group 0 refuses to go down.
    b->SetGroupIndex(c.groupIndex);
    b->SetAllowAllUp(c.allowAllUp);
    if (c.downBefore) b->SetDown(true);
    // Stops a case whose starting state was not reached; otherwise a request to go up could pass
    // on a button that was never down.
    ASSERT_EQ(b->Down(), c.downBefore);
    b->SetDown(c.request);
    EXPECT_EQ(b->Down(), c.downAfter)
        << "group " << c.groupIndex << " allowAllUp " << c.allowAllUp << " from " << c.downBefore;
    // State has to agree with Down: latched gives bsExclusive, not the bsDown of a held press.
    EXPECT_EQ(b->State(), c.downAfter ? bsExclusive : bsUp);
  }
}

class Group : public ::testing::Test {
 protected:
  // panel_ owns every button made here, whichever parent it is given. A button on other_ therefore
  // differs from the rest by parent alone, not by owner.
  TSpeedButton* Add(TWinControl& parent, int groupIndex) {
    auto* b = panel_.Adopt(std::make_unique<TSpeedButton>(&panel_));
    b->SetParent(&parent);
    b->SetGroupIndex(groupIndex);
    return b;
  }
  TPanel panel_{nullptr};
  TPanel other_{nullptr};
};

TEST_F(Group, ABUttonGoingDownReleasesOnlyItsOwnGroupOnItsOwnParent) {
  TSpeedButton* a = Add(panel_, 1);
  TSpeedButton* b = Add(panel_, 1);
  TSpeedButton* elsewhere = Add(panel_, 2);
  TSpeedButton* otherParent = Add(other_, 1);
  b->SetDown(true);
  elsewhere->SetDown(true);
  otherParent->SetDown(true);
  // Only b shares both group 1 and panel_ with a; elsewhere differs in group and otherParent in
  // parent, so those two keep their latch.
  a->SetDown(true);
  EXPECT_TRUE(a->Down());
  EXPECT_FALSE(b->Down());
  EXPECT_EQ(b->State(), bsUp);
  EXPECT_TRUE(elsewhere->Down());
  EXPECT_TRUE(otherParent->Down());
}

TEST_F(Group, AllowAllUpIsSharedWhenAButtonGoesDown) {
  TSpeedButton* a = Add(panel_, 1);
  TSpeedButton* b = Add(panel_, 1);
  TSpeedButton* elsewhere = Add(panel_, 2);
  // Set on a alone; b takes the setting over once a goes down, while group 2 keeps its own.
  a->SetAllowAllUp(true);
  a->SetDown(true);
  EXPECT_TRUE(b->AllowAllUp());
  EXPECT_FALSE(elsewhere->AllowAllUp());
  // So the group may now be put all up through either button.
  b->SetDown(true);
  // b going down has already released a, so letting b up leaves the whole group up.
  b->SetDown(false);
  EXPECT_FALSE(a->Down());
  EXPECT_FALSE(b->Down());
}

TEST_F(Group, ADisabledButtonReleasedByItsGroupStaysDisabled) {
  TSpeedButton* a = Add(panel_, 1);
  TSpeedButton* b = Add(panel_, 1);
  b->SetDown(true);
  b->SetEnabled(false);
  EXPECT_EQ(b->State(), bsDisabled);
  a->SetDown(true);
  EXPECT_FALSE(b->Down());
  // Down was cleared underneath, but the disabled state hides that until the button is enabled
  // again and its state follows Down.
  EXPECT_EQ(b->State(), bsDisabled);
  b->SetEnabled(true);
  EXPECT_EQ(b->State(), bsUp);
}

// Pictures come from pixel tables, encoded as real BMP files.
std::vector<unsigned char> SquaresPicture(int width, int height) {
  std::string text = "width " + std::to_string(width) + "\nheight " + std::to_string(height) +
                     "\nbits 24\n. = 255 255 255\n";
  // Each row must hold exactly as many characters as the stated width; every pixel is white, as
  // only the shape matters here.
  for (int y = 0; y < height; ++y) text += std::string(width, '.') + "\n";
  return pixtable::EncodeBmp(pixtable::ParsePixTable(text, "picture"));
}

TEST(NumGlyphs, APictureAssignedWhileRunningSetsTheCountFromItsShape) {
  struct Case {
    int width, height, expected;
  } cases[] = {{18, 18, 1}, {36, 18, 2}, {54, 18, 3}, {72, 18, 4}, {90, 18, 1}, {40, 18, 3}};
  // The count is width over height when that is whole and at most 4: 54 by 18 gives 3. 90 by 18
  // would give 5 and falls back to 1, while 40 by 18 does not divide evenly and keeps the earlier
  // 3.
  for (const Case& c : cases) {
    TSpeedButton b(nullptr);
    b.SetNumGlyphs(3);
    b.Glyph()->LoadFromBytes(SquaresPicture(c.width, c.height));
    EXPECT_EQ(b.NumGlyphs(), c.expected) << c.width << "x" << c.height;
  }
  TSpeedButton b(nullptr);
  b.SetNumGlyphs(2);
  // Zero is ignored and keeps 2, whereas 7 below is cut to 4.
  b.SetNumGlyphs(0);
  EXPECT_EQ(b.NumGlyphs(), 2);
  b.SetNumGlyphs(7);
  EXPECT_EQ(b.NumGlyphs(), 4);
}

class TRulesForm : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TRulesForm"; }
};

TEST(NumGlyphs, APictureReadFromADescriptionLeavesTheCountAlone) {
  sys::WindowSystem::Initialize(std::make_unique<sys::HeadlessHost>(sys::HeadlessHost::Mode::Test));
  RegisterStandardClasses();
  {
    // The inner block destroys the form before Shutdown ends the window system it was made under.
    TRulesForm form(nullptr);
    // Down before GroupIndex does not hold: the button is in no group yet.
    const char* text = R"(Form1: TRulesForm {
      Panel1: TPanel {
        SpeedButton1: TSpeedButton {
          Glyph.Data = bitmap("face-strip.bmp")
        }
        SpeedButton2: TSpeedButton {
          Down = True
          GroupIndex = 1
        }
      }
    })";
    shell::ReadForm(form, shell::ParseFormDescription(text, "rules.form"), "rules.form");
    auto* panel = dynamic_cast<TPanel*>(form.FindComponent("Panel1"));
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Caption(), "");
    auto* b1 = dynamic_cast<TSpeedButton*>(form.FindComponent("SpeedButton1"));
    auto* b2 = dynamic_cast<TSpeedButton*>(form.FindComponent("SpeedButton2"));
    ASSERT_TRUE(b1 && b2);
    EXPECT_EQ(b1->Glyph()->Width(), 72);
    // The strip is 72 by 18, which would imply four cells, yet reading it from a description
    // leaves the default of 1.
    EXPECT_EQ(b1->NumGlyphs(), 1);
    EXPECT_FALSE(b2->Down());
    // The same picture given while running sets four cells.
    TBitmap copy;
    // The copy holds the picture while the button's own glyph is cleared and then assigned again.
    copy.Assign(*b1->Glyph());
    b1->Glyph()->Clear();
    b1->Glyph()->Assign(copy);
    EXPECT_EQ(b1->NumGlyphs(), 4);
  }
  sys::WindowSystem::Shutdown();
}

TEST(SpeedButtonValues, TheDescriptionsCountMarginAndSpacingFollowTheSettersRules) {
  sys::WindowSystem::Initialize(std::make_unique<sys::HeadlessHost>(sys::HeadlessHost::Mode::Test));
  RegisterStandardClasses();
  {
    TRulesForm form(nullptr);
    const char* text = R"(Form1: TRulesForm {
      Width = 200
      Height = 100
      Panel1: TPanel {
        Width = 180
        Height = 60
        A: TSpeedButton { Caption = "a"; NumGlyphs = 5; Margin = -5; Spacing = -7 }
        B: TSpeedButton { Caption = "b"; NumGlyphs = 2147483647; Margin = 2147483647; Spacing = -2147483648 }
        C: TSpeedButton { NumGlyphs = 3; NumGlyphs = 0 }
      }
    })";
    shell::ReadForm(form, shell::ParseFormDescription(text, "rules.form"), "rules.form");
    auto* a = dynamic_cast<TSpeedButton*>(form.FindComponent("A"));
    auto* b = dynamic_cast<TSpeedButton*>(form.FindComponent("B"));
    auto* c = dynamic_cast<TSpeedButton*>(form.FindComponent("C"));
    ASSERT_TRUE(a && b && c);
    EXPECT_EQ(a->NumGlyphs(), 4);  // a larger count is taken as 4
    EXPECT_EQ(a->Margin(), -1);    // a margin below -1 is ignored
    EXPECT_EQ(a->Spacing(), -7);   // every spacing is accepted
    EXPECT_EQ(b->NumGlyphs(), 4);
    EXPECT_EQ(b->Margin(), 2147483647);
    EXPECT_EQ(c->NumGlyphs(), 3);  // 0 leaves the count as it was
    // The extreme values lay out and paint without overflow.
    form.Show();
    sys::Message m;
    // Runs the queue until it is empty, so the messages that showing the form has queued are
    // handled before it is destroyed.
    while (sys::PeekMessageA(m)) {
      sys::TranslateMessage(m);
      sys::DispatchMessageA(m);
    }
  }
  sys::WindowSystem::Shutdown();
}

TEST(FaceStrip, TheEmbeddedPictureIsTheFourCellTable) {
  const auto data = sys::FindResource("face-strip.bmp");
  ASSERT_TRUE(data);
  const sys::Bitmap strip = sys::ReadBmp(*data);
  ASSERT_EQ(strip.pixels.Width(), 72);
  ASSERT_EQ(strip.pixels.Height(), 18);
  EXPECT_EQ(strip.bitsPerPixel, 32);
  EXPECT_TRUE(strip.palette.empty());
  EXPECT_FALSE(strip.monochrome);
  const sys::Rgb black = sys::MakeRgb(0, 0, 0), grey = sys::MakeRgb(128, 128, 128);
  const sys::Rgb white = sys::MakeRgb(255, 255, 255);
  // Black and grey pixels of each cell, counted from the printed table.
  const int blacks[4] = {80, 0, 65, 83};
  const int greys[4] = {0, 77, 0, 0};
  for (int cell = 0; cell < 4; ++cell) {
    int nBlack = 0, nGrey = 0;
    for (int y = 0; y < 18; ++y)
      for (int x = 0; x < 18; ++x) {
        // Keeps the low 24 bits, so the top byte of a 32-bit pixel cannot upset the comparison
        // with the colours.
        const sys::Rgb c = strip.pixels.Pixel(cell * 18 + x, y) & 0x00FFFFFF;
        nBlack += c == black;
        nGrey += c == grey;
        // Nothing but the three colours, and white margins: rows 0, 1 and 14 to 17, columns 15
        // to 17.
        const bool margin = y < 2 || y >= 14 || x >= 15;
        // Inside the margin even black or grey fails; elsewhere only a colour other than the three
        // does.
        if (margin || (c != black && c != grey)) {
          EXPECT_EQ(c, white) << "cell " << cell << " at " << x << "," << y;
        }
      }
    EXPECT_EQ(nBlack, blacks[cell]) << "cell " << cell;
    EXPECT_EQ(nGrey, greys[cell]) << "cell " << cell;
    EXPECT_EQ(strip.pixels.Pixel(cell * 18, 17) & 0x00FFFFFF, white);  // each bottom-left
  }
}

}  // namespace
