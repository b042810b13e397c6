// A program whose embedded icon cannot be read starts and runs as one without an icon: the icon
// is read only once the first frame is out, and its failure stays there.
#include <gtest/gtest.h>

#include <string_view>

#include "Forms.h"
#include "ProgramHarness.h"
#include "Resources.h"

namespace {

class TIconlessForm : public TForm {
 public:
  using TForm::TForm;
  const char* ClassName() const override { return "TIconlessForm"; }
};

constexpr std::string_view kDescription =
    "Form1: TIconlessForm {\n  Width = 160\n  Height = 90\n}\n";
// An icon file's header that names one image, without the image's entry.
constexpr unsigned char kTruncatedIcon[] = {0, 0, 1, 0, 1, 0};

const sys::ResourceRegistration kResources{
    {"TIconlessForm", reinterpret_cast<const unsigned char*>(kDescription.data()),
     kDescription.size(), "Iconless.form"},
    {"MAINICON", kTruncatedIcon, sizeof kTruncatedIcon, "broken.ico"},
};

TEST(BrokenIcon, TheProgramStartsAndItsLoopGoesOnWithoutAnIcon) {
  testing_support::ProgramHarness h;
  TIconlessForm* form = nullptr;
  ASSERT_TRUE(h.Start(form));
  h.Show();
  ASSERT_NE(h.Host().MainWindow(), nullptr);
  h.RunUntilIdle();
  EXPECT_TRUE(h.Window().Icons().empty());
  EXPECT_TRUE(h.Host().MessageBoxes().empty());
  EXPECT_FALSE(Application->Terminated());
}

}  // namespace
