// SPDX-License-Identifier: MIT
// Window manager: creation checks and clipping, the window table, the
// active and previous window, setters, and the background paint.
#include <string.h>

#include "kova_window.h"

#include "kova_test.h"
#include "kova_text.h"
#include "lcd_st7783.h"

namespace {

// 240 x 320 gives 76800 pixels, so CountOf(MARK) == 76800 in the tests below means that not one
// pixel was painted.
const uint16_t MARK = 0x1234;  // screen colour before a paint, used by nothing else

// Base of the tests that need no display. KOVA_WindowInit leaves update_parent_mode and buf as
// they are, so a test that depends on the parent mode sets it itself.
class WindowTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    KOVA_WindowInit();
    KOVA_TextInit();
  }

  // Creating a window sets both flags. A test clears them first so that a flag found set
  // afterwards must come from the call under test.
  static void ClearFlags() {
    KOVA_WINDOW.update_window = false;
    KOVA_WINDOW.update_all = false;
  }

  // Writes the cursor directly, without going through the text module, to plant values that a
  // window creation would overwrite.
  static void MoveCursor(uint16_t x, uint16_t y, uint16_t oldx) {
    KOVA_TEXT.akt.cursor_x = x;
    KOVA_TEXT.akt.cursor_y = y;
    KOVA_TEXT.akt.cursor_oldx = oldx;
  }

  // The checks are non-fatal, and gtest reports a failure at these lines, not at the caller's.
  static void ExpectCursor(uint16_t x, uint16_t y, uint16_t oldx) {
    EXPECT_EQ(KOVA_TEXT.akt.cursor_x, x);
    EXPECT_EQ(KOVA_TEXT.akt.cursor_y, y);
    EXPECT_EQ(KOVA_TEXT.akt.cursor_oldx, oldx);
  }
};

// Pixel tests: a running display filled with MARK.
class WindowDrawTest : public WindowTest {
 protected:
  void SetUp() override {
    WindowTest::SetUp();
    // A fatal failure in SetUp makes gtest skip the test body, so no pixel check runs on a display
    // that did not start.
    ASSERT_EQ(ZR_LCD_Init(), SUCCESS);
    sim_lcd_clear(MARK);
  }
};

// The first set is taken by value, so the erasing works on a copy. Pixels of b that are not in a
// are ignored.
PixelSet Minus(PixelSet a, const PixelSet& b) {
  for (const auto& p : b) a.erase(p);
  return a;
}

// Overlapping pixels merge. The frame checks need this, because a top edge and a left edge share
// their corner pixel.
PixelSet Union(PixelSet a, const PixelSet& b) {
  a.insert(b.begin(), b.end());
  return a;
}

// Everything the window table holds, to show that a call changed nothing.
struct TableState {
  uint16_t aktiv, old, anz;
  SWINDOW_t* akt_ptr;
  bool update_window, update_all;
  uint8_t parent_mode;
  uint32_t ram;
  // The whole text state is copied, but the comparison looks only at the three cursor fields.
  STXT_DEF_t cursor;

  // The active record is kept as a pointer, so a change inside that record does not show up in a
  // comparison. The ptr slots are not copied either; tests that care about a slot check it
  // separately. The initialisers must stay in the order in which the members are declared.
  static TableState Now() {
    const KOVA_WINDOW_t& w = KOVA_WINDOW;
    return {w.aktiv_window, w.old_window,         w.akt_anz,  w.akt_win_ptr, w.update_window,
            w.update_all,   w.update_parent_mode, w.ram_used, KOVA_TEXT.akt};
  }
  // Used inside EXPECT_TRUE, so a failure says that something changed but not which field.
  bool operator==(const TableState& o) const {
    return aktiv == o.aktiv && old == o.old && anz == o.anz && akt_ptr == o.akt_ptr &&
           update_window == o.update_window && update_all == o.update_all && parent_mode == o.parent_mode &&
           ram == o.ram && cursor.cursor_x == o.cursor.cursor_x && cursor.cursor_y == o.cursor.cursor_y &&
           cursor.cursor_oldx == o.cursor.cursor_oldx;
  }
};

}  // namespace

// ---- Creation ------------------------------------------------------------------

