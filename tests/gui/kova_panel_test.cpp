// SPDX-License-Identifier: MIT
// Panel: the three looks and the flat frame limit, the create checks, the
// redraw rule, and its place beneath the other widgets.
#include "kova_gui_test.h"
#include "kova_led.h"
#include "kova_panel.h"

namespace {

const uint16_t BACK = 0xD69A;  // default window and panel background
const uint16_t RED = 0xF800;
const uint16_t GREEN = 0x07E0;
const uint16_t BLUE = 0x001F;
const uint16_t MARK = 0x1234;  // painted by no widget

class PanelTest : public GuiTest {
 protected:
  // The base set-up runs first, then main window 1 is created. Panels need a window, so tests of
  // the refusal without one use the bare GuiTest fixture.
  void SetUp() override {
    GuiTest::SetUp();
    win = KOVA_WindowCreateMain(1);
  }

  // A pending redraw is held in two places, the panel's own status bit and the update flag shared
  // by all panels. Both must be clear here, so the negated form means at least one is set.
  bool Unmarked(const SPANEL_t* p) const { return (p->status & KOVA_STATUS_REDRAW) == 0 && !KOVA_PANEL.update; }

  // The first set is taken by value, so erasing leaves the caller's set intact.
  static PixelSet Minus(PixelSet a, const PixelSet& b) {
    for (const auto& p : b) a.erase(p);
    return a;
  }

  SWINDOW_t* win = nullptr;
};

using PanelWithoutWindowTest = GuiTest;

}  // namespace

TEST_F(PanelTest, FreshPanelIsALoweredLightGreyRectangle) {
  KOVA_WindowSetColor(win, 0x0000, 0xFFFF);  // white window, so the panel's grey stands out
  SPANEL_t* p = KOVA_PanelCreate(20, 30, 50, 40);
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(CountOf(BACK), 0);  // create draws nothing
  KOVA_Do();
  // The bevel takes two pixels on each side: 20 + 2 = 22, 50 - 4 = 46 and 40 - 4 = 36.
  EXPECT_PIXELS(PixelsOf(BACK), Rect(22, 32, 46, 36));
  // Lowered: dark outer top and left edges, light outer bottom and right.
  EXPECT_EQ(Pixel(20, 30), 0x0000);
  EXPECT_EQ(Pixel(21, 31), 0x8410);
  EXPECT_EQ(Pixel(69, 69), 0xFFFF);
  EXPECT_EQ(Pixel(68, 68), 0xEF5D);
  // The bottom edge has 50 light pixels and the right edge 40, sharing corner (69, 69), hence the
  // - 1. The sum is 76800 - 2000 + 89 = 74889.
  EXPECT_EQ(CountOf(0xFFFF), 240 * 320 - 50 * 40 + 50 + 40 - 1);  // window + outer light edges
  EXPECT_TRUE(Unmarked(p));
  EXPECT_EQ(KOVA_GetUsedRam(), 20u + 20u);  // window and panel
}

TEST_F(PanelTest, FlatByDefaultHasAOnePixelBlackFrame) {
  KOVA_WindowSetColor(win, 0x0000, 0xFFFF);
  SPANEL_t* p = KOVA_PanelCreate(20, 30, 50, 40);
  KOVA_PanelSetStyle(p, STYLE_FLAT);
  KOVA_Do();
  EXPECT_PIXELS(PixelsOf(BACK), Rect(21, 31, 48, 38));
  EXPECT_PIXELS(PixelsOf(0x0000), Minus(Rect(20, 30, 50, 40), Rect(21, 31, 48, 38)));
}

TEST_F(PanelTest, RaisedFrameIsLightAboveAndDarkBelowAndIgnoresTheFlatFrame) {
  SPANEL_t* p = KOVA_PanelCreate(20, 30, 50, 40);
  KOVA_PanelSetStyle(p, STYLE_RAISED);
  // A frame of 9 would move the fill to (29, 39) if it counted. The fill expected at (22, 32)
  // shows that the bevel stays two pixels wide.
  KOVA_PanelSetFrameSize(p, 9);
  KOVA_PanelSetColor(p, RED, GREEN);
  KOVA_Do();
  EXPECT_PIXELS(PixelsOf(GREEN), Rect(22, 32, 46, 36));
  EXPECT_EQ(CountOf(RED), 0);
  EXPECT_EQ(Pixel(20, 30), 0xFFFF);
  EXPECT_EQ(Pixel(21, 31), 0xEF5D);
  EXPECT_EQ(Pixel(69, 69), 0x0000);
  EXPECT_EQ(Pixel(68, 68), 0x8410);
}

