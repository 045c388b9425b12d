// SPDX-License-Identifier: MIT
// Screen drawing layer: clamping, zero sizes, 3D frames and rings, arrow
// buttons, images.
#include <algorithm>
#include <map>
#include <vector>

#include "kova_screen.h"
#include "kova_test.h"
#include "lcd_st7783.h"

namespace {

const uint16_t INK = 0x1234, NONE = 0x0001;
const uint16_t W = 0xFFFF, L = 0xEF5D, G = 0x8410, K = 0x0000;

class ScreenTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ZR_LCD_Init();
    sim_lcd_clear(NONE);
    sim_lcd_reset_counters();
  }

  // Every pixel that is not NONE, with its colour.
  static std::map<std::pair<int, int>, uint16_t> Painted() {
    std::map<std::pair<int, int>, uint16_t> m;
    for (int y = 0; y < 320; y++) {
      for (int x = 0; x < 240; x++) {
        if (Pixel(x, y) != NONE) m[{x, y}] = Pixel(x, y);
      }
    }
    return m;
  }
};

typedef std::map<std::pair<int, int>, uint16_t> ColourMap;

void Row(ColourMap& m, int y, int x0, int x1, uint16_t c) {
  for (int x = x0; x <= x1; x++) m[{x, y}] = c;
}
void Col(ColourMap& m, int x, int y0, int y1, uint16_t c) {
  for (int y = y0; y <= y1; y++) m[{x, y}] = c;
}

// The raised 20 x 10 frame at (10, 10), pixel by pixel.
ColourMap RaisedFrame20x10() {
  ColourMap m;
  Row(m, 10, 10, 28, W);
  m[{29, 10}] = K;
  Row(m, 19, 10, 29, K);
  Col(m, 10, 10, 18, W);
  Col(m, 29, 10, 19, K);
  Row(m, 11, 11, 27, L);
  m[{28, 11}] = G;
  Col(m, 11, 11, 17, L);
  m[{11, 18}] = G;
  Row(m, 18, 11, 28, G);
  Col(m, 28, 11, 18, G);
  return m;
}

}  // namespace

TEST_F(ScreenTest, StartPointsAreClampedAndSizesShortened) {
  KOVA_ScreenDrawPixel(300, 400, INK);
  EXPECT_PIXELS(PixelsOf(INK), PixelSet({{239, 319}}));

  sim_lcd_clear(NONE);
  KOVA_ScreenDrawFullRect(230, 310, 20, 20, INK);
  EXPECT_PIXELS(PixelsOf(INK), Rect(230, 310, 10, 10));

  sim_lcd_clear(NONE);
  KOVA_ScreenStraight(5, 400, 50, LCD_DIR_HORIZONTAL, INK);
  EXPECT_PIXELS(PixelsOf(INK), Rect(5, 319, 50, 1));

  // A line's two end points are clamped separately.
  sim_lcd_clear(NONE);
  KOVA_ScreenDrawLine(0, 0, 500, 10, INK);
  const PixelSet clamped = PixelsOf(INK);
  sim_lcd_clear(NONE);
  ZR_Graphic_DrawLine(0, 0, 239, 10, INK);
  EXPECT_PIXELS(clamped, PixelsOf(INK));
}

TEST_F(ScreenTest, ZeroSizesAndNullStringsDrawNothing) {
  char text[] = "x";
  KOVA_ScreenDrawFullRect(10, 10, 0, 5, INK);
  KOVA_ScreenDrawFullRect(10, 10, 5, 0, INK);
  KOVA_ScreenDrawFullCircle(10, 10, 0, INK);
  KOVA_ScreenStraight(10, 10, 0, LCD_DIR_VERTICAL, INK);
  KOVA_ScreenDrawArrowBtn(10, 10, 0, SARROW_UP, INK, INK);
  KOVA_ScreenDraw3DFrame(10, 10, 0, 5, STYLE_RAISED);
  KOVA_ScreenDraw3DFrame(10, 10, 20, 20, STYLE_FLAT);
  KOVA_ScreenDraw3DFrame(10, 10, 20, 20, (STYLE_TYP_t)3);
  KOVA_ScreenDraw3DCircle(10, 10, 0, STYLE_RAISED);
  KOVA_ScreenDraw3DCircle(10, 10, 5, STYLE_FLAT);
  KOVA_ScreenDrawString(5, 5, nullptr, nullptr, INK, INK);
  (void)text;
  EXPECT_EQ(sim_lcd_counters().data_writes, 0u);
}

