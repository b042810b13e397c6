// KindGallery as an assistive technology reads and works it: eighteen push buttons named by their
// captions, the active one the default; the focus moved by Tab as the listener hears it; and the
// buttons clicked through the interface, "Закрыть" ending the program.
#include <string>
#include <vector>

#include "AccessibleTreeText.h"
#include "Gallery.h"
#include "Keys.h"
#include "RecordingEvents.h"

namespace gallery {
namespace {

using sys::access::Accessible;
using testing_support::RecordingEvents;

class AccessibleGallery : public Gallery {
 protected:
  static Accessible* Of(TBitBtn* b) { return b->AccessibleObject(); }
  static bool IsDefault(TBitBtn* b) { return Of(b)->AccessibleStates() & sys::access::kDefault; }
};

TEST_F(AccessibleGallery, TheTreeIsTheButtonsInCreationOrderTheFocusedOneTheDefault) {
  EXPECT_EQ(testing_support::TopLevelTreesText(),
            R"(frame "Варианты исполнения кнопки TBitBtn " enabled showing visible active resizable
  push button "Прекратить" enabled focusable focused showing visible default | click
  push button "Все" enabled focusable showing visible | click <Alt>В
  push button "Отменить" enabled focusable showing visible | click
  push button "Закрыть" enabled focusable showing visible | click <Alt>З
  push button "Справка" enabled focusable showing visible | click <Alt>С
  push button "Игнорировать" enabled focusable showing visible | click <Alt>И
  push button "Нет" enabled focusable showing visible | click <Alt>Н
  push button "OK" enabled focusable showing visible | click
  push button "Обновить" enabled focusable showing visible | click <Alt>О
  push button "Да" enabled focusable showing visible | click <Alt>Д
  push button "Слева" enabled focusable showing visible | click
  push button "Справа" focusable showing visible | click
  push button "Низ" enabled focusable showing visible | click
  push button "Верх" enabled focusable showing visible | click
  push button "Win3.1" enabled focusable showing visible | click
  push button "Красная" enabled focusable showing visible | click
  push button "Зеленая" enabled focusable showing visible | click
  push button "Синяя" enabled focusable showing visible | click
)");
  sys::Window* window = nullptr;
  EXPECT_EQ(Of(Form1->BitBtn13)->AccessibleBounds(window), sys::Rect::FromSize(304, 72, 33, 89));
  EXPECT_EQ(window, Form1->Handle());
}

// Tab and Shift+Tab tell of each control that takes the focus, once, after it has become the
// default button; with the focus on no button, the buttons whose kind is a default one are.
TEST_F(AccessibleGallery, TheFocusMovedByTabIsToldAndTheDefaultFollowsTheActiveButtonRule) {
  RecordingEvents events;
  h_.Key(sys::VK_TAB);
  h_.Key(sys::VK_TAB);
  h_.Key(sys::VK_TAB, 0, sys::kModShift);
  EXPECT_EQ(events.Take("focus"), (std::vector<std::string>{
                                      "focus push button \"Все\"",
                                      "focus push button \"Отменить\"",
                                      "focus push button \"Все\"",
                                  }));
  EXPECT_TRUE(IsDefault(Form1->BitBtn2));
  EXPECT_FALSE(IsDefault(Form1->BitBtn1));
  EXPECT_TRUE(Of(Form1->BitBtn2)->AccessibleStates() & sys::access::kFocused);

  sys::SetFocus(Form1->Handle());
  h_.Pump();
  EXPECT_EQ(events.Take("focus"),
            std::vector<std::string>{"focus frame \"Варианты исполнения кнопки TBitBtn \""});
  std::vector<std::string> defaults;
  for (TBitBtn* b : Buttons())
    if (IsDefault(b)) defaults.push_back(b->Name());
  EXPECT_EQ(defaults, (std::vector<std::string>{"BitBtn8", "BitBtn10"}));
}

// The focus given through the interface is a click's focus: the button becomes the default one,
// and a disabled button does not take it.
TEST_F(AccessibleGallery, AButtonGivenTheFocusBecomesTheDefaultAndADisabledOneRefuses) {
  RecordingEvents events;
  EXPECT_TRUE(Of(Form1->BitBtn4)->GrabAccessibleFocus());
  h_.Pump();
  EXPECT_EQ(events.Take("focus"), std::vector<std::string>{"focus push button \"Закрыть\""});
  EXPECT_TRUE(IsDefault(Form1->BitBtn4));
  EXPECT_FALSE(IsDefault(Form1->BitBtn1));
  EXPECT_FALSE(Of(Form1->BitBtn12)->GrabAccessibleFocus());  // "Справа", disabled
  h_.Pump();
  EXPECT_TRUE(Of(Form1->BitBtn4)->AccessibleStates() & sys::access::kFocused);
}

TEST_F(AccessibleGallery, AButtonHeldDownIsPressedAsTheListenerHears) {
  RecordingEvents events;
  Hold(Form1->BitBtn6);
  EXPECT_TRUE(Of(Form1->BitBtn6)->AccessibleStates() & sys::access::kPressed);
  LetGo();
  EXPECT_FALSE(Of(Form1->BitBtn6)->AccessibleStates() & sys::access::kPressed);
  EXPECT_EQ(events.Take("state"), (std::vector<std::string>{
                                      "state push button \"Игнорировать\" pressed on",
                                      "state push button \"Игнорировать\" pressed off",
                                  }));
  EXPECT_EQ(TotalClicks(), 0);
}

TEST_F(AccessibleGallery, ClickingAButtonDoesWhatItsClickDoesAndCloseEndsTheProgram) {
  ASSERT_TRUE(Of(Form1->BitBtn1)->DoAccessibleAction(0));
  h_.Pump();
  EXPECT_EQ(clicks_[Form1->BitBtn1], 1);
  EXPECT_EQ(Form1->ModalResult(), mrAbort);
  EXPECT_EQ(Focused(), Form1->BitBtn1);  // the focus stays where it was
  // The disabled one cannot be clicked, nor a button asked for an action it does not have.
  EXPECT_FALSE(Of(Form1->BitBtn12)->DoAccessibleAction(0));
  EXPECT_FALSE(Of(Form1->BitBtn2)->DoAccessibleAction(1));
  EXPECT_EQ(TotalClicks(), 1);
  ASSERT_FALSE(Application->Terminated());

  ASSERT_TRUE(Of(Form1->BitBtn4)->DoAccessibleAction(0));
  h_.Pump();
  EXPECT_TRUE(Application->Terminated());
}

// The help button's click shows a message box, which waits for its answer before the action
// returns: meanwhile the tree has the box after the frame, the frame disabled and inactive, and
// the listener hears the window change and the focus move to the box's button and back.
TEST_F(AccessibleGallery, AClickThatShowsABoxReturnsOnceTheBoxIsAnswered) {
  std::string trees;
  std::vector<std::string> heard;
  RecordingEvents events;
  h_.Host().SetBoxResponder([&](sys::HeadlessWindow&) {
    trees = testing_support::TopLevelTreesText();
    heard = events.Take();
  });
  Form1->BitBtn5->SetHelpContext(7);
  ASSERT_TRUE(Of(Form1->BitBtn5)->DoAccessibleAction(0));
  ASSERT_EQ(h_.Host().MessageBoxes().size(), 1u);
  const std::string frame = "frame \"Варианты исполнения кнопки TBitBtn \"";
  const std::string alert = "alert \"" + Application->Title() + "\"";
  EXPECT_EQ(trees.substr(0, trees.find('\n')), frame + " showing visible resizable");
  EXPECT_EQ(trees.substr(trees.find("\nalert") + 1),
            alert + " enabled showing visible active modal\n" +
                "  label \"No help is available for topic 7.\" enabled showing visible\n" +
                "  push button \"OK\" enabled focusable focused showing visible default | click\n");
  EXPECT_EQ(heard, (std::vector<std::string>{
                       "state push button \"OK\" visible on",
                       "state " + alert + " showing on",
                       "state " + alert + " visible on",
                       "deactivate " + frame,
                       "activate " + alert,
                       "focus push button \"OK\"",
                   }));
  h_.Pump();
  // The focus goes back where it was: the click through the interface did not move it.
  EXPECT_EQ(events.Take(), (std::vector<std::string>{
                               "deactivate " + alert,
                               "state " + alert + " showing off",
                               "state " + alert + " visible off",
                               "activate " + frame,
                               "focus push button \"Прекратить\"",
                               "gone",
                               "gone",
                               "gone",
                           }));
}

}  // namespace
}  // namespace gallery