TEST_F(WindowTest, CreateMainRegistersAFullScreenWindowAndMakesItActive) {
  // A non-zero mode and a cursor away from the origin are planted so that the resets checked at
  // the end can be seen.
  KOVA_WINDOW.update_parent_mode = 1;
  MoveCursor(50, 60, 40);
  SWINDOW_t* w = KOVA_WindowCreateMain(7);
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->window_nr, 7);
  EXPECT_EQ(w->typ, SWINDOW_MAIN);
  EXPECT_EQ(w->style, STYLE_FLAT);
  EXPECT_EQ(w->xpos, 0);
  EXPECT_EQ(w->ypos, 0);
  EXPECT_EQ(w->width, 240);
  EXPECT_EQ(w->height, 320);
  EXPECT_EQ(w->frame_size, 0);
  EXPECT_EQ(w->col_frame, 0x0000);
  EXPECT_EQ(w->col_back, 0xD69A);
  EXPECT_EQ(w->status, 0);

  EXPECT_EQ(KOVA_WINDOW.akt_anz, 1);
  EXPECT_EQ(KOVA_WINDOW.ptr[0], w);
  EXPECT_EQ(KOVA_WINDOW.aktiv_window, 7);
  EXPECT_EQ(KOVA_WINDOW.akt_win_ptr, w);
  EXPECT_EQ(KOVA_WINDOW.old_window, 0);
  EXPECT_TRUE(KOVA_WINDOW.update_window);
  EXPECT_TRUE(KOVA_WINDOW.update_all);
  EXPECT_EQ(KOVA_WINDOW.update_parent_mode, 0);  // a pending parent redraw is dropped
  // Each record adds 20 to ram_used: 40 after two windows, 1980 after 99.
  EXPECT_EQ(KOVA_WINDOW.ram_used, 20u);
  ExpectCursor(0, 0, 0);
}

TEST_F(WindowTest, CreateChildRegistersAFramedWindowAtItsCorner) {
  SWINDOW_t* m = KOVA_WindowCreateMain(1);
  KOVA_WINDOW.update_parent_mode = 2;
  // The main window has already set both flags; without clearing them the test could not tell
  // whether the child sets them too.
  ClearFlags();
  SWINDOW_t* c = KOVA_WindowCreateChild(2, 20, 40, 100, 50);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->window_nr, 2);
  EXPECT_EQ(c->typ, SWINDOW_CHILD);
  EXPECT_EQ(c->style, STYLE_FLAT);
  EXPECT_EQ(c->xpos, 20);
  EXPECT_EQ(c->ypos, 40);
  EXPECT_EQ(c->width, 100);
  EXPECT_EQ(c->height, 50);
  EXPECT_EQ(c->frame_size, 1);
  EXPECT_EQ(c->col_frame, 0x0000);
  EXPECT_EQ(c->col_back, 0xD69A);
  EXPECT_EQ(c->status, 0);

  EXPECT_EQ(KOVA_WINDOW.akt_anz, 2);
  EXPECT_EQ(KOVA_WINDOW.ptr[0], m);
  EXPECT_EQ(KOVA_WINDOW.ptr[1], c);
  EXPECT_EQ(KOVA_WINDOW.aktiv_window, 2);
  EXPECT_EQ(KOVA_WINDOW.akt_win_ptr, c);
  // Window 1 was active until now, yet it is not remembered: creation changes the active window
  // without touching old_window. Only switching records a previous window.
  EXPECT_EQ(KOVA_WINDOW.old_window, 0);
  EXPECT_TRUE(KOVA_WINDOW.update_window);
  EXPECT_TRUE(KOVA_WINDOW.update_all);
  EXPECT_EQ(KOVA_WINDOW.update_parent_mode, 0);
  EXPECT_EQ(KOVA_WINDOW.ram_used, 40u);
  // A child puts x and oldx on its left edge and y on its top edge, so text starts at the window's
  // corner.
  ExpectCursor(20, 40, 20);
}

