// SPDX-License-Identifier: MIT
// Checkbox: placement and clipping, toggling through the simulated touch
// controller (hit square, held and sliding fingers, presses taken by a
// button), the cross in both looks, the programmatic state and the redraw
// rule.
#include "kova_checkbox.h"

#include "kova_button.h"
#include "kova_gui_test.h"
#include "kova_radiobtn.h"

namespace {

const uint16_t RED = 0xF800, GREEN = 0x07E0, BLUE = 0x001F;

// Callback record: how often it ran, with which state, and whether the
// box on the screen already showed that state when it ran.
int calls = 0;
bool last_state = false;
bool drawn_before_call = false;
SCHECKBOX_t* watched = nullptr;

// The middle of the box is on both diagonals: cross colour when checked.
bool ShowsCross(const SCHECKBOX_t* cb) {
  const uint16_t m = (uint16_t)(cb->size / 2);
  return sim_lcd_pixel((uint16_t)(cb->xpos + m), (uint16_t)(cb->ypos + m)) == cb->col_frame;
}

void Record(bool state) {
  calls++;
  last_state = state;
  drawn_before_call = watched != nullptr && ShowsCross(watched) == state;
}

class CheckboxTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    calls = 0;
    last_state = false;
    drawn_before_call = false;
    KOVA_WindowCreateMain(1);
    cb = KOVA_CheckboxCreate(40, 60, 21);
    KOVA_CheckboxSetColor(cb, RED, GREEN);
    KOVA_CheckboxSetHandler(cb, (void*)Record);
    watched = cb;
    wait_ms(10);
  }
  void TearDown() override {
    watched = nullptr;
    GuiTest::TearDown();
  }
  SCHECKBOX_t* cb = nullptr;
};

// The six lines of the cross as documented, from the box's corner (x, y)
// and side s: three along each diagonal.
struct Line {
  int x1, y1, x2, y2;
};
void DrawCrossLines(bool flat, int x, int y, int s, uint16_t c) {
  const Line flat_lines[6] = {{x + 1, y, x + s - 1, y + s - 2}, {x, y, x + s - 1, y + s - 1},
                              {x, y + 1, x + s - 2, y + s - 1}, {x + s - 2, y, x, y + s - 2},
                              {x + s - 1, y, x, y + s - 1},     {x + s - 1, y + 1, x + 1, y + s - 1}};
  const Line lines_3d[6] = {{x + 3, y + 2, x + s - 3, y + s - 4}, {x + 2, y + 2, x + s - 3, y + s - 3},
                            {x + 2, y + 3, x + s - 4, y + s - 3}, {x + s - 4, y + 2, x + 2, y + s - 4},
                            {x + s - 3, y + 2, x + 2, y + s - 3}, {x + s - 3, y + 3, x + 3, y + s - 3}};
  for (const Line& l : flat ? flat_lines : lines_3d) {
    ZR_Graphic_DrawLine((int16_t)l.x1, (int16_t)l.y1, (int16_t)l.x2, (int16_t)l.y2, c);
  }
}

// The documented look of a box at (x, y) of side s, drawn by the graphic
// primitives on a cleared screen in the marks 1 (frame colour) and 2
// (inside colour): a flat box is all frame colour first, then the inside
// inset by `inset` in the inside colour, then, when checked, the cross.
// A 3D frame is in neither colour and is left out.
void DrawExpectedBox(bool flat, int inset, int x, int y, int s, bool checked) {
  sim_lcd_clear(0);
  if (flat) ZR_Graphic_DrawFullRect((int16_t)x, (int16_t)y, (int16_t)s, (int16_t)s, 1);
  ZR_Graphic_DrawFullRect((int16_t)(x + inset), (int16_t)(y + inset), (int16_t)(s - 2 * inset),
                          (int16_t)(s - 2 * inset), 2);
  if (checked) DrawCrossLines(flat, x, y, s, 1);
}

// Creation without the fixture's window and checkbox.
class CheckboxCreateTest : public GuiTest {};

}  // namespace

