// The modal loop: while it runs, the other top-level windows hear no input at all (mouse, keys,
// the wheel) but the desktop's close box, the modal window gets the mouse even from a window that
// held it, and afterwards everything is enabled and active as before; a window disabled before
// stays disabled.
#include <algorithm>
#include <stdexcept>

#include "KitFixture.h"
#include "MessageBox.h"
#include "ModalLoop.h"
#include "PushButton.h"

namespace kit_test {
namespace {

bool IsInput(unsigned id) {
  return (id >= sys::WM_MOUSEMOVE && id <= sys::WM_MOUSEHWHEEL) ||
         (id >= sys::WM_KEYDOWN && id <= sys::WM_SYSCHAR) || id == sys::WM_SYSCOMMAND ||
         id == sys::WM_CLOSE;
}

sys::Point OkCentre(const sys::HeadlessWindow& box) {
  const sys::Size s = box.ClientSize();
  return {s.cx / 2, s.cy - 11 - 12};
}

class ModalLoopTest : public KitTest {};

TEST_F(ModalLoopTest, TheWindowsABoxDisablesHearNoInputWhileItIsUp) {
  closes_ = false;
  std::vector<unsigned> heardUnderTheBox;
  int closesUnderTheBox = -1;
  host_->SetBoxSteps({
      [&](sys::HeadlessWindow& box) {
        EXPECT_FALSE(sys::IsWindowEnabled(main_));
        heard_.clear();
        host_->MouseDown({40, 40});
        host_->MouseMove({60, 50});
        host_->MouseUp({60, 50});
        host_->MouseDown({60, 50}, sys::MouseButton::Right);
        host_->MouseUp({60, 50}, sys::MouseButton::Right);
        host_->Wheel({60, 50}, 1);
        host_->Key('A', U'a');
        host_->Key(sys::VK_F4, 0, sys::kModAlt);
        host_->MouseMove({5, 5}, &box);
      },
      // The desktop's close box is no input the box holds back: the window hears it, and decides
      // (a program's main window closed so ends the program, its boxes with it).
      [&](sys::HeadlessWindow&) {
        heardUnderTheBox = heard_;
        host_->CloseBox();
      },
      [&](sys::HeadlessWindow& box) {
        closesUnderTheBox = Count(sys::WM_CLOSE);
        host_->Key(sys::VK_RETURN, U'\r', 0, &box);
      },
  });
  sys::MessageBoxA(main_, "Busy", "Caption", sys::MB_OK);
  const auto input = std::find_if(heardUnderTheBox.begin(), heardUnderTheBox.end(), IsInput);
  EXPECT_EQ(input, heardUnderTheBox.end())
      << "message 0x" << std::hex << (input == heardUnderTheBox.end() ? 0 : *input);
  EXPECT_EQ(closesUnderTheBox, 1);
  EXPECT_TRUE(sys::IsWindowEnabled(main_));
  EXPECT_EQ(sys::GetActiveWindow(), main_);
  // Enabled again, it hears its input as before.
  heard_.clear();
  host_->Key('A', U'a');
  Pump();
  EXPECT_EQ(Count(sys::WM_KEYDOWN), 1);
}

TEST_F(ModalLoopTest, AWindowDisabledBeforeTheBoxStaysDisabledAfterIt) {
  // A second top-level window the program disabled itself, as a palette waiting for a choice.
  sys::CreateParams tp;
  tp.rect = {40, 40, 200, 140};
  tp.text = "Palette";
  sys::HWND palette = sys::CreateWindowEx(tp);
  sys::ShowWindow(palette, sys::SW_SHOWNOACTIVATE);
  sys::EnableWindow(palette, false);
  Pump();
  ASSERT_EQ(sys::GetActiveWindow(), main_);
  host_->SetBoxSteps({[&](sys::HeadlessWindow& box) {
    EXPECT_FALSE(sys::IsWindowEnabled(main_));
    EXPECT_FALSE(sys::IsWindowEnabled(palette));
    host_->Key(sys::VK_RETURN, U'\r', 0, &box);
  }});
  sys::MessageBoxA(main_, "Busy", "Caption", sys::MB_OK);
  EXPECT_TRUE(sys::IsWindowEnabled(main_));
  EXPECT_FALSE(sys::IsWindowEnabled(palette));
  sys::DestroyWindow(palette);
}

TEST_F(ModalLoopTest, AControlHoldingTheMouseDoesNotKeepItFromTheBox) {
  // A control that holds the mouse while its press is under way shows a box, as a repeating
  // button whose click fails does; the box still gets the user's click.
  bool boxShown = false, answered = true;
  std::vector<unsigned> childHeard;
  int mouseLost = 0;
  sys::CreateParams cp;
  cp.parent = main_;
  cp.rect = {20, 20, 120, 60};
  cp.proc = [&](sys::Message& m) {
    childHeard.push_back(m.id);
    mouseLost += m.id == sys::WM_CAPTURECHANGED;
    if (m.id == sys::WM_LBUTTONDOWN && !boxShown) {
      boxShown = true;
      sys::SetCapture(m.window);
      sys::MessageBoxA(main_, "Busy", "Caption", sys::MB_OK);
    }
    sys::DefWindowProcA(m);
  };
  sys::HWND child = sys::CreateWindowEx(cp);
  sys::ShowWindow(child, sys::SW_SHOW);
  host_->SetBoxSteps({
      [&](sys::HeadlessWindow& box) {
        childHeard.clear();
        host_->MouseDown(OkCentre(box), sys::MouseButton::Left, &box);
        host_->MouseUp(OkCentre(box), sys::MouseButton::Left, &box);
      },
      [&](sys::HeadlessWindow&) { answered = false; },
  });
  Press(child, {10, 10});
  EXPECT_TRUE(boxShown);
  EXPECT_TRUE(answered) << "the click on OK went to the control holding the mouse";
  EXPECT_EQ(std::count_if(childHeard.begin(), childHeard.end(), IsInput), 0);
  // The box, coming up, took the mouse from the window it deactivated, and the control heard that
  // it lost it, once.
  EXPECT_EQ(sys::GetCapture(), nullptr);
  EXPECT_EQ(mouseLost, 1);
  sys::DestroyWindow(child);  // before what its procedure refers to goes
}

// A timer whose handler waits in a box is not due again until the handler returns, however long
// the box waits: the box's loop does not run the handler inside itself once a tick. The other
// timers go on ticking meanwhile.
TEST_F(ModalLoopTest, ATimerWhoseHandlerWaitsInABoxDoesNotTickIntoItAgain) {
  constexpr unsigned kWaiting = 1, kOther = 2;
  int entered = 0, depth = 0, deepest = 0, otherTicks = 0;
  sys::CreateParams tp;
  tp.messageOnly = true;
  tp.proc = [&](sys::Message& m) {
    if (m.id != sys::WM_TIMER) return;
    if (m.timerId == kOther) {
      ++otherTicks;
      return;
    }
    ++entered;
    deepest = std::max(deepest, ++depth);
    // Bounded, so that ticks nesting into the box end too.
    if (entered <= 3) sys::MessageBoxA(main_, "Busy", "Caption", sys::MB_OK);
    --depth;
  };
  sys::HWND timers = sys::CreateWindowEx(tp);
  sys::SetTimer(timers, kWaiting, 1000);
  sys::SetTimer(timers, kOther, 1000);
  // While the first box waits, five seconds pass with the user moving the mouse over it.
  std::vector<int> otherTicksSeen;
  std::vector<sys::HeadlessHost::BoxResponder> steps;
  for (int i = 0; i < 5; ++i)
    steps.push_back([&](sys::HeadlessWindow& box) {
      if (host_->MessageBoxes().size() == 1) otherTicksSeen.push_back(otherTicks);
      host_->Advance(1000);
      host_->MouseMove({5, 5}, &box);
    });
  host_->SetBoxSteps(steps);
  Wait(1000);
  EXPECT_EQ(deepest, 1) << "the timer ticked into its own handler";
  ASSERT_EQ(otherTicksSeen.size(), 5u);
  EXPECT_GE(otherTicksSeen.back() - otherTicksSeen.front(), 3) << "the other timer stood still";
  // Answered, the handler runs again at once (the tick fell due meanwhile), and once only.
  EXPECT_EQ(entered, 4);
  EXPECT_EQ(host_->MessageBoxes().size(), 3u);
  sys::DestroyWindow(timers);
}

// A second top-level window with an OK button that sets its result, as a form shown modally has.
class ModalWindowTest : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    sys::CreateParams dp;
    dp.rect = {0, 0, 300, 200};
    dp.text = "Dialog";
    dp.proc = [this](sys::Message& m) {
      if (m.id == sys::WM_COMMAND && m.code == sys::BN_CLICKED) result_ = 1;
      if (m.id == sys::WM_CLOSE) result_ = 2;  // closing a dialog cancels it
      sys::DefWindowProcA(m);
    };
    dialog_ = sys::CreateWindowEx(dp);
    hostDialog_ = host_->Windows().back();
    sys::CreateParams bp;
    bp.parent = dialog_;
    bp.rect = {60, 60, 135, 83};
    bp.text = "OK";
    sys::HWND ok = sys::CreatePushButton(bp);
    sys::ShowWindow(ok, sys::SW_SHOW);
    // The main window's own child, which has the focus before the loop.
    sys::CreateParams cp;
    cp.parent = main_;
    cp.rect = {10, 10, 50, 30};
    child_ = sys::CreateWindowEx(cp);
    sys::ShowWindow(child_, sys::SW_SHOW);
    sys::SetFocus(child_);
    Pump();
  }
  // Runs the loop until the dialog has its result; the other windows are disabled meanwhile.
  bool Run() {
    return sys::RunModalLoop(dialog_, [&] {
      if (result_ == 0) {
        EXPECT_FALSE(sys::IsWindowEnabled(main_));
      }
      return result_ != 0;
    });
  }

