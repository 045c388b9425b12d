// SPDX-License-Identifier: MIT
// Listbox: the drawn geometry of rows, selection and slider column in both
// looks (the whole picture against one painted from the documented
// coordinates), selection and scrolling through the simulated touch
// controller, the place of the listbox in the touch chain, the setters,
// the wiring of the shared item operations and a rebuild that runs out of
// heap, and the reference screen.
#include "kova_listbox.h"

#include <functional>
#include <string>
#include <vector>

#include "kova_button.h"
#include "kova_gui_test.h"

namespace {

const uint16_t TEXT = 0xF800, FRAME = 0x001F, BACK = 0x07E0;  // red, blue, green
const uint16_t SENTINEL = 0x1234;                             // nothing in a listbox has this colour

typedef std::vector<std::string> Texts;


// Callback record: the indices it got and whether, when it ran, the row
// of the new selection already showed the inverted colours.
std::vector<uint16_t> calls;
bool drawn_before_call = false;
SLISTBOX_t* watched = nullptr;

void Record(uint16_t pos) {
  calls.push_back(pos);
  if (watched == nullptr) return;
  // The top-left pixel of a row's first cell is background: the text
  // colour while the item is selected.
  const uint16_t row = (uint16_t)(pos - watched->item_first);
  drawn_before_call = sim_lcd_pixel((uint16_t)(watched->xpos + 2), (uint16_t)(watched->ypos + 2 + row * 15)) == TEXT;
}

// A listbox in a window of its own, with the test colours and items.
SLISTBOX_t* NewListbox(uint16_t window, uint16_t x, uint16_t y, uint16_t w, uint16_t h, const Texts& items) {
  KOVA_WindowCreateMain(window);
  SLISTBOX_t* lb = KOVA_ListboxCreate(x, y, w, h);
  KOVA_ListboxSetColor(lb, TEXT, FRAME, BACK);
  for (const std::string& t : items) {
    std::string copy = t;
    KOVA_ListboxAddItem(lb, &copy[0]);
  }
  return lb;
}

SLISTBOX_t* NewFlatListbox(uint16_t window, uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint8_t frame,
                           const Texts& items) {
  SLISTBOX_t* lb = NewListbox(window, x, y, w, h, items);
  KOVA_ListboxSetStyle(lb, STYLE_FLAT);
  KOVA_ListboxSetFrameSize(lb, frame);
  return lb;
}

Texts Numbered(int n) {
  Texts t;
  for (int i = 0; i < n; i++) t.push_back("Item " + std::to_string(i));
  return t;
}

// Expected pictures are painted with the screen layer at the documented
// coordinates.
void Row(uint16_t x, uint16_t y, const char* text, bool selected = false) {
  std::string copy = text;
  KOVA_ScreenDrawString(x, y, &copy[0], &Arial_10x15, selected ? BACK : TEXT, selected ? TEXT : BACK);
}
void Box3D(uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
  KOVA_ScreenDrawFullRect(x, y, w, h, BACK);
  KOVA_ScreenDraw3DFrame(x, y, w, h, STYLE_LOWERED);
}
void BoxFlat(uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint16_t d) {
  KOVA_ScreenDrawFullRect(x, y, w, h, FRAME);
  KOVA_ScreenDrawFullRect((uint16_t)(x + d), (uint16_t)(y + d), (uint16_t)(w - 2 * d), (uint16_t)(h - 2 * d), BACK);
}
void Button(uint16_t x, uint16_t y, uint16_t s, SSCREEN_ARROW_t arrow, bool look3d) {
  KOVA_ScreenDrawArrowBtn(x, y, s, arrow, FRAME, BACK);
  if (look3d) KOVA_ScreenDraw3DFrame(x, y, s, s, STYLE_RAISED);
}
void Separator(uint16_t x, uint16_t y, uint16_t h) { KOVA_ScreenDrawLine(x, y, x, (uint16_t)(y + h - 1), FRAME); }
// The 3D slider column: a lowered channel of 20 x h at (cx, y), and the
// two raised buttons of side s at (bx, up) and (bx, down).
void Slider3D(uint16_t cx, uint16_t y, uint16_t h, uint16_t bx, uint16_t up, uint16_t down, uint16_t s) {
  KOVA_ScreenDraw3DFrame(cx, y, 20, h, STYLE_LOWERED);
  Button(bx, up, s, SARROW_UP, true);
  Button(bx, down, s, SARROW_DOWN, true);
}
// The flat slider column: the separator at sx and the two plain buttons.
void SliderFlat(uint16_t sx, uint16_t y, uint16_t h, uint16_t bx, uint16_t up, uint16_t down, uint16_t s) {
  Separator(sx, y, h);
  Button(bx, up, s, SARROW_UP, false);
  Button(bx, down, s, SARROW_DOWN, false);
}
// The slider column of the 3D listbox of 120 x 60 at (x, y).
void Slider3DOf120x60(uint16_t x, uint16_t y) {
  Slider3D((uint16_t)(x + 100), y, 60, (uint16_t)(x + 101), (uint16_t)(y + 1), (uint16_t)(y + 41), 18);
}

// Paints the expected picture on a screen in the sentinel colour, then
// lets the listbox draw itself on the same blank screen: every pixel, on
// and off the box, must agree.
void ExpectDrawnAs(SLISTBOX_t* lb, const std::function<void()>& paint) {
  sim_lcd_clear(SENTINEL);
  paint();
  const ScreenCopy expected = CopyScreen();
  sim_lcd_clear(SENTINEL);
  P_KOVA_ListboxDraw(lb);
  const ScreenCopy actual = CopyScreen();
  int differing = 0;
  std::string first;
  for (int i = 0; i < SIM_LCD_W * SIM_LCD_H; i++) {
    if (actual[i] == expected[i]) continue;
    if (differing++ < 8) first += " (" + std::to_string(i % SIM_LCD_W) + "," + std::to_string(i / SIM_LCD_W) + ")";
  }
  EXPECT_EQ(differing, 0) << "first differing pixels:" << first;
}

class ListboxLookTest : public GuiTest {};

// The fixture of the touch tests: a 3D listbox of 120 x 60 at (20, 40)
// with six items, shown.
const uint16_t X = 20, Y = 40;

class ListboxTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    calls.clear();
    drawn_before_call = false;
    lb = NewListbox(1, X, Y, 120, 60, Numbered(6));
    KOVA_ListboxSetHandler(lb, (void*)Record);
    watched = lb;
    wait_ms(10);
  }
  void TearDown() override {
    watched = nullptr;
    GuiTest::TearDown();
  }
  bool Marked() const { return KOVA_LISTBOX.update && (lb->status & KOVA_STATUS_REDRAW) != 0; }
  void Unmark() {
    wait_ms(1);
    ASSERT_FALSE(Marked());
  }
  SLISTBOX_t* lb = nullptr;
};