// The frame may take at most half of each side, rounded down. For 100 x 6, a frame of 5 passes the
// width limit of 50 and is cut to 3 by the height; for 7 x 20 the width gives 3 and leaves one
// green column.
TEST_F(PanelTest, FlatFrameIsInsetAndLimitedByWidthThenHeight) {
  const struct {
    uint16_t w, h;
    uint8_t frame;
    int inset;  // -1: nothing but frame
  } cases[] = {
      {60, 60, 2, 2},  // 2-pixel red border around 56 x 56 green
      {60, 60, 0, 0},  // no frame: one green fill
      {100, 6, 5, 3},  // 3 by the height: inner 94 x 0
      {7, 20, 5, 3},   // 3 by the width: inner 1 x 14
      {6, 6, 200, 3},  // inner 0 x 0
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.w << "x" << c.h << " frame " << (int)c.frame);
    // Panels from earlier rows still exist at the same corner. Clearing the screen and drawing
    // just this panel directly keeps them and the window out of the pixel counts.
    sim_lcd_clear(MARK);
    SPANEL_t* p = KOVA_PanelCreate(40, 50, c.w, c.h);
    KOVA_PanelSetStyle(p, STYLE_FLAT);
    KOVA_PanelSetFrameSize(p, c.frame);
    KOVA_PanelSetColor(p, RED, GREEN);
    P_KOVA_PanelDraw(p);
    const PixelSet inner = Rect(40 + c.inset, 50 + c.inset, c.w - 2 * c.inset, c.h - 2 * c.inset);
    EXPECT_PIXELS(PixelsOf(GREEN), inner);
    EXPECT_PIXELS(PixelsOf(RED), Minus(Rect(40, 50, c.w, c.h), inner));
    EXPECT_EQ(CountOf(MARK), 240 * 320 - c.w * c.h);
  }
}

TEST_F(PanelTest, APanelPastTheRightEdgeEndsOnTheLastColumn) {
  SPANEL_t* p = KOVA_PanelCreate(200, 50, 60, 20);
  ASSERT_NE(p, nullptr);
  // Columns end at 239, so 240 - 200 leaves 40 of the 60 requested.
  EXPECT_EQ(p->width, 40);
  KOVA_PanelSetStyle(p, STYLE_FLAT);
  KOVA_PanelSetColor(p, RED, GREEN);
  KOVA_Do();
  EXPECT_PIXELS(PixelsOf(GREEN), Rect(201, 51, 38, 18));
  // The right frame edge is still visible because the frame is laid out on the shortened width,
  // not cut off at the screen edge.
  EXPECT_EQ(Pixel(239, 60), RED);
}

TEST_F(PanelTest, CreateChecksAndClipsLikeEveryRectangle) {
  // Each side needs at least 5 pixels after clipping. At x = 235 a width of 10 becomes 5 and
  // passes; at x = 236 it becomes 4 and is refused.
  const struct {
    uint16_t x, y, w, h;
    uint16_t width, height;  // 0: refused
  } cases[] = {
      {0, 0, 5, 5, 5, 5},      {0, 0, 4, 10, 0, 0},    {0, 0, 10, 4, 0, 0},
      {235, 0, 10, 10, 5, 10}, {236, 0, 10, 10, 0, 0}, {0, 300, 10, 30, 10, 20},
      {0, 316, 10, 10, 0, 0},  {240, 0, 10, 10, 0, 0}, {0, 320, 10, 10, 0, 0},
  };
  for (const auto& c : cases) {
    // Accepted panels stay for the rest of the loop, so memory and count are read afresh for each
    // row.
    const uint32_t ram = KOVA_GetUsedRam();
    const uint16_t count = KOVA_PANEL.akt_anz;
    SPANEL_t* p = KOVA_PanelCreate(c.x, c.y, c.w, c.h);
    if (c.width == 0) {
      EXPECT_EQ(p, nullptr) << c.x << "," << c.y << " " << c.w << "x" << c.h;
      EXPECT_EQ(KOVA_GetUsedRam(), ram);
      EXPECT_EQ(KOVA_PANEL.akt_anz, count);
    } else {
      ASSERT_NE(p, nullptr) << c.x << "," << c.y << " " << c.w << "x" << c.h;
      EXPECT_EQ(p->width, c.width);
      EXPECT_EQ(p->height, c.height);
      EXPECT_EQ(KOVA_GetUsedRam(), ram + 20);
      // A new panel goes into the slot numbered by the old count.
      EXPECT_EQ(KOVA_PANEL.ptr[count], p);
    }
  }
}

TEST_F(PanelTest, ChildWindowOffsetsTheCorner) {
  KOVA_WindowCreateChild(2, 20, 20, 100, 100);
  SPANEL_t* p = KOVA_PanelCreate(10, 10, 30, 30);
  ASSERT_NE(p, nullptr);
  // The corner is relative to the new child window, so 20 + 10 = 30 on both axes.
  EXPECT_EQ(p->xpos, 30);
  EXPECT_EQ(p->ypos, 30);
  EXPECT_EQ(p->window_nr, 2);
}

