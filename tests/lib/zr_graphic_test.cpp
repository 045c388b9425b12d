// SPDX-License-Identifier: MIT
// Graphic primitives: exact pixel sets of lines, circles and discs, run
// clipping in both orientations, streaming.
#include <vector>

#include "kova_test.h"
#include "lcd_st7783.h"
#include "zr_graphic.h"

namespace {

const uint16_t INK = 0xFFFF;

class GraphicTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ZR_LCD_Init();
  }
};

PixelSet Points(std::initializer_list<std::pair<int, int>> pts) { return PixelSet(pts); }

// A disc described column by column: {column, first row, last row}.
struct Column {
  int x, y0, y1;
};
PixelSet Columns(const std::vector<Column>& cols) {
  PixelSet s;
  for (const Column& c : cols) {
    for (int y = c.y0; y <= c.y1; y++) s.insert({c.x, y});
  }
  return s;
}

}  // namespace

TEST(GraphicSgn, Sign) {
  const struct {
    int16_t in, out;
  } cases[] = {{-7, -1}, {0, 0}, {9, 1}, {-32768, -1}, {32767, 1}};
  for (const auto& c : cases) EXPECT_EQ(P_Graphic_sgn(c.in), c.out) << c.in;
}

TEST_F(GraphicTest, LinesAreBresenhamWithBothEndPoints) {
  const struct {
    int x1, y1, x2, y2;
    PixelSet expected;
  } cases[] = {
      {0, 0, 3, 1, Points({{0, 0}, {1, 0}, {2, 1}, {3, 1}})},
      {0, 0, 1, 3, Points({{0, 0}, {0, 1}, {1, 2}, {1, 3}})},
      {5, 5, 5, 5, Points({{5, 5}})},
      {0, 0, 2, 2, Points({{0, 0}, {1, 1}, {2, 2}})},
      {3, 1, 0, 0, Points({{3, 1}, {2, 1}, {1, 0}, {0, 0}})},
      {10, 4, 10, 0, Points({{10, 4}, {10, 3}, {10, 2}, {10, 1}, {10, 0}})},
  };
  for (const auto& c : cases) {
    sim_lcd_clear(0);
    ZR_Graphic_DrawLine((int16_t)c.x1, (int16_t)c.y1, (int16_t)c.x2, (int16_t)c.y2, INK);
    EXPECT_PIXELS(PixelsOf(INK), c.expected) << "line " << c.x1 << "," << c.y1 << " - " << c.x2 << "," << c.y2;
  }
}

TEST(GraphicCircleWalk, VisitsTheAxisPointThenTheOctantToTheDiagonal) {
  // Each step keeps the pixel nearest the circle; the walk stops at the
  // diagonal and may end one step past it, as radius 1 does.
  typedef std::vector<std::pair<int, int>> Walk;
  const struct {
    int16_t r;
    Walk expected;
  } cases[] = {
      {0, {{0, 0}}},
      {1, {{0, 1}, {1, 0}}},
      {3, {{0, 3}, {1, 3}, {2, 2}}},
      {5, {{0, 5}, {1, 5}, {2, 5}, {3, 4}, {4, 3}}},
  };
  for (const auto& c : cases) {
    Walk narrow, wide;
    P_Graphic_CircleWalk(c.r, [&](int16_t x, int16_t y) { narrow.push_back({x, y}); });
    P_Graphic_CircleWalk((int32_t)c.r, [&](int32_t x, int32_t y) { wide.push_back({x, y}); });
    EXPECT_EQ(narrow, c.expected) << "radius " << c.r;
    EXPECT_EQ(wide, c.expected) << "radius " << c.r << ", 32-bit";
  }
}

TEST_F(GraphicTest, CircleOutlines) {
  ZR_Graphic_DrawCircle(50, 50, 1, INK);
  EXPECT_PIXELS(PixelsOf(INK), Points({{49, 50}, {51, 50}, {50, 49}, {50, 51}}));

  sim_lcd_clear(0);
  ZR_Graphic_DrawCircle(50, 50, 3, INK);
  PixelSet expected = Points({{48, 48}, {52, 48}, {48, 52}, {52, 52}});
  for (int d = -1; d <= 1; d++) {
    expected.insert({50 + d, 47});
    expected.insert({50 + d, 53});
    expected.insert({47, 50 + d});
    expected.insert({53, 50 + d});
  }
  EXPECT_EQ(expected.size(), 16u);
  EXPECT_PIXELS(PixelsOf(INK), expected);
}

