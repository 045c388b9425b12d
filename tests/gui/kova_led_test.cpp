// SPDX-License-Identifier: MIT
// LED: the round and square looks, the on/off switching and its redraw
// rule, the colour order of SetColor and the square create checks.
#include "kova_gui_test.h"
#include "kova_led.h"

namespace {

const uint16_t BACK = 0xD69A;        // main window background
const uint16_t DARK_GREEN = 0x03E0;  // default off colour
const uint16_t GREEN = 0x07E0;       // default on colour
const uint16_t RED = 0xF800;
const uint16_t MARK = 0x1234;  // painted by no widget

// A size-25 LED at (100, 100): r = 12, centre (112, 112), bounding
// square 100..124 in both directions.
const int X = 100, Y = 100, S = 25, CX = 112, CY = 112;

// Each test starts with main window 1 and one LED that has been created but not yet drawn. The
// first KOVA_Do paints both the window background and the LED, so a test that wants an unmarked
// LED has to run a step first.
class LedTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    // The window has to come before the LED, because KOVA_LedCreate returns nullptr while no
    // window exists.
    win = KOVA_WindowCreateMain(1);
    led = KOVA_LedCreate(X, Y, S);
  }

  // True when the LED is marked for redraw, on its own and in its registry.
  bool Marked() const { return (led->status & KOVA_STATUS_REDRAW) != 0 && KOVA_LED.update; }
  // Not the plain opposite of Marked(): if the LED's status bit and the registry flag disagree,
  // both helpers return false, so a check through either one fails.
  bool Unmarked() const { return (led->status & KOVA_STATUS_REDRAW) == 0 && !KOVA_LED.update; }

  // Bus writes made by one main-loop step.
  static uint32_t WritesOfOneStep() {
    // Resetting right before the step keeps earlier drawing out of the count, so 0 means that this
    // step wrote no pixel data.
    sim_lcd_reset_counters();
    KOVA_Do();
    return sim_lcd_counters().data_writes;
  }

  static bool OutsideSquareIs(uint16_t c) {
    for (int y = 0; y < SIM_LCD_H; y++) {
      for (int x = 0; x < SIM_LCD_W; x++) {
        // The upper bounds are exclusive: with X = 100 and S = 25, column 124 is inside and column
        // 125 is outside.
        const bool inside = x >= X && x < X + S && y >= Y && y < Y + S;
        if (!inside && Pixel(x, y) != c) return false;
      }
    }
    return true;
  }

  SWINDOW_t* win = nullptr;
  SLED_t* led = nullptr;
};

}  // namespace

TEST_F(LedTest, FreshLedIsARaisedDarkGreenDiscDrawnByTheFirstStep) {
  ASSERT_NE(led, nullptr);
  EXPECT_EQ(Pixel(CX, CY), 0xFFFF);  // create draws nothing
  KOVA_Do();
  EXPECT_EQ(Pixel(CX, CY), DARK_GREEN);
  // Nine pixels from the centre is still fill, since the ring takes only the outer two pixels:
  // rows 100 and 101 at the top, 123 and 124 at the bottom.
  EXPECT_EQ(Pixel(CX, CY - 9), DARK_GREEN);
  EXPECT_EQ(Pixel(CX + 9, CY), DARK_GREEN);
  // Raised ring: light upper-left half, dark lower-right half.
  EXPECT_EQ(Pixel(CX, Y), 0xFFFF);
  EXPECT_EQ(Pixel(CX, Y + 1), 0xEF5D);
  EXPECT_EQ(Pixel(X, CY), 0xFFFF);
  EXPECT_EQ(Pixel(CX, Y + S - 2), 0x8410);
  EXPECT_EQ(Pixel(CX, Y + S - 1), 0x0000);
  EXPECT_EQ(Pixel(X + S - 1, CY), 0x0000);
  // Nothing around the disc is painted.
  for (int cx : {X, X + S - 1}) {
    // The corners of the bounding square lie about 17 pixels from the centre, beyond the radius of
    // 12, so the window background must survive there.
    for (int cy : {Y, Y + S - 1}) EXPECT_EQ(Pixel(cx, cy), BACK) << cx << "," << cy;
  }
  EXPECT_TRUE(OutsideSquareIs(BACK));
  EXPECT_FALSE(KOVA_LedIsAktiv(led));
  EXPECT_TRUE(Unmarked());
}

