// The caption cut to its room, and the icon image the caption takes.
#include <gtest/gtest.h>

#include "CaptionIcon.h"
#include "FrameFonts.h"

namespace {

using sys::wayland::FitCaption;

TEST(ClassicFrameCaption, WholeWhenItFitsElseCutWithDots) {
  const auto font = sys::wayland::CaptionFont();
  ASSERT_TRUE(font);
  // In UTF-8 each of these Cyrillic letters takes two bytes, so sizes and offsets in the cut are
  // bytes, not letters.
  const std::string caption = "Программа - Документ";
  const int full = font->TextWidth(caption);
  EXPECT_EQ(FitCaption(*font, caption, full), caption);
  const std::string cut = FitCaption(*font, caption, full - 1);
  ASSERT_GE(cut.size(), 3u);
  EXPECT_EQ(cut.substr(cut.size() - 3), "...");
  EXPECT_LE(font->TextWidth(cut), full - 1);
  // Cut whole characters only, and no space left before the dots.
  EXPECT_EQ(caption.compare(0, cut.size() - 3, cut, 0, cut.size() - 3), 0);
  // The room would hold "Ab ..." with its space, yet the space is dropped after the cut.
  EXPECT_EQ(FitCaption(*font, "Ab Cdefgh", font->TextWidth("Ab ...")), "Ab...");
  EXPECT_EQ(FitCaption(*font, caption, font->TextWidth("...")), "...");
  // With room for less than the dots themselves, the result is empty rather than a part of them.
  EXPECT_EQ(FitCaption(*font, caption, font->TextWidth("...") - 1), "");
}

sys::IconImage Image(int size) {
  return {size, std::vector<std::uint32_t>(static_cast<std::size_t>(size) * size, 0xFF000000)};
}

TEST(ClassicFrameIcon, TheSizeOrTheNearestLargerOnATie) {
  using sys::wayland::NearestIcon;
  const std::vector<sys::IconImage> several{Image(32), Image(16), Image(48)};
  EXPECT_EQ(NearestIcon(several, 16)->size, 16);
  // Both are 8 away from 16, so the tie goes to 24.
  const std::vector<sys::IconImage> tie{Image(8), Image(24)};
  EXPECT_EQ(NearestIcon(tie, 16)->size, 24);
  // An image of the exact size but without pixels is passed over for one that can be drawn.
  const std::vector<sys::IconImage> broken{sys::IconImage{16, {}}, Image(32)};
  EXPECT_EQ(NearestIcon(broken, 16)->size, 32);
  EXPECT_EQ(NearestIcon({}, 16), nullptr);
}

}  // namespace
