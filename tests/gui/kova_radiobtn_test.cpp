// SPDX-License-Identifier: MIT
// Radio button: placement, activation by touch through the simulated touch
// controller and by program, groups within and across windows, the hit
// square, and the look of the circle and its dot.
#include "kova_radiobtn.h"

#include "kova_gui_test.h"

namespace {

const uint16_t RED = 0xF800, GREEN = 0x07E0, BLUE = 0x001F;

// The dot's radius: red pixels to the right of the centre on the centre
// row, before the first other colour; -1 when the centre is not red.
int DotRadius(const SRBTN_t* rb) {
  const int r = rb->size / 2, cx = rb->xpos + r, cy = rb->ypos + r;
  if (sim_lcd_pixel((uint16_t)cx, (uint16_t)cy) != rb->col_frame) return -1;
  int n = 0;
  while (sim_lcd_pixel((uint16_t)(cx + n + 1), (uint16_t)cy) == rb->col_frame) n++;
  return n;
}

// Callback record: how often it ran, with which value, and whether at that
// moment the screen already showed `on` with a dot and `off` without.
int calls = 0;
bool last_value = false;
bool drawn_before_call = false;
SRBTN_t* on = nullptr;
SRBTN_t* off = nullptr;

void Record(bool value) {
  calls++;
  last_value = value;
  drawn_before_call = (on == nullptr || DotRadius(on) > 0) && (off == nullptr || DotRadius(off) < 0);
}

// A disc of mark 1 (or 0 to cut it out) drawn by the graphic primitive
// around the centre of the test's radio button, (112, 112).
void Disc(int r, uint16_t mark) { ZR_Graphic_DrawFullCircle(112, 112, (int16_t)r, mark); }

class RadioButtonTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    calls = 0;
    last_value = false;
    drawn_before_call = false;
    on = off = nullptr;
    KOVA_WindowCreateMain(1);
  }
  // A red-on-green radio button with the counting callback.
  static SRBTN_t* Make(uint16_t x, uint16_t y, uint16_t s, uint16_t group) {
    SRBTN_t* rb = KOVA_RadioButtonCreate(x, y, s);
    KOVA_RadioButtonSetColor(rb, RED, GREEN);
    KOVA_RadioButtonSetGroup(rb, group);
    KOVA_RadioButtonSetHandler(rb, (void*)Record);
    return rb;
  }
  // Taps the middle of a radio button.
  static void TapOn(const SRBTN_t* rb) {
    tap((uint16_t)(rb->xpos + rb->size / 2), (uint16_t)(rb->ypos + rb->size / 2));
  }
};

}  // namespace

TEST_F(RadioButtonTest, CreateClipsTheSquareAndCountsItsRecord) {
  const uint32_t ram = KOVA_GetUsedRam();
  const struct {
    uint16_t x, y, s;
    bool made;
    uint16_t size;
  } cases[] = {{230, 10, 25, true, 10}, {237, 10, 25, false, 0}, {10, 300, 25, true, 20}, {240, 0, 10, false, 0}};
  uint32_t made = 0;
  for (const auto& c : cases) {
    SRBTN_t* p = KOVA_RadioButtonCreate(c.x, c.y, c.s);
    ASSERT_EQ(p != nullptr, c.made) << c.x << "," << c.y << "," << c.s;
    if (p == nullptr) continue;
    made++;
    EXPECT_EQ(p->size, c.size);
    EXPECT_EQ(p->group_nr, 0);
    EXPECT_EQ(p->style, STYLE_LOWERED);
    EXPECT_EQ(p->status, 0x80);  // inactive, to be drawn
  }
  EXPECT_EQ(KOVA_GetUsedRam(), ram + 28 * made);
}