TEST_F(WindowTest, ChildSizeIsCheckedBeforeClippingToTheScreen) {
  struct Case {
    uint16_t x, y, w, h;
    bool created;
    uint16_t width, height;  // after clipping
  };
  // The minimum of 5 applies to the requested size, the clipping comes after it. At x = 238 a
  // width of 100 passes and is cut to 240 - 238 = 2. At x = 200 a width of 65535 would give 199 in
  // a 16-bit sum, which looks as if it fitted; the expected width is 240 - 200 = 40.
  const Case cases[] = {
      {238, 0, 100, 100, true, 2, 100},  // clipped below 5 pixels, still created
      {0, 0, 4, 100, false, 0, 0},
      {0, 0, 5, 100, true, 5, 100},
      {0, 0, 100, 4, false, 0, 0},
      {0, 0, 100, 5, true, 100, 5},
      {0, 300, 10, 100, true, 10, 20},
      {239, 319, 10, 10, true, 1, 1},
      {200, 0, 65535, 10, true, 40, 10},  // x + w beyond 16 bits
      {0, 0, 240, 320, true, 240, 320},
      {240, 0, 10, 10, false, 0, 0},  // corner off the screen
      {0, 320, 10, 10, false, 0, 0},
      {300, 5, 10, 10, false, 0, 0},
  };
  for (const Case& c : cases) {
    // Every case starts from an empty table, so a refused child can be checked against plain zeros
    // and cases do not pile up in the table.
    sim_board_reset();
    KOVA_WindowInit();
    KOVA_TextInit();
    MoveCursor(1, 2, 3);
    SWINDOW_t* w = KOVA_WindowCreateChild(9, c.x, c.y, c.w, c.h);
    const std::string what = "child at (" + std::to_string(c.x) + "," + std::to_string(c.y) + ") size " +
                             std::to_string(c.w) + "x" + std::to_string(c.h);
    if (!c.created) {
      EXPECT_EQ(w, nullptr) << what;
      EXPECT_EQ(KOVA_WINDOW.akt_anz, 0) << what;
      EXPECT_EQ(KOVA_WINDOW.aktiv_window, 0) << what;
      EXPECT_EQ(KOVA_WINDOW.ram_used, 0u) << what;
      EXPECT_EQ(KOVA_TEXT.akt.cursor_x, 1) << what;
      // There is no record to look at after a refusal; the checks below would dereference a null
      // pointer.
      continue;
    }
    ASSERT_NE(w, nullptr) << what;
    EXPECT_EQ(w->xpos, c.x) << what;
    EXPECT_EQ(w->ypos, c.y) << what;
    EXPECT_EQ(w->width, c.width) << what;
    EXPECT_EQ(w->height, c.height) << what;
  }
}

// Zero is the value of aktiv_window when no window is active, so it cannot also be the number of a
// record.
TEST_F(WindowTest, WindowNumberZeroIsRefused) {
  // One existing window gives the snapshot non-zero values, so a refused call that reset the table
  // would be noticed.
  KOVA_WindowCreateMain(1);
  const TableState before = TableState::Now();
  EXPECT_EQ(KOVA_WindowCreateMain(0), nullptr);
  EXPECT_EQ(KOVA_WindowCreateChild(0, 10, 10, 50, 50), nullptr);
  EXPECT_TRUE(TableState::Now() == before);
}

TEST_F(WindowTest, TableHoldsNinetyNineWindows) {
  for (uint16_t n = 1; n <= 99; n++) {
    // Odd numbers make main windows and even ones children, which shows that both kinds share one
    // table and one limit.
    SWINDOW_t* w = (n % 2) ? KOVA_WindowCreateMain(n) : KOVA_WindowCreateChild(n, 10, 10, 50, 50);
    ASSERT_NE(w, nullptr) << "window " << n;
  }
  EXPECT_EQ(KOVA_WINDOW.akt_anz, 99);
  EXPECT_EQ(KOVA_WINDOW.ram_used, 99u * 20u);
  // Window 99 is a main window and left the cursor at 0, 0, 0. Without this move, a refused main
  // window that still reset the cursor would go unnoticed.
  MoveCursor(1, 2, 3);
  const TableState before = TableState::Now();
  EXPECT_EQ(KOVA_WindowCreateMain(100), nullptr);
  EXPECT_EQ(KOVA_WindowCreateChild(100, 10, 10, 50, 50), nullptr);
  EXPECT_TRUE(TableState::Now() == before);
  EXPECT_EQ(KOVA_WINDOW.aktiv_window, 99);
  // Index 99 is the slot a hundredth record would take.
  EXPECT_EQ(KOVA_WINDOW.ptr[99], nullptr);
}

TEST_F(WindowTest, ExhaustedHeapCreatesNothing) {
  KOVA_WindowCreateMain(1);
  KOVA_WINDOW.update_parent_mode = 1;
  ClearFlags();
  MoveCursor(30, 40, 30);
  // The limit is set to what is already in use, so the next allocation fails. This has to come
  // after window 1, which needs heap itself.
  sim_set_heap_limit(sim_heap_used());
  const TableState before = TableState::Now();
  EXPECT_EQ(KOVA_WindowCreateMain(2), nullptr);
  EXPECT_EQ(KOVA_WindowCreateChild(3, 10, 10, 50, 50), nullptr);
  EXPECT_TRUE(TableState::Now() == before);
  EXPECT_EQ(KOVA_WINDOW.ptr[1], nullptr);
}

