// SPDX-License-Identifier: MIT
// Dropdown: opening, selecting and closing through the simulated touch
// controller, the repaint requests on closing (the window, and the window
// behind a child window when the list reached below it), the list cut to
// the screen with its scroll column, a head at the bottom of the screen,
// and the reference screen of its variants.
#include "kova_dropdown.h"

#include <string>
#include <vector>

#include "kova_gui_test.h"
#include "kova_items_test.h"
#include "kova_panel.h"
#include "kova_selectbtn.h"

namespace {

std::vector<uint16_t> calls;
void Record(uint16_t index) { calls.push_back(index); }
std::vector<uint16_t> sb_calls;
void RecordSelect(uint16_t index) { sb_calls.push_back(index); }

const uint16_t BACK = KOVA_COL_BACK;
const uint16_t BLACK = KOVA_COL_BLACK;
const uint16_t WHITE = KOVA_COL_WHITE;
const uint16_t BLUE = KOVA_COL_BLUE;
const uint16_t RED = KOVA_COL_RED;
const uint16_t WIN = 0x07E0;    // main window background
const uint16_t CHILD = 0xFFE0;  // child window background
const uint16_t MARK = 0x1234;


class DropdownTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    calls.clear();
    sb_calls.clear();
    main_win = KOVA_WindowCreateMain(1);
    KOVA_WindowSetColor(main_win, 0, WIN);
  }
  // Items "Item0", "Item1", ...
  static void AddItems(SDROPDOWN_t* ptr, int n) {
    for (int i = 0; i < n; i++) {
      std::string t = "Item" + std::to_string(i);
      KOVA_DropdownAddItem(ptr, &t[0]);
    }
  }
  static SDROPDOWN_t* Make(uint16_t x, uint16_t y, uint16_t w, uint16_t h, int items) {
    SDROPDOWN_t* ptr = KOVA_DropdownCreate(x, y, w, h);
    AddItems(ptr, items);
    KOVA_DropdownSetHandler(ptr, (void*)Record);
    return ptr;
  }
  static bool Is(const SDROPDOWN_t* ptr, uint8_t bit) { return (ptr->status & bit) != 0; }
  // Puts a finger down at (x, y) and runs the main loop tick by tick
  // until `done` holds, so that the test can take over right after the
  // touch poll that acted on the press.
  template <typename F>
  static bool PressUntil(uint16_t x, uint16_t y, F done) {
    sim_panel_press(x, y);
    for (int t = 0; t < 1000; t++) {
      sim_advance_ticks(1);
      KOVA_Do();
      if (done()) return true;
    }
    return false;
  }

  SWINDOW_t* main_win = nullptr;
};

}  // namespace

TEST_F(DropdownTest, CreateTakesTheBottomOfItsWindowAndMarksAChildWindow) {
  SDROPDOWN_t* in_main = KOVA_DropdownCreate(20, 50, 120, 25);
  EXPECT_EQ(in_main->max_ypos, 320);
  EXPECT_EQ(in_main->status, 0x92);
  EXPECT_EQ(KOVA_GetUsedRam(), 20u + 48u);

  KOVA_WindowCreateChild(2, 20, 100, 200, 120);
  SDROPDOWN_t* in_child = KOVA_DropdownCreate(10, 10, 120, 25);
  EXPECT_EQ(in_child->xpos, 30);
  EXPECT_EQ(in_child->ypos, 110);
  EXPECT_EQ(in_child->max_ypos, 220);
  EXPECT_EQ(in_child->status, 0xD2);
  for (SDROPDOWN_t* ptr : {in_main, in_child}) {
    EXPECT_EQ(ptr->exp_height, 25);
    EXPECT_EQ(ptr->item_aktiv, -1);
    EXPECT_EQ(ptr->item_first, -1);
    EXPECT_EQ(ptr->frame_size, 1);
    EXPECT_EQ(ptr->font, &Arial_10x15);
    EXPECT_EQ(ptr->col_text, BLACK);
    EXPECT_EQ(ptr->col_frame, BLACK);
    EXPECT_EQ(ptr->col_back, BACK);
  }
}