TEST_F(CheckboxCreateTest, ClipsTheSquareToTheScreen) {
  KOVA_WindowCreateMain(1);
  const uint32_t ram = KOVA_GetUsedRam();
  const struct {
    uint16_t x, y, s;
    bool made;
    uint16_t size;
  } cases[] = {
      {230, 10, 25, true, 10},  // right edge
      {237, 10, 25, false, 0},  // 3 pixels left
      {236, 10, 25, false, 0},  // 4 pixels left
      {235, 10, 25, true, 5},   // the smallest box
      {10, 300, 25, true, 20},  // bottom edge
      {230, 315, 25, true, 5},  // right edge, then bottom edge
      {240, 10, 10, false, 0},  // corner off the screen
      {10, 320, 10, false, 0},  // corner off the screen
      {0, 0, 4, false, 0},      // too small without clipping
      {239, 319, 1, false, 0},
  };
  uint32_t made = 0;
  for (const auto& c : cases) {
    SCHECKBOX_t* p = KOVA_CheckboxCreate(c.x, c.y, c.s);
    ASSERT_EQ(p != nullptr, c.made) << c.x << "," << c.y << "," << c.s;
    if (p == nullptr) continue;
    made++;
    EXPECT_EQ(p->xpos, c.x);
    EXPECT_EQ(p->ypos, c.y);
    EXPECT_EQ(p->size, c.size) << c.x << "," << c.y << "," << c.s;
  }
  EXPECT_EQ(KOVA_CHECKBOX.akt_anz, made);
  EXPECT_EQ(KOVA_GetUsedRam(), ram + 24 * made);
}

TEST_F(CheckboxCreateTest, StartsUncheckedLoweredAndIsDrawnByTheNextStep) {
  EXPECT_EQ(KOVA_CheckboxCreate(10, 10, 20), nullptr);  // no window yet
  KOVA_WindowCreateMain(1);
  SCHECKBOX_t* p = KOVA_CheckboxCreate(10, 10, 20);
  ASSERT_NE(p, nullptr);
  EXPECT_FALSE(KOVA_CheckboxIsAktiv(p));
  EXPECT_EQ(p->status, 0x80);
  EXPECT_EQ(p->style, STYLE_LOWERED);
  EXPECT_EQ(p->frame_size, 1);
  EXPECT_EQ(p->col_frame, KOVA_COL_BLACK);
  EXPECT_EQ(p->col_back, KOVA_COL_BACK);
  EXPECT_EQ(p->fkt_ptr, nullptr);
  EXPECT_EQ(CountOf(KOVA_COL_BACK), 0);  // create draws nothing
  wait_ms(1);
  EXPECT_EQ(p->status, 0x00);
  // Lowered: dark outer edge on top, light outer edge at the bottom,
  // inside in the default background.
  EXPECT_EQ(Pixel(15, 10), KOVA_COL_BLACK);
  EXPECT_EQ(Pixel(15, 29), KOVA_COL_WHITE);
  EXPECT_EQ(Pixel(15, 11), KOVA_COL_3D_SHADOW);
  EXPECT_EQ(Pixel(20, 20), KOVA_COL_BACK);
  // Flat with the default frame: one black pixel around the inside.
  KOVA_CheckboxSetStyle(p, STYLE_FLAT);
  wait_ms(1);
  EXPECT_EQ(Pixel(15, 10), KOVA_COL_BLACK);
  EXPECT_EQ(Pixel(15, 29), KOVA_COL_BLACK);
  EXPECT_EQ(Pixel(15, 11), KOVA_COL_BACK);
}

TEST_F(CheckboxTest, EachNewPressTogglesOnceDrawsAndThenCallsBack) {
  press(50, 70);
  wait_ms(500);  // held for several polls
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(last_state);
  EXPECT_TRUE(drawn_before_call);
  EXPECT_TRUE(KOVA_CheckboxIsAktiv(cb));
  release();
  EXPECT_EQ(calls, 1);  // the release does nothing
  tap(50, 70);
  EXPECT_EQ(calls, 2);
  EXPECT_FALSE(last_state);
  EXPECT_TRUE(drawn_before_call);
  EXPECT_FALSE(ShowsCross(cb));
}

TEST_F(CheckboxTest, HitSquareIncludesTheRightAndBottomEdge) {
  // The box covers 40..60 x 60..80; the hit square reaches 61 and 81.
  const struct {
    uint16_t x, y;
    bool hit;
  } cases[] = {{40, 60, true},  {61, 81, true},  {61, 60, true},  {40, 81, true},
               {62, 70, false}, {50, 82, false}, {39, 70, false}, {50, 59, false}};
  for (const auto& c : cases) {
    uint16_t rx, ry;
    ASSERT_TRUE(sim_panel_raw_for_pixel(c.x, c.y, &rx, &ry)) << c.x << "," << c.y;
    const int before = calls;
    tap(c.x, c.y);
    EXPECT_EQ(calls - before, c.hit ? 1 : 0) << c.x << "," << c.y;
  }
}

TEST_F(CheckboxTest, SlidingOntoASecondCheckboxTogglesOnlyTheFirst) {
  SCHECKBOX_t* second = KOVA_CheckboxCreate(100, 60, 21);
  wait_ms(1);
  press(50, 70);
  move(75, 70);
  move(110, 70);
  wait_ms(300);
  EXPECT_TRUE(KOVA_CheckboxIsAktiv(cb));
  EXPECT_FALSE(KOVA_CheckboxIsAktiv(second));
  release();
  tap(110, 70);
  EXPECT_TRUE(KOVA_CheckboxIsAktiv(cb));
  EXPECT_TRUE(KOVA_CheckboxIsAktiv(second));
  EXPECT_EQ(calls, 1);  // the second has no callback
}