TEST_F(WindowTest, CreationMovesTheTextCursorButNotTheDefaults) {
  KOVA_TEXT.akt.col_text = 0xF800;
  KOVA_WindowCreateChild(1, 20, 40, 100, 100);
  ExpectCursor(20, 40, 20);
  // Three different values, with oldx unlike x, make each cursor field show on its own that it was
  // reset.
  MoveCursor(70, 90, 25);
  KOVA_WindowCreateMain(2);
  ExpectCursor(0, 0, 0);
  KOVA_WindowCreateChild(3, 238, 300, 100, 100);  // clipped: the cursor still goes to the corner
  ExpectCursor(238, 300, 238);
  KOVA_WindowShow(2);  // showing does not move it
  ExpectCursor(238, 300, 238);
  EXPECT_EQ(KOVA_TEXT.akt.col_text, 0xF800);
  // The test does not set the font, so this must still be the one left by the set-up.
  EXPECT_EQ(KOVA_TEXT.akt.font, &Arial_10x15);
}

TEST_F(WindowTest, CreationAfterShowKeepsTheOldWindow) {
  KOVA_WindowCreateMain(1);
  KOVA_WindowCreateMain(2);
  KOVA_WindowShow(1);
  ASSERT_EQ(KOVA_WINDOW.old_window, 2);
  KOVA_WindowCreateChild(3, 10, 10, 50, 50);
  EXPECT_EQ(KOVA_WINDOW.aktiv_window, 3);
  // Window 1 was active when the child was created, but old_window still names 2, so going back
  // from here would skip window 1.
  EXPECT_EQ(KOVA_WINDOW.old_window, 2);
}

// ---- Switching -------------------------------------------------------------------

TEST_F(WindowTest, ShowOfTheActiveWindowDoesNothing) {
  KOVA_WindowCreateMain(1);
  KOVA_WindowCreateMain(2);
  KOVA_WindowShow(1);
  ClearFlags();
  KOVA_WindowShow(1);
  EXPECT_FALSE(KOVA_WINDOW.update_window);
  // If showing the active window recorded it as the previous one, old_window would become 1 and
  // the way back to 2 would be lost.
  EXPECT_EQ(KOVA_WINDOW.old_window, 2);
  EXPECT_EQ(KOVA_WINDOW.aktiv_window, 1);
}

TEST_F(WindowTest, ShowPrevGoesBackOneStepOnly) {
  // Numbers 10 and 1 sit in slots 0 and 1, so a window number cannot be mistaken for a table
  // index.
  SWINDOW_t* w10 = KOVA_WindowCreateMain(10);
  SWINDOW_t* w1 = KOVA_WindowCreateChild(1, 10, 10, 50, 50);
  ClearFlags();

  KOVA_WindowShow(10);
  EXPECT_EQ(KOVA_WINDOW.aktiv_window, 10);
  EXPECT_EQ(KOVA_WINDOW.akt_win_ptr, w10);
  EXPECT_EQ(KOVA_WINDOW.old_window, 1);
  EXPECT_TRUE(KOVA_WINDOW.update_window);
  // Switching requests a repaint through update_window alone; update_all is set by creation.
  EXPECT_FALSE(KOVA_WINDOW.update_all);

  ClearFlags();
  KOVA_WindowShowPrev();
  EXPECT_EQ(KOVA_WINDOW.aktiv_window, 1);
  EXPECT_EQ(KOVA_WindowGetActivNr(), 1);
  EXPECT_EQ(KOVA_WINDOW.akt_win_ptr, w1);
  // Going back does not swap the two numbers. old_window keeps 1, which is now also the active
  // number, so the next call amounts to showing the active window and does nothing.
  EXPECT_EQ(KOVA_WINDOW.old_window, 1);
  EXPECT_TRUE(KOVA_WINDOW.update_window);

  ClearFlags();
  KOVA_WindowShowPrev();
  EXPECT_EQ(KOVA_WINDOW.aktiv_window, 1);
  EXPECT_EQ(KOVA_WINDOW.akt_win_ptr, w1);
  EXPECT_FALSE(KOVA_WINDOW.update_window);
}