// 120 x 25 at y = 50, 3D (inset 2), five items of 15 pixels: a list of
// 75 + 2 pixels, rows at y = 75, 90, 105, 120, 135, item 0 inverted.
TEST_F(DropdownTest, WorkedExampleOpensFiveRowsBelowTheHead) {
  SDROPDOWN_t* dd = Make(20, 50, 120, 25, 5);
  wait_ms(1);
  EXPECT_TRUE(ShowsText(22, 55, "Item0", &Arial_10x15, BLACK, BACK));
  EXPECT_EQ(Pixel(50, 80), WIN);
  tap(40, 60);
  EXPECT_TRUE(Is(dd, SDROPDOWN_OPEN));
  EXPECT_FALSE(Is(dd, SDROPDOWN_SCROLL));
  EXPECT_EQ(dd->exp_height, 102);
  EXPECT_EQ(dd->item_first, 0);
  EXPECT_TRUE(calls.empty());
  for (int i = 0; i < 5; i++) {
    const std::string t = "Item" + std::to_string(i);
    EXPECT_TRUE(
        ShowsText(22, (uint16_t)(75 + 15 * i), t.c_str(), &Arial_10x15, i == 0 ? BACK : BLACK, i == 0 ? BLACK : BACK));
  }
  EXPECT_EQ(Pixel(80, 80), BACK);  // the highlight covers the characters only
  // The list's lowered frame on the sides and the bottom (row 50 + 102 - 1).
  EXPECT_EQ(Pixel(20, 100), BLACK);
  EXPECT_EQ(Pixel(21, 100), 0x8410);
  EXPECT_EQ(Pixel(139, 100), WHITE);
  EXPECT_EQ(Pixel(138, 100), 0xEF5D);
  EXPECT_EQ(Pixel(80, 151), WHITE);
  EXPECT_EQ(Pixel(80, 150), 0xEF5D);
  EXPECT_EQ(Pixel(80, 152), WIN);
  // The head's button: 25 - 4 + 2 = 23 at (20 + 120 - 2 - 23 + 1, 51).
  EXPECT_EQ(Pixel(116, 60), WHITE);
  EXPECT_EQ(Pixel(138, 60), BLACK);
  EXPECT_EQ(Pixel(127, 70), BLACK);  // the down arrow's apex
  EXPECT_EQ(Pixel(115, 60), BACK);
}

TEST_F(DropdownTest, SelectsARowOnceAndClosesByTheHead) {
  SDROPDOWN_t* dd = Make(20, 50, 120, 25, 5);
  tap(40, 60);
  tap(50, 110);  // row 2
  EXPECT_EQ(calls, std::vector<uint16_t>({2}));
  EXPECT_EQ(KOVA_DropdownGetAktivItemNr(dd), 2);
  EXPECT_TRUE(Is(dd, SDROPDOWN_OPEN));
  EXPECT_TRUE(ShowsText(22, 105, "Item2", &Arial_10x15, BACK, BLACK));
  EXPECT_TRUE(ShowsText(22, 75, "Item0", &Arial_10x15, BLACK, BACK));
  EXPECT_TRUE(ShowsText(22, 55, "Item2", &Arial_10x15, BLACK, BACK));
  tap(50, 110);
  EXPECT_EQ(calls, std::vector<uint16_t>({2}));

  KOVA_ScreenDrawFullRect(200, 300, 10, 10, MARK);  // gone only if the window is repainted
  tap(50, 60);
  EXPECT_FALSE(Is(dd, SDROPDOWN_OPEN));
  EXPECT_EQ(CountOf(MARK), 0);
  EXPECT_EQ(Pixel(50, 110), WIN);
  EXPECT_EQ(Pixel(80, 151), WIN);
  EXPECT_EQ(dd->exp_height, 25);
  EXPECT_TRUE(ShowsText(22, 55, "Item2", &Arial_10x15, BLACK, BACK));
  EXPECT_EQ(calls, std::vector<uint16_t>({2}));
  EXPECT_EQ(KOVA_WINDOW.update_parent_mode, 0);
}

