// What the list looks like on screen: border, items, selection, focus rectangle, scroll bar, and
// when it repaints.
#include "ListBoxFixture.h"

namespace listbox_test {
namespace {

// Paints the list and reads pixels back, comparing them with the system colours. Two coordinate
// systems are in use: Pixel takes window coordinates, ClientPixel and CountClientPixels take
// client ones, which start 2 pixels further in, past the border. A change reaches the screen when
// messages are handled, so the tests pump between changing the list and reading it. Rectangles
// exclude their right and bottom edges, and item i fills client rows i * 13 to i * 13 + 12.
constexpr sys::Rgb kWhite = 0xFFFFFF;
constexpr sys::Rgb kBlack = 0x000000;

sys::Rgb Sys(int index) {
  return sys::GetSysColor(index);
}

TEST_F(ListBoxTest, DesignedSizeShowsAllTenItemsWithoutScrollBar) {
  Fill(10);
  Pump();
  EXPECT_EQ(lb_->ItemHeight(), 13);
  // The 120 x 137 window less a 2-pixel border on all sides; 133 / 13 gives 10 whole items and 3
  // rows left over.
  EXPECT_EQ(list_->ClientRect(), (sys::Rect{0, 0, 116, 133}));
  EXPECT_FALSE(lb_->HasScrollBar());
  EXPECT_EQ(lb_->FullyVisibleCount(), 10);
  EXPECT_EQ(lb_->GetCurSel(), -1);
  // Every item row holds text; below them the background shows.
  for (int i = 0; i < 10; ++i)
    EXPECT_GT(CountClientPixels({2, i * 13, 116, i * 13 + 13}, kBlack), 10) << "item " << i;
  EXPECT_EQ(CountClientPixels({0, 130, 116, 133}, kWhite), 116 * 3);
  // The left margin: nothing is drawn in the first two columns, text starts right after.
  EXPECT_EQ(CountClientPixels({0, 0, 2, 133}, kWhite), 2 * 133);
  // At least one of these 39 pixels must be text, which pins the start of the text to columns 2 to
  // 4.
  EXPECT_LT(CountClientPixels({2, 0, 5, 13}, kWhite), 3 * 13);
}

TEST_F(ListBoxTest, SunkenBorderPixels) {
  Pump();
  // Two one-pixel rings, dark at the top and left, light at the bottom and right. The corners show
  // which side wins: the light edge owns (119, 0) and (0, 136). The last row checks the first and
  // last pixel inside the border.
  struct Case {
    int x, y;
    int color;
  } cases[] = {
      {0, 0, sys::COLOR_BTNSHADOW},       {60, 0, sys::COLOR_BTNSHADOW},
      {0, 70, sys::COLOR_BTNSHADOW},      {0, 135, sys::COLOR_BTNSHADOW},
      {1, 1, sys::COLOR_3DDKSHADOW},      {60, 1, sys::COLOR_3DDKSHADOW},
      {1, 70, sys::COLOR_3DDKSHADOW},     {0, 136, sys::COLOR_BTNHIGHLIGHT},
      {60, 136, sys::COLOR_BTNHIGHLIGHT}, {119, 70, sys::COLOR_BTNHIGHLIGHT},
      {119, 0, sys::COLOR_BTNHIGHLIGHT},  {118, 135, sys::COLOR_3DLIGHT},
      {60, 135, sys::COLOR_3DLIGHT},      {118, 70, sys::COLOR_3DLIGHT},
      {2, 2, sys::COLOR_WINDOW},          {117, 134, sys::COLOR_WINDOW},
  };
  for (const Case& c : cases) EXPECT_EQ(Pixel(c.x, c.y), Sys(c.color)) << c.x << "," << c.y;
}

TEST_F(ListBoxTest, SelectedItemInHighlightColours) {
  Fill(10);
  lb_->SetCurSel(2);
  Pump();
  const sys::Rect item2{0, 26, 116, 39};
  EXPECT_EQ(ClientPixel(0, 26), Sys(sys::COLOR_HIGHLIGHT));
  EXPECT_EQ(ClientPixel(115, 38), Sys(sys::COLOR_HIGHLIGHT));
  EXPECT_GT(CountClientPixels(item2, Sys(sys::COLOR_HIGHLIGHTTEXT)), 10);
  // No black may remain: the selected text is drawn wholly in the highlight text colour.
  EXPECT_EQ(CountClientPixels(item2, kBlack), 0);
  // The rows above and below must stay free of the highlight, so the fill keeps to its own item.
  EXPECT_EQ(CountClientPixels({0, 13, 116, 26}, Sys(sys::COLOR_HIGHLIGHT)), 0);
  EXPECT_EQ(CountClientPixels({0, 39, 116, 52}, Sys(sys::COLOR_HIGHLIGHT)), 0);
  lb_->SetCurSel(-1);
  Pump();
  EXPECT_EQ(CountClientPixels(item2, Sys(sys::COLOR_HIGHLIGHT)), 0);
}

TEST_F(ListBoxTest, FocusRectangleOnCaretItemWhileFocused) {
  Fill(10);
  Pump();
  EXPECT_EQ(ClientPixel(0, 0), kWhite);
  Focus();
  // Nothing selected: the dotted rectangle lies on item 0, from its corner on.
  EXPECT_EQ(ClientPixel(0, 0), kBlack);
  // The dots fall where x + y is even, and they invert what lies beneath: white turns black here,
  // and the highlight colour turns into its complement further down.
  EXPECT_EQ(ClientPixel(1, 0), kWhite);
  EXPECT_EQ(ClientPixel(2, 0), kBlack);
  EXPECT_EQ(ClientPixel(0, 1), kWhite);
  EXPECT_EQ(ClientPixel(0, 2), kBlack);
  EXPECT_EQ(ClientPixel(114, 0), kBlack);
  EXPECT_EQ(ClientPixel(0, 12), kBlack);
  // x + y is even here too, so a rectangle reaching into item 1 would show as a black dot.
  EXPECT_EQ(ClientPixel(0, 14), kWhite);

  lb_->SetCurSel(2);
  Pump();
  const sys::Rgb hi = Sys(sys::COLOR_HIGHLIGHT);
  // The caret follows the selection, so the rectangle on item 0 has to be erased as well as drawn
  // on item 2.
  EXPECT_EQ(ClientPixel(0, 0), kWhite);
  EXPECT_EQ(ClientPixel(0, 26), hi ^ 0xFFFFFF);
  EXPECT_EQ(ClientPixel(1, 26), hi);
  // Row 27 rather than 26, since 115 + 27 is even and so falls on a dot of the right edge.
  EXPECT_EQ(ClientPixel(115, 27), hi ^ 0xFFFFFF);

  sys::SetFocus(top_);
  Pump();
  // Losing the focus removes the dots but keeps the selection highlighted.
  EXPECT_EQ(ClientPixel(0, 26), hi);
  EXPECT_EQ(ClientPixel(115, 27), hi);
}

TEST_F(ListBoxTest, EmptyListPaintsBackgroundAndFocus) {
  Focus();
  // The caret sits at 0 even with no items, which gives the focus rectangle a row to be drawn on.
  EXPECT_EQ(lb_->GetCaretIndex(), 0);
  EXPECT_EQ(ClientPixel(0, 0), kBlack);
  EXPECT_EQ(CountClientPixels({0, 13, 116, 133}, kWhite), 116 * 120);
  // End, a letter and a click on the first row all find no item, so the selection must stay at -1.
  Type(sys::VK_END);
  Type(0, U'x');
  Click({30, 6});
  EXPECT_EQ(lb_->GetCurSel(), -1);
}

TEST_F(ListBoxTest, ColoursAndDisabledText) {
  Fill(3);
  const sys::Rgb yellow = sys::MakeRgb(255, 255, 0), red = sys::MakeRgb(255, 0, 0);
  lb_->SetColors(yellow, red);
  Pump();
  // Three items end at row 39, so this point shows bare background.
  EXPECT_EQ(ClientPixel(110, 100), yellow);
  EXPECT_GT(CountClientPixels({0, 0, 116, 13}, red), 10);
  sys::EnableWindow(list_, false);
  Pump();
  // Disabling replaces even a text colour set through SetColors with the system's grey.
  EXPECT_EQ(CountClientPixels({0, 0, 116, 13}, red), 0);
  EXPECT_GT(CountClientPixels({0, 0, 116, 13}, Sys(sys::COLOR_GRAYTEXT)), 10);
}

// The vertical scroll bar in the list's window coordinates: x 102 to 118, y 2 to 135.
TEST_F(ListBoxTest, ScrollBarAppearsOnlyWhenItemsDoNotFit) {
  Fill(10);
  Pump();
  EXPECT_EQ(Pixel(110, 60), kWhite);
  lb_->AddString("Эстония");
  Pump();
  ASSERT_TRUE(lb_->HasScrollBar());
  // An eleventh item exceeds the 10 that fit. The bar takes 16 pixels from the client width, 116
  // to 100, and adds them to the right inset, 2 to 18.
  EXPECT_EQ(list_->ClientRect(), (sys::Rect{0, 0, 100, 133}));
  EXPECT_EQ(list_->NonClient(), (sys::Insets{2, 2, 18, 2}));
  struct Case {
    int x, y;
    sys::Rgb color;
    const char* what;
  } cases[] = {
      {102, 2, Sys(sys::COLOR_BTNHIGHLIGHT), "up arrow, outer light edge"},
      {103, 3, Sys(sys::COLOR_3DLIGHT), "up arrow, inner light edge"},
      {117, 17, Sys(sys::COLOR_3DDKSHADOW), "up arrow, outer dark edge"},
      {116, 16, Sys(sys::COLOR_BTNSHADOW), "up arrow, inner dark edge"},
      {105, 10, Sys(sys::COLOR_BTNFACE), "up arrow face"},
      {109, 8, kBlack, "up triangle apex"},
      {106, 11, kBlack, "up triangle base, left"},
      {112, 11, kBlack, "up triangle base, right"},
      {108, 8, Sys(sys::COLOR_BTNFACE), "beside the apex"},
      {106, 125, kBlack, "down triangle base"},
      {109, 128, kBlack, "down triangle apex"},
      {110, 128, Sys(sys::COLOR_BTNFACE), "beside the down apex"},
      {102, 18, Sys(sys::COLOR_BTNHIGHLIGHT), "thumb top-left"},
      {110, 60, Sys(sys::COLOR_BTNFACE), "thumb face"},
      {117, 108, Sys(sys::COLOR_3DDKSHADOW), "thumb bottom-right (91 high)"},
      // The trough below the thumb: the checker is anchored on the surface (list at 20, 10).
      {110, 112, Sys(sys::COLOR_BTNHIGHLIGHT), "trough, even square"},
      {111, 112, Sys(sys::COLOR_BTNFACE), "trough, odd square"},
      {0, 0, Sys(sys::COLOR_BTNSHADOW), "the border stays"},
  };
  // The thumb is 101 * 10 / 11 = 91 high and covers y 18 to 108, so y 112 is trough. On the
  // surface (110, 112) becomes (130, 122), an even sum and a light square; one pixel to the right
  // is odd.
  for (const Case& c : cases) EXPECT_EQ(Pixel(c.x, c.y), c.color) << c.what;

  lb_->DeleteString(10);
  Pump();
  EXPECT_FALSE(lb_->HasScrollBar());
  EXPECT_EQ(list_->ClientRect().Width(), 116);
  // These points belonged to the thumb and the up arrow; as client area again they must be
  // repainted white.
  EXPECT_EQ(Pixel(110, 60), kWhite);
  EXPECT_EQ(Pixel(109, 8), kWhite);
}

TEST_F(ListBoxTest, ScrollingShowsLaterItems) {
  Fill(30);
  Pump();
  std::vector<sys::Rgb> item1, item29;
  // Keeps the pixels of item 1 in the second row. After scrolling by one it must look identical in
  // the first row. 100 columns, because the bar takes the rest.
  for (int y = 13; y < 26; ++y)
    for (int x = 0; x < 100; ++x) item1.push_back(ClientPixel(x, y));
  // Client (108, 128) is window (110, 130), inside the arrow's y 119 to 135.
  Click({108, 128});  // the down arrow
  ASSERT_EQ(lb_->GetTopIndex(), 1);
  std::vector<sys::Rgb> firstRow;
  for (int y = 0; y < 13; ++y)
    for (int x = 0; x < 100; ++x) firstRow.push_back(ClientPixel(x, y));
  EXPECT_EQ(firstRow, item1);
  // The last item comes into view at the bottom when selected from code.
  lb_->SetCurSel(29);
  Pump();
  // Item 29 becomes the last of 10 visible rows: 29 - 10 + 1 = 20.
  EXPECT_EQ(lb_->GetTopIndex(), 20);
  EXPECT_EQ(ClientPixel(50, 9 * 13 + 6), Sys(sys::COLOR_HIGHLIGHT));
}

TEST_F(ListBoxTest, RedrawOffSuppressesPaintsUntilSwitchedOn) {
  int paints = 0;
  // Wrapped the way the class library wraps it: everything goes on to the list's procedure.
  sys::WindowProc inner = list_->Proc();
  list_->SetProc([&paints, inner](sys::Message& m) {
    if (m.id == sys::WM_PAINT) ++paints;
    inner(m);
  });
  Fill(10);
  Pump();
  // Discards the paints caused by filling the list, so the count covers the changes below.
  paints = 0;
  lb_->SetRedraw(false);
  lb_->AddString("Эстония");
  lb_->SetCurSel(1);
  lb_->DeleteString(0);
  lb_->InsertString(1, "Великобритания");
  Pump();
  EXPECT_EQ(paints, 0);
  // The list already holds 11 items, yet the bar waits for redraw to be switched on.
  EXPECT_FALSE(lb_->HasScrollBar());
  EXPECT_EQ(CountClientPixels({0, 0, 116, 133}, Sys(sys::COLOR_HIGHLIGHT)), 0);
  lb_->SetRedraw(true);
  Pump();
  // All four changes end in a single paint.
  EXPECT_EQ(paints, 1);
  EXPECT_TRUE(lb_->HasScrollBar());
  // Item 1 was selected; deleting item 0 moved it to 0, and inserting at 1 comes after it.
  EXPECT_EQ(lb_->GetCurSel(), 0);
  EXPECT_EQ(ClientPixel(90, 6), Sys(sys::COLOR_HIGHLIGHT));
  list_->SetProc(inner);  // the wrapper's counter goes out of scope
}

}  // namespace
}  // namespace listbox_test
