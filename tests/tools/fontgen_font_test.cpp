// SPDX-License-Identifier: MIT
// A font that tools/fontgen generated at build time from DejaVu Sans
// (Debian's fonts-dejavu-core) in a 9 x 14 cell, linked as an application
// links one and drawn on the simulated display: its table has the
// library's format, the string shows its cells, and the glyphs keep the
// proportions of a sans-serif (capitals and x-height on one baseline,
// descenders below it, stems and bars where the letters have them).
#include <stdlib.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "kova_gui_test.h"
#include "kova_screen.h"

extern const uint16_t DejaVu_Sans_9x14_Table[];
extern ZR_Font DejaVu_Sans_9x14;

namespace {

ZR_Font* const FONT = &DejaVu_Sans_9x14;
const int W = 9, H = 14;
const uint16_t X0 = 10, Y0 = 20;
const uint16_t FG = KOVA_COL_BLACK, BG = KOVA_COL_BACK;

// Where a cell drawn on the screen has ink, relative to its top-left
// corner; top > bottom when it has none.
struct Ink_t {
  int x0;  // the cell's left column, relative to X0
  int top, bottom, left, right;
  bool At(int x, int y) const { return sim_lcd_pixel((uint16_t)(X0 + x0 + x), (uint16_t)(Y0 + y)) == FG; }
};

Ink_t InkOfCell(int index) {
  Ink_t ink = {index * W, H, -1, W, -1};
  for (int y = 0; y < H; y++) {
    for (int x = 0; x < W; x++) {
      if (!ink.At(x, y)) continue;
      ink.top = std::min(ink.top, y);
      ink.bottom = std::max(ink.bottom, y);
      ink.left = std::min(ink.left, x);
      ink.right = std::max(ink.right, x);
    }
  }
  return ink;
}

// A vertical run of ink in column x from row `from` to row `to`.
bool Column(const Ink_t& ink, int x, int from, int to) {
  for (int y = from; y <= to; y++) {
    if (!ink.At(x, y)) return false;
  }
  return true;
}

class FontgenFontTest : public GuiTest {
 protected:
  // Draws `text` at (X0, Y0) on a white screen.
  static void Draw(const char* text) {
    KOVA_ScreenDrawFullRect(0, 0, SIM_LCD_W, SIM_LCD_H, KOVA_COL_WHITE);
    std::string copy = text;
    KOVA_ScreenDrawString(X0, Y0, &copy[0], FONT, FG, BG);
  }
};

}  // namespace

TEST_F(FontgenFontTest, TableHoldsNinetyFiveDistinctGlyphsInTheCell) {
  EXPECT_EQ(FONT->width, W);
  EXPECT_EQ(FONT->height, H);
  EXPECT_EQ(FONT->table, DejaVu_Sans_9x14_Table);
  std::set<std::vector<uint16_t>> shapes;
  for (int g = 0; g < 95; g++) {
    SCOPED_TRACE(::testing::Message() << "glyph of '" << (char)(32 + g) << "'");
    const std::vector<uint16_t> rows(FONT->table + g * H, FONT->table + (g + 1) * H);
    uint16_t all = 0;
    for (uint16_t r : rows) all = (uint16_t)(all | r);
    // A cell wider than 8 uses bits 15..7; its last column (bit 7) stays
    // blank, the gap to the next character.
    EXPECT_EQ(all & 0x00FF, 0);
    EXPECT_EQ(all != 0, g != 0) << "only the space is blank";
    shapes.insert(rows);
  }
  EXPECT_EQ(shapes.size(), 95u);
}

TEST_F(FontgenFontTest, StringShowsOneCellPerCharacter) {
  const char* text = "HIxg_";
  Draw(text);
  const int n = 5;
  for (int y = -1; y <= H; y++) {
    for (int x = -1; x <= n * W; x++) {
      const uint16_t px = Pixel(X0 + x, Y0 + y);
      const bool inside = x >= 0 && y >= 0 && x < n * W && y < H;
      if (!inside) {
        ASSERT_EQ(px, KOVA_COL_WHITE) << "outside the cells at " << x << "," << y;
        continue;
      }
      // Each pixel is the glyph's bit, foreground or background.
      const uint16_t row = FONT->table[(text[x / W] - 32) * H + y];
      const bool set = (row & (0x8000 >> (x % W))) != 0;
      ASSERT_EQ(px, set ? FG : BG) << "cell " << x / W << " at " << x % W << "," << y;
    }
  }
  EXPECT_TRUE(ShowsText(X0, Y0, text, FONT, FG, BG));
}

TEST_F(FontgenFontTest, GlyphsStandOnOneBaselineWithDescendersBelow) {
  Draw("HIxg_");
  const Ink_t h = InkOfCell(0), i = InkOfCell(1), x = InkOfCell(2), g = InkOfCell(3), u = InkOfCell(4);
  // Capitals: the same top (cap height) and bottom (baseline).
  EXPECT_EQ(i.top, h.top);
  EXPECT_EQ(i.bottom, h.bottom);
  EXPECT_GE(h.bottom - h.top + 1, 8) << "cap height";
  // The x-height lies below the cap height, on the same baseline.
  EXPECT_GT(x.top, h.top + 1);
  EXPECT_EQ(x.bottom, h.bottom);
  // g starts at the x-height and hangs below the baseline.
  EXPECT_LE(abs(g.top - x.top), 1);
  EXPECT_GT(g.bottom, h.bottom + 1);
  // The underscore lies below the baseline, wider than half the cell.
  EXPECT_GT(u.top, h.bottom);
  EXPECT_GT(u.right - u.left + 1, W / 2);
}

TEST_F(FontgenFontTest, StemsAndBarsAreWhereTheLettersHaveThem) {
  Draw("HI");
  const Ink_t h = InkOfCell(0), i = InkOfCell(1);
  // H: two stems from cap height to baseline, joined by a bar half-way.
  EXPECT_TRUE(Column(h, h.left, h.top, h.bottom));
  EXPECT_TRUE(Column(h, h.right, h.top, h.bottom));
  EXPECT_GE(h.right - h.left, 4);
  bool bar = false;
  for (int y = h.top + 2; y <= h.bottom - 2 && !bar; y++) {
    bool full = true;
    for (int xx = h.left; xx <= h.right; xx++) full = full && h.At(xx, y);
    bar = full;
  }
  EXPECT_TRUE(bar) << "no bar across the H";
  // I: one stem, one or two pixels wide, and nothing else.
  EXPECT_LE(i.right - i.left + 1, 2);
  EXPECT_TRUE(Column(i, i.left, i.top, i.bottom));
}