// The select button comes after the dropdown in the touch chain.
TEST_F(DropdownTest, OneItemIsShownButTheTapGoesOnToTheLaterTypes) {
  SDROPDOWN_t* dd = Make(20, 200, 120, 25, 1);
  SSELECTBTN_t* sb = KOVA_SelectButtonCreate(20, 200, 120, 25);
  KOVA_SelectButtonSetHandler(sb, (void*)RecordSelect);
  char a[] = "A", b[] = "B";
  KOVA_SelectButtonAddItem(sb, a);
  KOVA_SelectButtonAddItem(sb, b);
  tap(100, 210);
  EXPECT_FALSE(Is(dd, SDROPDOWN_OPEN));
  EXPECT_EQ(sb_calls, std::vector<uint16_t>({1}));
  // With a second item the dropdown takes the same tap first.
  AddItems(dd, 1);
  tap(100, 210);
  EXPECT_TRUE(Is(dd, SDROPDOWN_OPEN));
  EXPECT_EQ(sb_calls, std::vector<uint16_t>({1}));
}

// Items deleted from an open list: the rows it no longer has are painted
// over by the window at the next KOVA_Do, and with fewer than two items
// left the head still takes the tap that closes it.
TEST_F(DropdownTest, AnOpenListThatLosesItemsIsRepaintedAndStillClosesByTheHead) {
  SDROPDOWN_t* dd = Make(20, 50, 120, 25, 3);
  tap(40, 60);
  ASSERT_TRUE(Is(dd, SDROPDOWN_OPEN));
  ASSERT_TRUE(ShowsText(22, 105, "Item2", &Arial_10x15, BLACK, BACK));
  KOVA_DropdownDeleteItem(dd, 2);
  KOVA_DropdownDeleteItem(dd, 1);
  EXPECT_TRUE(KOVA_WINDOW.update_window);
  wait_ms(1);
  EXPECT_EQ(Pixel(60, 110), WIN) << "a row of the longer list is still shown";
  EXPECT_EQ(Pixel(60, 95), WIN);
  EXPECT_TRUE(ShowsText(22, 75, "Item0", &Arial_10x15, BACK, BLACK));  // the one row left, selected
  tap(40, 60);
  EXPECT_FALSE(Is(dd, SDROPDOWN_OPEN));
  wait_ms(1);
  EXPECT_EQ(Pixel(60, 80), WIN);
  // A closed dropdown with one item takes no tap, as before.
  tap(40, 60);
  EXPECT_FALSE(Is(dd, SDROPDOWN_OPEN));
  EXPECT_TRUE(calls.empty());
}