TEST_F(ScreenTest, RaisedAndLowered3DFrames) {
  KOVA_ScreenDraw3DFrame(10, 10, 20, 10, STYLE_RAISED);
  EXPECT_EQ(Painted(), RaisedFrame20x10());

  sim_lcd_clear(NONE);
  KOVA_ScreenDraw3DFrame(10, 10, 20, 10, STYLE_LOWERED);
  ColourMap lowered = RaisedFrame20x10();
  const std::map<uint16_t, uint16_t> swap = {{W, K}, {K, W}, {L, G}, {G, L}};
  for (auto& p : lowered) p.second = swap.at(p.second);
  EXPECT_EQ(Painted(), lowered);
}

TEST_F(ScreenTest, ArrowButton) {
  // Border and triangle (base (4,16)-(16,16), apex (10,4)) in black.
  KOVA_ScreenDrawArrowBtn(0, 0, 20, SARROW_UP, K, 0xD69A);
  const PixelSet black = PixelsOf(K);
  sim_lcd_clear(NONE);
  ZR_Graphic_DrawLine(4, 16, 16, 16, K);
  ZR_Graphic_DrawLine(4, 16, 10, 4, K);
  ZR_Graphic_DrawLine(16, 16, 10, 4, K);
  PixelSet expected = PixelsOf(K);
  for (const auto& p : Rect(0, 0, 20, 20)) {
    if (p.first == 0 || p.first == 19 || p.second == 0 || p.second == 19) expected.insert(p);
  }
  EXPECT_PIXELS(black, expected);

  // At the right edge the side shrinks for both directions: a 10 x 10 button.
  sim_lcd_clear(NONE);
  KOVA_ScreenDrawArrowBtn(230, 0, 20, SARROW_LEFT, K, 0xD69A);
  PixelSet painted;
  for (const auto& p : Painted()) painted.insert(p.first);
  EXPECT_PIXELS(painted, Rect(230, 0, 10, 10));
  EXPECT_EQ(Pixel(231, 1), 0xD69A);
  EXPECT_EQ(Pixel(234, 5), K);  // apex of the left arrow at (x + 4, y + s / 2)
  EXPECT_EQ(Pixel(236, 4), K);  // base from (x + s - 4, y + 4)
}

TEST_F(ScreenTest, ThreeDCircleIsLightUpperLeftWhenRaised) {
  const struct {
    STYLE_TYP_t style;
    uint16_t top, left, bottom, right, inner_top, inner_bottom;
  } cases[] = {{STYLE_RAISED, W, W, K, K, L, G}, {STYLE_LOWERED, K, K, W, W, G, L}};
  for (const auto& c : cases) {
    sim_lcd_clear(NONE);
    KOVA_ScreenDraw3DCircle(50, 50, 10, c.style);
    EXPECT_EQ(Pixel(50, 40), c.top);
    EXPECT_EQ(Pixel(40, 50), c.left);
    EXPECT_EQ(Pixel(50, 60), c.bottom);
    EXPECT_EQ(Pixel(60, 50), c.right);
    EXPECT_EQ(Pixel(50, 41), c.inner_top);
    EXPECT_EQ(Pixel(50, 59), c.inner_bottom);
    EXPECT_EQ(Pixel(50, 50), NONE);  // only the ring is drawn
  }
}

TEST_F(ScreenTest, ImagesAreClippedNeverScaled) {
  // A 4 x 3 image whose pixels encode their own position.
  std::vector<uint16_t> table;
  for (int row = 0; row < 3; row++) {
    for (int col = 0; col < 4; col++) table.push_back((uint16_t)(0x100 * (row + 1) + col));
  }
  ZR_Image img = {table.data(), 4, 3};
  const struct {
    int x, y, w, h, shown_w, shown_h;
  } cases[] = {
      {10, 20, 100, 100, 4, 3},  // an area larger than the image shows the image only
      {10, 20, 2, 2, 2, 2},      // a smaller area shows its top-left part
      {238, 318, 4, 3, 2, 2},    // clipped at the screen's edges
      {10, 20, 0, 3, 0, 0},
  };
  for (const auto& c : cases) {
    sim_lcd_clear(NONE);
    KOVA_ScreenDrawImage(&img, (uint16_t)c.x, (uint16_t)c.y, (uint16_t)c.w, (uint16_t)c.h);
    ColourMap expected;
    for (int row = 0; row < c.shown_h; row++) {
      for (int col = 0; col < c.shown_w; col++) expected[{c.x + col, c.y + row}] = table[row * 4 + col];
    }
    EXPECT_EQ(Painted(), expected) << "area " << c.w << " x " << c.h << " at " << c.x << "," << c.y;
  }
}

