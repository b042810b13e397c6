// KindGallery worked with the keyboard and the mouse on the headless host: the focus stepping
// through the buttons, Enter, Escape, the accelerators with and without Alt, Space and clicks.
#include <functional>

#include "Gallery.h"
#include "Keys.h"

namespace gallery {
namespace {

// Works the gallery window with simulated keys and mouse input and reads the effect back from the
// focus, the pixels, the window's modal result and the application's terminated flag. Clicks are
// counted per sender in clicks_, which the handlers installed by the fixture's SetUp fill, so
// tests that loop clear it before each pass. BitBtn4 is of the close kind: activating it ends the
// program and adds nothing to clicks_, so a test that goes on afterwards has to keep from
// activating it.
class Keys : public Gallery {};

TEST_F(Keys, TabShiftTabAndTheArrowsStepThroughTheButtonsInTabOrderAndWrap) {
  const std::vector<TBitBtn*> order = TabSequence();
  const int n = static_cast<int>(order.size());
  const struct {
    int key;
    unsigned modifiers;
    int step;
  } moves[] = {{sys::VK_TAB, 0, 1},   {sys::VK_RIGHT, 0, 1},
               {sys::VK_DOWN, 0, 1},  {sys::VK_TAB, sys::kModShift, -1},
               {sys::VK_LEFT, 0, -1}, {sys::VK_UP, 0, -1}};
  ASSERT_EQ(Focused(), Form1->BitBtn1);
  for (const auto& move : moves) {
    SCOPED_TRACE(move.key);
    int at = 0;
    for (int i = 0; i < n + 1; ++i) {  // once round and one more, over the wrap
      h_.Key(move.key, 0, move.modifiers);
      // The remainder of a negative number is negative in C++, so n is added before the second
      // remainder. With 17 buttons, a step of -1 from 0 gives (-1 + 17) % 17 = 16, the last
      // button.
      at = ((at + move.step) % n + n) % n;
      ASSERT_EQ(Focused(), order[at]) << "step " << i;
    }
    // After n + 1 steps the focus is one place off the start, on order[1] or order[16], while the
    // next move counts from 0 again.
    Focus(Form1->BitBtn1);
  }
  EXPECT_EQ(TotalClicks(), 0);
}

TEST_F(Keys, RightAndDownFollowTheTabOrderNotTheLayout) {
  // BitBtn13 stands to the right of BitBtn14 but comes before it.
  Focus(Form1->BitBtn11);
  h_.Key(sys::VK_DOWN);
  EXPECT_EQ(Focused(), Form1->BitBtn13);
  h_.Key(sys::VK_RIGHT);
  EXPECT_EQ(Focused(), Form1->BitBtn14);
  // Two steps back: from BitBtn14 to BitBtn13, then to BitBtn11.
  h_.Key(sys::VK_UP);
  h_.Key(sys::VK_LEFT);
  EXPECT_EQ(Focused(), Form1->BitBtn11);  // over the disabled BitBtn12
}

TEST_F(Keys, EscapeClicksTheCancelButtonWhicheverHasTheFocus) {
  for (TBitBtn* b : TabSequence()) {
    SCOPED_TRACE(b->Name());
    Focus(b);
    clicks_.clear();
    // The previous pass left mrCancel here; without the reset the check below would hold even if
    // Escape did nothing.
    Form1->SetModalResult(mrNone);
    h_.Key(sys::VK_ESCAPE);
    EXPECT_EQ(clicks_[Form1->BitBtn3], 1);
    EXPECT_EQ(TotalClicks(), 1);  // BitBtn7, which cancels too, comes later
    EXPECT_EQ(Form1->ModalResult(), mrCancel);
    EXPECT_EQ(Focused(), b);
    ASSERT_FALSE(Application->Terminated());
  }
  EXPECT_TRUE(h_.Window().Visible());
}

TEST_F(Keys, EnterClicksTheFocusedButtonWithoutThePressedLook) {
  for (TBitBtn* b : TabSequence()) {
    // Enter here would end the program in the middle of the walk; the next test covers it.
    if (b == Form1->BitBtn4) continue;
    SCOPED_TRACE(b->Name());
    Focus(b);
    clicks_.clear();
    // Taken after the focus has moved, so the frame and the focus rectangle are already in the
    // picture and only a pressed look could differ.
    const sys::Surface before = h_.Screen();
    // The key goes down and up separately, so that the click and the unchanged look are both seen
    // while Enter is still held.
    h_.Host().KeyDown(sys::VK_RETURN, U'\r');
    h_.Pump();
    EXPECT_EQ(clicks_[b], 1);
    EXPECT_EQ(TotalClicks(), 1);
    EXPECT_EQ(testing_support::Differences(h_.Screen(), before, before.Bounds()), "");
    h_.Host().KeyUp(sys::VK_RETURN);
    h_.Pump();
    EXPECT_EQ(Focused(), b);
    ASSERT_FALSE(Application->Terminated());
  }
  // The modal result of the last button clicked is written into the window, which stays open.
  EXPECT_EQ(Form1->ModalResult(), mrNone);
  // The walk ended on BitBtn18, whose click left mrNone over the mrYes written earlier by
  // BitBtn10. Clicking BitBtn10 again shows a result that is not the empty one.
  Focus(Form1->BitBtn10);
  h_.Key(sys::VK_RETURN, U'\r');
  EXPECT_EQ(Form1->ModalResult(), mrYes);
  EXPECT_TRUE(h_.Window().Visible());
}

TEST_F(Keys, EnterOnTheCloseButtonEndsTheProgram) {
  Focus(Form1->BitBtn4);
  h_.Key(sys::VK_RETURN, U'\r');
  EXPECT_TRUE(Application->Terminated());
  EXPECT_EQ(TotalClicks(), 0);  // the close kind closes instead of firing OnClick
  EXPECT_TRUE(h_.Host().MessageBoxes().empty());
}

TEST_F(Keys, EnterAndEscapeWithShiftCtrlOrAltClickNothing) {
  // The close button makes the strictest start: if a modifier were ignored, Enter would end the
  // program, which the terminated flag shows although the click count would stay 0.
  Focus(Form1->BitBtn4);
  for (int key : {sys::VK_RETURN, sys::VK_ESCAPE})
    for (unsigned modifiers :
         {unsigned{sys::kModShift}, unsigned{sys::kModCtrl}, unsigned{sys::kModAlt},
          sys::kModShift | sys::kModCtrl | sys::kModAlt}) {
      SCOPED_TRACE(std::to_string(key) + " with " + std::to_string(modifiers));
      h_.Key(key, key == sys::VK_RETURN ? U'\r' : U'\x1b', modifiers);
      EXPECT_FALSE(Application->Terminated());
      EXPECT_EQ(TotalClicks(), 0);
      EXPECT_EQ(Focused(), Form1->BitBtn4);
    }
}

TEST_F(Keys, AnAcceleratorClicksItsButtonAndLeavesTheFocusWhereItWas) {
  const std::pair<char32_t, TBitBtn*> accelerators[] = {
      {U'В', Form1->BitBtn2}, {U'С', Form1->BitBtn5}, {U'И', Form1->BitBtn6},
      {U'Н', Form1->BitBtn7}, {U'О', Form1->BitBtn9}, {U'Д', Form1->BitBtn10}};
  for (unsigned modifiers : {0u, unsigned{sys::kModShift}, unsigned{sys::kModAlt},
                             unsigned{sys::kModAlt | sys::kModShift}})
    for (const auto& [ch, button] : accelerators) {
      SCOPED_TRACE(button->Name() + " with " + std::to_string(modifiers));
      clicks_.clear();
      // The key code is the same for every letter; only the character changes, so it is the
      // character that picks the button.
      h_.Key('A', ch, modifiers);
      EXPECT_EQ(clicks_[button], 1);
      EXPECT_EQ(TotalClicks(), 1);
      EXPECT_EQ(Focused(), Form1->BitBtn1);
    }
  // Small letters, letters marked nowhere and the unmarked "О" of "Отменить" click nothing.
  clicks_.clear();
  // Case folds for Latin letters only, so a small Cyrillic letter does not answer for its marked
  // capital: U'Д' clicks BitBtn10, U'д' does not.
  for (char32_t ch : {U'в', U'д', U'з', U'П', U'Т', U'O', U'o'}) h_.Key('A', ch);
  EXPECT_EQ(TotalClicks(), 0);
  ASSERT_FALSE(Application->Terminated());
}

// The capital "З" of "&Закрыть" ends the program however it is typed; the small one does not.
struct CloseKey {
  // Also the last part of the test's name, through the generator below, so it must be unique and
  // made of letters, digits or underscores.
  const char* name;
  char32_t ch;
  unsigned modifiers;
  bool ends;
};
// GoogleTest finds this by argument-dependent lookup and prints the name instead of the struct's
// raw bytes.
void PrintTo(const CloseKey& k, std::ostream* os) {
  *os << k.name;
}
// Each value runs as a test of its own with a new fixture, since a key that ends the program
// leaves nothing for the next one to use.
class CloseAccelerator : public Gallery, public ::testing::WithParamInterface<CloseKey> {};

TEST_P(CloseAccelerator, OnlyTheCapitalEndsTheProgram) {
  // The focus starts away from the close button, so that only the accelerator can reach it.
  Focus(Form1->BitBtn7);
  h_.Key('P', GetParam().ch, GetParam().modifiers);
  EXPECT_EQ(Application->Terminated(), GetParam().ends);
  // Where the focus lies matters only if the program goes on.
  if (!GetParam().ends) {
    EXPECT_EQ(Focused(), Form1->BitBtn7);
  }
  EXPECT_TRUE(h_.Host().MessageBoxes().empty());
}

INSTANTIATE_TEST_SUITE_P(Keys, CloseAccelerator,
                         ::testing::Values(CloseKey{"ShiftCapital", U'З', sys::kModShift, true},
                                           CloseKey{"CapsLockCapital", U'З', 0, true},
                                           CloseKey{"AltShiftCapital", U'З',
                                                    sys::kModAlt | sys::kModShift, true},
                                           CloseKey{"AltCapsLockCapital", U'З', sys::kModAlt, true},
                                           CloseKey{"Small", U'з', 0, false},
                                           CloseKey{"AltSmall", U'з', sys::kModAlt, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Keys, SpaceShowsThePressWhileHeldAndClicksOnRelease) {
  TBitBtn* b = Form1->BitBtn6;
  Focus(b);
  const sys::Rgb face = Sys(sys::COLOR_BTNFACE), shadow = Sys(sys::COLOR_BTNSHADOW);
  // Column 0 is the frame; column 1 tells the two looks apart, highlight when raised and shadow
  // when pressed.
  EXPECT_EQ(PixelOf(b, 1, 12), Sys(sys::COLOR_BTNHIGHLIGHT));  // raised, inside the black frame
  h_.Host().KeyDown(sys::VK_SPACE, U' ');
  h_.Pump();
  EXPECT_EQ(PixelOf(b, 1, 12), shadow);  // flat, inside a shadow line
  EXPECT_EQ(PixelOf(b, 2, 12), face);
  EXPECT_EQ(clicks_[b], 0);
  h_.Host().KeyUp(sys::VK_SPACE);
  h_.Pump();
  EXPECT_EQ(clicks_[b], 1);
  EXPECT_EQ(PixelOf(b, 1, 12), Sys(sys::COLOR_BTNHIGHLIGHT));
  EXPECT_EQ(TotalClicks(), 1);
}

TEST_F(Keys, APressFocusesTheButtonFirstAndAReleaseOverItClicks) {
  TBitBtn* b = Form1->BitBtn15;
  Hold(b);
  EXPECT_EQ(Focused(), b);
  EXPECT_TRUE(b->Active());
  EXPECT_FALSE(Form1->BitBtn1->Active());
  EXPECT_EQ(PixelOf(b, 1, 12), Sys(sys::COLOR_BTNSHADOW));
  // Leaving the button changes only its look. The press itself goes on, so coming back shows it
  // pressed again and a release there still clicks.
  h_.MoveTo({b->Left() + 50, b->Top() + 40});  // off it: the normal look
  EXPECT_EQ(PixelOf(b, 1, 12), Sys(sys::COLOR_BTNHIGHLIGHT));
  h_.MoveTo(Centre(b));
  EXPECT_EQ(PixelOf(b, 1, 12), Sys(sys::COLOR_BTNSHADOW));
  h_.Release(Centre(b));
  EXPECT_EQ(clicks_[b], 1);
  // Released off the button, a press clicks nothing.
  Hold(b);
  // The count stays at the 1 from the release above.
  LetGo();
  EXPECT_EQ(clicks_[b], 1);
}

// Held down on "Закрыть" while the focus moves on, by Tab, by an arrow or to another program's
// window: the press ends there, and the release over the button closes nothing.
TEST_F(Keys, APressOnTheCloseButtonEndsWhenTheFocusMovesOn) {
  TBitBtn* close = Form1->BitBtn4;
  const sys::Rgb hi = Sys(sys::COLOR_BTNHIGHLIGHT);
  // Raised, the highlight runs down the left edge, inside the black frame when there is one.
  const auto pushed = [&] { return PixelOf(close, 0, 12) != hi && PixelOf(close, 1, 12) != hi; };
  const struct {
    const char* what;
    std::function<void()> move;
    TBitBtn* focused;  // where the focus and the default frame go; null: the window loses both
  } cases[] = {
      {"Tab", [this] { h_.Key(sys::VK_TAB); }, Form1->BitBtn5},
      {"Right", [this] { h_.Key(sys::VK_RIGHT); }, Form1->BitBtn5},
      {"another window activated",
       [this] {
         h_.Host().SetActive(false);
         h_.Pump();
       },
       nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Focus(Form1->BitBtn1);
    Hold(close);
    ASSERT_EQ(Focused(), close);
    ASSERT_TRUE(pushed());
    c.move();
    EXPECT_EQ(Focused(), c.focused);
    EXPECT_EQ(sys::GetCapture(), nullptr);
    EXPECT_FALSE(pushed());
    h_.MoveTo(Centre(close) + sys::Point{0, 3});
    EXPECT_FALSE(pushed());  // the pointer back over it shows no press
    h_.Release(Centre(close));
    ASSERT_FALSE(Application->Terminated());
    EXPECT_TRUE(h_.Window().Visible());
    EXPECT_FALSE(pushed());
    if (c.focused) {
      EXPECT_TRUE(c.focused->Active());
      EXPECT_EQ(PixelOf(c.focused, 0, 12), Sys(sys::COLOR_WINDOWFRAME));
      EXPECT_FALSE(close->Active());
      EXPECT_EQ(PixelOf(close, 0, 12), hi);
    }
    h_.Host().SetActive(true);
    h_.Pump();
  }
  EXPECT_EQ(TotalClicks(), 0);
}

TEST_F(Keys, ADoubleClickGivesTwoClicks) {
  TBitBtn* b = Form1->BitBtn9;
  h_.Click(Centre(b));
  // No wait of 600 between the two, unlike in LetGo, so the second press comes as part of a double
  // click and must still count as a click.
  h_.Click(Centre(b));
  EXPECT_EQ(clicks_[b], 2);
  EXPECT_EQ(TotalClicks(), 2);
}

TEST_F(Keys, TheDisabledButtonIgnoresTheMouse) {
  // The whole window is compared, so a pressed look on the button or a focus mark moved elsewhere
  // would both show.
  const sys::Surface before = h_.Screen();
  h_.Click(Centre(Form1->BitBtn12));
  EXPECT_EQ(Focused(), Form1->BitBtn1);
  EXPECT_EQ(TotalClicks(), 0);
  EXPECT_EQ(testing_support::Differences(h_.Screen(), before, before.Bounds()), "");
}

TEST_F(Keys, AClickOnTheCloseButtonEndsTheProgram) {
  h_.Click(Centre(Form1->BitBtn4));
  EXPECT_TRUE(Application->Terminated());
  // SetUp gave this button a counting handler too, so 0 means that the handler was passed over,
  // not that none was there.
  EXPECT_EQ(TotalClicks(), 0);
}

}  // namespace
}  // namespace gallery
