// SPDX-License-Identifier: MIT
// Gauge: the bar length and the empty part for the four directions, the
// 3D and flat borders with the flat frame limit, ranges up to the whole
// int32 range, the value and range clamps, the redraw rule, and the
// reference screen of its variants.
#include "kova_gauge.h"

#include <limits.h>

#include "kova_gui_test.h"

namespace {

const uint16_t BACK = 0xD69A;  // default empty part
const uint16_t WHITE = 0xFFFF, BLACK = 0x0000, RED = 0xF800, GREEN = 0x07E0, BLUE = 0x001F;

class GaugeTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    SWINDOW_t* win = KOVA_WindowCreateMain(1);
    KOVA_WindowSetColor(win, BLACK, WHITE);  // the grey empty part stands out on white
    g = KOVA_GaugeCreate(10, 10, 100, 20);
    wait_ms(1);
  }

  bool Marked(const SGAUGE_t* p) const { return (p->status & KOVA_STATUS_REDRAW) != 0 && KOVA_GAUGE.update; }

  // The pixels of colour c inside the rectangle.
  static PixelSet PixelsIn(uint16_t c, int x, int y, int w, int h) {
    PixelSet set;
    for (const auto& p : Rect(x, y, w, h)) {
      if (Pixel(p.first, p.second) == c) set.insert(p);
    }
    return set;
  }

  SGAUGE_t* g = nullptr;
};

}  // namespace

TEST_F(GaugeTest, DefaultGaugeAtFiftyIsHalfABlackBarInALoweredFrame) {
  ASSERT_NE(g, nullptr);
  EXPECT_EQ(KOVA_GetUsedRam(), 20u + 36u);
  KOVA_GaugeSetValue(g, 50);
  wait_ms(1);
  // Inner area (12, 12) .. (107, 27): bar columns 12..59, empty 60..107.
  EXPECT_PIXELS(PixelsIn(BLACK, 12, 12, 96, 16), Rect(12, 12, 48, 16));
  EXPECT_PIXELS(PixelsOf(BACK), Rect(60, 12, 48, 16));
  // Lowered: dark outer top-left, light outer bottom-right.
  EXPECT_EQ(Pixel(10, 10), BLACK);
  EXPECT_EQ(Pixel(11, 11), 0x8410);
  EXPECT_EQ(Pixel(109, 29), WHITE);
  EXPECT_EQ(Pixel(108, 28), 0xEF5D);
  EXPECT_EQ(Pixel(9, 9), WHITE);
  EXPECT_EQ(Pixel(110, 30), WHITE);
}

TEST_F(GaugeTest, BarLengthIsTheTruncatedShareOfTheInnerLength) {
  // Inner length 96 over the default range 0..100.
  const struct {
    int32_t value;
    int bar;
  } cases[] = {
      {50, 48},   // 0.96 x 50
      {33, 31},   // 31.68, truncated
      {0, 0},     // min: no bar
      {100, 96},  // max: full bar
      {1, 0},     // 0.96, truncated
      {99, 95},   // 95.04
  };
  for (const auto& c : cases) {
    KOVA_GaugeSetValue(g, c.value);
    KOVA_ReDraw();
    EXPECT_PIXELS(PixelsIn(BLACK, 12, 12, 96, 16), Rect(12, 12, c.bar, 16)) << "value " << c.value;
    EXPECT_PIXELS(PixelsOf(BACK), Rect(12 + c.bar, 12, 96 - c.bar, 16)) << "value " << c.value;
  }
}