char A[] = "A";

}  // namespace

// ---- Create ------------------------------------------------------------------

TEST_F(GuiTest, ListboxCreateFollowsTheFrameworkAndStartsEmpty) {
  EXPECT_EQ(KOVA_ListboxCreate(10, 10, 100, 50), nullptr);  // no window yet
  KOVA_WindowCreateChild(1, 20, 30, 200, 200);
  const uint32_t ram = KOVA_GetUsedRam();
  SLISTBOX_t* lb = KOVA_ListboxCreate(10, 170, 250, 100);  // clipped to the screen
  ASSERT_NE(lb, nullptr);
  EXPECT_EQ(lb->window_nr, 1);
  EXPECT_EQ(lb->xpos, 30);
  EXPECT_EQ(lb->ypos, 200);
  EXPECT_EQ(lb->width, 210);
  EXPECT_EQ(lb->height, 100);
  EXPECT_EQ(lb->fkt_ptr, nullptr);
  EXPECT_EQ(lb->frame_size, 1);
  EXPECT_EQ(lb->col_text, 0x0000);
  EXPECT_EQ(lb->col_frame, 0x0000);
  EXPECT_EQ(lb->col_back, 0xD69A);
  EXPECT_EQ(lb->strlist, nullptr);
  EXPECT_EQ(lb->item_cnt, 0);
  EXPECT_EQ(lb->item_aktiv, -1);
  EXPECT_EQ(lb->slider_size, 20);
  EXPECT_EQ(lb->item_first, -1);
  EXPECT_EQ(lb->font, &Arial_10x15);
  EXPECT_EQ(lb->status, 0xE0);
  EXPECT_TRUE(KOVA_LISTBOX.update);
  EXPECT_EQ(KOVA_GetUsedRam(), ram + 44);
  EXPECT_EQ(KOVA_ListboxCreate(236, 10, 50, 50), nullptr);  // 4 pixels wide after the offset and clipping
  while (KOVA_LISTBOX.akt_anz < 99) ASSERT_NE(KOVA_ListboxCreate(0, 0, 10, 10), nullptr);
  EXPECT_EQ(KOVA_ListboxCreate(0, 0, 10, 10), nullptr);
  EXPECT_EQ(KOVA_GetUsedRam(), ram + 99 * 44);
}

// ---- Drawing -----------------------------------------------------------------

