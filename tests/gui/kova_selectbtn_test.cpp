// SPDX-License-Identifier: MIT
// Select button: stepping through the simulated touch controller in both
// layouts, the ends, the item-0 rule of the draw, the geometry of the
// buttons and the text, and the reference screen of its variants.
#include "kova_selectbtn.h"

#include <string>
#include <vector>

#include "kova_gui_test.h"
#include "kova_items_test.h"

namespace {

std::vector<uint16_t> calls;
void Record(uint16_t index) { calls.push_back(index); }

const uint16_t BACK = KOVA_COL_BACK;
const uint16_t BLACK = KOVA_COL_BLACK;
const uint16_t MARK = 0x1234;

class SelectButtonTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    calls.clear();
    KOVA_WindowCreateMain(1);
    sb = KOVA_SelectButtonCreate(10, 30, 150, 25);
    KOVA_SelectButtonSetHandler(sb, (void*)Record);
  }
  // Items "SB_Item0", "SB_Item1", ...
  static void AddItems(SSELECTBTN_t* ptr, int n, const char* stem = "SB_Item") {
    for (int i = 0; i < n; i++) {
      std::string t = stem + std::to_string(i);
      KOVA_SelectButtonAddItem(ptr, &t[0]);
    }
  }
  // Whether the touch chain would see the select buttons take a new press
  // at (x, y); the panel counts as released again afterwards.
  static bool Takes(uint16_t x, uint16_t y) {
    const bool taken = KOVA_SelectButtonTouch(true, x, y, false);
    KOVA_SelectButtonTouch(false, 0, 0, false);
    return taken;
  }
  static bool Marked(const SSELECTBTN_t* ptr) { return (ptr->status & KOVA_STATUS_REDRAW) != 0; }

  SSELECTBTN_t* sb = nullptr;
};

}  // namespace

TEST_F(SelectButtonTest, CreateMakesAHorizontal3DButtonWithArrowsAndNoItems) {
  EXPECT_EQ(sb->status, 0xE0);
  EXPECT_EQ(sb->typ, SSELECTBTN_H);
  EXPECT_EQ(sb->frame_size, 1);
  EXPECT_EQ(sb->col_text, BLACK);
  EXPECT_EQ(sb->col_frame, BLACK);
  EXPECT_EQ(sb->col_back, BACK);
  EXPECT_EQ(sb->font, &Arial_10x15);
  EXPECT_EQ(sb->strlist, nullptr);
  EXPECT_EQ(KOVA_SelectButtonGetAktivItemNr(sb), -1);
  EXPECT_EQ(KOVA_GetUsedRam(), 20u + 44u);  // the window and the select button
  EXPECT_TRUE(KOVA_SELECTBTN.update);
}

// 150 x 25 at (10, 30), 3D, inset 2: buttons of 25 - 4 + 2 = 23 at
// (11, 31) and (10 + 150 - 2 - 23 + 1, 31) = (136, 31); "SB_Item0" is
// 80 pixels wide, centred in the whole box: x = 10 + 70 / 2, y = 30 + 10 / 2.
TEST_F(SelectButtonTest, WorkedExampleButtonsAndText) {
  AddItems(sb, 1);
  wait_ms(1);
  EXPECT_TRUE(ShowsText(45, 35, "SB_Item0", &Arial_10x15, BLACK, BACK));
  for (uint16_t bx : {11, 136}) {
    SCOPED_TRACE(bx);
    EXPECT_EQ(Pixel(bx, 40), 0xFFFF);       // raised: light outer left
    EXPECT_EQ(Pixel(bx + 11, 31), 0xFFFF);  // light outer top
    EXPECT_EQ(Pixel(bx + 1, 40), 0xEF5D);   // inner left
    EXPECT_EQ(Pixel(bx + 22, 40), BLACK);   // dark outer right
    EXPECT_EQ(Pixel(bx + 11, 53), BLACK);   // dark outer bottom
    EXPECT_EQ(Pixel(bx + 21, 40), 0x8410);  // inner right
    EXPECT_EQ(Pixel(bx + 2, 34), BACK);     // inside, off the arrow
  }
  // The arrows: left points from the base at x 30 to the apex (15, 42),
  // right from x 140 to (155, 42).
  for (uint16_t y : {35, 42, 50}) EXPECT_EQ(Pixel(30, y), BLACK) << y;
  EXPECT_EQ(Pixel(15, 42), BLACK);
  for (uint16_t y : {35, 42, 50}) EXPECT_EQ(Pixel(140, y), BLACK) << y;
  EXPECT_EQ(Pixel(155, 42), BLACK);
  // Between the buttons and the text only background.
  for (uint16_t x : {34, 44, 125, 135}) EXPECT_EQ(Pixel(x, 42), BACK) << x;
  // The box's lowered frame: dark top left, light bottom right.
  EXPECT_EQ(Pixel(10, 40), BLACK);
  EXPECT_EQ(Pixel(80, 30), BLACK);
  EXPECT_EQ(Pixel(159, 40), 0xFFFF);
  EXPECT_EQ(Pixel(80, 54), 0xFFFF);
}