// A child window from row 100 to 220 over a main window with a red panel
// at rows 222 to 241. The dropdown's head ends at 128 + 25 = 153; five
// rows end the list at 153 + 75 + 2 = 230, below the child window, three
// at 200, inside it. Closing the long list makes the next KOVA_Do paint
// the main window and its widgets and the one after that the child
// window; the short one only repaints the child window.
TEST_F(DropdownTest, ClosingAListThatLeftItsChildWindowRepaintsTheWindowBehindFirst) {
  SPANEL_t* panel = KOVA_PanelCreate(0, 222, 240, 20);
  KOVA_PanelSetStyle(panel, STYLE_FLAT);
  KOVA_PanelSetFrameSize(panel, 0);
  KOVA_PanelSetColor(panel, RED, RED);
  SWINDOW_t* child = KOVA_WindowCreateChild(2, 20, 100, 200, 120);
  KOVA_WindowSetColor(child, BLACK, CHILD);
  SDROPDOWN_t* longer = Make(10, 28, 90, 25, 5);
  SDROPDOWN_t* shorter = Make(105, 28, 90, 25, 3);
  const struct {
    SDROPDOWN_t* ptr;
    bool by_touch;
    uint16_t end;
    bool parent;
  } cases[] = {
      {longer, true, 230, true}, {longer, false, 230, true}, {shorter, true, 200, false}, {shorter, false, 200, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.end) + (c.by_touch ? " by touch" : " by SetExpand"));
    const uint16_t x = c.ptr->xpos, mid = (uint16_t)(x + 60);
    KOVA_WindowShow(1);
    wait_ms(1);
    KOVA_WindowShow(2);
    wait_ms(1);
    tap((uint16_t)(x + 20), 135);
    ASSERT_TRUE(Is(c.ptr, SDROPDOWN_OPEN));
    EXPECT_EQ(c.ptr->ypos + c.ptr->exp_height, c.end);
    EXPECT_EQ(Is(c.ptr, SDROPDOWN_PARENT), c.parent);
    EXPECT_EQ(Pixel(mid, c.end - 1), WHITE);  // the list's bottom frame
    EXPECT_EQ(Pixel(mid, 225), c.parent ? BACK : RED);
    KOVA_ScreenDrawFullRect(0, 300, 10, 10, MARK);  // on the main window only

    if (c.by_touch) {
      ASSERT_TRUE(PressUntil((uint16_t)(x + 20), 135, [] { return KOVA_WINDOW.update_window; }));
    } else {
      KOVA_DropdownSetExpand(c.ptr, false);
    }
    EXPECT_FALSE(Is(c.ptr, SDROPDOWN_OPEN));
    EXPECT_FALSE(Is(c.ptr, SDROPDOWN_PARENT));
    EXPECT_EQ(KOVA_WINDOW.update_parent_mode, c.parent ? 1 : 0);

    KOVA_Do();
    if (c.parent) {
      EXPECT_EQ(KOVA_WindowGetActivNr(), 1);
      EXPECT_EQ(Pixel(mid, 180), WIN);  // the main window over the child's place
      EXPECT_EQ(Pixel(mid, 225), RED);  // and its panel again
      EXPECT_EQ(CountOf(MARK), 0);
    } else {
      EXPECT_EQ(KOVA_WindowGetActivNr(), 2);
      EXPECT_EQ(Pixel(mid, 180), CHILD);
      EXPECT_EQ(CountOf(MARK), 100);  // the main window untouched
    }
    KOVA_Do();
    EXPECT_EQ(KOVA_WindowGetActivNr(), 2);
    EXPECT_EQ(KOVA_WINDOW.update_parent_mode, 0);
    EXPECT_EQ(Pixel(mid, 180), CHILD);
    EXPECT_EQ(Pixel(mid, 225), RED);
    EXPECT_TRUE(ShowsText((uint16_t)(x + 2), 133, "Item0", &Arial_10x15, BLACK, BACK));
    sim_touch_release();
    wait_ms(150);
  }
  EXPECT_TRUE(calls.empty());
}

// Head at y = 200, 25 high, 3D: 320 - 225 - 2 = 93 rows of room, so six
// of the twenty items (90 pixels), exp_height 117. The scroll column is
// the rightmost 25 columns (x > 115); its lower half starts below row
// 225 + (117 - 25) / 2 = 271.
TEST_F(DropdownTest, NearTheBottomTheListShowsTheRowsThatFitAndScrolls) {
  SDROPDOWN_t* dd = Make(20, 200, 120, 25, 20);
  tap(40, 210);
  EXPECT_TRUE(Is(dd, SDROPDOWN_OPEN));
  EXPECT_TRUE(Is(dd, SDROPDOWN_SCROLL));
  EXPECT_EQ(dd->exp_height, 117);
  EXPECT_EQ(dd->item_first, 0);
  EXPECT_TRUE(ShowsText(22, 300, "Item5", &Arial_10x15, BLACK, BACK));
  EXPECT_EQ(Pixel(22, 316), WHITE);  // bottom frame, row 200 + 117 - 1
  EXPECT_EQ(Pixel(22, 317), WIN);
  // The lowered channel (115, 225, 25 x 92) and the raised buttons of 23
  // at (116, 224) and (116, 200 + 117 - 2 - 23 + 1) = (116, 293).
  EXPECT_EQ(Pixel(115, 260), BLACK);
  EXPECT_EQ(Pixel(116, 260), 0x8410);
  EXPECT_EQ(Pixel(139, 260), WHITE);
  for (uint16_t by : {224, 293}) {
    SCOPED_TRACE(by);
    EXPECT_EQ(Pixel(116, by + 11), WHITE);
    EXPECT_EQ(Pixel(138, by + 11), BLACK);
    EXPECT_EQ(Pixel(127, by + 22), BLACK);
  }
  EXPECT_EQ(Pixel(127, 292), BACK);

  for (int n = 1; n <= 20; n++) {
    tap(130, 300);
    EXPECT_EQ(dd->item_first, n < 19 ? n : 19) << n;
  }
  EXPECT_TRUE(ShowsText(22, 225, "Item19", &Arial_10x15, BLACK, BACK));
  EXPECT_EQ(Pixel(30, 245), BACK);  // nothing after the last item
  tap(130, 271);                    // the middle row belongs to the upper half
  EXPECT_EQ(dd->item_first, 18);
  tap(130, 272);
  EXPECT_EQ(dd->item_first, 19);
  EXPECT_TRUE(calls.empty());  // scrolling calls nothing
  EXPECT_EQ(KOVA_DropdownGetAktivItemNr(dd), 0);

  tap(130, 225);
  tap(130, 225);
  tap(115, 245);  // left of the column: row 1 after item_first 17
  EXPECT_EQ(calls, std::vector<uint16_t>({18}));
  EXPECT_TRUE(ShowsText(22, 240, "Item18", &Arial_10x15, BACK, BLACK));
}

