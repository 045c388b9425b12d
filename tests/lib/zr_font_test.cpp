// SPDX-License-Identifier: MIT
// Character renderer with small fixture fonts: cell placement in both
// orientations, the bit order of narrow and wide fonts, codes without a
// glyph, the stream wrap at column 239.
#include <vector>

#include "kova_test.h"
#include "lcd_st7783.h"
#include "zr_font.h"

namespace {

const uint16_t FG = 0xF800, BG = 0x001F;

// 3 x 2 font: glyph 'A' is "X.X" over ".X.", every other glyph "XXX" over "...".
std::vector<uint16_t> NarrowTable() {
  std::vector<uint16_t> t(95 * 2, 0);
  for (int g = 0; g < 95; g++) t[g * 2] = 0xE0;
  t[('A' - 32) * 2] = 0xA0;
  t[('A' - 32) * 2 + 1] = 0x40;
  return t;
}

// 10 x 1 font: every glyph lights its first and last column (bits 15 and 6).
std::vector<uint16_t> WideTable() { return std::vector<uint16_t>(95, 0x8040); }

class FontTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ZR_LCD_Init();
    sim_lcd_clear(0);
    sim_lcd_reset_counters();
    narrow_table = NarrowTable();
    wide_table = WideTable();
    narrow = {narrow_table.data(), 3, 2};
    wide = {wide_table.data(), 10, 1};
  }
  std::vector<uint16_t> narrow_table, wide_table;
  ZR_Font narrow{}, wide{};
};

}  // namespace

TEST_F(FontTest, CellInPortrait) {
  ZR_Font_DrawChar(20, 30, 'A', &narrow, FG, BG);
  EXPECT_PIXELS(PixelsOf(FG), PixelSet({{20, 30}, {22, 30}, {21, 31}}));
  EXPECT_PIXELS(PixelsOf(BG), PixelSet({{21, 30}, {20, 31}, {22, 31}}));
  EXPECT_EQ(sim_lcd_counters().index_writes, 3u * 2u);  // one cursor placement per row
  EXPECT_EQ(sim_lcd_counters().data_writes, 2u * 2u + 6u);
}

TEST_F(FontTest, ACellCanBeCutAfterItsFirstRows) {
  ZR_Font_DrawCharRows(20, 30, 'A', &narrow, FG, BG, 1);
  EXPECT_PIXELS(PixelsOf(FG), PixelSet({{20, 30}, {22, 30}}));
  EXPECT_PIXELS(PixelsOf(BG), PixelSet({{21, 30}}));
  EXPECT_EQ(sim_lcd_counters().index_writes, 3u);
  ZR_Font_DrawCharRows(20, 30, 'A', &narrow, FG, BG, 0);  // nothing
  EXPECT_EQ(sim_lcd_counters().index_writes, 3u);
  ZR_Font_DrawCharRows(40, 30, 'A', &narrow, FG, BG, 7);  // more rows than the font has: the whole cell
  EXPECT_EQ(Pixel(41, 31), FG);
  EXPECT_EQ(sim_lcd_counters().index_writes, 3u + 6u);
}

TEST_F(FontTest, CellInLandscapeTurnsRowsIntoColumns) {
  ZR_LCD_SetMode(LANDSCAPE);
  ZR_Font_DrawChar(20, 30, 'A', &narrow, FG, BG);
  // Row 0 becomes column x + height = 22, row 1 column 21; rows y .. y + width - 1.
  EXPECT_PIXELS(PixelsOf(FG), PixelSet({{22, 30}, {22, 32}, {21, 31}}));
  EXPECT_PIXELS(PixelsOf(BG), PixelSet({{22, 31}, {21, 30}, {21, 32}}));
}

TEST_F(FontTest, WideFontsUseTheHighBits) {
  ZR_Font_DrawChar(0, 0, 'x', &wide, FG, BG);
  EXPECT_PIXELS(PixelsOf(FG), PixelSet({{0, 0}, {9, 0}}));
  EXPECT_EQ(CountOf(BG), 8);
}

TEST_F(FontTest, CodesWithoutGlyphPaintABlankCellAndAdvance) {
  char text[] = {'A', 0x7F, (char)0xC8, 0x01, 'A', 0};
  ZR_Font_DrawString(0, 0, text, &narrow, FG, BG);
  EXPECT_PIXELS(PixelsOf(FG), PixelSet({{0, 0}, {2, 0}, {1, 1}, {12, 0}, {14, 0}, {13, 1}}));
  EXPECT_PIXELS(PixelsOf(BG) , [] {
    PixelSet s = Rect(0, 0, 15, 2);
    for (auto p : {std::make_pair(0, 0), {2, 0}, {1, 1}, {12, 0}, {14, 0}, {13, 1}}) s.erase(p);
    return s;
  }());
}

