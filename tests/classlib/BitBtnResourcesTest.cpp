// A kind whose picture or default caption the program lacks: a clear error, and the button as it
// was; a caption given in a description needs no default from the string table.
#include <gtest/gtest.h>

#include <vector>

#include "BitBtn.h"
#include "Bmp.h"
#include "Exceptions.h"
#include "Resources.h"

namespace {

// This test program has no string table and, of the kind pictures, only BBCANCEL.
void RegisterCancelPicture() {
  static const std::vector<unsigned char> bmp = sys::WriteBmp(sys::Surface(36, 18, 0x808000), 24);
  static const sys::ResourceRegistration registration(
      {{"BBCANCEL", bmp.data(), bmp.size(), "x.bmp"}});
}

void ExpectUnchanged(TBitBtn& b) {
  EXPECT_EQ(b.Caption(), "Mine");
  EXPECT_FALSE(b.Default());
  EXPECT_FALSE(b.Cancel());
  EXPECT_EQ(b.ModalResult(), mrNone);
  EXPECT_TRUE(b.Glyph()->Empty());
  EXPECT_EQ(b.Kind(), bkCustom);
}

TEST(BitBtnResources, AMissingPictureOrCaptionIsAClearErrorThatChangesNothing) {
  RegisterCancelPicture();
  TBitBtn b(nullptr);
  b.SetCaption("Mine");
  const std::pair<TBitBtnKind, const char*> cases[] = {
      {bkOK, "Resource BBOK not found"},
      {bkCancel, "String resource 65381 not found"},
  };
  for (const auto& [kind, message] : cases) {
    try {
      b.SetKind(kind);
      ADD_FAILURE() << "no error for " << message;
    } catch (const EResNotFound& e) {
      EXPECT_EQ(e.Message(), message);
    }
    ExpectUnchanged(b);
  }
}

TEST(BitBtnResources, ACaptionGivenWhileReadingNeedsNoDefaultCaption) {
  RegisterCancelPicture();
  TBitBtn b(nullptr);
  b.SetLoadingState(true);
  b.SetCaption("Mine");
  b.SetKind(bkCancel);
  EXPECT_EQ(b.Caption(), "Mine");
  EXPECT_TRUE(b.Cancel());
  EXPECT_EQ(b.ModalResult(), mrCancel);
  EXPECT_EQ(b.Kind(), bkCancel);
}

}  // namespace