TEST_F(GaugeTest, EachDirectionAnchorsTheBarAtItsEdge) {
  // 84 x 84 at (120, 100): inner 80 x 80 from (122, 102); value 25 gives
  // a bar of 20 pixels.
  const struct {
    SGAUGE_TYP_t typ;
    int ex, ey, ew, eh;  // empty part
  } cases[] = {
      {SGAUGE_RL, 142, 102, 60, 80}, {SGAUGE_LR, 122, 102, 60, 80}, {SGAUGE_TB, 122, 122, 80, 60},
      {SGAUGE_BT, 122, 102, 80, 60}, {(SGAUGE_TYP_t)4, 0, 0, 0, 0},  // unknown: the whole inside is bar
  };
  SGAUGE_t* sq = KOVA_GaugeCreate(120, 100, 84, 84);
  KOVA_GaugeSetColor(sq, RED, GREEN);
  KOVA_GaugeSetValue(sq, 25);
  for (const auto& c : cases) {
    KOVA_GaugeSetTyp(sq, c.typ);
    KOVA_ReDraw();
    const PixelSet empty = Rect(c.ex, c.ey, c.ew, c.eh);
    PixelSet bar = Rect(122, 102, 80, 80);
    for (const auto& p : empty) bar.erase(p);
    EXPECT_PIXELS(PixelsOf(GREEN), empty) << "typ " << (int)c.typ;
    EXPECT_PIXELS(PixelsOf(RED), bar) << "typ " << (int)c.typ;
  }
}

TEST_F(GaugeTest, RangesAcrossZeroAndWiderThanInt32GiveASoundBar) {
  const struct {
    int32_t lo, hi, value;
    int bar;  // of the inner length 96
  } cases[] = {
      {-50, 50, 0, 48},  // half
      {-50, 50, -50, 0},
      {-50, 50, 50, 96},
      {INT32_MIN, INT32_MAX, 0, 48},  // the span does not fit in int32
      {INT32_MIN, INT32_MAX, INT32_MIN, 0},
      {INT32_MIN, INT32_MAX, INT32_MAX, 96},
      {INT32_MIN, INT32_MAX, INT32_MAX / 2, 72},
      {-1000, INT32_MAX, INT32_MAX, 96},
  };
  for (const auto& c : cases) {
    KOVA_GaugeSetMinMax(g, c.lo, c.hi);
    KOVA_GaugeSetValue(g, c.value);
    ASSERT_EQ(KOVA_GaugeGetValue(g), c.value);
    KOVA_ReDraw();
    EXPECT_PIXELS(PixelsIn(BLACK, 12, 12, 96, 16), Rect(12, 12, c.bar, 16))
        << c.lo << ".." << c.hi << " at " << c.value;
    EXPECT_PIXELS(PixelsOf(BACK), Rect(12 + c.bar, 12, 96 - c.bar, 16)) << c.lo << ".." << c.hi << " at " << c.value;
  }
}

TEST_F(GaugeTest, ValuesAndRangesAreClampedAndMarkOnlyOnChange) {
  enum Op : uint8_t { VALUE, MINMAX };
  const struct {
    const char* what;
    int32_t value;  // before the call, in the default range 0..100
    Op op;
    int32_t a, b;
    int32_t min, max, akt;  // afterwards
    bool marked;
  } cases[] = {
      {"above max", 0, VALUE, 500, 0, 0, 100, 100, true},
      {"below min", 0, VALUE, -5, 0, 0, 100, 0, false},
      {"below min from 50", 50, VALUE, -5, 0, 0, 100, 0, true},
      {"same value", 40, VALUE, 40, 0, 0, 100, 40, false},
      {"empty range", 10, MINMAX, 10, 10, 0, 100, 10, false},
      {"reversed range", 10, MINMAX, 80, 20, 0, 100, 10, false},
      {"value raised to min", 10, MINMAX, 20, 80, 20, 80, 20, true},
      {"value lowered to max", 90, MINMAX, 20, 80, 20, 80, 80, true},
      {"same range", 50, MINMAX, 0, 100, 0, 100, 50, false},
      {"only max changes", 50, MINMAX, 0, 60, 0, 60, 50, true},
  };
  for (const auto& c : cases) {
    KOVA_GaugeSetMinMax(g, 0, 100);
    KOVA_GaugeSetValue(g, c.value);
    wait_ms(1);
    ASSERT_FALSE(Marked(g)) << c.what;
    if (c.op == VALUE) {
      KOVA_GaugeSetValue(g, c.a);
    } else {
      KOVA_GaugeSetMinMax(g, c.a, c.b);
    }
    EXPECT_EQ(g->min_value, c.min) << c.what;
    EXPECT_EQ(g->max_value, c.max) << c.what;
    EXPECT_EQ(KOVA_GaugeGetValue(g), c.akt) << c.what;
    EXPECT_EQ(Marked(g), c.marked) << c.what;
  }
}

