// The bitmap button's rules on a test form of its own, read from a description beside
// KindGallery's window: applying kinds, reading the kind back, the settings' edge values, the
// click by kind, the default button, accelerators, and a form shown modally ending with the
// modal result of the button clicked.
#include "FormParser.h"
#include "FormReader.h"
#include "Gallery.h"
#include "Keys.h"
#include "Panel.h"
#include "StdCtrls.h"
#include "TextPrefix.h"

namespace gallery {
namespace {

class TTestForm : public TForm {
 public:
  explicit TTestForm(TComponent* owner) : TForm(owner) {}
  const char* ClassName() const override { return "TTestForm"; }

  TBitBtn* OkButton = nullptr;
  TBitBtn* CancelButton = nullptr;
  TBitBtn* FiveButton = nullptr;
  TBitBtn* CloseButton = nullptr;
  TBitBtn* HelpButton = nullptr;
  TPanel* Panel1 = nullptr;
  TBitBtn* PanelHelp = nullptr;
  TListBox* List = nullptr;
  CLASSIC_FIELDS(OkButton, CancelButton, FiveButton, CloseButton, HelpButton, Panel1, PanelHelp,
                 List);
};

constexpr const char* kTestForm = R"(
TestForm: TTestForm {
  Width = 408
  Height = 134
  Caption = "Test"
  Font.Name = "Tahoma"
  Font.Height = -11
  OkButton: TBitBtn {
    Left = 8
    Top = 8
    Width = 75
    Height = 25
    Kind = bkOK
  }
  CancelButton: TBitBtn {
    Left = 88
    Top = 8
    Width = 75
    Height = 25
    Kind = bkCancel
  }
  FiveButton: TBitBtn {
    Left = 168
    Top = 8
    Width = 75
    Height = 25
    Caption = "&Five"
    ModalResult = 5
  }
  CloseButton: TBitBtn {
    Left = 248
    Top = 8
    Width = 75
    Height = 25
    Kind = bkClose
  }
  HelpButton: TBitBtn {
    Left = 328
    Top = 8
    Width = 70
    Height = 25
    Kind = bkHelp
  }
  Panel1: TPanel {
    Left = 8
    Top = 40
    Width = 150
    Height = 50
    HelpContext = 42
    PanelHelp: TBitBtn {
      Left = 8
      Top = 8
      Width = 100
      Height = 25
      Kind = bkHelp
    }
  }
  List: TListBox {
    Left = 168
    Top = 40
    Width = 100
    Height = 50
    Items.Strings = ["a", "b"]
  }
}
)";

class Rules : public Gallery {
 protected:
  TTestForm* Make() {
    auto* f = Application->Adopt(std::make_unique<TTestForm>(Application));
    shell::ReadForm(*f, shell::ParseFormDescription(kTestForm, "test.form"), "test.form");
    f->HandleNeeded();
    window_ = h_.Host().Windows().back();
    return f;
  }
  // Input queued for the form before it is shown; the loop then meets it. The close box comes
  // last, so that a test that fails still ends its modal loop.
  TModalResult ShowModalAfter(TTestForm* f, const std::function<void()>& input) {
    input();
    h_.Host().CloseBox(window_);
    return f->ShowModal();
  }
  static sys::HWND Form(TControl* c) { return GetParentForm(c)->Handle(); }
  // A click at the middle of a control of the test form.
  void QueueClick(TWinControl* c) {
    const sys::Point p =
        sys::MapWindowPoint(c->Handle(), Form(c), {c->Width() / 2, c->Height() / 2});
    h_.Host().MouseDown(p, sys::MouseButton::Left, window_);
    h_.Host().MouseUp(p, sys::MouseButton::Left, window_);
  }