TEST_F(GraphicTest, DiscsIncludingClippedAndClampedCentre) {
  // Radius 3 around (10, 10): runs plus outline.
  const PixelSet disc = Columns({{7, 9, 11}, {8, 8, 12}, {9, 7, 13}, {10, 7, 13}, {11, 7, 13}, {12, 8, 12}, {13, 9, 11}});
  ZR_Graphic_DrawFullCircle(10, 10, 3, INK);
  EXPECT_PIXELS(PixelsOf(INK), disc);

  // Centre one row from the top: the runs start at row 0, shortened.
  sim_lcd_clear(0);
  ZR_Graphic_DrawFullCircle(10, 1, 3, INK);
  EXPECT_PIXELS(PixelsOf(INK),
                Columns({{7, 0, 2}, {8, 0, 3}, {9, 0, 4}, {10, 0, 4}, {11, 0, 4}, {12, 0, 3}, {13, 0, 2}}));

  // A centre off the screen is clamped to (239, 319); what shows is the
  // upper-left quarter of the same disc drawn in the open.
  sim_lcd_clear(0);
  ZR_Graphic_DrawFullCircle(100, 100, 5, INK);
  PixelSet expected;
  for (const auto& p : PixelsOf(INK)) {
    if (p.first + 139 < 240 && p.second + 219 < 320) expected.insert({p.first + 139, p.second + 219});
  }
  sim_lcd_clear(0);
  ZR_Graphic_DrawFullCircle(300, 400, 5, INK);
  EXPECT_PIXELS(PixelsOf(INK), expected);
  EXPECT_EQ(Pixel(239, 319), INK);
}

TEST_F(GraphicTest, ZeroAndNegativeRadiusDrawNothing) {
  sim_lcd_reset_counters();
  ZR_Graphic_DrawFullCircle(50, 50, 0, INK);
  ZR_Graphic_DrawFullCircle(50, 50, -4, INK);
  ZR_Graphic_DrawFullCircle(50, 50, -32768, INK);
  EXPECT_EQ(sim_lcd_counters().data_writes, 0u);
}

TEST_F(GraphicTest, StraightRunsClipAtTheFarEndInBothOrientations) {
  const struct {
    const char* name;
    LCD_MODE_t mode;
    int x, y, l;
    LCD_DIR_t d;
    PixelSet expected;
  } cases[] = {
      {"portrait horizontal", PORTRAIT, 230, 5, 20, LCD_DIR_HORIZONTAL, Rect(230, 5, 10, 1)},
      {"portrait vertical", PORTRAIT, 5, 310, 20, LCD_DIR_VERTICAL, Rect(5, 310, 1, 10)},
      {"landscape horizontal runs along y", LANDSCAPE, 5, 310, 20, LCD_DIR_HORIZONTAL, Rect(5, 310, 1, 10)},
      {"landscape vertical runs along x", LANDSCAPE, 230, 5, 20, LCD_DIR_VERTICAL, Rect(230, 5, 10, 1)},
      {"any non-zero direction is vertical", PORTRAIT, 7, 8, 3, (LCD_DIR_t)9, Rect(7, 8, 1, 3)},
      {"start past the right edge", PORTRAIT, 250, 5, 10, LCD_DIR_HORIZONTAL, PixelSet()},
      {"start past the bottom edge", PORTRAIT, 5, 330, 10, LCD_DIR_VERTICAL, PixelSet()},
      {"zero length", PORTRAIT, 5, 5, 0, LCD_DIR_HORIZONTAL, PixelSet()},
  };
  for (const auto& c : cases) {
    sim_board_reset();
    ZR_LCD_Init();
    if (c.mode != PORTRAIT) ZR_LCD_SetMode(c.mode);
    ZR_Graphic_DrawStraight((int16_t)c.x, (int16_t)c.y, (uint16_t)c.l, c.d, INK);
    EXPECT_PIXELS(PixelsOf(INK), c.expected) << c.name;
  }
}