TEST_F(GaugeTest, FlatFrameIsLimitedByHalfTheWidthThenHalfTheHeight) {
  const struct {
    uint16_t w, h;
    uint8_t frame;
    int32_t value;
    int ex, ey, ew, eh;  // empty part relative to the corner; the rest is bar colour
  } cases[] = {
      {40, 20, 30, 50, 0, 0, 0, 0},    // 30 -> 20 -> 10: inside 20 x 0
      {40, 20, 8, 50, 20, 8, 12, 4},   // inside 24 x 4, bar 12
      {40, 20, 0, 25, 10, 0, 30, 20},  // no frame: the bar starts at the edge
      {20, 40, 15, 0, 0, 0, 0, 0},     // 15 -> 10: inside 0 wide, nothing to empty
      {40, 20, 1, 0, 1, 1, 38, 18},    // value 0: the whole inside is empty
  };
  for (const auto& c : cases) {
    sim_board_reset();
    KOVA_Init();
    SWINDOW_t* win = KOVA_WindowCreateMain(1);
    KOVA_WindowSetColor(win, BLACK, WHITE);
    SGAUGE_t* f = KOVA_GaugeCreate(50, 60, c.w, c.h);
    KOVA_GaugeSetStyle(f, STYLE_FLAT);
    KOVA_GaugeSetFrameSize(f, c.frame);
    KOVA_GaugeSetColor(f, RED, GREEN);
    KOVA_GaugeSetValue(f, c.value);
    wait_ms(1);
    const PixelSet empty = Rect(50 + c.ex, 60 + c.ey, c.ew, c.eh);
    PixelSet bar = Rect(50, 60, c.w, c.h);
    for (const auto& p : empty) bar.erase(p);
    EXPECT_PIXELS(PixelsOf(GREEN), empty) << c.w << "x" << c.h << " frame " << (int)c.frame;
    EXPECT_PIXELS(PixelsOf(RED), bar) << c.w << "x" << c.h << " frame " << (int)c.frame;
  }
}

TEST_F(GaugeTest, RaisedStyleAndSettersRedrawOnlyOnChange) {
  KOVA_GaugeSetValue(g, 50);
  wait_ms(1);
  KOVA_ScreenDrawFullRect(0, 0, 240, 60, 0x1234);  // paint over the gauge
  KOVA_GaugeSetTyp(g, SGAUGE_RL);
  KOVA_GaugeSetStyle(g, STYLE_LOWERED);
  KOVA_GaugeSetFrameSize(g, 1);
  KOVA_GaugeSetColor(g, BLACK, BACK);
  KOVA_GaugeSetMinMax(g, 0, 100);
  KOVA_GaugeSetValue(g, 50);
  EXPECT_FALSE(Marked(g));
  wait_ms(1);
  EXPECT_EQ(CountOf(0x1234), 240 * 60);

  KOVA_GaugeSetStyle(g, STYLE_RAISED);
  EXPECT_TRUE(Marked(g));
  wait_ms(1);
  EXPECT_EQ(Pixel(10, 10), WHITE);  // raised: light outer top-left
  EXPECT_EQ(Pixel(109, 29), BLACK);
  EXPECT_PIXELS(PixelsOf(BACK), Rect(60, 12, 48, 16));
}

TEST_F(GaugeTest, GaugesOfAnotherWindowAreNotDrawn) {
  KOVA_WindowCreateChild(2, 100, 100, 100, 100);
  wait_ms(1);
  KOVA_ScreenDrawFullRect(0, 0, 240, 60, 0x1234);
  KOVA_GaugeSetValue(g, 70);  // g belongs to window 1
  wait_ms(1);
  EXPECT_EQ(CountOf(0x1234), 240 * 60);
  EXPECT_TRUE((g->status & KOVA_STATUS_REDRAW) != 0);  // drawn when window 1 is shown again
}