TEST_F(WindowTest, ShowPrevWithoutPreviousWindowLeavesNoneActive) {
  KOVA_WindowCreateMain(1);
  ClearFlags();
  KOVA_WindowShowPrev();
  EXPECT_EQ(KOVA_WINDOW.aktiv_window, 0);
  EXPECT_EQ(KOVA_WINDOW.akt_win_ptr, nullptr);
  // With old_window at 0 no window becomes active, but the repaint flag is set. A direct
  // KOVA_WindowShow(0) differs: it paints at once and leaves the flag clear.
  EXPECT_TRUE(KOVA_WINDOW.update_window);
}

TEST_F(WindowTest, ShowOfANumberWithoutWindowActivatesItWithoutRecord) {
  KOVA_WindowCreateMain(1);
  ClearFlags();
  KOVA_WindowShow(42);
  EXPECT_EQ(KOVA_WindowGetActivNr(), 42);
  // The number is accepted without a table entry, so code that uses akt_win_ptr must expect null
  // even while aktiv_window is not zero.
  EXPECT_EQ(KOVA_WINDOW.akt_win_ptr, nullptr);
  EXPECT_EQ(KOVA_WINDOW.old_window, 1);
  EXPECT_TRUE(KOVA_WINDOW.update_window);
}

TEST_F(WindowDrawTest, ShowZeroBlanksTheScreenAtOnce) {
  KOVA_WindowShow(0);  // no window active: nothing happens
  EXPECT_EQ(CountOf(MARK), 76800);
  EXPECT_EQ(KOVA_WINDOW.old_window, 0);

  SWINDOW_t* w1 = KOVA_WindowCreateMain(1);
  KOVA_WindowCreateMain(2);
  KOVA_WindowShow(1);
  ClearFlags();
  KOVA_WindowShow(0);
  // The blank screen has the same colour as the default background of a new window.
  EXPECT_EQ(CountOf(0xD69A), 76800);
  EXPECT_EQ(KOVA_WINDOW.aktiv_window, 0);
  EXPECT_EQ(KOVA_WINDOW.akt_win_ptr, nullptr);
  EXPECT_EQ(KOVA_WINDOW.old_window, 1);
  EXPECT_FALSE(KOVA_WINDOW.update_window);

  sim_lcd_clear(MARK);
  KOVA_WindowShow(0);
  EXPECT_EQ(CountOf(MARK), 76800);
  // The second call must not store 0 as the previous window, or the step back below could not
  // return to window 1.
  EXPECT_EQ(KOVA_WINDOW.old_window, 1);
  EXPECT_FALSE(KOVA_WINDOW.update_window);

  KOVA_WindowShowPrev();
  EXPECT_EQ(KOVA_WINDOW.aktiv_window, 1);
  EXPECT_EQ(KOVA_WINDOW.akt_win_ptr, w1);
  EXPECT_TRUE(KOVA_WINDOW.update_window);
}

// ---- Lookup and repaint ------------------------------------------------------------

TEST_F(WindowTest, LookupFindsTheNewestRecordOfANumber) {
  SWINDOW_t* a = KOVA_WindowCreateMain(5);
  KOVA_WindowCreateMain(6);
  SWINDOW_t* b = KOVA_WindowCreateChild(5, 10, 10, 50, 50);
  // A later window with another number ensures that the lookup matches the number and does not
  // simply return the last record.
  KOVA_WindowCreateMain(7);
  EXPECT_NE(a, b);
  EXPECT_EQ(P_KOVA_WindowGetPtr(5), b);
  EXPECT_EQ(P_KOVA_WindowGetPtr(8), nullptr);
  EXPECT_EQ(P_KOVA_WindowGetPtr(0), nullptr);
  KOVA_WindowShow(5);
  EXPECT_EQ(KOVA_WINDOW.akt_win_ptr, b);
}

TEST_F(WindowDrawTest, UpdatePaintsEveryRecordOfTheActiveNumberOldestFirst) {
  SWINDOW_t* older = KOVA_WindowCreateMain(5);
  KOVA_WindowSetColor(older, 0, 0xF800);
  SWINDOW_t* newer = KOVA_WindowCreateChild(5, 20, 30, 40, 50);
  // Without its frame the child has a single colour, so its whole rectangle can be compared at
  // once.
  KOVA_WindowSetFrameSize(newer, 0);
  KOVA_WindowSetColor(newer, 0, 0x07E0);
  KOVA_WindowCreateMain(6);
  KOVA_WindowShow(5);
  // Painting oldest first puts the child on top of the full-screen window. In the reverse order
  // the main window would cover it and no 0x07E0 pixel would remain.
  KOVA_WindowUpdate();
  const PixelSet child = Rect(20, 30, 40, 50);
  EXPECT_PIXELS(PixelsOf(0x07E0), child);
  EXPECT_PIXELS(PixelsOf(0xF800), Minus(Rect(0, 0, 240, 320), child));
}