TEST_F(SelectButtonTest, OneItemIsShownButTakesNoTap) {
  AddItems(sb, 1);
  wait_ms(1);
  tap(130, 40);
  tap(20, 40);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(ShowsText(45, 35, "SB_Item0", &Arial_10x15, BLACK, BACK));
  EXPECT_FALSE(Takes(130, 40));  // the press goes on to the later types
  AddItems(sb, 1);
  EXPECT_TRUE(Takes(130, 40));
}

TEST_F(SelectButtonTest, AtEitherEndATapIsTakenButChangesAndDrawsNothing) {
  AddItems(sb, 3);
  KOVA_SelectButtonSetAktivItemNr(sb, 2);
  wait_ms(1);
  KOVA_ScreenDrawFullRect(10, 30, 150, 25, MARK);  // any drawing would show

  tap(130, 40);  // right half: forward, but item 2 is the last
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(CountOf(MARK), 150 * 25);
  EXPECT_EQ(KOVA_SelectButtonGetAktivItemNr(sb), 2);
  EXPECT_TRUE(Takes(130, 40));

  tap(30, 40);  // left half: back to item 1, drawn at once
  EXPECT_EQ(calls, std::vector<uint16_t>({1}));
  EXPECT_EQ(CountOf(MARK), 0);
  EXPECT_TRUE(ShowsText(45, 35, "SB_Item1", &Arial_10x15, BLACK, BACK));

  tap(30, 40);
  KOVA_ScreenDrawFullRect(10, 30, 150, 25, MARK);
  tap(30, 40);  // item 0 is the first: no wrap-around
  EXPECT_EQ(calls, std::vector<uint16_t>({1, 0}));
  EXPECT_EQ(CountOf(MARK), 150 * 25);
  EXPECT_TRUE(Takes(30, 40));
}

// The middle column (or row) belongs to the first half, which steps back;
// the arrows' visibility plays no part.
TEST_F(SelectButtonTest, SecondHalfStepsForwardInBothLayouts) {
  SSELECTBTN_t* vb = KOVA_SelectButtonCreate(180, 100, 40, 100);
  KOVA_SelectButtonSetTyp(vb, SSELECTBTN_V);
  KOVA_SelectButtonSetHandler(vb, (void*)Record);
  AddItems(sb, 3);
  AddItems(vb, 3);
  const struct {
    SSELECTBTN_t* ptr;
    bool arrows;
    uint16_t x, y;
    int16_t after;
  } cases[] = {
      {sb, true, 86, 40, 2},   {sb, true, 85, 40, 0},    {sb, true, 159, 54, 2},
      {sb, false, 10, 30, 0},  {vb, true, 200, 151, 2},  {vb, true, 200, 150, 0},
      {vb, true, 219, 199, 2}, {vb, false, 180, 100, 0}, {vb, false, 220, 200, 2},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.x) + "," + std::to_string(c.y));
    KOVA_SelectButtonSetArrowVisible(c.ptr, c.arrows);
    KOVA_SelectButtonSetAktivItemNr(c.ptr, 1);
    wait_ms(1);
    calls.clear();
    tap(c.x, c.y);
    EXPECT_EQ(KOVA_SelectButtonGetAktivItemNr(c.ptr), c.after);
    EXPECT_EQ(calls, std::vector<uint16_t>({(uint16_t)c.after}));
  }
}

TEST_F(SelectButtonTest, NewItemsAreShownFromItemZeroAtTheNextDraw) {
  AddItems(sb, 2);
  EXPECT_EQ(KOVA_SelectButtonGetAktivItemNr(sb), -1);
  wait_ms(1);
  EXPECT_EQ(KOVA_SelectButtonGetAktivItemNr(sb), 0);
  EXPECT_TRUE(ShowsText(45, 35, "SB_Item0", &Arial_10x15, BLACK, BACK));
  EXPECT_TRUE(calls.empty());
}