TEST_F(ListboxLookTest, DrawsRowsSelectionAndSliderAtTheDocumentedPlaces) {
  const Texts five = {"Item 0", "Item 1", "Item two is long", "Item 3", "Item 4"};
  struct Case {
    const char* what;
    std::function<SLISTBOX_t*(uint16_t window)> make;
    std::function<void()> paint;
  };
  const Case cases[] = {
      // 3D 120 x 60, 15-pixel font, slider 20: rows at y + 2, 17, 32; the
      // channel from x + 100; 18-pixel buttons at (x + 101, y + 1) and
      // (x + 101, y + 41). The long item runs under the slider column.
      {"worked example",
       [&](uint16_t win) {
         SLISTBOX_t* lb = NewListbox(win, 20, 40, 120, 60, five);
         KOVA_ListboxSetAktivItemNr(lb, 1);
         return lb;
       },
       [] {
         Box3D(20, 40, 120, 60);
         Row(22, 42, "Item 0");
         Row(22, 57, "Item 1", true);
         Row(22, 72, "Item two is long");
         Slider3DOf120x60(20, 40);
       }},
      {"scrolled to item 2",
       [&](uint16_t win) {
         SLISTBOX_t* lb = NewListbox(win, 20, 40, 120, 60, five);
         KOVA_ListboxSetFirstItemNr(lb, 2);
         KOVA_ListboxSetAktivItemNr(lb, 4);
         return lb;
       },
       [] {
         Box3D(20, 40, 120, 60);
         Row(22, 42, "Item two is long");
         Row(22, 57, "Item 3");
         Row(22, 72, "Item 4", true);
         Slider3DOf120x60(20, 40);
       }},
      {"slider hidden: long texts are not cut",
       [&](uint16_t win) {
         SLISTBOX_t* lb = NewListbox(win, 20, 40, 120, 60, five);
         KOVA_ListboxSetSliderVisible(lb, false);
         return lb;
       },
       [] {
         Box3D(20, 40, 120, 60);
         Row(22, 42, "Item 0");
         Row(22, 57, "Item 1");
         Row(22, 72, "Item two is long");
       }},
      // Four rows fit exactly: 2 + 4 x 15 = 62 = 64 - 2.
      {"3D, four rows fit", [&](uint16_t win) { return NewListbox(win, 20, 40, 120, 64, five); },
       [] {
         Box3D(20, 40, 120, 64);
         Row(22, 42, "Item 0");
         Row(22, 57, "Item 1");
         Row(22, 72, "Item two is long");
         Row(22, 87, "Item 3");
         Slider3D(120, 40, 64, 121, 41, 85, 18);
       }},
      // The first row is drawn even though it reaches below the box;
      // 2 x (18 + 2) >= 12 leaves the buttons out.
      {"3D, lower than a row", [&](uint16_t win) { return NewListbox(win, 20, 40, 120, 12, five); },
       [] {
         Box3D(20, 40, 120, 12);
         Row(22, 42, "Item 0");
         KOVA_ScreenDraw3DFrame(120, 40, 20, 12, STYLE_LOWERED);
       }},
      // 18 + 2 x 2 >= 22 leaves the buttons out.
      {"3D, too narrow for the buttons", [&](uint16_t win) { return NewListbox(win, 20, 40, 22, 60, {}); },
       [] {
         Box3D(20, 40, 22, 60);
         KOVA_ScreenDraw3DFrame(22, 40, 20, 60, STYLE_LOWERED);
       }},
      // Flat without frame: inset 0, four rows; the separator at
      // x + w - 20 + 1, the 20-pixel buttons on the box's edge.
      {"flat, no frame",
       [&](uint16_t win) {
         SLISTBOX_t* lb = NewFlatListbox(win, 20, 40, 120, 60, 0, five);
         KOVA_ListboxSetAktivItemNr(lb, 0);
         return lb;
       },
       [] {
         KOVA_ScreenDrawFullRect(20, 40, 120, 60, BACK);
         Row(20, 40, "Item 0", true);
         Row(20, 55, "Item 1");
         Row(20, 70, "Item two is long");
         Row(20, 85, "Item 3");
         SliderFlat(121, 40, 60, 120, 40, 80, 20);
       }},
      {"flat, frame 1", [&](uint16_t win) { return NewFlatListbox(win, 20, 40, 120, 60, 1, five); },
       [] {
         BoxFlat(20, 40, 120, 60, 1);
         Row(21, 41, "Item 0");
         Row(21, 56, "Item 1");
         Row(21, 71, "Item two is long");
         SliderFlat(120, 40, 60, 120, 40, 80, 20);
       }},
      // From an inset of 2 on, the buttons overlap the frame's innermost
      // pixel: (x + w - 3 - 20 + 1, y + 3 - 1) and (..., y + h - 3 - 20 + 1).
      {"flat, frame 3", [&](uint16_t win) { return NewFlatListbox(win, 20, 40, 120, 60, 3, five); },
       [] {
         BoxFlat(20, 40, 120, 60, 3);
         Row(23, 43, "Item 0");
         Row(23, 58, "Item 1");
         Row(23, 73, "Item two is long");
         SliderFlat(118, 40, 60, 118, 42, 78, 20);
       }},
      // 2 x (20 + 10) >= 60 leaves the buttons out.
      {"flat, frame 10", [&](uint16_t win) { return NewFlatListbox(win, 20, 40, 120, 60, 10, five); },
       [] {
         BoxFlat(20, 40, 120, 60, 10);
         Row(30, 50, "Item 0");
         Row(30, 65, "Item 1");
         Separator(111, 40, 60);
       }},
      // A frame wider than half the box: limited to 30 (half the width),
      // then to 20 (half the height). The frame fills the box.
      {"flat frame larger than half the box", [&](uint16_t win) { return NewFlatListbox(win, 20, 40, 60, 40, 50, {}); },
       [] { KOVA_ScreenDrawFullRect(20, 40, 60, 40, FRAME); }},
      {"odd box, frame larger than half", [&](uint16_t win) { return NewFlatListbox(win, 20, 40, 61, 41, 50, {}); },
       [] {
         BoxFlat(20, 40, 61, 41, 20);
         Separator(42, 40, 41);
       }},
      // A slider column wider than the box covers the box and no more.
      {"3D slider wider than the box",
       [&](uint16_t win) {
         SLISTBOX_t* lb = NewListbox(win, 5, 40, 30, 40, {});
         KOVA_ListboxSetSliderSize(lb, 200);
         return lb;
       },
       [] { Box3D(5, 40, 30, 40); }},
      {"flat slider wider than the box",
       [&](uint16_t win) {
         SLISTBOX_t* lb = NewFlatListbox(win, 5, 40, 30, 40, 1, {});
         KOVA_ListboxSetSliderSize(lb, 200);
         return lb;
       },
       [] { BoxFlat(5, 40, 30, 40, 1); }},
  };
  uint16_t window = 10;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SLISTBOX_t* lb = c.make(window++);
    ASSERT_NE(lb, nullptr);
    ExpectDrawnAs(lb, c.paint);
  }
}

TEST_F(ListboxLookTest, ATextOfTwentyFiveCharactersShowsNineteen) {
  SLISTBOX_t* lb = NewListbox(1, 0, 100, 230, 30, {"ABCDEFGHIJKLMNOPQRSTUVWXY"});
  KOVA_ListboxSetSliderVisible(lb, false);
  EXPECT_STREQ(KOVA_ListboxGetItem(lb, 0), "ABCDEFGHIJKLMNOPQRS");
  ExpectDrawnAs(lb, [] {
    Box3D(0, 100, 230, 30);
    Row(2, 102, "ABCDEFGHIJKLMNOPQRS");
  });
}