// Flat with a 1-pixel frame and its own colours: room 320 - 225 - 1 = 94,
// six rows, exp_height 116; the separator and the buttons (25, the head's
// height) stand at x = 20 + 120 - 25.
TEST_F(DropdownTest, FlatCutListHasASeparatorAndButtonsInTheHeadsColumn) {
  SDROPDOWN_t* dd = Make(20, 200, 120, 25, 20);
  KOVA_DropdownSetStyle(dd, STYLE_FLAT);
  KOVA_DropdownSetColor(dd, RED, BLUE, WHITE);
  KOVA_DropdownSetExpand(dd, true);
  wait_ms(1);
  EXPECT_EQ(dd->exp_height, 116);
  EXPECT_TRUE(ShowsText(21, 225, "Item0", &Arial_10x15, WHITE, RED));
  EXPECT_TRUE(ShowsText(21, 240, "Item1", &Arial_10x15, RED, WHITE));
  EXPECT_EQ(Pixel(20, 260), BLUE);
  EXPECT_EQ(Pixel(139, 260), BLUE);
  EXPECT_EQ(Pixel(80, 315), BLUE);
  EXPECT_EQ(Pixel(80, 316), WIN);
  EXPECT_EQ(Pixel(115, 260), BLUE);  // separator
  EXPECT_EQ(Pixel(114, 260), WHITE);
  EXPECT_EQ(Pixel(116, 260), WHITE);
  EXPECT_EQ(Pixel(127, 224), BLUE);  // up button (115, 224)
  EXPECT_EQ(Pixel(127, 248), BLUE);
  EXPECT_EQ(Pixel(127, 249), WHITE);
  EXPECT_EQ(Pixel(127, 290), WHITE);
  EXPECT_EQ(Pixel(127, 291), BLUE);  // down button (115, 200 + 116 - 1 - 25 + 1)
  EXPECT_EQ(Pixel(127, 315), BLUE);
}