namespace {

// The pixels a drawing painted on a screen cleared to NONE, moved by (dx,
// dy) and cut to the panel: what the same drawing at a point that much
// further on shows when nothing wraps.
ColourMap MovedOntoPanel(const ColourMap& m, int dx, int dy) {
  ColourMap out;
  for (const auto& p : m) {
    const int x = p.first.first + dx, y = p.first.second + dy;
    if (x >= 0 && x < 240 && y >= 0 && y < 320) out[{x, y}] = p.second;
  }
  return out;
}

bool SameColours(const ColourMap& a, const ColourMap& b) { return a == b; }

}  // namespace

// A ring whose centre is near the left or top edge has points at negative
// coordinates; they are left out rather than clamped onto the last column
// or row. The part on the screen is the ring as it is drawn in the open.
TEST_F(ScreenTest, ThreeDRingsCrossingTheLeftOrTopEdgeLeaveOutWhatLiesBeyond) {
  const struct {
    const char* name;
    uint16_t x, y;  // centre near the edge
    int dx, dy;     // the same ring drawn this far further on, in the open
  } cases[] = {
      {"left edge", 3, 100, 100, 0},
      {"top edge", 100, 3, 0, 100},
      {"top left corner", 4, 6, 100, 100},
  };
  for (const auto& c : cases) {
    for (STYLE_TYP_t style : {STYLE_RAISED, STYLE_LOWERED}) {
      sim_lcd_clear(NONE);
      KOVA_ScreenDraw3DCircle((uint16_t)(c.x + c.dx), (uint16_t)(c.y + c.dy), 10, style);
      const ColourMap open = Painted();
      sim_lcd_clear(NONE);
      KOVA_ScreenDraw3DCircle(c.x, c.y, 10, style);
      EXPECT_TRUE(SameColours(Painted(), MovedOntoPanel(open, -c.dx, -c.dy))) << c.name << " style " << style;
      for (int y = 0; y < 320; y++) EXPECT_EQ(Pixel(239, y), NONE) << c.name << ": stray pixel in column 239";
      for (int x = 0; x < 240; x++) EXPECT_EQ(Pixel(x, 319), NONE) << c.name << ": stray pixel in row 319";
    }
  }
  // At the right and bottom edges points are still clamped onto the edge.
  sim_lcd_clear(NONE);
  KOVA_ScreenDraw3DCircle(236, 100, 10, STYLE_RAISED);  // radius cut to 4
  EXPECT_EQ(Pixel(239, 100), K);
  EXPECT_EQ(Pixel(232, 100), W);
  sim_lcd_clear(NONE);
  KOVA_ScreenDraw3DCircle(100, 317, 10, STYLE_RAISED);  // radius cut to 3
  EXPECT_EQ(Pixel(100, 319), K);
  EXPECT_EQ(Pixel(100, 314), W);
}

// A frame one pixel wide at column 0 (or one pixel high at row 0) has its
// inner shadow edge at column (row) -1: it is left out instead of showing
// as a line at the far edge of the screen. (Its inner light edge lies one
// pixel inside, as for any frame too thin for its inner edges.)
TEST_F(ScreenTest, ThreeDFramesOnePixelThinAtTheLeftOrTopEdgeStayThere) {
  const struct {
    const char* name;
    uint16_t x, y, w, h;
  } cases[] = {
      {"one column wide at the left edge", 0, 10, 1, 20},
      {"one row high at the top edge", 10, 0, 20, 1},
  };
  for (const auto& c : cases) {
    for (STYLE_TYP_t style : {STYLE_RAISED, STYLE_LOWERED}) {
      sim_lcd_clear(NONE);
      KOVA_ScreenDraw3DFrame(c.x, c.y, c.w, c.h, style);
      const PixelSet near = Rect(c.x, c.y, c.w + 1, c.h + 1);
      for (const auto& p : Painted()) {
        EXPECT_TRUE(near.count(p.first) == 1)
            << c.name << " style " << style << ": stray pixel at " << p.first.first << "," << p.first.second;
      }
      EXPECT_EQ(Pixel(c.x, c.y), style == STYLE_RAISED ? K : W) << c.name;
    }
  }
}