TEST_F(ListboxLookTest, ItemsDeletedBelowTheTopRowShowTheListFromItemZero) {
  SLISTBOX_t* lb = NewListbox(1, 20, 40, 120, 60, Numbered(16));
  KOVA_ListboxSetFirstItemNr(lb, 15);
  wait_ms(1);
  EXPECT_EQ(lb->item_first, 15);
  for (int n = 0; n < 10; n++) KOVA_ListboxDeleteItem(lb, 6);
  ASSERT_EQ(KOVA_ListboxGetItemCnt(lb), 6);
  ExpectDrawnAs(lb, [] {
    Box3D(20, 40, 120, 60);
    Row(22, 42, "Item 0");
    Row(22, 57, "Item 1");
    Row(22, 72, "Item 2");
    Slider3DOf120x60(20, 40);
  });
  EXPECT_EQ(lb->item_first, 0);
  // Without items the top row holds none.
  while (KOVA_ListboxGetItemCnt(lb) > 0) KOVA_ListboxDeleteItem(lb, 0);
  P_KOVA_ListboxDraw(lb);
  EXPECT_EQ(lb->item_first, -1);
}

TEST_F(ListboxLookTest, ReferenceScreen) {
  KOVA_WindowCreateMain(1);
  const auto make = [](uint16_t x, uint16_t y, uint16_t w, uint16_t h, const Texts& items) {
    SLISTBOX_t* lb = KOVA_ListboxCreate(x, y, w, h);
    for (const std::string& t : items) {
      std::string copy = t;
      KOVA_ListboxAddItem(lb, &copy[0]);
    }
    return lb;
  };
  // 3D with a selection and the slider; the long item runs under the slider.
  SLISTBOX_t* lb = make(5, 5, 120, 60, {"Apple", "Banana", "Cherry and plum", "Date", "Elder"});
  KOVA_ListboxSetAktivItemNr(lb, 1);
  // Empty.
  make(130, 5, 105, 60, {});
  // Flat with a 2-pixel frame in other colours, four rows.
  lb = make(5, 75, 120, 64, Numbered(6));
  KOVA_ListboxSetStyle(lb, STYLE_FLAT);
  KOVA_ListboxSetFrameSize(lb, 2);
  KOVA_ListboxSetColor(lb, 0x001F, 0xF800, 0xFFFF);
  KOVA_ListboxSetAktivItemNr(lb, 0);
  // Slider hidden.
  lb = make(130, 75, 105, 64, {"North", "East", "South", "West"});
  KOVA_ListboxSetSliderVisible(lb, false);
  KOVA_ListboxSetAktivItemNr(lb, 2);
  // Scrolled to item 7 of 12, item 8 selected.
  lb = make(5, 150, 120, 60, Numbered(12));
  KOVA_ListboxSetFirstItemNr(lb, 7);
  KOVA_ListboxSetAktivItemNr(lb, 8);
  // Flat, no frame, on white, scrolled to the last item.
  lb = make(130, 150, 105, 60, Numbered(4));
  KOVA_ListboxSetStyle(lb, STYLE_FLAT);
  KOVA_ListboxSetFrameSize(lb, 0);
  KOVA_ListboxSetColor(lb, 0x0000, 0x0000, 0xFFFF);
  KOVA_ListboxSetFirstItemNr(lb, 3);
  // The large font and a wider slider.
  lb = make(5, 220, 230, 95, Numbered(9));
  KOVA_ListboxSetFont(lb, &Arial_13x19);
  KOVA_ListboxSetSliderSize(lb, 30);
  KOVA_ListboxSetAktivItemNr(lb, 3);
  KOVA_ReDraw();
  ExpectScreenMatches("listbox");
}

// ---- Touch -------------------------------------------------------------------

TEST_F(ListboxTest, ATapSelectsDrawsThenCallsBackAndReselectingDoesNothing) {
  tap(X + 30, Y + 20);  // row 1
  EXPECT_EQ(calls, std::vector<uint16_t>({1}));
  EXPECT_TRUE(drawn_before_call);
  EXPECT_EQ(KOVA_ListboxGetAktivItemNr(lb), 1);
  tap(X + 60, Y + 25);  // the same row again
  EXPECT_EQ(calls, std::vector<uint16_t>({1}));
  // Cleared by the program, the same tap selects it again.
  KOVA_ListboxSetAktivItemNr(lb, -1);
  EXPECT_EQ(calls, std::vector<uint16_t>({1}));
  tap(X + 30, Y + 20);
  EXPECT_EQ(calls, std::vector<uint16_t>({1, 1}));
  // A finger held down selects once; sliding to another row does nothing.
  press(X + 30, Y + 35);
  wait_ms(300);
  move(X + 30, Y + 50);
  release();
  EXPECT_EQ(calls, std::vector<uint16_t>({1, 1, 2}));
}