TEST_F(SelectButtonTest, DeletingTheShownItemShowsItemZero) {
  for (uint16_t shown : {2, 1}) {
    SCOPED_TRACE(shown);
    while (KOVA_SelectButtonGetItemCnt(sb) > 0) KOVA_SelectButtonDeleteItem(sb, 0);
    AddItems(sb, 3, "X");
    KOVA_SelectButtonSetAktivItemNr(sb, shown);
    wait_ms(1);
    KOVA_SelectButtonDeleteItem(sb, shown);
    wait_ms(1);
    EXPECT_EQ(KOVA_SelectButtonGetAktivItemNr(sb), 0);
    EXPECT_TRUE(ShowsText(75, 35, "X0", &Arial_10x15, BLACK, BACK));
  }
  // The last item gone: an empty box, no selection.
  while (KOVA_SelectButtonGetItemCnt(sb) > 0) KOVA_SelectButtonDeleteItem(sb, 0);
  wait_ms(1);
  EXPECT_EQ(KOVA_SelectButtonGetAktivItemNr(sb), -1);
  EXPECT_EQ(Pixel(85, 42), BACK);
}

TEST_F(SelectButtonTest, SetAktivItemNrStaysWithinTheItemsAndCallsNothing) {
  AddItems(sb, 3);
  wait_ms(1);
  KOVA_SelectButtonSetAktivItemNr(sb, 3);
  EXPECT_FALSE(Marked(sb));
  KOVA_SelectButtonSetAktivItemNr(sb, 0);  // already shown
  EXPECT_FALSE(Marked(sb));
  KOVA_SelectButtonSetAktivItemNr(sb, 1);
  EXPECT_TRUE(Marked(sb));
  wait_ms(1);
  EXPECT_TRUE(ShowsText(45, 35, "SB_Item1", &Arial_10x15, BLACK, BACK));
  EXPECT_TRUE(calls.empty());
}

// 50 x 25 in 3D: 2 x (23 + 2) is not less than the width, so neither the
// buttons nor the text are drawn (and the draw stops before it picks item
// 0). Without the arrows the text is centred in the box.
TEST_F(SelectButtonTest, ABoxTooSmallForItsButtonsShowsOnlyTheBox) {
  SSELECTBTN_t* small = KOVA_SelectButtonCreate(10, 200, 50, 25);
  AddItems(small, 1, "AB");
  wait_ms(1);
  int inside = 0;
  for (const auto& p : Rect(12, 202, 46, 21)) inside += Pixel(p.first, p.second) == BACK;
  EXPECT_EQ(inside, 46 * 21);  // inside the 2-pixel frame
  EXPECT_EQ(KOVA_SelectButtonGetAktivItemNr(small), -1);
  KOVA_SelectButtonSetArrowVisible(small, false);
  wait_ms(1);
  EXPECT_TRUE(ShowsText(20, 205, "AB0", &Arial_10x15, BLACK, BACK));  // 30 pixels wide
}

// Flat with a 1-pixel frame: the squares take the whole width, at the top
// and the bottom of the box.
TEST_F(SelectButtonTest, FlatVerticalButtonsSpanTheWidthAtBothEnds) {
  const uint16_t RED = KOVA_COL_RED, BLUE = KOVA_COL_BLUE, WHITE = KOVA_COL_WHITE;
  SSELECTBTN_t* vb = KOVA_SelectButtonCreate(180, 100, 40, 100);
  KOVA_SelectButtonSetTyp(vb, SSELECTBTN_V);
  KOVA_SelectButtonSetStyle(vb, STYLE_FLAT);
  KOVA_SelectButtonSetColor(vb, RED, BLUE, WHITE);
  AddItems(vb, 2, "V");
  wait_ms(1);
  EXPECT_EQ(Pixel(200, 139), BLUE);   // top button (180, 100), side 40: its bottom border
  EXPECT_EQ(Pixel(200, 140), WHITE);  // the box between the buttons
  EXPECT_EQ(Pixel(200, 159), WHITE);
  EXPECT_EQ(Pixel(200, 160), BLUE);  // bottom button (180, 160)
  EXPECT_EQ(Pixel(200, 104), BLUE);  // up arrow's apex
  EXPECT_EQ(Pixel(200, 196), BLUE);  // down arrow's apex
  EXPECT_EQ(Pixel(190, 120), WHITE);
  // "V0", 20 x 15, centred in the whole box.
  EXPECT_TRUE(ShowsText(190, 142, "V0", &Arial_10x15, RED, WHITE));
}

TEST_F(SelectButtonTest, SettersRedrawOnlyOnChange) {
  wait_ms(1);
  KOVA_SelectButtonSetTyp(sb, SSELECTBTN_H);
  KOVA_SelectButtonSetStyle(sb, STYLE_RAISED);  // still 3D
  KOVA_SelectButtonSetArrowVisible(sb, true);
  KOVA_SelectButtonSetFrameSize(sb, 1);
  KOVA_SelectButtonSetColor(sb, BLACK, BLACK, BACK);
  KOVA_SelectButtonSetFont(sb, &Arial_10x15);
  KOVA_SelectButtonSetHandler(sb, (void*)Record);
  EXPECT_FALSE(Marked(sb));
  EXPECT_FALSE(KOVA_SELECTBTN.update);
  KOVA_SelectButtonSetStyle(sb, STYLE_FLAT);
  EXPECT_TRUE(Marked(sb));
  EXPECT_EQ(sb->status & SSELECTBTN_3D, 0);
}