  sys::HeadlessWindow* window_ = nullptr;
};

TEST_F(Rules, AFormShownModallyEndsWithTheModalResultOfTheButtonClicked) {
  TTestForm* f = Make();
  struct Case {
    const char* how;
    std::function<void()> input;
    TModalResult result;
  };
  const Case cases[] = {
      // The first time, the focus goes to the first button.
      {"Enter on the focused button", [&] { h_.Host().Key(sys::VK_RETURN, U'\r', 0, window_); },
       mrOk},
      {"click on OK", [&] { QueueClick(f->OkButton); }, mrOk},
      {"click on Cancel", [&] { QueueClick(f->CancelButton); }, mrCancel},
      {"click on a button of its own result", [&] { QueueClick(f->FiveButton); }, 5},
      {"Escape", [&] { h_.Host().Key(sys::VK_ESCAPE, U'\x1b', 0, window_); }, mrCancel},
      {"its accelerator, in the other case", [&] { h_.Host().Key('F', U'f', 0, window_); }, 5},
      {"the close kind", [&] { QueueClick(f->CloseButton); }, mrCancel},
      {"a result of 0, which ends nothing, and then OK",
       [&] {
         QueueClick(f->HelpButton);  // no help context anywhere: a plain click
         QueueClick(f->OkButton);
       },
       mrOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.how);
    clicks_.clear();
    EXPECT_EQ(ShowModalAfter(f, c.input), c.result);
    h_.Pump();  // the close box queued as a safeguard, now for a hidden window
    EXPECT_FALSE(f->Visible());
    EXPECT_FALSE(window_->Visible());
    EXPECT_TRUE(sys::IsWindowEnabled(Form1->Handle()));
    EXPECT_EQ(sys::GetActiveWindow(), Form1->Handle());
    EXPECT_EQ(Focused(), Form1->BitBtn1);
    EXPECT_EQ(TotalClicks(), 0);  // KindGallery's buttons heard nothing meanwhile
    ASSERT_FALSE(Application->Terminated());
  }
}

TEST_F(Rules, AFormThatWillNotCloseTakesTheModalResultBack) {
  TTestForm* f = Make();
  int asked = 0;
  f->OnClose = [&](TObject*, TCloseAction& action) {
    if (++asked == 1) action = caNone;
  };
  EXPECT_EQ(ShowModalAfter(f,
                           [&] {
                             QueueClick(f->OkButton);
                             QueueClick(f->FiveButton);
                           }),
            5);
  EXPECT_EQ(asked, 2);
  EXPECT_THROW(
      {
        f->Show();
        f->ShowModal();
      },
      EInvalidOperation);
}

TEST_F(Rules, AModalFormEndsWithCancelWhenTheApplicationEndsMeanwhile) {
  TTestForm* f = Make();
  f->HelpButton->OnClick = [](TObject*) { Application->Terminate(); };
  EXPECT_EQ(ShowModalAfter(f, [&] { QueueClick(f->HelpButton); }), mrCancel);
  h_.Pump();
  EXPECT_TRUE(Application->Terminated());  // the end goes on in the loop outside
}

TEST_F(Rules, TheHelpKindAsksForTheFirstHelpContextUpItsParentsElseClicksPlainly) {
  TTestForm* f = Make();
  std::vector<int> asked;
  Application->OnHelp = [&](int context) {
    asked.push_back(context);
    return true;
  };
  int plain = 0, panel = 0;
  f->HelpButton->OnClick = [&](TObject*) { ++plain; };
  f->PanelHelp->OnClick = [&](TObject*) { ++panel; };
  f->SetModalResult(7);
  f->PanelHelp->Click();
  EXPECT_EQ(asked, std::vector<int>{42});
  EXPECT_EQ(panel, 0);
  EXPECT_EQ(f->ModalResult(), 7);  // untouched
  f->HelpButton->Click();
  EXPECT_EQ(asked, std::vector<int>{42});
  EXPECT_EQ(plain, 1);
  EXPECT_EQ(f->ModalResult(), mrNone);
  // A button's own context comes first.
  f->PanelHelp->SetHelpContext(9);
  f->PanelHelp->Click();
  EXPECT_EQ(asked, (std::vector<int>{42, 9}));
  // Without anyone to answer, the user is told there is no help.
  Application->OnHelp = nullptr;
  f->PanelHelp->Click();
  ASSERT_EQ(h_.Host().MessageBoxes().size(), 1u);
  EXPECT_EQ(h_.Host().MessageBoxes()[0].text, "No help is available for topic 9.");
}

TEST_F(Rules, ApplyingAKindBringsItsRoleAndReadingItBackSeesChanges) {
  TTestForm* f = Make();
  TBitBtn* b = f->FiveButton;
  EXPECT_EQ(b->Kind(), bkCustom);
  b->SetKind(bkYes);  // not while reading: the default caption replaces the caption
  EXPECT_EQ(b->Caption(), "&Yes");
  EXPECT_TRUE(b->Default());
  EXPECT_FALSE(b->Cancel());
  EXPECT_EQ(b->ModalResult(), mrYes);
  EXPECT_EQ(b->NumGlyphs(), 2);
  EXPECT_TRUE(b->Glyph()->SharesPixelsWith(*Form1->BitBtn8->Glyph()));
  EXPECT_EQ(b->Kind(), bkYes);
  b->SetCaption("Mine");
  b->SetKind(bkYes);  // the same kind: nothing happens
  EXPECT_EQ(b->Caption(), "Mine");
  b->SetKind(bkCustom);  // only the kind changes
  EXPECT_EQ(b->Kind(), bkCustom);
  EXPECT_TRUE(b->Default());
  EXPECT_EQ(b->ModalResult(), mrYes);
  EXPECT_FALSE(b->Glyph()->Empty());

  const std::pair<const char*, std::function<void(TBitBtn*)>> changes[] = {
      {"Default", [](TBitBtn* x) { x->SetDefault(!x->Default()); }},
      {"Cancel", [](TBitBtn* x) { x->SetCancel(!x->Cancel()); }},
      {"ModalResult", [](TBitBtn* x) { x->SetModalResult(x->ModalResult() + 1); }},
      {"Glyph", [](TBitBtn* x) { x->Glyph()->Assign(*Form1->BitBtn11->Glyph()); }},
  };
  for (const auto& [what, change] : changes) {
    SCOPED_TRACE(what);
    b->SetKind(bkNo);
    ASSERT_EQ(b->Kind(), bkNo);
    change(b);
    EXPECT_EQ(b->Kind(), bkCustom);
    b->SetKind(bkCancel);  // the kind is custom from then on: applying another works again
    EXPECT_EQ(b->Kind(), bkCancel);
    EXPECT_TRUE(b->Cancel());
    EXPECT_EQ(b->Caption(), "Cancel");
  }
  // BBALL is 36 x 19, no whole number of cells by its shape: the kind sets two.
  b->SetNumGlyphs(1);
  b->SetKind(bkAll);
  EXPECT_EQ(b->NumGlyphs(), 2);
  EXPECT_EQ(b->Glyph()->Height(), 19);
}

TEST_F(Rules, WhileReadingACaptionGivenBeforeTheKindWins) {
  TForm1* f = Form1;
  EXPECT_EQ(f->BitBtn8->Caption(), "OK");
  EXPECT_EQ(f->BitBtn1->Caption(), "Прекратить");
  const std::pair<TBitBtn*, TBitBtnKind> kinds[] = {
      {f->BitBtn1, bkAbort}, {f->BitBtn2, bkAll},    {f->BitBtn3, bkCancel}, {f->BitBtn4, bkClose},
      {f->BitBtn5, bkHelp},  {f->BitBtn6, bkIgnore}, {f->BitBtn7, bkNo},     {f->BitBtn8, bkOK},
      {f->BitBtn9, bkRetry}, {f->BitBtn10, bkYes},   {f->BitBtn11, bkCustom}};
  for (const auto& [b, kind] : kinds) {
    EXPECT_EQ(b->Kind(), kind) << b->Name();
    EXPECT_EQ(b->NumGlyphs(), 2) << b->Name();
  }
  EXPECT_TRUE(f->BitBtn8->Default());
  EXPECT_TRUE(f->BitBtn10->Default());
  EXPECT_TRUE(f->BitBtn3->Cancel());
  EXPECT_TRUE(f->BitBtn7->Cancel());
}

TEST_F(Rules, SettingsTakeTheirEdgeValuesAsTheyShould) {
  TBitBtn* b = Make()->FiveButton;
  b->SetMargin(-2);  // below -1: ignored
  EXPECT_EQ(b->Margin(), -1);
  b->SetMargin(7);
  b->SetMargin(-100);
  EXPECT_EQ(b->Margin(), 7);
  b->SetSpacing(-9);  // every value counts
  EXPECT_EQ(b->Spacing(), -9);
  b->SetNumGlyphs(9);
  EXPECT_EQ(b->NumGlyphs(), 4);
  b->SetNumGlyphs(0);
  EXPECT_EQ(b->NumGlyphs(), 4);
  // A picture given while running sets the cell count from its shape; one read from a
  // description does not (the hands list theirs).
  b->Glyph()->Assign(*Form1->BitBtn4->Glyph());  // 36 x 18
  EXPECT_EQ(b->NumGlyphs(), 2);
  b->Glyph()->Assign(*Form1->BitBtn2->Glyph());  // 36 x 19
  EXPECT_EQ(b->NumGlyphs(), 2);
}

TEST_F(Rules, TheDescriptionReaderTakesEveryWholeNumberForTheCountMarginAndSpacing) {
  auto* f = Application->Adopt(std::make_unique<TTestForm>(Application));
  const std::string text = std::string(kTestForm).replace(
      std::string(kTestForm).find("Caption = \"&Five\""), 17,
      "Caption = \"&Five\"\n    NumGlyphs = 7\n    Margin = -5\n    Spacing = -9");
  shell::ReadForm(*f, shell::ParseFormDescription(text, "test.form"), "test.form");
  EXPECT_EQ(f->FiveButton->NumGlyphs(), 4);
  EXPECT_EQ(f->FiveButton->Margin(), -1);
  EXPECT_EQ(f->FiveButton->Spacing(), -9);
}

TEST_F(Rules, DefaultButtonsAreActiveWhileAnotherKindOfControlHasTheFocus) {
  TTestForm* f = Make();
  f->Show();
  h_.Pump();
  ASSERT_EQ(TWinControl::FromHandle(sys::GetFocus()), f->OkButton);
  f->List->SetFocus();
  h_.Pump();
  EXPECT_TRUE(f->OkButton->Active());  // its kind made it Default
  EXPECT_FALSE(f->CancelButton->Active());
  // Made Default while the window exists, a button becomes active at once, as after a change
  // of focus.
  f->FiveButton->SetDefault(true);
  EXPECT_TRUE(f->FiveButton->Active());
  f->CancelButton->SetFocus();
  h_.Pump();
  EXPECT_TRUE(f->CancelButton->Active());
  EXPECT_FALSE(f->OkButton->Active());
  EXPECT_FALSE(f->FiveButton->Active());
  f->OkButton->SetDefault(false);
  f->List->SetFocus();
  h_.Pump();
  EXPECT_FALSE(f->OkButton->Active());
  EXPECT_TRUE(f->FiveButton->Active());
  // Enter in the list box clicks the active one.
  int fives = 0;
  f->FiveButton->OnClick = [&](TObject*) { ++fives; };
  h_.Host().Key(sys::VK_RETURN, U'\r', 0, window_);
  h_.Pump();
  EXPECT_EQ(fives, 1);
}

TEST_F(Rules, AltSpaceStaysWithTheSystemEvenForACaptionThatMarksASpace) {
  TTestForm* f = Make();
  f->FiveButton->SetCaption("a& b");
  f->Show();
  h_.Pump();
  int fives = 0;
  f->FiveButton->OnClick = [&](TObject*) { ++fives; };
  h_.Host().Key(sys::VK_SPACE, U' ', sys::kModAlt, window_);
  h_.Pump();
  EXPECT_EQ(fives, 0);
}

TEST(Accelerators, TheLastSingleAmpersandMarksAndOnlyLatinLettersFoldCase) {
  const struct {
    const char* caption;
    char32_t typed;
    bool answers;
  } cases[] = {
      {"&Help", U'h', true},  {"&Help", U'H', true}, {"&help", U'H', true},  {"&Да", U'Д', true},
      {"&Да", U'д', false},   {"&да", U'Д', false},  {"&Ёлка", U'ё', false}, {"&Ab&c", U'c', true},
      {"&Ab&c", U'a', false}, {"&&x", U'x', false},  {"R&&&D", U'd', true},  {"Tail&", U'l', false},
      {"&É", U'é', false},    {"&1", U'1', true},    {"", U'a', false},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sys::IsAccel(c.typed, c.caption), c.answers)
        << c.caption << " typed U+" << std::hex << unsigned(c.typed);
}

}  // namespace
}  // namespace gallery