TEST_F(ListboxTest, TheTappedRowCountsFromTheInsetInWholeFontHeights) {
  const struct {
    const char* what;
    bool flat;
    uint8_t frame;
    uint16_t first;
    uint16_t x, y;
    int16_t selected;  // -1: nothing selected
  } cases[] = {
      {"3D top frame", false, 1, 0, X + 30, Y + 1, -1},
      {"3D first row, top", false, 1, 0, X + 30, Y + 2, 0},
      {"3D first row, bottom", false, 1, 0, X + 30, Y + 16, 0},
      {"3D second row", false, 1, 0, X + 30, Y + 17, 1},
      {"3D row below the drawn ones", false, 1, 0, X + 30, Y + 47, 3},
      {"3D bottom edge", false, 1, 0, X + 30, Y + 60, 3},
      {"3D left edge", false, 1, 0, X, Y + 20, 1},
      {"3D last column before the slider", false, 1, 0, X + 100, Y + 20, 1},
      {"scrolled by two", false, 1, 2, X + 30, Y + 2, 2},
      {"scrolled, past the last item", false, 1, 4, X + 30, Y + 32, -1},
      {"flat frame 4, top frame", true, 4, 0, X + 30, Y + 3, -1},
      {"flat frame 4, first row", true, 4, 0, X + 30, Y + 4, 0},
      {"flat frame 4, second row", true, 4, 0, X + 30, Y + 19, 1},
      {"flat frame 0, first pixel", true, 0, 0, X + 30, Y, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KOVA_ListboxSetStyle(lb, c.flat ? STYLE_FLAT : STYLE_LOWERED);
    KOVA_ListboxSetFrameSize(lb, c.frame);
    KOVA_ListboxSetFirstItemNr(lb, c.first);
    KOVA_ListboxSetAktivItemNr(lb, -1);
    calls.clear();
    tap(c.x, c.y);
    EXPECT_EQ(KOVA_ListboxGetAktivItemNr(lb), c.selected);
    EXPECT_EQ(calls, c.selected < 0 ? std::vector<uint16_t>() : std::vector<uint16_t>({(uint16_t)c.selected}));
  }
}

TEST_F(ListboxTest, TheSliderColumnScrollsByOneWithoutSelectingOrCallingBack) {
  const struct {
    const char* what;
    uint16_t first;
    uint16_t x, y;
    int16_t first_after;
  } cases[] = {
      {"lower half scrolls down", 0, X + 110, Y + 31, 1},
      {"bottom edge scrolls down", 3, X + 120, Y + 60, 4},
      {"down stops with the last item on top", 5, X + 110, Y + 50, 5},
      {"the middle row scrolls up", 3, X + 110, Y + 30, 2},
      {"upper half scrolls up", 1, X + 101, Y + 5, 0},
      {"up stops at the first item", 0, X + 110, Y, 0},
      {"between the buttons is slider too", 2, X + 110, Y + 25, 1},
  };
  KOVA_ListboxSetAktivItemNr(lb, 4);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KOVA_ListboxSetFirstItemNr(lb, c.first);
    wait_ms(1);
    tap(c.x, c.y);
    EXPECT_EQ(lb->item_first, c.first_after);
    EXPECT_EQ(KOVA_ListboxGetAktivItemNr(lb), 4);
    EXPECT_TRUE(calls.empty());
  }
  // Hidden, the slider column is item area.
  KOVA_ListboxSetSliderVisible(lb, false);
  KOVA_ListboxSetFirstItemNr(lb, 0);
  tap(X + 110, Y + 50);
  EXPECT_EQ(calls, std::vector<uint16_t>({3}));
}

TEST_F(ListboxTest, SixteenItemsScrolledToTheLastOne) {
  for (int n = 6; n < 16; n++) {
    std::string t = "Item " + std::to_string(n);
    KOVA_ListboxAddItem(lb, &t[0]);
  }
  KOVA_ListboxSetFirstItemNr(lb, 15);
  wait_ms(1);
  // The lower half changes nothing, draws nothing, and takes the press.
  const ScreenCopy before = CopyScreen();
  sim_lcd_reset_counters();
  tap(X + 110, Y + 50);
  EXPECT_EQ(sim_lcd_counters().data_writes, 0u);
  EXPECT_EQ(lb->item_first, 15);
  EXPECT_TRUE(KOVA_ListboxTouch(true, X + 110, Y + 50, false));
  EXPECT_FALSE(KOVA_ListboxTouch(false, 0, 0, false));
  EXPECT_TRUE(CopyScreen() == before);
  // The upper half shows item 14 in the top row, at once.
  press(X + 110, Y + 10);
  EXPECT_EQ(lb->item_first, 14);
  EXPECT_FALSE(Marked());
  release();
  ExpectDrawnAs(lb, [] {
    Box3D(X, Y, 120, 60);
    Row(X + 2, Y + 2, "Item 14");
    Row(X + 2, Y + 17, "Item 15");
    Slider3DOf120x60(X, Y);
  });
  EXPECT_TRUE(calls.empty());
}

TEST_F(ListboxTest, AListboxWithoutItemsNeverTakesATouch) {
  SLISTBOX_t* empty = KOVA_ListboxCreate(20, 150, 120, 60);
  wait_ms(1);
  EXPECT_FALSE(KOVA_ListboxTouch(true, 50, 170, false));
  EXPECT_FALSE(KOVA_ListboxTouch(false, 0, 0, false));
  // Through the main loop: nothing is drawn, nothing is called.
  sim_lcd_reset_counters();
  tap(130, 170);  // its slider column
  tap(50, 170);
  EXPECT_EQ(sim_lcd_counters().data_writes, 0u);
  EXPECT_EQ(empty->item_first, -1);
  // With an item the same point is taken.
  KOVA_ListboxAddItem(empty, A);
  wait_ms(1);
  EXPECT_TRUE(KOVA_ListboxTouch(true, 50, 160, false));
  EXPECT_FALSE(KOVA_ListboxTouch(false, 0, 0, false));
  EXPECT_EQ(KOVA_ListboxGetAktivItemNr(empty), 0);
  EXPECT_TRUE(calls.empty());  // the test callback is the first listbox's
}

