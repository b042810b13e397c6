// An auto-sized label takes the size of its caption as measured, its right edge kept when it is
// right-justified, through every change of the caption; and the window then shows what painting
// it all anew shows, whatever the label laid out before.
#include <gtest/gtest.h>

#include <string>

#include "DrawText.h"
#include "FormParser.h"
#include "FormReader.h"
#include "ProgramHarness.h"
#include "ShownPixels.h"
#include "StdCtrls.h"

namespace {

class TLabelsForm : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TLabelsForm"; }
};

constexpr const char* kDescription = R"(Form1: TLabelsForm {
  Width = 300
  Height = 200
  Left1: TLabel { Left = 8; Top = 8; Caption = "Дания" }
  Right1: TLabel { Left = 100; Top = 60; Width = 180; Alignment = taRightJustify; Caption = "Дания" }
})";

class LabelAutoSize : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(shell::StartProgram([this] {
      Application->FormReader = [](TCustomForm& f) {
        shell::ReadForm(f, shell::ParseFormDescription(kDescription, "labels.form"), "labels.form");
      };
      Application->CreateForm(form_);
    }));
    h_.Show();
  }
  TLabel* Get(const char* name) { return dynamic_cast<TLabel*>(form_->FindComponent(name)); }

  testing_support::ProgramHarness h_;
  TLabelsForm* form_ = nullptr;
};

TEST_F(LabelAutoSize, TheSizeFollowsTheCaptionAndNothingStaleIsShown) {
  TLabel* left = Get("Left1");
  TLabel* right = Get("Right1");
  ASSERT_TRUE(left && right);
  const int rightEdge = right->BoundsRect().right;
  // Each caption twice over: from a longer one and from a shorter one.
  for (const std::string caption : {"Швеция и Норвегия", "Дания", "&File", "Two\nlines", "", "a\tb",
                                    "Швеция и Норвегия", "Ок"}) {
    SCOPED_TRACE('"' + caption + '"');
    left->SetCaption(caption);
    right->SetCaption(caption);
    h_.Pump();
    const std::string measured = caption.empty() ? std::string(" ") : caption;
    const sys::Size ext = sys::MeasureText(left->Font()->Handle(), measured, left->DrawTextFlags());
    EXPECT_EQ(left->BoundsRect(), sys::Rect::FromSize(8, 8, ext.cx, ext.cy));
    EXPECT_EQ(right->BoundsRect(), sys::Rect::FromSize(rightEdge - ext.cx, 60, ext.cx, ext.cy));
    testing_support::ExpectNothingStale([this] { return h_.Screen(); }, [this] { h_.Pump(); },
                                        caption);
  }
}

TEST_F(LabelAutoSize, ACaptionChangedWhileHiddenIsTheOneShown) {
  TLabel* left = Get("Left1");
  ASSERT_TRUE(left);
  left->SetVisible(false);
  h_.Pump();
  left->SetCaption("Швеция и Норвегия");
  left->SetVisible(true);
  h_.Pump();
  const sys::Size ext =
      sys::MeasureText(left->Font()->Handle(), "Швеция и Норвегия", left->DrawTextFlags());
  EXPECT_EQ(left->BoundsRect(), sys::Rect::FromSize(8, 8, ext.cx, ext.cy));
  testing_support::ExpectNothingStale([this] { return h_.Screen(); }, [this] { h_.Pump(); },
                                      "shown again");
}

}  // namespace