TEST_F(RadioButtonTest, ATouchActivatesDrawsAndThenCallsBackOnce) {
  SRBTN_t* rb = Make(100, 100, 25, 0);
  wait_ms(1);
  EXPECT_EQ(DotRadius(rb), -1);
  on = rb;
  sim_panel_press(112, 112);
  wait_ms(600);  // held for several polls
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(last_value);
  EXPECT_TRUE(drawn_before_call);
  EXPECT_TRUE(KOVA_RadioButtonIsAktiv(rb));
  release();
  EXPECT_EQ(calls, 1);
}

TEST_F(RadioButtonTest, TouchingTheActiveOneChangesNothingButTakesTheTouch) {
  SRBTN_t* rb = Make(100, 100, 25, 0);
  TapOn(rb);
  ASSERT_EQ(calls, 1);
  KOVA_ScreenDrawFullRect(100, 100, 25, 25, BLUE);
  TapOn(rb);
  EXPECT_EQ(calls, 1);
  EXPECT_TRUE(KOVA_RadioButtonIsAktiv(rb));
  EXPECT_EQ(CountOf(BLUE), 25 * 25);  // not redrawn
  // The panel is released now; a new press on it is taken, one beside it not.
  EXPECT_TRUE(KOVA_RadioButtonTouch(true, 112, 112, false));
  EXPECT_FALSE(KOVA_RadioButtonTouch(true, 112, 112, false));  // the same press
  EXPECT_FALSE(KOVA_RadioButtonTouch(false, 0, 0, false));
  EXPECT_FALSE(KOVA_RadioButtonTouch(true, 150, 150, false));
  EXPECT_EQ(calls, 1);
}

TEST_F(RadioButtonTest, GroupsInOneWindowAreIndependent) {
  SRBTN_t* g0[3];
  SRBTN_t* g2[3];
  for (int i = 0; i < 3; i++) {
    g0[i] = Make((uint16_t)(20 + 40 * i), 20, 25, 0);
    g2[i] = Make((uint16_t)(20 + 40 * i), 80, 25, 2);
  }
  wait_ms(1);
  TapOn(g0[1]);
  on = g2[0];
  TapOn(g2[0]);
  EXPECT_TRUE(KOVA_RadioButtonIsAktiv(g0[1]));
  EXPECT_TRUE(KOVA_RadioButtonIsAktiv(g2[0]));
  // The member it turns off is drawn before the callback runs.
  on = g2[2];
  off = g2[0];
  TapOn(g2[2]);
  EXPECT_TRUE(drawn_before_call);
  const bool expected0[3] = {false, true, false}, expected2[3] = {false, false, true};
  for (int i = 0; i < 3; i++) {
    EXPECT_EQ(KOVA_RadioButtonIsAktiv(g0[i]), expected0[i]) << i;
    EXPECT_EQ(KOVA_RadioButtonIsAktiv(g2[i]), expected2[i]) << i;
    EXPECT_EQ(DotRadius(g0[i]) > 0, expected0[i]) << i;
    EXPECT_EQ(DotRadius(g2[i]) > 0, expected2[i]) << i;
  }
  EXPECT_EQ(calls, 3);  // only the activated ones call back
}

TEST_F(RadioButtonTest, SetAktivMarksTheOldAndTheNewMemberAndCallsNothing) {
  SRBTN_t* a = Make(20, 20, 25, 0);
  SRBTN_t* b = Make(60, 20, 25, 0);
  TapOn(a);
  ASSERT_EQ(calls, 1);
  KOVA_RadioButtonSetAktiv(b);
  EXPECT_FALSE(KOVA_RadioButtonIsAktiv(a));
  EXPECT_TRUE(KOVA_RadioButtonIsAktiv(b));
  EXPECT_EQ(a->status & 0x80, 0x80);
  EXPECT_EQ(b->status & 0x80, 0x80);
  EXPECT_TRUE(KOVA_RBTN.update);
  EXPECT_GT(DotRadius(a), 0);  // nothing drawn yet
  EXPECT_EQ(DotRadius(b), -1);
  wait_ms(1);
  EXPECT_EQ(DotRadius(a), -1);
  EXPECT_GT(DotRadius(b), 0);
  EXPECT_EQ(calls, 1);

  // Already active: nothing to mark.
  KOVA_RadioButtonSetAktiv(b);
  EXPECT_FALSE(KOVA_RBTN.update);
  EXPECT_EQ(b->status, SRBTN_AKTIV);
}

