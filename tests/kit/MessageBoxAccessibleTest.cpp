// The message box as an assistive technology reads and answers it: an alert, modal, with its text
// as a label and its OK button, the default one with the focus; a click of the button through the
// interface answers the box, and the listener hears the box come, take the focus and go.
#include <string>
#include <vector>

#include "AccessibleTreeText.h"
#include "KitFixture.h"
#include "MessageBox.h"
#include "RecordingEvents.h"

namespace kit_test {
namespace {

using sys::access::Accessible;
using testing_support::RecordingEvents;

TEST_F(KitTest, AMessageBoxIsAnAlertWithItsTextAndItsButtonAndTheButtonsClickAnswersIt) {
  RecordingEvents events;
  std::string tree;
  std::vector<std::string> heard;
  sys::Rect textBounds;
  Accessible* alert = nullptr;
  Accessible* button = nullptr;
  host_->SetBoxSteps({
      [&](sys::HeadlessWindow& box) {
        heard = events.Take();
        tree = testing_support::TopLevelTreesText();
        const std::vector<Accessible*> tops = sys::access::TopLevelAccessibles();
        ASSERT_EQ(tops.size(), 1u);  // the test's own window shows itself as nothing
        alert = tops[0];
        sys::Window* window = nullptr;
        textBounds = alert->AccessibleChild(0)->AccessibleBounds(window);
        button = alert->AccessibleChild(1);
        ASSERT_TRUE(button->DoAccessibleAction(0));
        // Something for the box's loop to handle, so that the host does not answer it with Enter.
        host_->MouseMove({1, 1}, &box);
      },
      [&](sys::HeadlessWindow&) { ADD_FAILURE() << "the click did not answer the box"; },
  });
  EXPECT_EQ(
      sys::MessageBoxA(main_, "Something went wrong.", "Caption", sys::MB_OK | sys::MB_ICONERROR),
      sys::IDOK);
  EXPECT_EQ(tree, R"(alert "Caption" enabled showing visible active modal
  label "Something went wrong." enabled showing visible
  push button "OK" enabled focusable focused showing visible default | click
)");
  // Right of the error icon, within the box's margins.
  EXPECT_EQ(textBounds.left, 11 + 32 + 11 + 4);
  EXPECT_GE(textBounds.top, 11);
  // The button shown in the box before the box is.
  EXPECT_EQ(heard, (std::vector<std::string>{
                       "state push button \"OK\" visible on",
                       "state alert \"Caption\" showing on",
                       "state alert \"Caption\" visible on",
                       "activate alert \"Caption\"",
                       "focus push button \"OK\"",
                   }));
  EXPECT_EQ(sys::access::TopLevelAccessibles().size(), 0u);
  EXPECT_EQ(events.GoneCount(alert), 1);
  EXPECT_EQ(events.GoneCount(button), 1);
}

}  // namespace
}  // namespace kit_test
