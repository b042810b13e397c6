// The class library's controls of every kind as an assistive technology reads them, on a form of
// its own: names without the accelerator's marker (except where it is shown as it is), key
// bindings, a control kind with no accessible form of its own showing as of no known role, tabs
// that come and go, names that change, and every object told gone once when the program ends.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "AccessibleTreeText.h"
#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "FormParser.h"
#include "FormReader.h"
#include "Panel.h"
#include "ProgramHarness.h"
#include "RecordingEvents.h"
#include "Spin.h"
#include "Startup.h"
#include "StdCtrls.h"

namespace {

using sys::access::Accessible;
using testing_support::RecordingEvents;
using testing_support::TreeText;

class TKindsForm : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TKindsForm"; }
};

constexpr const char* kDescription = R"(Form1: TKindsForm {
  Width = 420
  Height = 320
  Caption = "Все & виды"
  Name1: TLabel { Left = 8; Top = 8; Caption = "&Имя"; FocusControl = List }
  Literal: TLabel { Left = 8; Top = 24; Caption = "A&B"; ShowAccelChar = False }
  List: TListBox {
    Left = 8; Top = 40; Width = 100; Height = 60
    Items.Strings = ["один", "два"]
    TabOrder = 0
  }
  Panel: TPanel {
    Left = 120; Top = 8; Width = 150; Height = 60; Caption = "&Панель"; TabOrder = 1
    Speed: TSpeedButton { Left = 4; Top = 4; Width = 23; Height = 22; Caption = "&Быстрая" }
    Ok: TButton {
      Left = 40; Top = 4; Width = 75; Height = 25; Caption = "&Go"; Default = True; TabOrder = 0
    }
  }
  Group: TGroupBox {
    Left = 120; Top = 80; Width = 150; Height = 60; Caption = "Группа"; TabOrder = 2
    Box: TCheckBox { Left = 8; Top = 20; Width = 97; Height = 17; Caption = "&Флажок"; TabOrder = 0 }
  }
  Spin: TSpinButton { Left = 280; Top = 8; Width = 20; Height = 40 }
  Pages: TPageControl {
    Left = 8; Top = 150; Width = 300; Height = 120; ActivePage = First; TabOrder = 3
    First: TTabSheet { Caption = "&Первая" }
    Hidden: TTabSheet { Caption = "Скрытая"; TabVisible = False }
    Third: TTabSheet { Caption = "&Третья" }
  }
})";

class AccessibleControls : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shell::StartProgram([this] {
      Application->FormReader = [](TCustomForm& f) {
        shell::ReadForm(f, shell::ParseFormDescription(kDescription, "kinds.form"), "kinds.form");
      };
      Application->CreateForm(form_);
    }));
    for (const auto& box : h_.Host().MessageBoxes()) ADD_FAILURE() << box.text;
    // A control of a kind that has no accessible form of its own.
    plain_ = form_->Adopt(std::make_unique<TGraphicControl>(form_));
    plain_->SetBounds(300, 60, 10, 10);
    plain_->SetParent(Get<TPanel>("Panel"));
    h_.Show();
  }
  template <typename T = TControl>
  T* Get(const char* name) {
    return dynamic_cast<T*>(form_->FindComponent(name));
  }
  Accessible* Of(const char* name) { return Get(name)->AccessibleObject(); }

  testing_support::ProgramHarness h_;
  TKindsForm* form_ = nullptr;
  TGraphicControl* plain_ = nullptr;
};

// The focus is on the list, no button, so the button whose Default is set is the default one;
// the sheet without a tab is no page tab; the speed button answers no key.
TEST_F(AccessibleControls, EveryKindHasItsRoleNameStatesAndKeyBinding) {
  EXPECT_EQ(TreeText(*form_->AccessibleObject()),
            R"(frame "Все & виды" enabled showing visible active resizable
  label "Имя" enabled showing visible
  label "A&B" enabled showing visible
  list "" enabled focusable focused showing visible
    list item "один" enabled focusable focused showing visible selectable
    list item "два" enabled focusable showing visible selectable
  panel "Панель" enabled showing visible
    push button "Быстрая" enabled showing visible | click
    push button "Go" enabled focusable showing visible default | click <Alt>g
    unknown "" enabled showing visible
  panel "Группа" enabled showing visible
    check box "Флажок" enabled focusable showing visible checkable | toggle <Alt>Ф
  filler "" enabled showing visible
    push button "" enabled showing visible | click
    push button "" enabled showing visible | click
  page tab list "" enabled focusable showing visible
    page tab "Первая" enabled showing visible selectable selected
    page tab "Третья" enabled showing visible selectable
)");
}

