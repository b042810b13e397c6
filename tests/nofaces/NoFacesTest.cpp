// The standard controls on a machine where no face can be had at all: fontconfig reads a
// configuration of our own that lists no font folder, before anything asks it for a face. The
// controls paint, hit-test and take the mouse and the keys as ever, measured as the system's font
// would measure them, and draw no text.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "CheckBox.h"
#include "ControlFont.h"
#include "GroupBox.h"
#include "KitFixture.h"
#include "ListBox.h"
#include "PushButton.h"
#include "TabControl.h"

namespace kit_test {
namespace {

class NoFaces : public ::testing::Environment {
 public:
  void SetUp() override {
    char name[] = "/tmp/nofaces-XXXXXX";
    ASSERT_NE(mkdtemp(name), nullptr);
    folder_ = name;
    const std::filesystem::path conf = folder_ / "fonts.conf";
    std::ofstream(conf) << "<?xml version=\"1.0\"?><fontconfig><cachedir>"
                        << (folder_ / "cache").string() << "</cachedir></fontconfig>\n";
    setenv("FONTCONFIG_FILE", conf.c_str(), 1);
  }
  void TearDown() override {
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

 private:
  std::filesystem::path folder_;
};
::testing::Environment* const kNoFaces = ::testing::AddGlobalTestEnvironment(new NoFaces);

class WithoutFaces : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    ASSERT_THROW(sys::CreateFont(sys::DialogFontSpec()), std::exception)
        << "a face can be had: the configuration did not take";
  }
  sys::HWND Child(sys::HWND (*create)(const sys::CreateParams&), sys::Rect r, std::string text) {
    sys::CreateParams p;
    p.parent = main_;
    p.rect = r;
    p.text = std::move(text);
    sys::HWND w = create(p);
    sys::ShowWindow(w, sys::SW_SHOW);
    return w;
  }
  int Notified(sys::HWND w, int code) const {
    int n = 0;
    for (const Command& c : commands_) n += c == Command{w, code};
    return n;
  }
};

TEST_F(WithoutFaces, ATabControlMeasuresAsTheSystemFontWouldAndSelectsByTheMouseAndKeys) {
  sys::HWND w = Child(sys::CreateTabControl, sys::Rect::FromSize(10, 10, 249, 153), "");
  sys::TabControl* tc = sys::TabControlOf(w);
  for (const char* caption : {"Группа А", "Группа В", "Группа С", "Группа D"})
    tc->InsertItem(-1, caption);
  tc->SetCurSel(0);
  EXPECT_NO_THROW(Pump());
  // The measures of the 13 px cell; a tab without its caption is its padding wide.
  const sys::TabRowMetrics m = tc->Metrics();
  EXPECT_EQ(m.tabHeight, 18);
  EXPECT_EQ(m.displayTop, 22);
  const sys::Rect second = tc->ItemRect(1);
  EXPECT_EQ(second.Width(), 2 * m.paddingX);
  EXPECT_EQ(tc->HitTest({second.left + 2, second.top + 5}), 1);
  EXPECT_EQ(tc->HitTest({200, 10}), -1);
  // The page frame is drawn: its highlight runs along the top below the row.
  EXPECT_EQ(Pixel(w, 120, m.rowTop + m.tabHeight), sys::GetSysColor(sys::COLOR_BTNHIGHLIGHT));

  Click(w, {second.left + 2, second.top + 5});
  EXPECT_EQ(tc->GetCurSel(), 1);
  EXPECT_EQ(Notified(w, sys::TCN_SELCHANGE), 1);
  EXPECT_EQ(sys::GetFocus(), w);
  Key(sys::VK_END);
  EXPECT_EQ(tc->GetCurSel(), 3);
  // Too narrow for the four: the scroller steps the row on.
  sys::MoveWindow(w, 10, 10, 40, 153);
  EXPECT_NO_THROW(Pump());
  ASSERT_TRUE(tc->HasScroller());
  tc->SetCurSel(0);
  const sys::Rect forward = tc->ScrollerRect(true);
  Click(w, {forward.left + 8, forward.top + 8});
  EXPECT_EQ(tc->FirstVisible(), 1);
  EXPECT_NO_THROW(Pump());
}

TEST_F(WithoutFaces, AListBoxHasItemsOfTheSystemFontsHeightAndSelectsAndScrolls) {
  sys::HWND w = Child(sys::CreateListBox, sys::Rect::FromSize(20, 10, 120, 137), "");
  sys::ListBox* lb = sys::ListBoxOf(w);
  for (int i = 0; i < 30; ++i) lb->AddString("Item " + std::to_string(i));
  EXPECT_NO_THROW(Pump());
  EXPECT_EQ(lb->ItemHeight(), 13);
  EXPECT_EQ(lb->FullyVisibleCount(), 133 / 13);
  EXPECT_TRUE(lb->HasScrollBar());
  EXPECT_EQ(lb->ItemFromPoint({10, 13 * 2 + 5}), 2);

  Click(w, {10, 13 * 2 + 5});
  EXPECT_EQ(lb->GetCurSel(), 2);
  EXPECT_EQ(Notified(w, sys::LBN_SELCHANGE), 1);
  // The selected row is highlighted; no text is drawn on the others.
  EXPECT_EQ(Pixel(w, 40, 13 * 2 + 6), sys::GetSysColor(sys::COLOR_HIGHLIGHT));
  for (int y = 0; y < 13 * 2; ++y)
    for (int x = 0; x < 100; ++x)
      ASSERT_EQ(Pixel(w, x, y), sys::GetSysColor(sys::COLOR_WINDOW)) << x << ", " << y;
  Key(sys::VK_END);
  EXPECT_EQ(lb->GetCurSel(), 29);
  EXPECT_EQ(lb->GetTopIndex(), 30 - 133 / 13);
  Key(sys::VK_HOME);
  // The bar's lower arrow, in the window's coordinates at x 110, y 130.
  Click(w, {110 - 2, 130 - 2});
  EXPECT_EQ(lb->GetTopIndex(), 1);
  EXPECT_NO_THROW(Pump());
}

TEST_F(WithoutFaces, ButtonsBoxesAndGroupsWorkAndDrawWithoutTheirCaptions) {
  sys::HWND button = Child(sys::CreatePushButton, sys::Rect::FromSize(10, 10, 75, 23), "&Close");
  sys::HWND box = Child(sys::CreateCheckBox, sys::Rect::FromSize(10, 40, 97, 17), "Германия");
  sys::HWND group = Child(sys::CreateGroupBox, sys::Rect::FromSize(120, 10, 150, 100), "Группа");
  EXPECT_EQ(sys::PushButtonOf(button)->CaptionFont(), nullptr);
  EXPECT_EQ(sys::CheckBoxOf(box)->CaptionFont(), nullptr);
  EXPECT_EQ(sys::GroupBoxOf(group)->CaptionFont(), nullptr);
  EXPECT_NO_THROW(Pump());
  Click(button, {30, 10});
  Click(box, {5, 8});
  EXPECT_EQ(Notified(button, sys::BN_CLICKED), 1);
  EXPECT_EQ(Notified(box, sys::BN_CLICKED), 1);
  EXPECT_TRUE(sys::CheckBoxOf(box)->IsChecked());
  EXPECT_NO_THROW(Pump());
  // No caption on the button's face: it is the face colour all along its middle row.
  for (int x = 4; x < 71; ++x)
    EXPECT_EQ(Pixel(button, x, 11), sys::GetSysColor(sys::COLOR_BTNFACE)) << x;
}

}  // namespace
}  // namespace kit_test