TEST_F(PanelWithoutWindowTest, CreateIsRefused) {
  EXPECT_EQ(KOVA_PanelCreate(10, 10, 50, 50), nullptr);
  EXPECT_EQ(KOVA_PANEL.akt_anz, 0);
  EXPECT_EQ(KOVA_GetUsedRam(), 0u);
}

TEST_F(PanelTest, SettersMarkOnlyARealChangeEachColourOnItsOwn) {
  SPANEL_t* p = KOVA_PanelCreate(20, 30, 50, 40);
  // The rows build on one another, since one panel keeps its values throughout. Each marking row
  // changes a single property from the row before.
  const struct {
    STYLE_TYP_t style;
    uint8_t frame;
    uint16_t col_frame, col_back;
    bool marks;
  } cases[] = {
      {STYLE_LOWERED, 1, 0x0000, BACK, false},  // the defaults
      {STYLE_FLAT, 1, 0x0000, BACK, true},     {STYLE_FLAT, 1, 0x0000, BACK, false},
      {STYLE_FLAT, 4, 0x0000, BACK, true},     {STYLE_FLAT, 4, RED, BACK, true},
      {STYLE_FLAT, 4, RED, GREEN, true},       {STYLE_FLAT, 4, RED, GREEN, false},
  };
  for (const auto& c : cases) {
    KOVA_Do();
    ASSERT_TRUE(Unmarked(p));
    KOVA_PanelSetStyle(p, c.style);
    KOVA_PanelSetFrameSize(p, c.frame);
    KOVA_PanelSetColor(p, c.col_frame, c.col_back);
    EXPECT_EQ(!Unmarked(p), c.marks) << (int)c.style << " " << (int)c.frame << " " << c.col_frame << " " << c.col_back;
    // Resetting after the setters makes the counter cover just the next pass, which must write no
    // data when nothing changed.
    sim_lcd_reset_counters();
    KOVA_Do();
    EXPECT_EQ(sim_lcd_counters().data_writes > 0, c.marks);
  }
  EXPECT_PIXELS(PixelsOf(GREEN), Rect(24, 34, 42, 32));
}

TEST_F(PanelTest, APanelChangedBySetterIsRepaintedAloneAndCoversWhatLiesOnIt) {
  SPANEL_t* p = KOVA_PanelCreate(20, 20, 100, 100);
  SLED_t* led = KOVA_LedCreate(40, 40, 25);  // centre (52, 52)
  // This pass uses up the window's first full paint. Without it, the later pass would repaint
  // everything and wipe the marker square.
  KOVA_Do();
  ASSERT_EQ(Pixel(52, 52), 0x03E0);
  KOVA_ScreenDrawFullRect(150, 150, 20, 20, MARK);  // outside the panel

  KOVA_PanelSetColor(p, 0x0000, BLUE);
  KOVA_Do();
  // The LED was not marked, so the panel's fill simply covers it.
  EXPECT_PIXELS(PixelsOf(BLUE), Rect(22, 22, 96, 96));  // the LED is gone
  EXPECT_EQ(CountOf(MARK), 20 * 20);                    // nothing else was painted
  EXPECT_EQ(CountOf(0x03E0), 0);

  KOVA_LedToggle(led);  // its own change brings it back
  KOVA_Do();
  EXPECT_EQ(Pixel(52, 52), GREEN);
  EXPECT_EQ(Pixel(52, 40), 0xFFFF);  // raised ring on top of the panel
  EXPECT_EQ(Pixel(40, 40), BLUE);    // corner of its square shows the panel
}

TEST_F(PanelTest, AWholeWindowPaintsPanelsBeneathWidgetsCreatedBefore) {
  // The LED is created first on purpose: in a full window paint the panel still goes beneath it,
  // whatever the creation order.
  SLED_t* led = KOVA_LedCreate(40, 40, 25);
  SPANEL_t* p = KOVA_PanelCreate(20, 20, 100, 100);
  KOVA_PanelSetColor(p, 0x0000, BLUE);
  KOVA_Do();
  EXPECT_EQ(Pixel(52, 52), 0x03E0);
  EXPECT_EQ(Pixel(40, 40), BLUE);
  EXPECT_EQ(Pixel(20, 20), 0x0000);  // lowered frame
  ASSERT_NE(led, nullptr);
}

TEST_F(PanelTest, NullHandlesAreAccepted) {
  // Pending work is flushed first, so a set update flag at the end could come only from the null
  // calls.
  KOVA_Do();
  KOVA_PanelSetStyle(nullptr, STYLE_FLAT);
  KOVA_PanelSetFrameSize(nullptr, 3);
  KOVA_PanelSetColor(nullptr, 1, 2);
  P_KOVA_PanelDraw(nullptr);
  EXPECT_FALSE(KOVA_PANEL.update);
}