TEST_F(WindowDrawTest, UpdatePaintsOnlyTheActiveWindow) {
  SWINDOW_t* a = KOVA_WindowCreateChild(1, 10, 10, 20, 20);
  // Frame and background get the same colour, so the expected area is the full 20 x 20 square
  // including the frame.
  KOVA_WindowSetColor(a, 0x001F, 0x001F);
  SWINDOW_t* b = KOVA_WindowCreateChild(2, 100, 100, 20, 20);
  KOVA_WindowSetColor(b, 0xF800, 0xF800);
  KOVA_WindowUpdate();
  EXPECT_PIXELS(PixelsOf(0xF800), Rect(100, 100, 20, 20));
  EXPECT_EQ(CountOf(0x001F), 0);

  KOVA_WindowShow(3);  // a number without record paints nothing
  sim_lcd_clear(MARK);
  KOVA_WindowUpdate();
  EXPECT_EQ(CountOf(MARK), 76800);

  KOVA_WindowShow(1);
  KOVA_WindowShow(0);
  // The clear has to follow KOVA_WindowShow(0), which has just painted the whole screen itself.
  sim_lcd_clear(MARK);
  KOVA_WindowUpdate();  // no window active
  EXPECT_EQ(CountOf(MARK), 76800);
}

TEST_F(WindowDrawTest, FlatChildFrameIsLimitedToHalfTheWindow) {
  struct Case {
    const char* name;
    uint16_t x, y, w, h;
    uint8_t frame;
    PixelSet inside;  // background colour; the rest of the window is frame colour
  };
  // The frame is cut to half the smaller side, rounded down. For 20 x 7 that is 7 / 2 = 3, leaving
  // 20 - 6 = 14 by 7 - 6 = 1 pixels inside, starting at (53, 63). For a width of 6 the two 3-pixel
  // edges meet and nothing is left.
  const Case cases[] = {
      {"default frame of 1", 10, 10, 20, 10, 1, Rect(11, 11, 18, 8)},
      {"6 wide, frame 5 -> 3, empty inside", 10, 10, 6, 20, 5, {}},
      {"20 x 7, frame 5 -> 3 by the height", 50, 60, 20, 7, 5, Rect(53, 63, 14, 1)},
      {"no frame", 30, 40, 15, 12, 0, Rect(30, 40, 15, 12)},
      {"clipped to 2 wide, frame 5 -> 1", 238, 0, 100, 30, 5, {}},
  };
  for (const Case& c : cases) {
    sim_lcd_clear(MARK);
    SWINDOW_t* w = KOVA_WindowCreateChild(1, c.x, c.y, c.w, c.h);
    ASSERT_NE(w, nullptr) << c.name;
    KOVA_WindowSetFrameSize(w, c.frame);
    KOVA_WindowSetColor(w, 0xF800, 0x001F);
    // Each case adds another record with number 1. Drawing this record directly keeps the earlier
    // ones off the screen, whereas KOVA_WindowUpdate would paint them all.
    P_KOVA_WindowDraw(w);
    // Read back from the record, so the clipped case uses its real width of 2 and not the
    // requested 100.
    const PixelSet all = Rect(w->xpos, w->ypos, w->width, w->height);
    EXPECT_PIXELS(PixelsOf(0x001F), c.inside) << c.name;
    EXPECT_PIXELS(PixelsOf(0xF800), Minus(all, c.inside)) << c.name;
    EXPECT_EQ(CountOf(MARK), 76800 - (int)all.size()) << c.name;
  }
}