TEST_F(FontTest, StringsAdvanceByOneCellAlongTheOrientation) {
  char text[] = "AB";
  ZR_Font_DrawString(10, 20, text, &narrow, FG, BG);
  EXPECT_EQ(Pixel(13, 20), FG);  // 'B' starts one cell to the right
  EXPECT_EQ(Pixel(15, 20), FG);

  sim_lcd_clear(0);
  ZR_LCD_SetMode(LANDSCAPE);
  ZR_Font_DrawString(10, 20, text, &narrow, FG, BG);
  EXPECT_EQ(Pixel(12, 23), FG);  // 'B' starts one cell further along y
  EXPECT_EQ(Pixel(12, 25), FG);
  EXPECT_EQ(CountOf(FG) + CountOf(BG), 12);

  sim_lcd_reset_counters();
  char empty[] = "";
  ZR_Font_DrawString(10, 20, empty, &narrow, FG, BG);
  EXPECT_EQ(sim_lcd_counters().data_writes + sim_lcd_counters().index_writes, 0u);
}

TEST_F(FontTest, CellCrossingTheLastColumnWrapsRowByRow) {
  ZR_Font_DrawChar(238, 50, 'A', &wide, FG, BG);
  // Each row streams two pixels at 238, 239 and eight more at 0..7 of the
  // next row.
  EXPECT_EQ(Pixel(238, 50), FG);
  EXPECT_EQ(Pixel(239, 50), BG);
  EXPECT_EQ(Pixel(0, 51), BG);
  EXPECT_EQ(Pixel(7, 51), FG);
  EXPECT_EQ(CountOf(FG) + CountOf(BG), 10);

  // The next character starts past the panel: nothing of it appears.
  sim_lcd_clear(0);
  char text[] = "AA";
  ZR_Font_DrawString(235, 60, text, &wide, FG, BG);
  EXPECT_EQ(CountOf(FG) + CountOf(BG), 10);
}

TEST_F(BoardTest, BuiltInFontsPaintWholeCells) {
  ZR_LCD_Init();
  const struct {
    ZR_Font* font;
    uint16_t w, h;
  } fonts[] = {{&Arial_7x10, 7, 10}, {&Arial_10x15, 10, 15}, {&Arial_13x19, 13, 19}};
  for (const auto& f : fonts) {
    sim_lcd_clear(0);
    EXPECT_EQ(f.font->width, f.w);
    EXPECT_EQ(f.font->height, f.h);
    char ok[] = "OK";
    ZR_Font_DrawString(10, 20, ok, f.font, 0xF800, 0x001F);
    PixelSet painted = PixelsOf(0xF800);
    const PixelSet back = PixelsOf(0x001F);
    painted.insert(back.begin(), back.end());
    EXPECT_PIXELS(painted, Rect(10, 20, 2 * f.w, f.h)) << f.w << "x" << f.h;
    // Both glyphs have ink; the second starts one cell to the right.
    int ink_first = 0, ink_second = 0;
    for (const auto& p : PixelsOf(0xF800)) (p.first < 10 + f.w ? ink_first : ink_second)++;
    EXPECT_GT(ink_first, 5);
    EXPECT_GT(ink_second, 5);
  }
  // A space is a blank cell in the background colour.
  sim_lcd_clear(0);
  ZR_Font_DrawChar(0, 0, ' ', &Arial_7x10, 0xF800, 0x001F);
  EXPECT_PIXELS(PixelsOf(0x001F), Rect(0, 0, 7, 10));
}

TEST_F(BoardTest, SmallFontCapitalAHasItsDocumentedRows) {
  // The table's row words of 'A' (code 65, glyph 33) in the 7 x 10 font.
  const uint16_t rows[10] = {0x0010, 0x0028, 0x0028, 0x0028, 0x0028, 0x007C, 0x0044, 0x0044, 0x0000, 0x0000};
  const uint16_t* glyph = Arial_7x10.table + 33 * 10;
  for (int r = 0; r < 10; r++) EXPECT_EQ(glyph[r], rows[r]) << "row " << r;

  // Drawn: the apex is the fourth pixel of the top row, the bar pixels 2
  // to 6 of the sixth row, and the descender rows stay empty.
  const char* picture[10] = {"...#...", "..#.#..", "..#.#..", "..#.#..", "..#.#..",
                             ".#####.", ".#...#.", ".#...#.", ".......", "......."};
  ZR_LCD_Init();
  sim_lcd_clear(0);
  ZR_Font_DrawChar(50, 60, 'A', &Arial_7x10, 0xF800, 0x001F);
  PixelSet ink;
  for (int y = 0; y < 10; y++) {
    for (int x = 0; x < 7; x++) {
      if (picture[y][x] == '#') ink.insert({50 + x, 60 + y});
    }
  }
  EXPECT_PIXELS(PixelsOf(0xF800), ink);
  EXPECT_EQ(CountOf(0x001F), 7 * 10 - (int)ink.size());
}