TEST_F(LedTest, LoweredRingIsDarkAboveAndLightBelow) {
  KOVA_LedSetStyle(led, STYLE_LOWERED);
  KOVA_Do();
  // The same four ring pixels as in the raised look, with their colours in reverse order from top
  // to bottom.
  EXPECT_EQ(Pixel(CX, Y), 0x0000);
  EXPECT_EQ(Pixel(CX, Y + 1), 0x8410);
  EXPECT_EQ(Pixel(CX, Y + S - 2), 0xEF5D);
  EXPECT_EQ(Pixel(CX, Y + S - 1), 0xFFFF);
  EXPECT_EQ(Pixel(CX, CY), DARK_GREEN);
}

TEST_F(LedTest, OnShowsAtTheNextStepOnly) {
  KOVA_Do();
  KOVA_LedOn(led);
  EXPECT_TRUE(KOVA_LedIsAktiv(led));
  // The state changes at once, but the old colour stays on the screen until KOVA_Do draws.
  EXPECT_EQ(Pixel(CX, CY), DARK_GREEN);
  KOVA_Do();
  EXPECT_EQ(Pixel(CX, CY), GREEN);
  EXPECT_EQ(Pixel(CX, Y), 0xFFFF);  // still raised
}

TEST_F(LedTest, SwitchingMarksOnlyARealChangeButToggleAlways) {
  enum OP_t : uint8_t { ON, OFF, TOGGLE, SET_TRUE, SET_FALSE };
  const struct {
    bool on_before;
    OP_t op;
    bool on_after;
    bool marks;
  } cases[] = {
      {false, ON, true, true},        {true, ON, true, false},          {true, OFF, false, true},
      {false, OFF, false, false},     {false, SET_TRUE, true, true},    {true, SET_TRUE, true, false},
      {true, SET_FALSE, false, true}, {false, SET_FALSE, false, false}, {false, TOGGLE, true, true},
      {true, TOGGLE, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "case op " << (int)c.op << " from " << c.on_before);
    // Sets the starting state, and the step after it clears any mark this leaves, so a mark seen
    // later comes from the operation under test alone.
    KOVA_LedSetAktiv(led, c.on_before);
    KOVA_Do();
    ASSERT_TRUE(Unmarked());
    switch (c.op) {
      case ON:
        KOVA_LedOn(led);
        break;
      case OFF:
        KOVA_LedOff(led);
        break;
      case TOGGLE:
        KOVA_LedToggle(led);
        break;
      case SET_TRUE:
        KOVA_LedSetAktiv(led, true);
        break;
      case SET_FALSE:
        KOVA_LedSetAktiv(led, false);
        break;
    }
    EXPECT_EQ(KOVA_LedIsAktiv(led), c.on_after);
    // The mask drops bit 7, where the redraw mark may still be set at this point.
    EXPECT_EQ(led->status & 0x7F, c.on_after ? 0x01 : 0x00);  // only bit 0 holds the state
    EXPECT_EQ(Marked(), c.marks);
    // Must come after the Marked() check, because the step draws the LED and clears the mark. The
    // pixel check below relies on this step having run.
    EXPECT_EQ(WritesOfOneStep() > 0, c.marks);
    EXPECT_EQ(Pixel(CX, CY), c.on_after ? GREEN : DARK_GREEN);
  }
}

TEST_F(LedTest, SettersWithTheStoredValueRedrawNothing) {
  KOVA_Do();
  // These four calls repeat the values a new LED starts with, so the test also pins those
  // defaults.
  KOVA_LedSetTyp(led, SLED_ROUND);
  KOVA_LedSetStyle(led, STYLE_RAISED);
  KOVA_LedSetFrameSize(led, 1);
  KOVA_LedSetColor(led, 0x0000, GREEN, DARK_GREEN);
  EXPECT_TRUE(Unmarked());
  EXPECT_EQ(WritesOfOneStep(), 0u);
}