TEST_F(GaugeTest, NullHandlesAreAccepted) {
  KOVA_GaugeSetTyp(nullptr, SGAUGE_BT);
  KOVA_GaugeSetStyle(nullptr, STYLE_FLAT);
  KOVA_GaugeSetFrameSize(nullptr, 3);
  KOVA_GaugeSetColor(nullptr, 1, 2);
  KOVA_GaugeSetMinMax(nullptr, 1, 2);
  KOVA_GaugeSetValue(nullptr, 5);
  P_KOVA_GaugeDraw(nullptr);
  EXPECT_EQ(KOVA_GaugeGetValue(nullptr), 0);
  EXPECT_FALSE(KOVA_GAUGE.update);
}

TEST_F(GaugeTest, ReferenceScreenOfTheVariants) {
  KOVA_GaugeSetValue(g, 50);  // default: lowered, left to right
  SGAUGE_t* raised = KOVA_GaugeCreate(130, 10, 100, 20);
  KOVA_GaugeSetStyle(raised, STYLE_RAISED);
  KOVA_GaugeSetTyp(raised, SGAUGE_LR);
  KOVA_GaugeSetColor(raised, BLUE, WHITE);
  KOVA_GaugeSetValue(raised, 33);
  SGAUGE_t* flat = KOVA_GaugeCreate(10, 40, 100, 20);
  KOVA_GaugeSetStyle(flat, STYLE_FLAT);
  KOVA_GaugeSetFrameSize(flat, 3);
  KOVA_GaugeSetColor(flat, RED, 0xFFE0);
  KOVA_GaugeSetValue(flat, 75);
  SGAUGE_t* bare = KOVA_GaugeCreate(130, 40, 100, 20);
  KOVA_GaugeSetStyle(bare, STYLE_FLAT);
  KOVA_GaugeSetFrameSize(bare, 0);
  KOVA_GaugeSetColor(bare, GREEN, BLACK);
  KOVA_GaugeSetTyp(bare, SGAUGE_LR);
  KOVA_GaugeSetValue(bare, 60);

  const SGAUGE_TYP_t vertical[] = {SGAUGE_TB, SGAUGE_BT, SGAUGE_TB, SGAUGE_BT};
  const STYLE_TYP_t looks[] = {STYLE_LOWERED, STYLE_LOWERED, STYLE_RAISED, STYLE_FLAT};
  const int32_t values[] = {25, 80, 0, 100};
  for (int n = 0; n < 4; n++) {
    SGAUGE_t* v = KOVA_GaugeCreate((uint16_t)(10 + 40 * n), 80, 30, 120);
    KOVA_GaugeSetTyp(v, vertical[n]);
    KOVA_GaugeSetStyle(v, looks[n]);
    KOVA_GaugeSetFrameSize(v, 2);
    KOVA_GaugeSetColor(v, BLUE, BACK);
    KOVA_GaugeSetValue(v, values[n]);
  }
  SGAUGE_t* half = KOVA_GaugeCreate(170, 80, 60, 120);
  KOVA_GaugeSetTyp(half, SGAUGE_BT);
  KOVA_GaugeSetMinMax(half, -50, 50);
  KOVA_GaugeSetColor(half, RED, BACK);
  SGAUGE_t* wide = KOVA_GaugeCreate(10, 220, 220, 30);
  KOVA_GaugeSetMinMax(wide, INT32_MIN, INT32_MAX);
  KOVA_GaugeSetColor(wide, GREEN, BACK);
  SGAUGE_t* thick = KOVA_GaugeCreate(10, 270, 220, 40);
  KOVA_GaugeSetStyle(thick, STYLE_FLAT);
  KOVA_GaugeSetFrameSize(thick, 8);
  KOVA_GaugeSetColor(thick, BLACK, WHITE);
  KOVA_GaugeSetValue(thick, 10);
  wait_ms(1);

  // Spot checks from the geometry before the whole screen is compared.
  EXPECT_EQ(Pixel(119, 220 + 15), GREEN);  // wide range at 0: inner 216 from 12, bar 108 to column 119
  EXPECT_EQ(Pixel(120, 220 + 15), BACK);
  EXPECT_EQ(Pixel(200, 82 + 57), BACK);  // -50..50 at 0: inner rows 82..197, empty 82..139
  EXPECT_EQ(Pixel(200, 82 + 58), RED);
  ExpectScreenMatches("gauge");
}