TEST_F(GraphicTest, RunsStreamInBothDirections) {
  // Along the orientation's advance direction a run is one cursor placement
  // and a write per pixel; across it the entry mode is switched for the run
  // and switched back.
  const struct {
    LCD_MODE_t mode;
    LCD_DIR_t d;
    uint16_t across_entry;  // 0: no switch
  } cases[] = {
      {PORTRAIT, LCD_DIR_HORIZONTAL, 0},
      {PORTRAIT, LCD_DIR_VERTICAL, 0x1038},
      {LANDSCAPE, LCD_DIR_HORIZONTAL, 0},
      {LANDSCAPE, LCD_DIR_VERTICAL, 0x1030},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "mode " << (int)c.mode << ", direction " << (int)c.d);
    ZR_LCD_SetMode(c.mode);
    const uint16_t entry = c.mode == PORTRAIT ? 0x1030 : 0x1038;
    sim_lcd_trace(true);
    ZR_Graphic_DrawStraight(10, 12, 50, c.d, INK);
    std::vector<std::pair<SIM_BUS_KIND_t, uint32_t>> expected;
    const auto reg = [&](uint32_t r, uint32_t v) {
      expected.push_back({SIM_BUS_INDEX_WRITE, r});
      expected.push_back({SIM_BUS_DATA_WRITE, v});
    };
    if (c.across_entry != 0) reg(0x03, c.across_entry);
    reg(0x20, 10);
    reg(0x21, 12);
    expected.push_back({SIM_BUS_INDEX_WRITE, 0x22});
    for (int n = 0; n < 50; n++) expected.push_back({SIM_BUS_DATA_WRITE, INK});
    if (c.across_entry != 0) reg(0x03, entry);
    std::vector<std::pair<SIM_BUS_KIND_t, uint32_t>> actual;
    for (size_t i = 0; i < sim_lcd_trace_size(); i++) {
      actual.push_back({sim_lcd_trace_data()[i].kind, sim_lcd_trace_data()[i].value});
    }
    sim_lcd_trace(false);
    EXPECT_EQ(actual, expected);
  }
}

TEST_F(GraphicTest, FilledRectangles) {
  ZR_Graphic_DrawFullRect(10, 20, 3, 2, INK);
  EXPECT_PIXELS(PixelsOf(INK), Rect(10, 20, 3, 2));

  sim_lcd_clear(0);
  sim_lcd_reset_counters();
  ZR_Graphic_DrawFullRect(10, 20, 0, 5, INK);
  ZR_Graphic_DrawFullRect(10, 20, 5, 0, INK);
  ZR_Graphic_DrawFullRect(10, 20, 5, -3, INK);
  EXPECT_EQ(sim_lcd_counters().data_writes, 0u);

  // In landscape the width lies along y and the height along x.
  ZR_LCD_SetMode(LANDSCAPE);
  ZR_Graphic_DrawFullRect(10, 20, 3, 2, INK);
  EXPECT_PIXELS(PixelsOf(INK), Rect(10, 20, 2, 3));
}

// The disc keeps to the panel on every edge: what shows is the disc drawn
// in the open, moved and cut to the panel, and nothing is written off it.
TEST_F(GraphicTest, DiscsCrossingAnyEdgeShowTheirPartOnThePanelOnly) {
  const struct {
    const char* name;
    int16_t x, y, r;
    int dx, dy;  // the same disc this far further on lies in the open
  } cases[] = {
      {"left edge", 5, 100, 20, 100, 0},
      {"top edge", 100, 5, 20, 0, 100},
      {"right edge", 230, 100, 20, -100, 0},
      {"bottom edge", 100, 310, 20, 0, -100},
      {"left of the screen", -30, 100, 40, 100, 0},
  };
  for (const auto& c : cases) {
    sim_lcd_clear(0);
    ZR_Graphic_DrawFullCircle((int16_t)(c.x + c.dx), (int16_t)(c.y + c.dy), c.r, INK);
    PixelSet expected;
    for (const auto& p : PixelsOf(INK)) {
      const int x = p.first - c.dx, y = p.second - c.dy;
      if (x >= 0 && x < 240 && y >= 0 && y < 320) expected.insert({x, y});
    }
    sim_lcd_clear(0);
    sim_lcd_reset_counters();
    ZR_Graphic_DrawFullCircle(c.x, c.y, c.r, INK);
    EXPECT_EQ(sim_lcd_counters().offpanel, 0u) << c.name;
    EXPECT_PIXELS(PixelsOf(INK), expected) << c.name;
  }
}