TEST_F(LedTest, EachColourOfSetColorIsComparedOnItsOwn) {
  const struct {
    // The order of the rows matters: each differs from the colours stored before it in exactly one
    // value, first the frame, then on, then off. A comparison that skipped one colour would leave
    // its row unmarked.
    uint16_t frame, on, off;
  } cases[] = {{RED, GREEN, DARK_GREEN}, {RED, 0x0001, DARK_GREEN}, {RED, 0x0001, 0x0002}};
  for (const auto& c : cases) {
    // Clears the mark left by creation or by the previous row.
    KOVA_Do();
    KOVA_LedSetColor(led, c.frame, c.on, c.off);
    EXPECT_TRUE(Marked()) << c.frame << " " << c.on << " " << c.off;
  }
  EXPECT_EQ(led->col_frame, RED);
  EXPECT_EQ(led->col_on, 0x0001);
  EXPECT_EQ(led->col_off, 0x0002);
}

TEST_F(LedTest, SetColorTakesFrameThenOnThenOff) {
  KOVA_LedSetStyle(led, STYLE_FLAT);
  // On is black and off is bright green, unlike the defaults, so swapped arguments would show in
  // the pixels below.
  KOVA_LedSetColor(led, RED, 0x0000, GREEN);
  KOVA_Do();
  // Frame 1: a red disc of radius 12 under a fill disc of radius 11.
  EXPECT_EQ(Pixel(CX, CY), GREEN);
  EXPECT_EQ(Pixel(CX, Y), RED);
  EXPECT_EQ(Pixel(CX, Y + 1), GREEN);
  EXPECT_EQ(Pixel(CX, Y + S - 1), RED);
  EXPECT_EQ(Pixel(X, CY), RED);
  KOVA_LedOn(led);
  KOVA_Do();
  EXPECT_EQ(Pixel(CX, CY), 0x0000);
  EXPECT_EQ(Pixel(CX, Y + 1), 0x0000);
  EXPECT_EQ(Pixel(CX, Y), RED);
}

TEST_F(LedTest, FlatRoundFrameIsInsetFromTheRadius) {
  // Frame disc of radius 12, fill disc of radius 12 - min(d, 12); both
  // discs include their axis points, so the fill reaches CY - (12 - d).
  const struct {
    uint8_t frame;
    int fill_top;  // first fill row on the centre column; 0 = no fill at all
  } cases[] = {{0, Y}, {1, Y + 1}, {3, Y + 3}, {11, Y + 11}, {12, 0}, {40, 0}};
  KOVA_LedSetStyle(led, STYLE_FLAT);
  // The LED is off, so its fill has the MARK colour and CountOf(MARK) counts fill pixels only.
  KOVA_LedSetColor(led, RED, GREEN, MARK);
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "frame " << (int)c.frame);
    sim_lcd_clear(BACK);
    KOVA_LedSetFrameSize(led, c.frame);
    // Drawn directly, without a main-loop step, so the cleared screen receives this LED and
    // nothing else.
    P_KOVA_LedDraw(led);
    if (c.fill_top == 0) {
      // With frame 12, or 40 limited to 12, the fill radius is 0 and not even the centre pixel is
      // filled.
      EXPECT_EQ(CountOf(MARK), 0);
      EXPECT_EQ(Pixel(CX, CY), RED);
    } else {
      for (int y = Y; y < c.fill_top; y++) EXPECT_EQ(Pixel(CX, y), RED) << y;
      EXPECT_EQ(Pixel(CX, c.fill_top), MARK);
      EXPECT_EQ(Pixel(CX, CY), MARK);
      // The last fill row mirrors the first about the centre: for frame 3 the fill runs from row
      // 103 to 224 - 103 = 121, and row 122 is frame again. For frame 0 it ends at 124, and row
      // 125 is background.
      EXPECT_EQ(Pixel(CX, 2 * CY - c.fill_top), MARK);
      EXPECT_EQ(Pixel(CX, 2 * CY - c.fill_top + 1), c.frame == 0 ? BACK : RED);
    }
    EXPECT_EQ(CountOf(RED) == 0, c.frame == 0);
    EXPECT_TRUE(OutsideSquareIs(BACK));
    EXPECT_EQ(Pixel(X, Y), BACK);
  }
}

