// How controls and timers reach their form: a control through its parent chain, a timer through
// its nearest control owner; and where an error escaping a timer's handler is reported, whatever
// owns the timer.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ComCtrls.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "FormParser.h"
#include "FormReader.h"
#include "Panel.h"
#include "ProgramHarness.h"
#include "StdCtrls.h"

namespace {

// Its ClassName gives the same type name as the root line of kDescription, so a rename has to
// reach both.
class TServicesForm : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TServicesForm"; }
};

// Box sits three levels down, its parents being Sheet, Pages and Form1, so a search for its form
// has to climb through controls that are not forms. ActivePage names Sheet, the page that holds
// it.
constexpr const char* kDescription = R"(Form1: TServicesForm {
  Width = 300
  Height = 200
  Pages: TPageControl {
    Left = 8; Top = 8; Width = 200; Height = 120
    ActivePage = Sheet
    Sheet: TTabSheet {
      Caption = "Лист"
      Box: TCheckBox { Left = 8; Top = 8; Width = 97; Height = 17; Caption = "Флажок" }
    }
  }
})";

class FormServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // FormReader is set before CreateForm so that the new form can be filled from kDescription. A
    // false result ends SetUp there, and the test body does not run.
    ASSERT_TRUE(shell::StartProgram([this] {
      Application->FormReader = [](TCustomForm& f) {
        shell::ReadForm(f, shell::ParseFormDescription(kDescription, "services.form"),
                        "services.form");
      };
      Application->CreateForm(form_);
    }));
    h_.Show();
  }
  // Null both for an unknown name and for a component that is no TWinControl. The tests use the
  // result unchecked, so the names they pass must stay in kDescription.
  TWinControl* Get(const char* name) {
    return dynamic_cast<TWinControl*>(form_->FindComponent(name));
  }
  // The form as the interface that Form() and FormOfOwner() results are compared with.
  FormServices* Services() { return form_; }

  testing_support::ProgramHarness h_;
  TServicesForm* form_ = nullptr;
};

TEST_F(FormServicesTest, AControlReachesTheFormAtTheTopOfItsParentChainAndNoOther) {
  EXPECT_EQ(form_->Form(), Services());
  EXPECT_EQ(Get("Box")->Form(), Services());
  EXPECT_EQ(GetParentForm(Get("Box")), form_);

  // Owned by the form but on no parent, or on a parent that is on no form: no form.
  auto* loose = form_->Adopt(std::make_unique<TPanel>(form_));
  auto* inner = form_->Adopt(std::make_unique<TCheckBox>(form_));
  // inner now has a parent, but loose has none, so the climb ends at a panel even though the form
  // owns both.
  inner->SetParent(loose);
  EXPECT_EQ(loose->Form(), nullptr);
  EXPECT_EQ(inner->Form(), nullptr);
  EXPECT_EQ(GetParentForm(inner), nullptr);
  EXPECT_FALSE(inner->CanFocus());
  // Only loose is moved. inner's answers change with it although they were null a moment ago, so
  // an earlier answer must not be kept.
  loose->SetParent(form_);
  EXPECT_EQ(inner->Form(), Services());
  EXPECT_TRUE(inner->CanFocus());
}

TEST_F(FormServicesTest, ATimerReachesTheFormOfItsNearestControlOwner) {
  TComponent stranger(nullptr);
  // Never given a parent. A timer it owns gets no form: the nearest control decides, and the
  // search does not go on to that control's own owner.
  auto* offForm = form_->Adopt(std::make_unique<TPanel>(form_));
  const struct {
    const char* what;
    TComponent* owner;
    FormServices* expected;
  } cases[] = {
      {"owned by the form", form_, Services()},
      {"owned by a control on the form", Get("Box"), Services()},
      {"owned by a control on no form, though the form owns that", offForm, nullptr},
      {"owned by the application", Application, nullptr},
      {"owned by a component that is no control", &stranger, nullptr},
      {"owned by nothing", nullptr, nullptr},
  };
  for (const auto& c : cases) {
    // Built with an owner but not adopted, so the scope destroys it at the end of each pass,
    // before stranger goes.
    TTimer timer(c.owner);
    EXPECT_EQ(FormOfOwner(&timer), c.expected) << c.what;
  }
}

TEST_F(FormServicesTest, AnErrorEscapingATimersHandlerIsReportedOnceWhateverOwnsTheTimer) {
  TComponent stranger(nullptr);
  const struct {
    const char* what;
    TComponent* owner;
  } cases[] = {
      {"owned by the form", form_},
      {"owned by a control on the form", Get("Box")},
      {"owned by no form's control", &stranger},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // Boxes from earlier cases stay in the host's list, so this count is also the index of the box
    // the case should add.
    const std::size_t before = h_.Host().MessageBoxes().size();
    TTimer timer(c.owner);
    int ticks = 0;
    timer.SetInterval(100);
    timer.SetOnTimer([&](TObject*) {
      if (++ticks == 1) throw Exception("Cannot read the clock");
    });
    // With an interval of 100, ticks fall due at 100 and 200 and the next only at 300. The first
    // throws and the second does not, which gives two ticks and one box.
    h_.Advance(250);
    ASSERT_EQ(h_.Host().MessageBoxes().size(), before + 1);
    // The box shows a closing full stop that the thrown message lacks.
    EXPECT_EQ(h_.Host().MessageBoxes()[before].text, "Cannot read the clock.");
    // The loop went on, and so did the timer.
    EXPECT_EQ(ticks, 2);
    EXPECT_FALSE(Application->Terminated());
  }
}

}  // namespace