// Characters that start past the right edge and rows below the bottom
// edge have no place in the display's memory: the screen layer leaves
// them out. What shows is what the font renderer shows for the same
// string, which hands all of them to the display.
TEST_F(ScreenTest, StringsShowWhatTheFontRendererShowsWithoutWritingOffThePanel) {
  char text[] = "Hello, world";
  const struct {
    const char* name;
    uint16_t x, y;
    ZR_Font* font;
  } cases[] = {
      {"past the right edge", 200, 100, &Arial_13x19},
      {"a cell across the right edge", 235, 50, &Arial_10x15},
      {"past the bottom edge", 10, 310, &Arial_13x19},
      {"at the bottom right corner", 230, 315, &Arial_10x15},
  };
  for (const auto& c : cases) {
    sim_lcd_clear(NONE);
    sim_lcd_reset_counters();
    ZR_Font_DrawString(c.x, c.y, text, c.font, K, W);
    EXPECT_GT(sim_lcd_counters().offpanel, 0u) << c.name;
    const ColourMap shown = Painted();
    sim_lcd_clear(NONE);
    sim_lcd_reset_counters();
    KOVA_ScreenDrawString(c.x, c.y, text, c.font, K, W);
    EXPECT_EQ(sim_lcd_counters().offpanel, 0u) << c.name;
    EXPECT_TRUE(SameColours(Painted(), shown)) << c.name;
  }
}

// A disc drawn through the screen layer touches the right or bottom edge
// with its outermost column or row one past it; those pixels are left out.
TEST_F(ScreenTest, DiscsAtTheRightAndBottomEdgesWriteNothingOffThePanel) {
  const struct {
    const char* name;
    uint16_t x, y, r;
  } cases[] = {
      {"right edge", 230, 100, 20},
      {"bottom edge", 100, 310, 20},
      {"bottom right corner", 235, 315, 8},
  };
  for (const auto& c : cases) {
    sim_lcd_reset_counters();
    KOVA_ScreenDrawFullCircle(c.x, c.y, c.r, INK);
    EXPECT_EQ(sim_lcd_counters().offpanel, 0u) << c.name;
    EXPECT_EQ(Pixel(c.x, c.y), INK) << c.name;
  }
}

// ---- Bodies painted once ---------------------------------------------------------

namespace {

// The looks as fills over fills: the body in one colour, then the frame or
// the inside over it; then each hole painted over in its own colour, as
// the drawing that leaves them to itself does.
void P_BoxByFills(uint16_t x, uint16_t y, uint16_t w, uint16_t h, STYLE_TYP_t style, uint8_t frame_size,
                  uint16_t col_frame, uint16_t col_fill) {
  if (style == STYLE_RAISED || style == STYLE_LOWERED) {
    KOVA_ScreenDrawFullRect(x, y, w, h, col_fill);
    KOVA_ScreenDraw3DFrame(x, y, w, h, style);
  } else if (frame_size == 0) {
    KOVA_ScreenDrawFullRect(x, y, w, h, col_fill);
  } else {
    uint16_t d = frame_size;
    KOVA_ScreenDrawFullRect(x, y, w, h, col_frame);
    if (2 * d > w) d = w / 2;
    if (2 * d > h) d = h / 2;
    KOVA_ScreenDrawFullRect((uint16_t)(x + d), (uint16_t)(y + d), (uint16_t)(w - 2 * d), (uint16_t)(h - 2 * d),
                            col_fill);
  }
}

void P_PaintHoles(const KOVA_HOLES_t& holes) {
  for (uint8_t n = 0; n < holes.n; n++) {
    const KOVA_RECT_t& r = holes.r[n];
    KOVA_ScreenDrawFullRect(r.x, r.y, r.w, r.h, (uint16_t)(0x4000 + n));
  }
}

// Pixels of the rectangle that no hole covers.
uint32_t P_Uncovered(uint16_t x, uint16_t y, uint16_t w, uint16_t h, const KOVA_HOLES_t& holes) {
  uint32_t n = 0;
  for (uint32_t py = y; py < (uint32_t)y + h; py++) {
    for (uint32_t px = x; px < (uint32_t)x + w; px++) {
      bool covered = false;
      for (uint8_t k = 0; k < holes.n && !covered; k++) {
        const KOVA_RECT_t& r = holes.r[k];
        covered = px >= r.x && px < (uint32_t)r.x + r.w && py >= r.y && py < (uint32_t)r.y + r.h;
      }
      if (!covered) n++;
    }
  }
  return n;
}

}  // namespace

