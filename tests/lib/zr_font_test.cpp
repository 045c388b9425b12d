// SPDX-License-Identifier: MIT
// Character renderer with small fixture fonts: cell placement in both
// orientations, the bit order of narrow and wide fonts, codes without a
// glyph, the stream wrap at column 239.
#include <string.h>

#include <algorithm>
#include <string>
#include <vector>

#include "kova_screen.h"
#include "kova_test.h"
#include "lcd_st7783.h"
#include "zr_font.h"

namespace {

const uint16_t FG = 0xF800, BG = 0x001F;

// A byte string as hex, for failure messages.
std::string Hex(const char* s) {
  std::string out;
  char buf[4];
  for (; *s != 0; s++) snprintf(buf, sizeof buf, "%02X ", (uint8_t)*s), out += buf;
  return out;
}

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

TEST(FontDecode, UTF8SequencesAndMalformedBytes) {
  const uint32_t NO = ZR_FONT_NO_CODE;
  const struct {
    const char* bytes;
    std::vector<uint32_t> codes;
  } cases[] = {
      {"", {}},
      {"Az~", {'A', 'z', '~'}},
      {"\xC3\xA4", {0xE4}},                    // two bytes
      {"\xC2\x80\xDF\xBF", {0x80, 0x7FF}},     // the two-byte range's ends
      {"\xE0\xA0\x80\xEF\xBF\xBF", {0x800, 0xFFFF}},
      {"\xE2\x82\xAC", {0x20AC}},              // three bytes
      {"\xED\x9F\xBF", {0xD7FF}},              // just before the surrogates
      {"\xEE\x80\x80", {0xE000}},              // just past the surrogates
      {"\xF0\x90\x80\x80", {0x10000}},         // the first four-byte code point
      {"\xF0\x9F\x98\x80", {0x1F600}},         // four bytes
      {"\xF4\x8F\xBF\xBF", {0x10FFFF}},        // the last code point
      {"\x80" "A", {NO, 'A'}},                 // a lone continuation byte
      {"\xBF\xBF", {NO, NO}},
      {"\xE9t\xE9", {NO, 't', NO}},            // Latin-1 bytes, not UTF-8
      {"\xC3" "A", {NO, 'A'}},                 // a sequence cut short by a character
      {"\xE2\x82", {NO, NO}},                  // ... and by the terminator
      {"\xF0\x9F\x98", {NO, NO, NO}},
      {"\xC0\xAF", {NO, NO}},                  // overlong forms
      {"\xC1\xBF", {NO, NO}},
      {"\xE0\x80\xAF", {NO, NO, NO}},
      {"\xE0\x9F\xBF", {NO, NO, NO}},
      {"\xF0\x80\x80\xAF", {NO, NO, NO, NO}},
      {"\xF0\x8F\xBF\xBF", {NO, NO, NO, NO}},
      {"\xED\xA0\x80", {NO, NO, NO}},          // surrogates
      {"\xED\xBF\xBF", {NO, NO, NO}},
      {"\xF4\x90\x80\x80", {NO, NO, NO, NO}},  // above U+10FFFF
      {"\xF5\x80\x80\x80", {NO, NO, NO, NO}},
      {"\xF8\x90\x80\x80\x80", {NO, NO, NO, NO, NO}},  // a five-byte lead, even with its tails
      {"\xFE\xFF", {NO, NO}},
      {"\xE2\x82\xAC\xE2\x82", {0x20AC, NO, NO}},
  };
  for (const auto& c : cases) {
    // Exactly as long as the text, so reading past the terminator is an
    // error the sanitizer reports.
    const std::vector<char> text(c.bytes, c.bytes + strlen(c.bytes) + 1);
    std::vector<uint32_t> codes;
    const char* p = text.data();
    for (uint32_t code; (code = ZR_Font_NextCode(&p)) != 0;) codes.push_back(code);
    EXPECT_EQ(codes, c.codes) << Hex(c.bytes);
    EXPECT_EQ(p, text.data() + text.size() - 1) << Hex(c.bytes);
    EXPECT_EQ(ZR_Font_NextCode(&p), 0u);  // stays at the terminator
    EXPECT_EQ(p, text.data() + text.size() - 1);
    EXPECT_EQ(ZR_Font_CellCount(text.data()), c.codes.size()) << Hex(c.bytes);
  }
}

TEST_F(FontTest, EachCharacterTakesOneCellAndEachBadByteABlankOne) {
  // The narrow font with U+00E4 and U+1F600 drawn as its 'A'; U+20AC has no glyph.
  const ZR_FontRange ranges[] = {{0xE4, 1, &narrow_table[('A' - 32) * 2]},
                                 {0x1F600, 1, &narrow_table[('A' - 32) * 2]},
                                 {0, 0, nullptr}};
  ZR_Font more = {narrow_table.data(), 3, 2, ranges};
  // a-umlaut, a bad byte, euro (no glyph), a cut sequence, the face, 'A'.
  char text[] = "\xC3\xA4\x80\xE2\x82\xAC\xE2\x82\xF0\x9F\x98\x80" "A";
  ZR_Font_DrawString(0, 0, text, &more, FG, BG);
  PixelSet ink;
  for (int cell : {0, 5, 6}) ink.insert({{3 * cell, 0}, {3 * cell + 2, 0}, {3 * cell + 1, 1}});
  EXPECT_PIXELS(PixelsOf(FG), ink);
  EXPECT_EQ(CountOf(FG) + CountOf(BG), 7 * 3 * 2);  // seven cells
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

TEST_F(FontTest, FontsWiderThanSixteenPixelsUseThirtyTwoBitRows) {
  // 20 x 1, holding '1' only in a range: bits 31 and 12 (its first and
  // last column), stored as the words 0x8000, 0x1000.
  const uint16_t rows[] = {0x8000, 0x1000};
  const ZR_FontRange ranges[] = {{'1', 1, rows}, {0, 0, nullptr}};
  ZR_Font wide20 = {nullptr, 20, 1, ranges};
  char text[] = "1A1";  // 'A' has no glyph: the font holds no ASCII table
  ZR_Font_DrawString(0, 0, text, &wide20, FG, BG);
  EXPECT_PIXELS(PixelsOf(FG), PixelSet({{0, 0}, {19, 0}, {40, 0}, {59, 0}}));
  EXPECT_EQ(CountOf(BG), 60 - 4);
}

TEST_F(BoardTest, LargeDigitsFillTheirCellsUpToTheScreenEdges) {
  // Digits_24x40 in the corners, through the screen layer: whole cells up
  // to the right edge, cut after the last row at the bottom edge.
  ZR_LCD_Init();
  const struct {
    uint16_t x, y;
    const char* text;
    int cells_on_screen, rows_on_screen;
  } cases[] = {
      {0, 0, "8", 1, 40},
      {216, 0, "8", 1, 40},       // the last whole cell in a row
      {0, 280, "88", 2, 40},      // the last whole cell in a column
      {216, 290, "8", 1, 30},     // cut at the bottom edge after 30 rows
      {192, 100, "\xC2\xB0" "C", 2, 40},
  };
  for (const auto& c : cases) {
    sim_lcd_clear(0);
    std::string text = c.text;
    KOVA_ScreenDrawString(c.x, c.y, &text[0], &Digits_24x40, FG, BG);
    const int w = std::min(c.cells_on_screen * 24, 240 - c.x);
    PixelSet painted = PixelsOf(FG);
    const PixelSet back = PixelsOf(BG);
    painted.insert(back.begin(), back.end());
    EXPECT_PIXELS(painted, Rect(c.x, c.y, w, c.rows_on_screen)) << c.x << "," << c.y;
    EXPECT_GT(CountOf(FG), 40) << c.x << "," << c.y;  // ink in every case
  }
}

TEST_F(BoardTest, Latin1FontsAddTheSupplementToTheSameASCIIGlyphs) {
  ZR_LCD_Init();
  const struct {
    ZR_Font* ascii;
    ZR_Font* latin1;
  } fonts[] = {{&Arial_7x10, &Arial_7x10_Latin1}, {&Arial_10x15, &Arial_10x15_Latin1},
               {&Arial_13x19, &Arial_13x19_Latin1}};
  // Ink of one cell of `text` at the top-left corner.
  const auto ink = [](const char* text, ZR_Font* font) {
    sim_lcd_clear(0);
    std::string copy = text;
    ZR_Font_DrawString(0, 0, &copy[0], font, FG, BG);
    return PixelsOf(FG);
  };
  for (const auto& f : fonts) {
    EXPECT_EQ(f.latin1->table, f.ascii->table);
    EXPECT_EQ(f.latin1->width, f.ascii->width);
    EXPECT_EQ(f.latin1->height, f.ascii->height);
    // "a-umlaut" is an 'a' with dots above: more ink than 'a', and none
    // in the ASCII font, which paints a blank cell for it.
    const PixelSet a = ink("a", f.latin1), umlaut = ink("\xC3\xA4", f.latin1);
    EXPECT_GT(umlaut.size(), a.size()) << f.ascii->width;
    EXPECT_TRUE(ink("\xC3\xA4", f.ascii).empty());
    EXPECT_FALSE(ink("\xC2\xB0", f.latin1).empty());  // degree sign
    EXPECT_TRUE(ink("\xC2\xA0", f.latin1).empty());   // no-break space
    EXPECT_TRUE(ink("\xC4\x80", f.latin1).empty());   // U+0100: past the supplement
  }
}