TEST_F(WindowDrawTest, RaisedAndLoweredChildPaintBackgroundAndThreeDFrame) {
  // Colours of the four frame edges: outer top/left, inner top/left,
  // inner bottom/right, outer bottom/right.
  struct Case {
    STYLE_TYP_t style;
    uint16_t outer_tl, inner_tl, inner_br, outer_br;
  };
  // Lowered is the raised row read from right to left: light and shadow change sides.
  const Case cases[] = {
      {STYLE_RAISED, 0xFFFF, 0xEF5D, 0x8410, 0x0000},
      {STYLE_LOWERED, 0x0000, 0x8410, 0xEF5D, 0xFFFF},
  };
  const int x = 30, y = 50, w = 60, h = 40;
  for (const Case& c : cases) {
    sim_lcd_clear(MARK);
    // Each style gets its own window number, because an update paints every record that carries
    // the active number.
    SWINDOW_t* win = KOVA_WindowCreateChild((uint16_t)(10 + c.style), x, y, w, h);
    KOVA_WindowSetStyle(win, c.style);
    KOVA_WindowSetColor(win, 0xF800, 0x001F);  // the frame colour is not used
    KOVA_WindowUpdate();
    const std::string name = "style " + std::to_string(c.style);
    // The 3D frame is two pixels thick on each side, although the child's frame_size is still the
    // default 1.
    EXPECT_PIXELS(PixelsOf(0x001F), Rect(x + 2, y + 2, w - 4, h - 4)) << name;
    // Top and left edges stop one pixel short, so the top right and bottom left corners belong to
    // the bottom/right colour. With x = 30 and w = 60 the top line covers 30 to 88 and column 89
    // is the right edge. The inner ring follows the same rule.
    EXPECT_PIXELS(PixelsOf(c.outer_tl), Union(Rect(x, y, w - 1, 1), Rect(x, y, 1, h - 1))) << name;
    EXPECT_PIXELS(PixelsOf(c.inner_tl), Union(Rect(x + 1, y + 1, w - 3, 1), Rect(x + 1, y + 1, 1, h - 3))) << name;
    EXPECT_PIXELS(PixelsOf(c.inner_br), Union(Rect(x + 1, y + h - 2, w - 2, 1), Rect(x + w - 2, y + 1, 1, h - 2)))
        << name;
    EXPECT_PIXELS(PixelsOf(c.outer_br), Union(Rect(x, y + h - 1, w, 1), Rect(x + w - 1, y, 1, h))) << name;
    // The five areas fill the window exactly: 56 x 36 = 2016 inside plus edges of 97, 93, 95 and
    // 99 pixels make 2400 = 60 x 40. No pixel is left for the frame colour.
    EXPECT_EQ(CountOf(MARK), 76800 - w * h) << name;
  }
}

TEST_F(WindowDrawTest, ChildWithAnUnknownStyleIsFilledWithoutFrame) {
  SWINDOW_t* win = KOVA_WindowCreateChild(1, 30, 50, 60, 40);
  KOVA_WindowSetStyle(win, (STYLE_TYP_t)3);
  KOVA_WindowSetColor(win, 0xF800, 0x001F);
  KOVA_WindowUpdate();
  // The background covers the full window. The default frame of 1 would have left only 58 x 38
  // pixels of it.
  EXPECT_PIXELS(PixelsOf(0x001F), Rect(30, 50, 60, 40));
}

TEST_F(WindowDrawTest, MainWindowIsOneFillOfItsBackground) {
  SWINDOW_t* m = KOVA_WindowCreateMain(1);
  KOVA_WindowSetColor(m, 0xF800, 0x001F);
  KOVA_WindowSetStyle(m, STYLE_RAISED);  // ignored
  KOVA_WindowSetFrameSize(m, 5);         // ignored
  KOVA_WindowUpdate();
  EXPECT_EQ(CountOf(0x001F), 76800);
}

// ---- Setters ------------------------------------------------------------------------