// Random bodies on the screen in every look, with and without holes that
// are painted afterwards: the same screen as the fills over fills, and a
// flat body writes each pixel outside the holes exactly once.
TEST_F(ScreenTest, BodiesPaintedOnceLeaveTheScreenOfFillsOverFills) {
  uint32_t seed = 12345;
  auto dice = [&seed](uint32_t lo, uint32_t hi) {
    seed = seed * 1103515245u + 12345u;
    return lo + (seed >> 8) % (hi - lo + 1);
  };
  for (int i = 0; i < 300; i++) {
    const uint16_t w = (uint16_t)dice(1, 120), h = (uint16_t)dice(1, 120);
    const uint16_t x = (uint16_t)dice(0, 240 - w), y = (uint16_t)dice(0, 320 - h);
    const STYLE_TYP_t style = (STYLE_TYP_t)dice(0, 3);
    const uint8_t frame_size = (uint8_t)dice(0, 12);
    const uint16_t col_frame = (uint16_t)dice(0, 0xFFFF);
    const uint16_t col_fill = dice(0, 3) == 0 ? col_frame : (uint16_t)dice(0, 0xFFFF);
    KOVA_HOLES_t holes = {0, {}};
    for (uint32_t n = dice(0, 4); n > 0; n--) {
      const uint16_t hw = (uint16_t)dice(1, w), hh = (uint16_t)dice(1, h);
      const uint16_t hx = (uint16_t)(x + dice(0, w - hw)), hy = (uint16_t)(y + dice(0, h - hh));
      P_KOVA_ScreenHoleAdd(&holes, KOVA_RECT_t{hx, hy, hw, hh});
    }
    SCOPED_TRACE(testing::Message() << "body " << x << "," << y << " " << w << "x" << h << " style " << style
                                    << " frame " << (int)frame_size << " holes " << (int)holes.n);

    sim_lcd_clear(NONE);
    P_BoxByFills(x, y, w, h, style, frame_size, col_frame, col_fill);
    P_PaintHoles(holes);
    const ScreenCopy expected = CopyScreen();

    sim_lcd_clear(NONE);
    sim_lcd_reset_counters();
    const uint16_t inset = P_KOVA_ScreenDrawBox(x, y, w, h, style, frame_size, col_frame, col_fill, &holes);
    const uint32_t body_pixels = sim_lcd_counters().pixel_writes;
    P_PaintHoles(holes);
    ASSERT_TRUE(CopyScreen() == expected);
    EXPECT_EQ(inset, P_KOVA_ScreenBoxInset(w, h, style, frame_size));
    if (style != STYLE_RAISED && style != STYLE_LOWERED) {
      EXPECT_EQ(body_pixels, P_Uncovered(x, y, w, h, holes));
    }
  }
}

// The arrow buttons the widgets draw, flat and under a raised frame: the
// screen of the public button (and the frame over it), the flat one with
// one write per pixel of its square but for the arrow.
TEST_F(ScreenTest, ArrowButtonsPaintedOnceLeaveTheScreenOfThePublicButton) {
  for (const uint16_t s : {5, 8, 9, 20, 21}) {
    for (const SSCREEN_ARROW_t m : {SARROW_UP, SARROW_DOWN, SARROW_LEFT, SARROW_RIGHT}) {
      for (const bool look3d : {false, true}) {
        SCOPED_TRACE(testing::Message() << "side " << s << " arrow " << m << " 3D " << look3d);
        sim_lcd_clear(NONE);
        KOVA_ScreenDrawArrowBtn(30, 40, s, m, INK, W);
        if (look3d) KOVA_ScreenDraw3DFrame(30, 40, s, s, STYLE_RAISED);
        const ScreenCopy expected = CopyScreen();
        sim_lcd_clear(NONE);
        P_KOVA_ScreenArrowBtn(30, 40, s, m, INK, W, look3d);
        ASSERT_TRUE(CopyScreen() == expected);
      }
    }
    sim_lcd_clear(NONE);
    sim_lcd_reset_counters();
    P_KOVA_ScreenArrowBtn(30, 40, s, (SSCREEN_ARROW_t)4, INK, W, false);  // no arrow
    EXPECT_EQ(sim_lcd_counters().pixel_writes, (uint32_t)s * s);
  }
}

// Holes beyond the limit keep the largest; an empty one is not kept.
TEST_F(ScreenTest, HolesKeepTheLargest) {
  KOVA_HOLES_t holes = {0, {}};
  P_KOVA_ScreenHoleAdd(&holes, KOVA_RECT_t{0, 0, 0, 10});
  EXPECT_EQ(holes.n, 0);
  for (uint16_t n = 1; n <= KOVA_HOLES_MAX + 4; n++) P_KOVA_ScreenHoleAdd(&holes, KOVA_RECT_t{0, 0, n, 1});
  ASSERT_EQ(holes.n, KOVA_HOLES_MAX);
  uint16_t smallest = 0xFFFF;
  for (uint8_t n = 0; n < holes.n; n++) smallest = std::min(smallest, holes.r[n].w);
  EXPECT_EQ(smallest, 5);
}