TEST_F(RadioButtonTest, SetGroupOnlyStoresTheNumber) {
  SRBTN_t* a = Make(20, 20, 25, 1);
  SRBTN_t* b = Make(60, 20, 25, 2);
  SRBTN_t* c = Make(100, 20, 25, 1);
  KOVA_RadioButtonSetAktiv(a);
  KOVA_RadioButtonSetAktiv(b);
  wait_ms(1);
  KOVA_RadioButtonSetGroup(b, 1);
  EXPECT_FALSE(KOVA_RBTN.update);
  EXPECT_TRUE(KOVA_RadioButtonIsAktiv(a));
  EXPECT_TRUE(KOVA_RadioButtonIsAktiv(b));
  // The next activation in the group turns both off.
  TapOn(c);
  EXPECT_FALSE(KOVA_RadioButtonIsAktiv(a));
  EXPECT_FALSE(KOVA_RadioButtonIsAktiv(b));
  EXPECT_EQ(DotRadius(a), -1);
  EXPECT_EQ(DotRadius(b), -1);
}

TEST_F(RadioButtonTest, AMemberInAHiddenWindowIsTurnedOffWithoutDrawing) {
  SRBTN_t* a = Make(20, 20, 25, 0);
  KOVA_RadioButtonSetAktiv(a);
  wait_ms(1);
  ASSERT_GT(DotRadius(a), 0);
  // A child window over the lower part of the screen; window 1 stays
  // visible behind it but is no longer active.
  KOVA_WindowCreateChild(2, 100, 150, 120, 120);
  SRBTN_t* b = Make(10, 10, 25, 0);
  wait_ms(1);
  TapOn(b);
  EXPECT_TRUE(KOVA_RadioButtonIsAktiv(b));
  EXPECT_FALSE(KOVA_RadioButtonIsAktiv(a));
  EXPECT_GT(DotRadius(a), 0);  // still shows its old state
  KOVA_WindowShow(1);
  wait_ms(1);
  EXPECT_EQ(DotRadius(a), -1);
  EXPECT_EQ(calls, 1);
}

TEST_F(RadioButtonTest, DotRadiusIsFourFifthsOfTheInside) {
  // Size 25: circle radius 12 around (112, 112).
  SRBTN_t* rb = Make(100, 100, 25, 0);
  KOVA_RadioButtonSetAktiv(rb);
  const struct {
    STYLE_TYP_t style;
    uint8_t frame;
    int inset, dot;
  } cases[] = {
      {STYLE_RAISED, 1, 2, 8}, {STYLE_LOWERED, 0, 2, 8}, {STYLE_FLAT, 2, 2, 8},
      {STYLE_FLAT, 0, 0, 9},   {STYLE_FLAT, 1, 1, 8},    {STYLE_FLAT, 7, 7, 4},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE("style " + std::to_string(c.style) + " frame " + std::to_string(c.frame));
    sim_lcd_clear(BLUE);
    KOVA_RadioButtonSetStyle(rb, c.style);
    KOVA_RadioButtonSetFrameSize(rb, c.frame);
    P_KOVA_RadioButtonDraw(rb);
    EXPECT_EQ(DotRadius(rb), c.dot);
    const PixelSet red = PixelsOf(RED);
    // Flat: the ring outside the inset is red as well; 3D rings are greys.
    sim_lcd_clear(0);
    if (c.style == STYLE_FLAT && c.frame > 0) {
      Disc(12, 1);
      Disc(12 - c.inset, 0);
    }
    Disc(c.dot, 1);
    EXPECT_PIXELS(red, PixelsOf(1));
  }
}