TEST_F(ListboxTest, AnEmptyListboxLetsTheTouchGoOnToTheNextOneUnderIt) {
  // Created earlier and lying over the fixture's listbox, an empty listbox
  // is passed over: the listbox under it takes the tap.
  KOVA_WindowCreateMain(2);
  KOVA_ListboxCreate(X, Y, 120, 60);
  SLISTBOX_t* under = NewListbox(2, X, Y, 120, 60, Numbered(3));
  KOVA_WindowShow(2);
  KOVA_ListboxSetHandler(under, (void*)Record);
  watched = under;
  wait_ms(10);
  tap(X + 30, Y + 35);
  EXPECT_EQ(calls, std::vector<uint16_t>({2}));
  EXPECT_EQ(KOVA_ListboxGetAktivItemNr(under), 2);
}

TEST_F(ListboxTest, AnEarlierTypeOverTheListboxTakesThePress) {
  SBUTTON_t* btn = KOVA_ButtonCreate(X + 10, Y + 10, 40, 30);
  wait_ms(10);
  tap(X + 20, Y + 20);
  EXPECT_FALSE(KOVA_ButtonIsAktiv(btn));  // pressed and released
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(KOVA_ListboxGetAktivItemNr(lb), -1);
  // Blocked, the listbox only notes the press and passes the block on; it
  // does not take the same press on a later poll either.
  EXPECT_TRUE(KOVA_ListboxTouch(true, X + 60, Y + 20, true));
  EXPECT_FALSE(KOVA_ListboxTouch(true, X + 60, Y + 20, false));
  EXPECT_FALSE(KOVA_ListboxTouch(false, 0, 0, false));
  EXPECT_TRUE(calls.empty());
  tap(X + 60, Y + 20);  // beside the button
  EXPECT_EQ(calls, std::vector<uint16_t>({1}));
}

// Items added to a listbox that has not been drawn since: the touch poll
// runs before the update chain, so a press can meet the top row's item
// still at -1. The row above item 0 selects nothing (in particular not
// index -1), the next row is item 0.
TEST_F(ListboxTest, BeforeItsFirstDrawTheRowAboveItemZeroSelectsNothing) {
  SLISTBOX_t* fresh = KOVA_ListboxCreate(20, 150, 120, 60);
  KOVA_ListboxSetHandler(fresh, (void*)Record);
  watched = nullptr;
  for (int n = 0; n < 3; n++) KOVA_ListboxAddItem(fresh, A);
  KOVA_ListboxSetAktivItemNr(fresh, 2);
  ASSERT_EQ(fresh->item_first, -1);
  EXPECT_TRUE(KOVA_ListboxTouch(true, 50, 155, false));
  EXPECT_FALSE(KOVA_ListboxTouch(false, 0, 0, false));
  EXPECT_EQ(KOVA_ListboxGetAktivItemNr(fresh), 2);
  EXPECT_TRUE(calls.empty());
  EXPECT_TRUE(KOVA_ListboxTouch(true, 50, 170, false));
  EXPECT_FALSE(KOVA_ListboxTouch(false, 0, 0, false));
  EXPECT_EQ(calls, std::vector<uint16_t>({0}));
}

TEST_F(ListboxTest, ASliderWiderThanTheBoxMakesTheWholeBoxScroll) {
  KOVA_ListboxSetSliderSize(lb, 200);
  tap(X + 1, Y + 50);
  EXPECT_EQ(lb->item_first, 1);
  EXPECT_TRUE(calls.empty());
}

// ---- Setters -----------------------------------------------------------------