// No visible list: a head too narrow for its arrow button, heads with
// less room below them than one row (7x10 font), and heads that end
// within the bottom frame's thickness of the screen's last row, where the
// room below the head would be negative.
TEST_F(DropdownTest, WhenNotOneRowFitsTheListDoesNotOpenVisibly) {
  const struct {
    const char* what;
    uint16_t x, y, w, h;
    bool look3d;
  } cases[] = {
      {"narrow head", 0, 20, 25, 25, true},
      {"3D head clipped to end at 320", 0, 300, 38, 25, true},
      {"3D head ending at 319", 40, 299, 38, 20, true},
      {"3D head ending at 318: no room", 80, 298, 38, 20, true},
      {"flat head ending at 318, frame 3", 120, 298, 38, 20, false},
      {"flat head ending at 317, frame 3: no room", 160, 297, 38, 20, false},
      {"flat head ending at 310, frame 3: room for less than a row", 200, 290, 38, 20, false},
  };
  std::vector<SDROPDOWN_t*> dds;
  for (const auto& c : cases) {
    SDROPDOWN_t* dd = Make(c.x, c.y, c.w, c.h, 5);
    KOVA_DropdownSetStyle(dd, c.look3d ? STYLE_LOWERED : STYLE_FLAT);
    KOVA_DropdownSetFrameSize(dd, 3);
    KOVA_DropdownSetFont(dd, &Arial_7x10);
    dds.push_back(dd);
  }
  wait_ms(1);
  const ScreenCopy closed = CopyScreen();
  for (SDROPDOWN_t* dd : dds) KOVA_DropdownSetExpand(dd, true);
  wait_ms(1);
  for (size_t i = 0; i < dds.size(); i++) {
    SCOPED_TRACE(cases[i].what);
    EXPECT_TRUE(Is(dds[i], SDROPDOWN_OPEN));
    EXPECT_FALSE(Is(dds[i], SDROPDOWN_SCROLL));
    EXPECT_EQ(dds[i]->exp_height, dds[i]->height);
  }
  EXPECT_TRUE(CopyScreen() == closed);
}

TEST_F(DropdownTest, SetAktivItemNrStaysWithinTheItemsAndCallsNothing) {
  SDROPDOWN_t* dd = Make(20, 50, 120, 25, 5);
  wait_ms(1);
  KOVA_DropdownSetAktivItemNr(dd, 5);
  EXPECT_EQ(KOVA_DropdownGetAktivItemNr(dd), 0);
  EXPECT_FALSE(Is(dd, KOVA_STATUS_REDRAW));
  KOVA_DropdownSetAktivItemNr(dd, 0);
  EXPECT_FALSE(Is(dd, KOVA_STATUS_REDRAW));
  KOVA_DropdownSetAktivItemNr(dd, 3);
  EXPECT_TRUE(Is(dd, KOVA_STATUS_REDRAW));
  wait_ms(1);
  EXPECT_TRUE(ShowsText(22, 55, "Item3", &Arial_10x15, BLACK, BACK));
  EXPECT_TRUE(calls.empty());
}

TEST_F(DropdownTest, SetExpandOpensAtTheNextPassAndClosesLikeATapOnTheHead) {
  SDROPDOWN_t* dd = Make(20, 50, 120, 25, 5);
  wait_ms(1);
  KOVA_DropdownSetExpand(dd, false);  // closed already
  EXPECT_FALSE(KOVA_WINDOW.update_window);
  EXPECT_FALSE(KOVA_DROPDOWN.update);
  KOVA_DropdownSetExpand(dd, true);
  EXPECT_TRUE(Is(dd, SDROPDOWN_OPEN));
  EXPECT_EQ(Pixel(50, 80), WIN);  // nothing drawn yet
  wait_ms(1);
  EXPECT_TRUE(ShowsText(22, 90, "Item1", &Arial_10x15, BLACK, BACK));
  KOVA_DropdownSetExpand(dd, true);
  EXPECT_FALSE(Is(dd, KOVA_STATUS_REDRAW));
  KOVA_DropdownSetExpand(dd, false);
  EXPECT_TRUE(KOVA_WINDOW.update_window);
  EXPECT_EQ(KOVA_WINDOW.update_parent_mode, 0);  // a main window has nothing behind it
  wait_ms(1);
  EXPECT_EQ(Pixel(50, 90), WIN);
}

TEST_F(DropdownTest, SettersRedrawOnlyOnChange) {
  SDROPDOWN_t* dd = Make(20, 50, 120, 25, 2);
  wait_ms(1);
  KOVA_DropdownSetStyle(dd, STYLE_RAISED);  // still 3D
  KOVA_DropdownSetArrowVisible(dd, true);
  KOVA_DropdownSetFrameSize(dd, 1);
  KOVA_DropdownSetColor(dd, BLACK, BLACK, BACK);
  KOVA_DropdownSetFont(dd, &Arial_10x15);
  KOVA_DropdownSetHandler(dd, (void*)Record);
  EXPECT_FALSE(Is(dd, KOVA_STATUS_REDRAW));
  EXPECT_FALSE(KOVA_DROPDOWN.update);
  KOVA_DropdownSetArrowVisible(dd, false);
  EXPECT_TRUE(Is(dd, KOVA_STATUS_REDRAW));
  wait_ms(1);
  EXPECT_EQ(Pixel(116, 60), BACK);  // no button in the head (its light left edge)
}