TEST_F(CheckboxTest, OfTwoOverlappingCheckboxesTheFirstCreatedToggles) {
  SCHECKBOX_t* later = KOVA_CheckboxCreate(50, 70, 21);
  wait_ms(1);
  tap(55, 75);
  EXPECT_TRUE(KOVA_CheckboxIsAktiv(cb));
  EXPECT_FALSE(KOVA_CheckboxIsAktiv(later));
  tap(70, 90);  // only the later one here
  EXPECT_TRUE(KOVA_CheckboxIsAktiv(later));
}

TEST_F(CheckboxTest, APressTakenByAButtonIsIgnoredUntilTheFingerLifts) {
  // The button covers 30..50 x 50..65, over the top-left part of the box.
  SBUTTON_t* btn = KOVA_ButtonCreate(30, 50, 20, 15);
  wait_ms(1);
  press(45, 62);
  EXPECT_TRUE(KOVA_ButtonIsAktiv(btn));
  EXPECT_FALSE(KOVA_CheckboxIsAktiv(cb));
  move(55, 75);  // off the button, onto the checkbox alone
  wait_ms(300);
  EXPECT_FALSE(KOVA_CheckboxIsAktiv(cb));
  EXPECT_EQ(calls, 0);
  release();
  tap(55, 75);
  EXPECT_TRUE(KOVA_CheckboxIsAktiv(cb));
  EXPECT_EQ(calls, 1);
}

TEST_F(CheckboxTest, ACheckboxTakesThePressFromARadioButtonUnderIt) {
  SRBTN_t* rb = KOVA_RadioButtonCreate(40, 60, 21);
  wait_ms(1);
  tap(50, 70);
  EXPECT_TRUE(KOVA_CheckboxIsAktiv(cb));
  EXPECT_FALSE(KOVA_RadioButtonIsAktiv(rb));
}

TEST_F(CheckboxTest, ACheckboxOfAHiddenWindowIgnoresTouches) {
  KOVA_WindowCreateMain(2);
  KOVA_WindowShow(2);
  wait_ms(1);
  tap(50, 70);
  EXPECT_FALSE(KOVA_CheckboxIsAktiv(cb));
  EXPECT_EQ(calls, 0);
  KOVA_WindowShow(1);
  tap(50, 70);
  EXPECT_TRUE(KOVA_CheckboxIsAktiv(cb));
}

TEST_F(CheckboxTest, CrossCoversExactlyTheSixLinesInEveryLook) {
  // One box per look side by side in a row, checked and drawn together.
  const struct {
    STYLE_TYP_t style;
    uint8_t frame;
    uint16_t size;
  } cases[] = {
      {STYLE_FLAT, 0, 21},    {STYLE_FLAT, 2, 21},  {STYLE_RAISED, 1, 21}, {STYLE_LOWERED, 1, 21},
      {STYLE_LOWERED, 1, 16}, {STYLE_RAISED, 1, 5}, {STYLE_FLAT, 1, 5},
  };
  const int n = sizeof(cases) / sizeof(cases[0]);
  SCHECKBOX_t* boxes[n];
  for (int i = 0; i < n; i++) {
    boxes[i] = KOVA_CheckboxCreate((uint16_t)(5 + 33 * i), 150, cases[i].size);
    KOVA_CheckboxSetStyle(boxes[i], cases[i].style);
    KOVA_CheckboxSetFrameSize(boxes[i], cases[i].frame);
    KOVA_CheckboxSetColor(boxes[i], RED, GREEN);
    KOVA_CheckboxSetAktiv(boxes[i], true);
  }
  wait_ms(1);
  const PixelSet checked_red = PixelsOf(RED), checked_green = PixelsOf(GREEN);
  for (SCHECKBOX_t* p : boxes) KOVA_CheckboxSetAktiv(p, false);
  wait_ms(1);
  const PixelSet unchecked_red = PixelsOf(RED), unchecked_green = PixelsOf(GREEN);

  // Only the part of a set that lies in the box.
  auto in_box = [](const PixelSet& set, const PixelSet& box) {
    PixelSet out;
    for (const auto& p : set) {
      if (box.count(p) != 0) out.insert(p);
    }
    return out;
  };
  for (int i = 0; i < n; i++) {
    const auto& c = cases[i];
    const bool flat = c.style == STYLE_FLAT;
    const int x = 5 + 33 * i, y = 150, s = c.size;
    const PixelSet box = Rect(x, y, s, s);
    SCOPED_TRACE("style " + std::to_string(c.style) + " frame " + std::to_string(c.frame) + " size " +
                 std::to_string(s));
    DrawExpectedBox(flat, flat ? c.frame : 2, x, y, s, true);
    EXPECT_PIXELS(in_box(checked_red, box), PixelsOf(1));
    EXPECT_PIXELS(in_box(checked_green, box), PixelsOf(2));
    DrawExpectedBox(flat, flat ? c.frame : 2, x, y, s, false);
    EXPECT_PIXELS(in_box(unchecked_red, box), PixelsOf(1));
    EXPECT_PIXELS(in_box(unchecked_green, box), PixelsOf(2));
  }
}