TEST_F(ListboxTest, SettersMarkOnlyOnChange) {
  const struct {
    const char* what;
    std::function<void(SLISTBOX_t*)> set;
    bool changes;
  } cases[] = {
      {"style flat", [](SLISTBOX_t* p) { KOVA_ListboxSetStyle(p, STYLE_FLAT); }, true},
      {"style flat again", [](SLISTBOX_t* p) { KOVA_ListboxSetStyle(p, STYLE_FLAT); }, false},
      {"style raised", [](SLISTBOX_t* p) { KOVA_ListboxSetStyle(p, STYLE_RAISED); }, true},
      {"style lowered is 3D as well", [](SLISTBOX_t* p) { KOVA_ListboxSetStyle(p, STYLE_LOWERED); }, false},
      {"frame size", [](SLISTBOX_t* p) { KOVA_ListboxSetFrameSize(p, 3); }, true},
      {"same frame size", [](SLISTBOX_t* p) { KOVA_ListboxSetFrameSize(p, 3); }, false},
      {"slider size 5", [](SLISTBOX_t* p) { KOVA_ListboxSetSliderSize(p, 5); }, true},
      {"slider size 4 is ignored", [](SLISTBOX_t* p) { KOVA_ListboxSetSliderSize(p, 4); }, false},
      {"slider size 0 is ignored", [](SLISTBOX_t* p) { KOVA_ListboxSetSliderSize(p, 0); }, false},
      {"slider hidden", [](SLISTBOX_t* p) { KOVA_ListboxSetSliderVisible(p, false); }, true},
      {"slider hidden again", [](SLISTBOX_t* p) { KOVA_ListboxSetSliderVisible(p, false); }, false},
      {"text colour", [](SLISTBOX_t* p) { KOVA_ListboxSetColor(p, 1, FRAME, BACK); }, true},
      {"frame colour", [](SLISTBOX_t* p) { KOVA_ListboxSetColor(p, 1, 2, BACK); }, true},
      {"background", [](SLISTBOX_t* p) { KOVA_ListboxSetColor(p, 1, 2, 3); }, true},
      {"same colours", [](SLISTBOX_t* p) { KOVA_ListboxSetColor(p, 1, 2, 3); }, false},
      {"font", [](SLISTBOX_t* p) { KOVA_ListboxSetFont(p, &Arial_7x10); }, true},
      {"null font is ignored", [](SLISTBOX_t* p) { KOVA_ListboxSetFont(p, nullptr); }, false},
      {"select 5", [](SLISTBOX_t* p) { KOVA_ListboxSetAktivItemNr(p, 5); }, true},
      {"select 6 (the count) is ignored", [](SLISTBOX_t* p) { KOVA_ListboxSetAktivItemNr(p, 6); }, false},
      {"select -5 clears", [](SLISTBOX_t* p) { KOVA_ListboxSetAktivItemNr(p, -5); }, true},
      {"clear again", [](SLISTBOX_t* p) { KOVA_ListboxSetAktivItemNr(p, -1); }, false},
      {"first item 5", [](SLISTBOX_t* p) { KOVA_ListboxSetFirstItemNr(p, 5); }, true},
      {"first item 6 is ignored", [](SLISTBOX_t* p) { KOVA_ListboxSetFirstItemNr(p, 6); }, false},
      {"handler", [](SLISTBOX_t* p) { KOVA_ListboxSetHandler(p, nullptr); }, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Unmark();
    c.set(lb);
    EXPECT_EQ(Marked(), c.changes);
  }
  EXPECT_EQ(lb->status & 0x7F, SLISTBOX_3D);  // 3D again, slider hidden
  EXPECT_EQ(lb->frame_size, 3);
  EXPECT_EQ(lb->slider_size, 5);
  EXPECT_EQ(lb->font, &Arial_7x10);
  EXPECT_EQ(lb->item_aktiv, -1);
  EXPECT_EQ(lb->item_first, 5);
  EXPECT_EQ(lb->fkt_ptr, nullptr);
  EXPECT_TRUE(calls.empty());
}

TEST_F(ListboxTest, SelectionSettersStayWithinTheItems) {
  const struct {
    int16_t pos;
    int16_t after;
  } cases[] = {{3, 3}, {-5, -1}, {5, 5}, {6, 5}, {100, 5}, {-1, -1}, {0, 0}, {-32768, -1}};
  for (const auto& c : cases) {
    KOVA_ListboxSetAktivItemNr(lb, c.pos);
    EXPECT_EQ(KOVA_ListboxGetAktivItemNr(lb), c.after) << c.pos;
  }
  EXPECT_TRUE(calls.empty());
}

TEST_F(GuiTest, ListboxNullHandlesAreAccepted) {
  KOVA_ListboxSetStyle(nullptr, STYLE_FLAT);
  KOVA_ListboxSetFrameSize(nullptr, 2);
  KOVA_ListboxSetSliderSize(nullptr, 10);
  KOVA_ListboxSetSliderVisible(nullptr, false);
  KOVA_ListboxSetColor(nullptr, 1, 2, 3);
  KOVA_ListboxSetFont(nullptr, &Arial_7x10);
  KOVA_ListboxSetAktivItemNr(nullptr, 0);
  KOVA_ListboxSetFirstItemNr(nullptr, 0);
  KOVA_ListboxSetHandler(nullptr, nullptr);
  KOVA_ListboxAddItem(nullptr, A);
  KOVA_ListboxDeleteItem(nullptr, 0);
  KOVA_ListboxInsertItem(nullptr, 0, A);
  KOVA_ListboxSetItem(nullptr, 0, A);
  P_KOVA_ListboxDraw(nullptr);
  EXPECT_EQ(KOVA_ListboxGetAktivItemNr(nullptr), -1);
  EXPECT_EQ(KOVA_ListboxGetItem(nullptr, 0), nullptr);
  EXPECT_EQ(KOVA_ListboxGetItemCnt(nullptr), 0);
  EXPECT_FALSE(KOVA_LISTBOX.update);
}

// ---- Items -------------------------------------------------------------------

TEST_F(ListboxTest, ItemOperationsReachTheSharedItemsAndRedraw) {
  const uint32_t ram = KOVA_GetUsedRam();
  char first[] = "First", changed[] = "Changed";
  const struct {
    const char* what;
    std::function<void()> op;
    uint16_t cnt;
    uint32_t ram;
    bool changes;
  } cases[] = {
      {"add", [&] { KOVA_ListboxAddItem(lb, A); }, 7, ram + 24, true},
      {"insert in front", [&] { KOVA_ListboxInsertItem(lb, 0, first); }, 8, ram + 48, true},
      {"insert at the end is no insert", [&] { KOVA_ListboxInsertItem(lb, 8, first); }, 8, ram + 48, false},
      {"set", [&] { KOVA_ListboxSetItem(lb, 1, changed); }, 8, ram + 48, true},
      {"set past the end", [&] { KOVA_ListboxSetItem(lb, 8, changed); }, 8, ram + 48, false},
      {"delete", [&] { KOVA_ListboxDeleteItem(lb, 7); }, 7, ram + 24, true},
      {"delete past the end", [&] { KOVA_ListboxDeleteItem(lb, 7); }, 7, ram + 24, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Unmark();
    c.op();
    EXPECT_EQ(KOVA_ListboxGetItemCnt(lb), c.cnt);
    EXPECT_EQ(KOVA_GetUsedRam(), c.ram);
    EXPECT_EQ(Marked(), c.changes);
  }
  EXPECT_STREQ(KOVA_ListboxGetItem(lb, 0), "First");
  EXPECT_STREQ(KOVA_ListboxGetItem(lb, 1), "Changed");
  EXPECT_STREQ(KOVA_ListboxGetItem(lb, 6), "Item 5");
  EXPECT_EQ(KOVA_ListboxGetItem(lb, 7), nullptr);
  // The next step shows them.
  wait_ms(1);
  ExpectDrawnAs(lb, [] {
    Box3D(X, Y, 120, 60);
    Row(X + 2, Y + 2, "First");
    Row(X + 2, Y + 17, "Changed");
    Row(X + 2, Y + 32, "Item 1");
    Slider3DOf120x60(X, Y);
  });
  EXPECT_TRUE(calls.empty());
}

// An add that runs out of heap before the old list is released keeps the
// items; one that runs out after it leaves an empty listbox, which then
// looks like a new one and takes no touch.
TEST_F(ListboxTest, AnAddThatRunsOutOfHeapMidRebuildLeavesAnEmptyListbox) {
  while (KOVA_ListboxGetItemCnt(lb) > 3) KOVA_ListboxDeleteItem(lb, 3);
  KOVA_ListboxSetAktivItemNr(lb, 2);
  KOVA_ListboxSetFirstItemNr(lb, 1);
  wait_ms(1);
  const uint32_t ram = KOVA_GetUsedRam();

  sim_heap_fail_at(1);  // the temporary copy
  KOVA_ListboxAddItem(lb, A);
  sim_heap_fail_at(0);
  EXPECT_EQ(KOVA_ListboxGetItemCnt(lb), 3);
  EXPECT_EQ(KOVA_ListboxGetAktivItemNr(lb), 2);
  EXPECT_EQ(KOVA_GetUsedRam(), ram);
  EXPECT_FALSE(Marked());

  // The copy of three items takes four allocations; the fifth is the new
  // list, after the old one was released.
  sim_heap_fail_at(5);
  KOVA_ListboxAddItem(lb, A);
  sim_heap_fail_at(0);
  EXPECT_EQ(KOVA_ListboxGetItemCnt(lb), 0);
  EXPECT_EQ(lb->strlist, nullptr);
  EXPECT_EQ(KOVA_ListboxGetAktivItemNr(lb), -1);
  EXPECT_EQ(KOVA_GetUsedRam(), ram - 3 * 24);
  EXPECT_TRUE(Marked());

  const ScreenCopy before_step = CopyScreen();
  wait_ms(1);
  EXPECT_FALSE(CopyScreen() == before_step);
  EXPECT_EQ(lb->item_first, -1);
  ExpectDrawnAs(lb, [] {
    Box3D(X, Y, 120, 60);
    Slider3DOf120x60(X, Y);
  });
  EXPECT_FALSE(KOVA_ListboxTouch(true, X + 30, Y + 5, false));
  EXPECT_FALSE(KOVA_ListboxTouch(false, 0, 0, false));
  tap(X + 30, Y + 5);
  tap(X + 110, Y + 50);
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(lb->item_first, -1);
  // It works on as a listbox: the next add gives it one item.
  KOVA_ListboxAddItem(lb, A);
  EXPECT_EQ(KOVA_ListboxGetItemCnt(lb), 1);
  EXPECT_EQ(KOVA_GetUsedRam(), ram - 2 * 24);
}

// A delete whose shorter list cannot be allocated (the copy of three items
// takes four allocations, the new list comes after the old one was
// released), and an insert that the heap limit stops at its longer list:
// either leaves an empty listbox that counts no items.
TEST_F(ListboxTest, ADeleteOrInsertThatRunsOutOfHeapMidRebuildLeavesAnEmptyListbox) {
  const auto block = [](size_t size) { return ((size + 7) & ~(size_t)7) + 8; };
  const struct {
    const char* what;
    void (*fail)(size_t copy_cost);
    void (*call)(SLISTBOX_t*);
  } cases[] = {
      {"delete", [](size_t) { sim_heap_fail_at(5); }, [](SLISTBOX_t* p) { KOVA_ListboxDeleteItem(p, 0); }},
      {"insert", [](size_t copy) { sim_set_heap_limit(sim_heap_used() + copy); },
       [](SLISTBOX_t* p) { KOVA_ListboxInsertItem(p, 0, A); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    while (KOVA_ListboxGetItemCnt(lb) > 3) KOVA_ListboxDeleteItem(lb, 3);
    while (KOVA_ListboxGetItemCnt(lb) < 3) KOVA_ListboxAddItem(lb, A);
    KOVA_ListboxSetAktivItemNr(lb, 1);
    wait_ms(1);
    const uint32_t ram = KOVA_GetUsedRam();
    const uint32_t failures = sim_heap_failures();
    c.fail(block(3 * sizeof(StringList_t)) + 3 * block(20));
    c.call(lb);
    sim_heap_fail_at(0);
    sim_set_heap_limit(SIM_HEAP_DEFAULT);
    EXPECT_EQ(sim_heap_failures(), failures + 1);
    EXPECT_EQ(KOVA_ListboxGetItemCnt(lb), 0);
    EXPECT_EQ(lb->strlist, nullptr);
    EXPECT_EQ(KOVA_ListboxGetAktivItemNr(lb), -1);
    EXPECT_EQ(KOVA_GetUsedRam(), ram - 3 * 24);
    EXPECT_TRUE(Marked());
    EXPECT_FALSE(LeakFound());
  }
}