TEST_F(LedTest, SwitchingToRectPaintsTheWholeSquareAndBackLeavesItsCorners) {
  KOVA_Do();
  KOVA_LedSetTyp(led, SLED_RECT);
  KOVA_Do();
  // Raised square: the fill inside a 2-pixel 3D frame on the square's border.
  EXPECT_PIXELS(PixelsOf(DARK_GREEN), Rect(X + 2, Y + 2, S - 4, S - 4));
  EXPECT_EQ(Pixel(X, Y), 0xFFFF);
  EXPECT_EQ(Pixel(X + 1, Y + 1), 0xEF5D);
  EXPECT_EQ(Pixel(X + S - 1, Y + S - 1), 0x0000);
  EXPECT_EQ(Pixel(X + S - 2, Y + S - 2), 0x8410);
  EXPECT_TRUE(OutsideSquareIs(BACK));
  // All 25 x 25 pixels of the square are covered, which leaves 76800 - 625 = 76175 in the
  // background colour.
  EXPECT_EQ(CountOf(BACK), 240 * 320 - S * S);

  // The round look paints only its disc and does not clear the square first, so the square's
  // corners stay until the window is repainted.
  KOVA_LedSetTyp(led, SLED_ROUND);
  KOVA_Do();
  EXPECT_EQ(Pixel(X, Y), 0xFFFF);
  EXPECT_EQ(Pixel(X + S - 1, Y + S - 1), 0x0000);
  EXPECT_EQ(Pixel(X + 2, Y + 2), DARK_GREEN);  // outside the disc, left from the square
  EXPECT_EQ(Pixel(CX, Y), 0xFFFF);             // the disc's own ring
  EXPECT_EQ(Pixel(CX, Y + S - 1), 0x0000);
  EXPECT_EQ(CountOf(BACK), 240 * 320 - S * S);

  // A repaint of the window brings the background back.
  KOVA_ReDraw();
  EXPECT_EQ(Pixel(X, Y), BACK);
  EXPECT_EQ(Pixel(X + 2, Y + 2), BACK);
}

TEST_F(LedTest, FlatSquareFrameIsLimitedToHalfTheSize) {
  const struct {
    uint16_t size;
    uint8_t frame;
    int inset;  // -1: the fill is empty
  } cases[] = {{10, 0, 0}, {10, 2, 2}, {10, 4, 4}, {10, 8, -1}, {11, 8, 5}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "size " << c.size << " frame " << (int)c.frame);
    sim_lcd_clear(BACK);
    SLED_t* sq = KOVA_LedCreate(20, 30, c.size);
    KOVA_LedSetTyp(sq, SLED_RECT);
    KOVA_LedSetStyle(sq, STYLE_FLAT);
    KOVA_LedSetFrameSize(sq, c.frame);
    KOVA_LedSetColor(sq, RED, 0x0000, GREEN);
    // The first pass also draws the fixture's LED, which has neither pure green nor red in it and
    // so does not disturb the pixel sets. LEDs from earlier passes are no longer marked and stay
    // off the cleared screen.
    KOVA_Do();
    PixelSet fill;
    if (c.inset >= 0) fill = Rect(20 + c.inset, 30 + c.inset, c.size - 2 * c.inset, c.size - 2 * c.inset);
    PixelSet frame = Rect(20, 30, c.size, c.size);
    // The expected frame is the full square minus the fill, so a gap or an overlap between the two
    // fails the test.
    for (const auto& p : fill) frame.erase(p);
    EXPECT_PIXELS(PixelsOf(GREEN), fill);
    EXPECT_PIXELS(PixelsOf(RED), frame);
  }
}

TEST_F(LedTest, AnUnknownShapeDrawsNothingButIsNoLongerMarked) {
  KOVA_LedSetTyp(led, (SLED_TYP_t)2);
  KOVA_Do();
  EXPECT_EQ(CountOf(BACK), 240 * 320);
  // The mark has to go even though nothing was painted, or the LED would stay due for drawing at
  // every step.
  EXPECT_TRUE(Unmarked());
}