TEST_F(AccessibleControls, ANewCaptionIsToldAsTheObjectsNewName) {
  const struct {
    const char* control;
    const char* caption;
    const char* told;
  } cases[] = {
      {"Name1", "&Фамилия", "name label \"Фамилия\""},
      {"Panel", "Другая", "name panel \"Другая\""},
      {"Ok", "&Done", "name push button \"Done\""},
      {"Box", "&Метка", "name check box \"Метка\""},
      {"Third", "&Вторая", "name page tab \"Вторая\""},
  };
  RecordingEvents events;
  for (const auto& c : cases) {
    Get(c.control)->SetCaption(c.caption);
    EXPECT_EQ(events.Take("name"), std::vector<std::string>{c.told});
  }
  form_->SetCaption("Окно");
  EXPECT_EQ(events.Take("name"), std::vector<std::string>{"name frame \"Окно\""});
  EXPECT_EQ(sys::GetActiveWindow()->Text(), "Окно");
}

// A tab that appears takes its sheet's place among the page tabs, a sheet added comes last, and
// one that goes is gone; each time the page tab list is told its children changed.
TEST_F(AccessibleControls, TabsThatComeAndGoChangeThePageTabListsChildren) {
  auto* pages = Get<TPageControl>("Pages");
  Accessible* list = pages->AccessibleObject();
  RecordingEvents events;
  Get<TTabSheet>("Hidden")->SetTabVisible(true);
  EXPECT_FALSE(events.Take("children").empty());
  ASSERT_EQ(list->AccessibleChildCount(), 3);
  EXPECT_EQ(list->AccessibleChild(1)->AccessibleName(), "Скрытая");
  EXPECT_EQ(list->AccessibleChild(1)->AccessibleIndexInParent(), 1);

  auto* added = form_->Adopt(std::make_unique<TTabSheet>(form_));
  added->SetCaption("Новая");
  added->SetParent(pages);
  EXPECT_FALSE(events.Take("children").empty());
  ASSERT_EQ(list->AccessibleChildCount(), 4);
  Accessible* addedObject = list->AccessibleChild(3);
  EXPECT_EQ(TreeText(*addedObject), "page tab \"Новая\" enabled showing visible selectable\n");

  form_->RemoveComponent(added);  // handed back, and so destroyed
  EXPECT_EQ(events.GoneCount(addedObject), 1);
  EXPECT_FALSE(events.Take("children").empty());
  EXPECT_EQ(list->AccessibleChildCount(), 3);
}

// Its click destroys it, or a selection the list it is made in: the object is told gone once,
// when the control has returned.
TEST_F(AccessibleControls, AControlWorkedThroughItsObjectMayDestroyItself) {
  RecordingEvents events;
  auto* ok = Get<TButton>("Ok");
  Accessible* okObject = ok->AccessibleObject();
  ok->OnClick = [this, ok](TObject*) { form_->RemoveComponent(ok); };
  ASSERT_TRUE(okObject->DoAccessibleAction(0));
  EXPECT_EQ(events.GoneCount(okObject), 1);
  EXPECT_EQ(Get("Ok"), nullptr);

  auto* list = Get<TListBox>("List");
  Accessible* listObject = list->AccessibleObject();
  Accessible* item = listObject->AccessibleChild(1);
  list->OnClick = [this, list](TObject*) { form_->RemoveComponent(list); };
  ASSERT_TRUE(listObject->SelectAccessibleChild(1));
  EXPECT_EQ(events.GoneCount(listObject), 1);
  EXPECT_EQ(events.GoneCount(item), 1);
  h_.Pump();
}

TEST_F(AccessibleControls, EveryObjectIsToldGoneOnceWhenTheProgramEnds) {
  std::set<Accessible*> objects;
  std::vector<Accessible*> pending = sys::access::TopLevelAccessibles();
  while (!pending.empty()) {
    Accessible* a = pending.back();
    pending.pop_back();
    objects.insert(a);
    for (int i = 0; i < a->AccessibleChildCount(); ++i) pending.push_back(a->AccessibleChild(i));
  }
  ASSERT_EQ(objects.size(), 18u);
  RecordingEvents events;
  shell::FinishProgram();
  for (Accessible* a : objects) EXPECT_EQ(events.GoneCount(a), 1);
  // Nothing else: the sheet without a tab, out of the tree and never asked for, has no object.
  EXPECT_EQ(events.Take(), std::vector<std::string>(objects.size(), "gone"));
}

}  // namespace