  sys::HWND dialog_ = nullptr;
  sys::HeadlessWindow* hostDialog_ = nullptr;
  sys::HWND child_ = nullptr;
  int result_ = 0;
};

TEST_F(ModalWindowTest, AResultSetByAButtonEndsTheLoopAndTheWindowBeforeIsActiveAgain) {
  heard_.clear();
  host_->MouseDown({40, 40});  // to the main window: dropped
  host_->MouseUp({40, 40});
  host_->MouseDown({80, 70}, sys::MouseButton::Left, hostDialog_);
  host_->MouseUp({80, 70}, sys::MouseButton::Left, hostDialog_);
  EXPECT_TRUE(Run());
  EXPECT_EQ(result_, 1);
  EXPECT_EQ(std::count_if(heard_.begin(), heard_.end(), IsInput), 0);
  EXPECT_FALSE(sys::IsWindowVisible(dialog_));
  EXPECT_TRUE(sys::IsWindowEnabled(main_));
  EXPECT_EQ(sys::GetActiveWindow(), main_);
  EXPECT_EQ(sys::GetFocus(), child_);
  // Shown modally again, it answers the close box as well.
  result_ = 0;
  host_->CloseBox(hostDialog_);
  EXPECT_TRUE(Run());
  EXPECT_EQ(result_, 2);
}

