// A windowed control's children lie in the order of its list whichever child's window is made
// first: made together in order, or one of them made early by another's creation.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "FormParser.h"
#include "FormReader.h"
#include "Panel.h"
#include "ProgramHarness.h"

namespace {

class TStackForm : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TStackForm"; }
};

// Makes another control's window while its own is being made.
class TEagerPanel : public TPanel {
 public:
  using TPanel::TPanel;
  TWinControl* makes = nullptr;

 protected:
  void HandleCreated() override {
    TPanel::HandleCreated();
    if (makes) makes->HandleNeeded();
  }
};

constexpr const char* kDescription = R"(Form1: TStackForm {
  Width = 300
  Height = 200
  Holder: TPanel { Left = 8; Top = 8; Width = 200; Height = 120 }
})";

class StackingOrderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shell::StartProgram([this] {
      Application->FormReader = [](TCustomForm& f) {
        shell::ReadForm(f, shell::ParseFormDescription(kDescription, "stack.form"), "stack.form");
      };
      Application->CreateForm(form_);
    }));
    h_.Show();
    holder_ = dynamic_cast<TPanel*>(form_->FindComponent("Holder"));
    ASSERT_NE(holder_, nullptr);
  }

  // The holder's children from the bottom of the stack up, as controls.
  std::vector<TControl*> Stack() const {
    std::vector<TControl*> out;
    for (sys::HWND w : holder_->Handle()->Children()) out.push_back(TWinControl::FromHandle(w));
    return out;
  }

  template <typename T = TPanel>
  T* Add(int left) {
    auto* c = form_->Adopt(std::make_unique<T>(form_));
    c->SetBounds(left, 4, 20, 20);
    c->SetParent(holder_);
    return c;
  }

  testing_support::ProgramHarness h_;
  TStackForm* form_ = nullptr;
  TPanel* holder_ = nullptr;
};

TEST_F(StackingOrderTest, ChildrenMadeTogetherLieInTheirOrder) {
  std::vector<TControl*> order;
  for (int i = 0; i < 6; ++i) order.push_back(Add(i * 24));
  holder_->DestroyHandle();
  holder_->HandleNeeded();
  h_.Pump();
  EXPECT_EQ(Stack(), order);
}

TEST_F(StackingOrderTest, AChildMadeEarlyByAnotherStillLiesInItsPlace) {
  auto* first = Add<TEagerPanel>(0);
  TPanel* second = Add(24);
  TPanel* third = Add(48);
  TPanel* fourth = Add(72);
  first->makes = fourth;
  holder_->DestroyHandle();
  holder_->HandleNeeded();
  h_.Pump();
  EXPECT_EQ(Stack(), (std::vector<TControl*>{first, second, third, fourth}));
}

}  // namespace
