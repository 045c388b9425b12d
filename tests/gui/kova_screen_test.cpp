// Screen drawing layer: clamping, zero sizes, 3D frames and rings, arrow
// buttons, images.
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