TEST_F(CheckboxTest, FlatFrameIsLimitedToHalfTheSide) {
  KOVA_CheckboxSetStyle(cb, STYLE_FLAT);
  KOVA_CheckboxSetFrameSize(cb, 12);
  wait_ms(1);
  const PixelSet red = PixelsOf(RED), green = PixelsOf(GREEN);
  // 2 x 12 > 21: the frame becomes 10 wide and leaves a 1 x 1 inside.
  DrawExpectedBox(true, 10, 40, 60, 21, false);
  EXPECT_PIXELS(red, PixelsOf(1));
  EXPECT_PIXELS(green, PixelsOf(2));
  EXPECT_EQ(green.size(), 1u);
}

TEST_F(CheckboxTest, SetAktivMarksOnlyOnChangeAndNeverCallsBack) {
  KOVA_CheckboxSetAktiv(cb, true);
  EXPECT_TRUE(KOVA_CheckboxIsAktiv(cb));
  EXPECT_TRUE(KOVA_CHECKBOX.update);
  EXPECT_FALSE(ShowsCross(cb));  // a setter never draws
  wait_ms(1);
  EXPECT_TRUE(ShowsCross(cb));

  // Already checked: nothing is marked, a painted-over box stays so.
  KOVA_ScreenDrawFullRect(40, 60, 21, 21, BLUE);
  KOVA_CheckboxSetAktiv(cb, true);
  EXPECT_FALSE(KOVA_CHECKBOX.update);
  EXPECT_EQ(cb->status & 0x80, 0);
  wait_ms(1);
  EXPECT_EQ(CountOf(BLUE), 21 * 21);

  KOVA_CheckboxSetAktiv(cb, false);
  wait_ms(1);
  EXPECT_FALSE(ShowsCross(cb));
  EXPECT_EQ(calls, 0);
}

TEST_F(CheckboxTest, SettersRedrawOnlyOnChangeAndOnlyThatCheckbox) {
  SCHECKBOX_t* other = KOVA_CheckboxCreate(100, 60, 21);
  wait_ms(1);
  KOVA_ScreenDrawFullRect(0, 50, 240, 40, BLUE);
  KOVA_CheckboxSetColor(cb, RED, GREEN);
  KOVA_CheckboxSetStyle(cb, STYLE_LOWERED);
  KOVA_CheckboxSetFrameSize(other, 1);
  KOVA_CheckboxSetHandler(other, (void*)Record);
  EXPECT_FALSE(KOVA_CHECKBOX.update);
  wait_ms(1);
  EXPECT_EQ(CountOf(BLUE), 240 * 40);

  const struct {
    void (*set)(SCHECKBOX_t*);
  } changes[] = {
      {[](SCHECKBOX_t* p) { KOVA_CheckboxSetStyle(p, STYLE_RAISED); }},
      {[](SCHECKBOX_t* p) { KOVA_CheckboxSetFrameSize(p, 3); }},
      {[](SCHECKBOX_t* p) { KOVA_CheckboxSetColor(p, RED, 0x1234); }},
      {[](SCHECKBOX_t* p) { KOVA_CheckboxSetColor(p, 0x4321, 0x1234); }},
  };
  for (const auto& c : changes) {
    KOVA_ScreenDrawFullRect(0, 50, 240, 40, BLUE);
    c.set(cb);
    EXPECT_TRUE(KOVA_CHECKBOX.update);
    wait_ms(1);
    EXPECT_EQ(CountOf(BLUE), 240 * 40 - 21 * 21);  // only cb repainted
    EXPECT_EQ(Pixel(other->xpos, other->ypos), BLUE);
  }
}

TEST_F(CheckboxTest, NullHandlesAreAccepted) {
  KOVA_CheckboxSetStyle(nullptr, STYLE_FLAT);
  KOVA_CheckboxSetFrameSize(nullptr, 3);
  KOVA_CheckboxSetColor(nullptr, 1, 2);
  KOVA_CheckboxSetAktiv(nullptr, true);
  KOVA_CheckboxSetHandler(nullptr, (void*)Record);
  P_KOVA_CheckboxDraw(nullptr);
  EXPECT_FALSE(KOVA_CheckboxIsAktiv(nullptr));
  EXPECT_FALSE(KOVA_CHECKBOX.update);
}