TEST_F(ModalWindowTest, AQuitEndsTheLoopAndStaysPostedForTheLoopOutside) {
  onMessage_ = nullptr;
  sys::CreateParams tp;
  tp.messageOnly = true;
  tp.proc = [](sys::Message& m) {
    if (m.id == sys::WM_TIMER) sys::PostQuitMessage(3);
  };
  sys::HWND timer = sys::CreateWindowEx(tp);
  sys::SetTimer(timer, 1, 10);
  host_->Advance(10);
  EXPECT_FALSE(Run());
  EXPECT_EQ(result_, 0);
  EXPECT_TRUE(sys::IsWindowEnabled(main_));
  sys::Message m;
  EXPECT_FALSE(sys::GetMessageA(m));
  EXPECT_EQ(m.code, 3);
  sys::DestroyWindow(timer);
}

TEST_F(ModalWindowTest, AnErrorLeavingTheLoopStillEnablesTheWindowsAgain) {
  host_->Key('A', U'a', 0, hostDialog_);
  EXPECT_THROW(sys::RunModalLoop(
                   dialog_, [] { return false; },
                   [](sys::Message& m) {
                     if (m.id == sys::WM_KEYDOWN) throw std::runtime_error("in a handler");
                     sys::DispatchMessageA(m);
                   }),
               std::runtime_error);
  EXPECT_TRUE(sys::IsWindowEnabled(main_));
  EXPECT_FALSE(sys::IsWindowVisible(dialog_));
  EXPECT_EQ(sys::GetActiveWindow(), main_);
}

// A handler that throws while the loop is undone (the focus leaving the dialog as it hides) does
// not keep the other windows disabled, and its exception leaves the loop as any handler's does.
TEST_F(ModalWindowTest, AnErrorWhileTheLoopIsUndoneStillEnablesTheWindowsAndLeavesTheLoop) {
  sys::CreateParams fp;
  fp.parent = dialog_;
  fp.rect = {10, 10, 50, 30};
  bool armed = false;
  fp.proc = [&](sys::Message& m) {
    if (armed && m.id == sys::WM_KILLFOCUS) throw std::runtime_error("in a handler");
    sys::DefWindowProcA(m);
  };
  sys::HWND field = sys::CreateWindowEx(fp);
  sys::ShowWindow(field, sys::SW_SHOW);
  EXPECT_THROW(sys::RunModalLoop(dialog_,
                                 [&] {
                                   if (sys::GetFocus() != field) sys::SetFocus(field);
                                   armed = true;
                                   return true;
                                 }),
               std::runtime_error);
  armed = false;
  EXPECT_TRUE(sys::IsWindowEnabled(main_));
  EXPECT_FALSE(sys::IsWindowVisible(dialog_));
  EXPECT_EQ(sys::GetActiveWindow(), main_);
  sys::DestroyWindow(field);  // its procedure holds this test's locals
}

}  // namespace
}  // namespace kit_test