TEST_F(WindowTest, SettersMarkTheWindowOnlyOnARealChange) {
  SWINDOW_t* c = KOVA_WindowCreateChild(1, 10, 10, 50, 50);
  // The main window is created last and is therefore active, so the child cases also show that
  // changing an inactive window sets update_window.
  SWINDOW_t* m = KOVA_WindowCreateMain(2);
  enum Op { STYLE, FRAME, COLOR };
  struct Case {
    const char* name;
    SWINDOW_t* win;
    Op op;
    // For COLOR a is the frame colour and b the background; STYLE and FRAME use only a.
    uint16_t a, b;  // the setter's arguments
    bool marks;
    STYLE_TYP_t style;  // the record afterwards
    uint8_t frame;
    uint16_t col_frame, col_back;
  };
  // The cases build on each other and must keep their order: each row expects the record as
  // earlier rows left it, such as STYLE_LOWERED in all child rows after the second.
  const Case cases[] = {
      {"child: same style", c, STYLE, STYLE_FLAT, 0, false, STYLE_FLAT, 1, 0, 0xD69A},
      {"child: new style", c, STYLE, STYLE_LOWERED, 0, true, STYLE_LOWERED, 1, 0, 0xD69A},
      {"child: same frame", c, FRAME, 1, 0, false, STYLE_LOWERED, 1, 0, 0xD69A},
      {"child: new frame", c, FRAME, 4, 0, true, STYLE_LOWERED, 4, 0, 0xD69A},
      {"child: same colours", c, COLOR, 0, 0xD69A, false, STYLE_LOWERED, 4, 0, 0xD69A},
      {"child: new frame colour", c, COLOR, 0xF800, 0xD69A, true, STYLE_LOWERED, 4, 0xF800, 0xD69A},
      {"child: new background", c, COLOR, 0xF800, 0x001F, true, STYLE_LOWERED, 4, 0xF800, 0x001F},
      {"main: style ignored", m, STYLE, STYLE_RAISED, 0, false, STYLE_FLAT, 0, 0, 0xD69A},
      {"main: frame ignored", m, FRAME, 3, 0, false, STYLE_FLAT, 0, 0, 0xD69A},
      {"main: frame colour ignored", m, COLOR, 0xF800, 0xD69A, false, STYLE_FLAT, 0, 0, 0xD69A},
      {"main: background taken", m, COLOR, 0xF800, 0x07E0, true, STYLE_FLAT, 0, 0, 0x07E0},
  };
  for (const Case& k : cases) {
    ClearFlags();
    if (k.op == STYLE) KOVA_WindowSetStyle(k.win, (STYLE_TYP_t)k.a);
    if (k.op == FRAME) KOVA_WindowSetFrameSize(k.win, (uint8_t)k.a);
    if (k.op == COLOR) KOVA_WindowSetColor(k.win, k.a, k.b);
    EXPECT_EQ(KOVA_WINDOW.update_window, k.marks) << k.name;
    EXPECT_FALSE(KOVA_WINDOW.update_all) << k.name;
    EXPECT_EQ(k.win->style, k.style) << k.name;
    EXPECT_EQ(k.win->frame_size, k.frame) << k.name;
    EXPECT_EQ(k.win->col_frame, k.col_frame) << k.name;
    EXPECT_EQ(k.win->col_back, k.col_back) << k.name;
  }
  ClearFlags();
  // Setters and the draw call accept a null window and leave the repaint flag alone.
  KOVA_WindowSetStyle(nullptr, STYLE_RAISED);
  KOVA_WindowSetFrameSize(nullptr, 3);
  KOVA_WindowSetColor(nullptr, 1, 2);
  P_KOVA_WindowDraw(nullptr);
  EXPECT_FALSE(KOVA_WINDOW.update_window);
}

// ---- Init ---------------------------------------------------------------------------

TEST_F(WindowTest, InitEmptiesTheTableButKeepsParentModeAndBuffer) {
  KOVA_WindowCreateMain(1);
  KOVA_WindowCreateMain(2);
  // Switching back makes old_window 2, so that its reset to 0 can be seen.
  KOVA_WindowShow(1);
  KOVA_WINDOW.update_parent_mode = 2;
  strcpy(KOVA_WINDOW.buf, "12.345");
  KOVA_WindowInit();
  EXPECT_EQ(KOVA_WINDOW.aktiv_window, 0);
  EXPECT_EQ(KOVA_WINDOW.old_window, 0);
  EXPECT_EQ(KOVA_WINDOW.akt_win_ptr, nullptr);
  EXPECT_FALSE(KOVA_WINDOW.update_window);
  EXPECT_FALSE(KOVA_WINDOW.update_all);
  EXPECT_EQ(KOVA_WINDOW.ram_used, 0u);
  EXPECT_EQ(KOVA_WINDOW.akt_anz, 0);
  for (SWINDOW_t* p : KOVA_WINDOW.ptr) EXPECT_EQ(p, nullptr);
  // Init leaves a pending parent redraw in place; creating a window is what drops it.
  EXPECT_EQ(KOVA_WINDOW.update_parent_mode, 2);
  EXPECT_STREQ(KOVA_WINDOW.buf, "12.345");
  EXPECT_EQ(P_KOVA_WindowGetPtr(1), nullptr);
}