// Each of the six item functions reaches the shared item operations.
TEST_F(SelectButtonTest, ItemFunctionsAreTheSharedItemOperations) {
  ExpectSharedItemFunctions(sb, KOVA_ITEM_FKT_t<SSELECTBTN_t>{KOVA_SelectButtonAddItem, KOVA_SelectButtonDeleteItem,
                                                              KOVA_SelectButtonInsertItem, KOVA_SelectButtonSetItem,
                                                              KOVA_SelectButtonGetItem, KOVA_SelectButtonGetItemCnt});
}

TEST_F(SelectButtonTest, NullHandlesAreAccepted) {
  char a[] = "A";
  wait_ms(1);
  KOVA_SelectButtonSetTyp(nullptr, SSELECTBTN_V);
  KOVA_SelectButtonSetStyle(nullptr, STYLE_FLAT);
  KOVA_SelectButtonSetArrowVisible(nullptr, false);
  KOVA_SelectButtonSetFrameSize(nullptr, 3);
  KOVA_SelectButtonSetColor(nullptr, 1, 2, 3);
  KOVA_SelectButtonSetFont(nullptr, &Arial_7x10);
  KOVA_SelectButtonAddItem(nullptr, a);
  KOVA_SelectButtonDeleteItem(nullptr, 0);
  KOVA_SelectButtonInsertItem(nullptr, 0, a);
  KOVA_SelectButtonSetItem(nullptr, 0, a);
  KOVA_SelectButtonSetAktivItemNr(nullptr, 0);
  KOVA_SelectButtonSetHandler(nullptr, (void*)Record);
  KOVA_SelectButtonAddItem(sb, nullptr);
  P_KOVA_SelectButtonDraw(nullptr);
  EXPECT_EQ(KOVA_SelectButtonGetItem(nullptr, 0), nullptr);
  EXPECT_EQ(KOVA_SelectButtonGetItemCnt(nullptr), 0);
  EXPECT_EQ(KOVA_SelectButtonGetAktivItemNr(nullptr), -1);
  EXPECT_EQ(KOVA_SelectButtonGetItemCnt(sb), 0);
  EXPECT_FALSE(KOVA_SELECTBTN.update);
}

// The variants side by side: 3D horizontal, 3D vertical, flat with a
// 1-pixel and a 3-pixel frame, arrows hidden, flat vertical.
TEST_F(SelectButtonTest, ReferenceScreen) {
  SSELECTBTN_t* v3d = KOVA_SelectButtonCreate(180, 20, 40, 100);
  KOVA_SelectButtonSetTyp(v3d, SSELECTBTN_V);
  SSELECTBTN_t* flat = KOVA_SelectButtonCreate(10, 80, 150, 25);
  KOVA_SelectButtonSetStyle(flat, STYLE_FLAT);
  SSELECTBTN_t* flat3 = KOVA_SelectButtonCreate(10, 130, 150, 31);
  KOVA_SelectButtonSetStyle(flat3, STYLE_FLAT);
  KOVA_SelectButtonSetFrameSize(flat3, 3);
  KOVA_SelectButtonSetColor(flat3, KOVA_COL_WHITE, KOVA_COL_BLUE, 0x4A69);
  SSELECTBTN_t* hidden = KOVA_SelectButtonCreate(10, 190, 150, 25);
  KOVA_SelectButtonSetArrowVisible(hidden, false);
  SSELECTBTN_t* vflat = KOVA_SelectButtonCreate(180, 150, 40, 100);
  KOVA_SelectButtonSetTyp(vflat, SSELECTBTN_V);
  KOVA_SelectButtonSetStyle(vflat, STYLE_FLAT);
  KOVA_SelectButtonSetColor(vflat, KOVA_COL_RED, KOVA_COL_BLUE, KOVA_COL_WHITE);
  AddItems(sb, 3);
  AddItems(v3d, 2, "V");
  AddItems(flat, 2, "Flat");
  AddItems(flat3, 2, "Frame3_");
  AddItems(hidden, 2, "NoArrows");
  AddItems(vflat, 2, "F");
  KOVA_SelectButtonSetAktivItemNr(sb, 1);
  wait_ms(1);
  ExpectScreenMatches("selectbtn");
}