TEST_F(LedTest, CreateClipsTheSizeToTheScreenAndCountsTwentyBytes) {
  const struct {
    uint16_t x, y, s;
    uint16_t size;  // 0: refused
  } cases[] = {
      {0, 0, 5, 5},     {0, 0, 4, 0},      {230, 0, 25, 10}, {235, 0, 25, 5}, {236, 0, 25, 0},
      {0, 300, 25, 20}, {230, 315, 25, 5}, {240, 0, 5, 0},   {0, 320, 5, 0},  {239, 319, 1, 0},
  };
  // The size is cut to the room left in both directions, and a result below 5 is refused: x = 235
  // leaves 240 - 235 = 5 and passes, x = 236 leaves 4 and fails. At (230, 315) the smaller
  // remainder wins, 5 rather than 10.
  for (const auto& c : cases) {
    const uint32_t ram = KOVA_GetUsedRam();
    const uint16_t count = KOVA_LED.akt_anz;
    SLED_t* p = KOVA_LedCreate(c.x, c.y, c.s);
    if (c.size == 0) {
      EXPECT_EQ(p, nullptr) << c.x << "," << c.y << "," << c.s;
      // A refused create must leave both the memory count and the number of registered LEDs as
      // they were.
      EXPECT_EQ(KOVA_GetUsedRam(), ram);
      EXPECT_EQ(KOVA_LED.akt_anz, count);
    } else {
      ASSERT_NE(p, nullptr) << c.x << "," << c.y << "," << c.s;
      EXPECT_EQ(p->size, c.size);
      EXPECT_EQ(p->xpos, c.x);
      EXPECT_EQ(p->ypos, c.y);
      EXPECT_EQ(KOVA_GetUsedRam(), ram + 20);
      // A new LED is appended, so its index is the count from before the call.
      EXPECT_EQ(KOVA_LED.ptr[count], p);
    }
  }
}

TEST_F(LedTest, FlatByDefaultHasAOnePixelBlackFrame) {
  KOVA_LedSetStyle(led, STYLE_FLAT);
  KOVA_Do();
  EXPECT_EQ(Pixel(CX, Y), 0x0000);
  EXPECT_EQ(Pixel(X, CY), 0x0000);
  EXPECT_EQ(Pixel(CX, Y + 1), DARK_GREEN);
  EXPECT_EQ(Pixel(CX, Y + S - 1), 0x0000);
  EXPECT_EQ(Pixel(CX, Y + S - 2), DARK_GREEN);
  EXPECT_EQ(KOVA_GetUsedRam(), 20u + 20u);  // window and LED
}

TEST_F(LedTest, ChildWindowOffsetsTheCorner) {
  KOVA_WindowCreateChild(2, 20, 20, 100, 100);
  SLED_t* p = KOVA_LedCreate(10, 170, 25);
  ASSERT_NE(p, nullptr);
  // The position is given relative to the child window and stored in screen coordinates: 20 + 10 =
  // 30 and 20 + 170 = 190.
  EXPECT_EQ(p->xpos, 30);
  EXPECT_EQ(p->ypos, 190);
  EXPECT_EQ(p->window_nr, 2);
}

using LedWithoutWindowTest = GuiTest;

TEST_F(LedWithoutWindowTest, CreateIsRefused) {
  EXPECT_EQ(KOVA_LedCreate(10, 10, 20), nullptr);
  // This fixture creates no window, so the registry and the memory count must still be at zero
  // after the refusal.
  EXPECT_EQ(KOVA_LED.akt_anz, 0);
  EXPECT_EQ(KOVA_GetUsedRam(), 0u);
}

TEST_F(LedTest, NullHandlesAreAccepted) {
  // Creating the fixture's LED set the registry's update flag. This step clears it, so the last
  // check shows that no call with a null handle sets it again.
  KOVA_Do();
  KOVA_LedSetTyp(nullptr, SLED_RECT);
  KOVA_LedSetStyle(nullptr, STYLE_FLAT);
  KOVA_LedOn(nullptr);
  KOVA_LedOff(nullptr);
  KOVA_LedToggle(nullptr);
  KOVA_LedSetAktiv(nullptr, true);
  KOVA_LedSetFrameSize(nullptr, 3);
  KOVA_LedSetColor(nullptr, 1, 2, 3);
  P_KOVA_LedDraw(nullptr);
  EXPECT_FALSE(KOVA_LedIsAktiv(nullptr));
  EXPECT_FALSE(KOVA_LED.update);
}