// Each of the six item functions reaches the shared item operations.
TEST_F(DropdownTest, ItemFunctionsAreTheSharedItemOperations) {
  SDROPDOWN_t* dd = KOVA_DropdownCreate(20, 50, 120, 25);
  ExpectSharedItemFunctions(
      dd, KOVA_ITEM_FKT_t<SDROPDOWN_t>{KOVA_DropdownAddItem, KOVA_DropdownDeleteItem, KOVA_DropdownInsertItem,
                                       KOVA_DropdownSetItem, KOVA_DropdownGetItem, KOVA_DropdownGetItemCnt});
}

TEST_F(DropdownTest, NullHandlesAreAccepted) {
  char a[] = "A";
  wait_ms(1);
  KOVA_DropdownSetStyle(nullptr, STYLE_FLAT);
  KOVA_DropdownSetArrowVisible(nullptr, false);
  KOVA_DropdownSetFrameSize(nullptr, 3);
  KOVA_DropdownSetColor(nullptr, 1, 2, 3);
  KOVA_DropdownSetFont(nullptr, &Arial_7x10);
  KOVA_DropdownAddItem(nullptr, a);
  KOVA_DropdownDeleteItem(nullptr, 0);
  KOVA_DropdownInsertItem(nullptr, 0, a);
  KOVA_DropdownSetItem(nullptr, 0, a);
  KOVA_DropdownSetAktivItemNr(nullptr, 0);
  KOVA_DropdownSetExpand(nullptr, true);
  KOVA_DropdownSetExpand(nullptr, false);
  KOVA_DropdownSetHandler(nullptr, (void*)Record);
  P_KOVA_DropdownDraw(nullptr);
  EXPECT_EQ(KOVA_DropdownGetItem(nullptr, 0), nullptr);
  EXPECT_EQ(KOVA_DropdownGetItemCnt(nullptr), 0);
  EXPECT_EQ(KOVA_DropdownGetAktivItemNr(nullptr), -1);
  EXPECT_FALSE(KOVA_DROPDOWN.update);
  EXPECT_FALSE(KOVA_WINDOW.update_window);
}

// The variants side by side: 3D closed, 3D open, flat open, flat closed
// without arrow, and a 3D and a flat list cut to the screen near the
// bottom, scrolling.
TEST_F(DropdownTest, ReferenceScreen) {
  KOVA_WindowSetColor(main_win, 0, BACK);
  Make(10, 10, 100, 25, 3);
  SDROPDOWN_t* open3d = Make(10, 50, 100, 25, 5);
  KOVA_DropdownSetAktivItemNr(open3d, 1);
  SDROPDOWN_t* flat = Make(125, 10, 105, 25, 4);
  KOVA_DropdownSetStyle(flat, STYLE_FLAT);
  KOVA_DropdownSetColor(flat, BLACK, BLUE, WHITE);
  SDROPDOWN_t* bare = Make(125, 120, 105, 25, 2);
  KOVA_DropdownSetStyle(bare, STYLE_FLAT);
  KOVA_DropdownSetFrameSize(bare, 2);
  KOVA_DropdownSetArrowVisible(bare, false);
  SDROPDOWN_t* cut3d = Make(10, 200, 110, 25, 20);
  SDROPDOWN_t* cutflat = Make(125, 200, 105, 25, 20);
  KOVA_DropdownSetStyle(cutflat, STYLE_FLAT);
  KOVA_DropdownSetAktivItemNr(cutflat, 2);
  for (SDROPDOWN_t* dd : {open3d, flat, cut3d, cutflat}) KOVA_DropdownSetExpand(dd, true);
  wait_ms(1);
  tap(110, 300);  // one step down in the 3D cut list
  EXPECT_EQ(cut3d->item_first, 1);
  ExpectScreenMatches("dropdown");
}