TEST_F(RadioButtonTest, DotRadiusIsTheFloatProductWithTheDouble08ForEveryRadius) {
  // The dot is the integer part of float(r - d) x 0.8 (a double), rounded
  // to float; the integer computation must give the same for every radius
  // a 16-bit size allows and every border up to the radius.
  for (uint32_t r = 0; r <= 0xFFFF; r++) {
    for (const uint32_t d : {0u, 1u, 2u, 3u, 4u, 7u, 255u, r / 2, r - (r > 0 ? 1 : 0), r}) {
      if (d > r) continue;
      const uint16_t expected = (uint16_t)(float)((float)(r - d) * 0.8);
      ASSERT_EQ(P_KOVA_RadioButtonDot((uint16_t)r, (uint16_t)d), expected) << "r " << r << ", d " << d;
    }
  }
  // A border wider than the radius (3D rings around a radius below 2,
  // which a created radio button never has) leaves no dot.
  EXPECT_EQ(P_KOVA_RadioButtonDot(1, 2), 0);
  EXPECT_EQ(P_KOVA_RadioButtonDot(0, 2), 0);
  EXPECT_EQ(P_KOVA_RadioButtonDot(5, 300), 0);
}

TEST_F(RadioButtonTest, AFlatRingAsWideAsTheRadiusFillsTheWholeDisc) {
  SRBTN_t* rb = Make(100, 100, 25, 0);
  KOVA_RadioButtonSetStyle(rb, STYLE_FLAT);
  sim_lcd_clear(0);
  Disc(12, 1);
  const PixelSet disc = PixelsOf(1);
  for (uint8_t frame : {12, 13, 200}) {
    for (bool aktiv : {false, true}) {
      SCOPED_TRACE("frame " + std::to_string(frame) + (aktiv ? " active" : " inactive"));
      if (aktiv) KOVA_RadioButtonSetAktiv(rb);
      KOVA_RadioButtonSetFrameSize(rb, frame);
      sim_lcd_clear(BLUE);
      P_KOVA_RadioButtonDraw(rb);
      EXPECT_PIXELS(PixelsOf(RED), disc);
      EXPECT_EQ(CountOf(GREEN), 0);
    }
  }
}

TEST_F(RadioButtonTest, TheCornersOfTheSquareTouchItButAreNotPainted) {
  SRBTN_t* rb = Make(100, 100, 25, 0);
  SRBTN_t* other = Make(20, 20, 25, 0);
  wait_ms(1);
  EXPECT_EQ(Pixel(100, 100), KOVA_COL_BACK);  // the window's background stays
  EXPECT_EQ(Pixel(124, 124), KOVA_COL_BACK);
  const struct {
    uint16_t x, y;
    bool hit;
  } cases[] = {{100, 100, true},  {125, 100, true},  {100, 125, true}, {125, 125, true},
               {126, 125, false}, {125, 126, false}, {99, 112, false}};
  for (const auto& c : cases) {
    uint16_t rx, ry;
    ASSERT_TRUE(sim_panel_raw_for_pixel(c.x, c.y, &rx, &ry)) << c.x << "," << c.y;
    KOVA_RadioButtonSetAktiv(other);
    tap(c.x, c.y);
    EXPECT_EQ(KOVA_RadioButtonIsAktiv(rb), c.hit) << c.x << "," << c.y;
  }
}

TEST_F(RadioButtonTest, NullHandlesAreAccepted) {
  KOVA_RadioButtonSetGroup(nullptr, 3);
  KOVA_RadioButtonSetStyle(nullptr, STYLE_FLAT);
  KOVA_RadioButtonSetFrameSize(nullptr, 3);
  KOVA_RadioButtonSetColor(nullptr, 1, 2);
  KOVA_RadioButtonSetAktiv(nullptr);
  KOVA_RadioButtonSetHandler(nullptr, (void*)Record);
  P_KOVA_RadioButtonDraw(nullptr);
  EXPECT_FALSE(KOVA_RadioButtonIsAktiv(nullptr));
  EXPECT_FALSE(KOVA_RBTN.update);
}
