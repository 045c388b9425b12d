// SPDX-License-Identifier: MIT
// The streamed primitives against the per-pixel drawing they replaced
// (per_pixel_draw.h): random runs, rectangles, discs, lines, bitmaps,
// images, 3D frames and texts, on and off the panel, in both orientations,
// must give the same frame; afterwards the controller's window and entry
// mode must be as before. Then the bus cost of each primitive, before and
// after.
#include <stdio.h>

#include <functional>
#include <random>
#include <string>
#include <vector>

#include "kova_test.h"
#include "lcd_st7783.h"
#include "per_pixel_draw.h"
#include "zr_font.h"
#include "zr_graphic.h"

namespace {

const uint16_t BACK = 0x0841, INK = 0xF81F, FG = 0x07E0, BG = 0x001F;

// Deterministic dice: the standard's mt19937 is the same everywhere, its
// distributions are not, so values are reduced by modulo.
class Dice {
 public:
  explicit Dice(uint32_t seed) : gen_(seed) {}
  int operator()(int lo, int hi) { return lo + (int)(gen_() % (uint32_t)(hi - lo + 1)); }
  bool chance(int percent) { return (*this)(0, 99) < percent; }

 private:
  std::mt19937 gen_;
};



class StreamedDrawingTest : public BoardTest, public ::testing::WithParamInterface<LCD_MODE_t> {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ZR_LCD_Init();
    if (GetParam() != PORTRAIT) ZR_LCD_SetMode(GetParam());
  }

  // Draws with `streamed` and with `oracle`, each on the same background,
  // and compares the frames; the streamed drawing must also leave the
  // controller's window at LCD_WINDOW and its entry mode at the
  // orientation's.
  template <typename Streamed, typename Oracle>
  static ::testing::AssertionResult Same(const std::string& what, Streamed streamed, Oracle oracle) {
    sim_lcd_clear(BACK);
    streamed();
    const ScreenCopy got = CopyScreen();
    const uint16_t entry = LCD_DISPLAY_MODE == PORTRAIT ? 0x1030 : 0x1038;
    if (sim_lcd_reg(0x03) != entry || sim_lcd_reg(0x50) != LCD_WINDOW.xstart || sim_lcd_reg(0x51) != LCD_WINDOW.xend ||
        sim_lcd_reg(0x52) != LCD_WINDOW.ystart || sim_lcd_reg(0x53) != LCD_WINDOW.yend) {
      return ::testing::AssertionFailure() << what << ": entry mode or window not given back";
    }
    sim_lcd_clear(BACK);
    oracle();
    const ScreenCopy want = CopyScreen();
    if (got == want) return ::testing::AssertionSuccess();
    int differing = 0, first = -1;
    for (size_t i = 0; i < want.size(); i++) {
      if (got[i] == want[i]) continue;
      if (differing++ == 0) first = (int)i;
    }
    return ::testing::AssertionFailure() << what << ": " << differing << " pixels differ, the first at ("
                                         << first % SIM_LCD_W << "," << first / SIM_LCD_W << "): "
                                         << got[(size_t)first] << " instead of " << want[(size_t)first];
  }

  static std::string Args(std::initializer_list<int> values) {
    std::string s = "(";
    for (int v : values) s += (s.size() > 1 ? ", " : "") + std::to_string(v);
    return s + ")";
  }
};

// A coordinate for something `extent` pixels long on an axis of `size`:
// mostly near the panel, often at an edge with either end, now and then
// far off it.
int Coordinate(Dice& dice, int size, int extent) {
  if (dice.chance(10)) return dice(-32000, 32000);
  if (dice.chance(20)) return dice(-3, 2) + (dice.chance(50) ? 0 : size);  // the start at an edge
  if (dice.chance(20)) return size - extent + dice(-1, 1);                 // the end at the far edge
  return dice(-size, 2 * size);
}

// A length or size, mostly small.
int Extent(Dice& dice, int most) { return dice.chance(50) ? dice(0, 8) : dice(0, most); }

}  // namespace

INSTANTIATE_TEST_SUITE_P(Orientations, StreamedDrawingTest, ::testing::Values(PORTRAIT, LANDSCAPE),
                         [](const ::testing::TestParamInfo<LCD_MODE_t>& info) {
                           return std::string(info.param == PORTRAIT ? "Portrait" : "Landscape");
                         });

TEST_P(StreamedDrawingTest, Runs) {
  Dice dice(1);
  const LCD_DIR_t dirs[] = {LCD_DIR_HORIZONTAL, LCD_DIR_VERTICAL, (LCD_DIR_t)7};
  for (int i = 0; i < 800; i++) {
    const uint16_t l = (uint16_t)(dice.chance(5) ? dice(0, 65535) : Extent(dice, 700));
    const LCD_DIR_t d = dirs[dice(0, 2)];
    const bool along_x = (LCD_DISPLAY_MODE == PORTRAIT) == (d == LCD_DIR_HORIZONTAL);
    const int16_t x = (int16_t)Coordinate(dice, 240, along_x ? l : 1);
    const int16_t y = (int16_t)Coordinate(dice, 320, along_x ? 1 : l);
    ASSERT_TRUE(Same(
        "run " + Args({x, y, l, d}), [&] { ZR_Graphic_DrawStraight(x, y, l, d, INK); },
        [&] { per_pixel::DrawStraight(x, y, l, d, INK); }));
  }
}

TEST_P(StreamedDrawingTest, FilledRectangles) {
  Dice dice(2);
  for (int i = 0; i < 300; i++) {
    // Now and then a huge (or negative) width or height, with a small other side.
    const bool huge = dice.chance(10), wide = dice.chance(50);
    const int16_t w = (int16_t)(huge && wide ? dice(-32768, 32767) : Extent(dice, huge ? 8 : 600) - dice(0, 2));
    const int16_t h = (int16_t)(huge && !wide ? dice(-32768, 32767) : Extent(dice, huge ? 8 : 600) - dice(0, 2));
    const bool landscape = LCD_DISPLAY_MODE != PORTRAIT;  // w then lies along y
    const int16_t x = (int16_t)Coordinate(dice, 240, landscape ? h : w);
    const int16_t y = (int16_t)Coordinate(dice, 320, landscape ? w : h);
    ASSERT_TRUE(Same(
        "rectangle " + Args({x, y, w, h}), [&] { ZR_Graphic_DrawFullRect(x, y, w, h, INK); },
        [&] { per_pixel::DrawFullRect(x, y, w, h, INK); }));
  }
}

TEST_P(StreamedDrawingTest, FilledCircles) {
  // Every radius up to 60 around the middle and around a corner, then
  // random discs; the centre and the radius stay small enough that no
  // 16-bit coordinate of the per-pixel drawing wraps.
  for (int16_t r = 1; r <= 60; r++) {
    for (const auto& c : {std::make_pair(120, 160), std::make_pair(3, 318)}) {
      ASSERT_TRUE(Same(
          "disc " + Args({c.first, c.second, r}),
          [&] { ZR_Graphic_DrawFullCircle((int16_t)c.first, (int16_t)c.second, r, INK); },
          [&] { per_pixel::DrawFullCircle((int16_t)c.first, (int16_t)c.second, r, INK); }));
    }
  }
  Dice dice(3);
  for (int i = 0; i < 200; i++) {
    const int16_t x = (int16_t)dice(-200, 500), y = (int16_t)dice(-200, 600);
    const int16_t r = (int16_t)(dice.chance(90) ? dice(-2, 40) : dice(41, 400));
    ASSERT_TRUE(Same(
        "disc " + Args({x, y, r}), [&] { ZR_Graphic_DrawFullCircle(x, y, r, INK); },
        [&] { per_pixel::DrawFullCircle(x, y, r, INK); }));
  }
}

TEST_P(StreamedDrawingTest, Lines) {
  Dice dice(4);
  for (int i = 0; i < 1000; i++) {
    const int16_t x1 = (int16_t)dice(-300, 540), y1 = (int16_t)dice(-300, 620);
    int dx = dice(-400, 400), dy = dice(-400, 400);
    switch (dice(0, 4)) {  // the special slopes: flat, upright, diagonal, short
      case 0:
        dy = dice(-1, 1);
        break;
      case 1:
        dx = dice(-1, 1);
        break;
      case 2:
        dy = dice.chance(50) ? dx : -dx;
        break;
      case 3:
        dx = dice(-3, 3), dy = dice(-3, 3);
        break;
      default:
        break;
    }
    const int16_t x2 = (int16_t)(x1 + dx), y2 = (int16_t)(y1 + dy);
    ASSERT_TRUE(Same(
        "line " + Args({x1, y1, x2, y2}), [&] { ZR_Graphic_DrawLine(x1, y1, x2, y2, INK); },
        [&] { per_pixel::DrawLine(x1, y1, x2, y2, INK); }));
  }
}

TEST_P(StreamedDrawingTest, Bitmaps) {
  // A table of distinct colours shows any pixel that lands in the wrong place.
  Dice dice(5);
  const uint16_t pitch = 300;
  std::vector<uint16_t> table((size_t)pitch * 340);
  for (size_t i = 0; i < table.size(); i++) table[i] = (uint16_t)(i * 7919 + 1);
  for (int i = 0; i < 300; i++) {
    const uint16_t w = (uint16_t)Extent(dice, pitch), h = (uint16_t)Extent(dice, 340);
    const int16_t x = (int16_t)Coordinate(dice, 240, w), y = (int16_t)Coordinate(dice, 320, h);
    ASSERT_TRUE(Same(
        "bitmap " + Args({x, y, w, h}), [&] { ZR_Graphic_DrawBitmap(x, y, w, h, table.data(), pitch); },
        [&] {
          for (uint16_t c = 0; c < w; c++) {
            for (uint16_t r = 0; r < h; r++) {
              ZR_Graphic_DrawPixel((int16_t)(x + c), (int16_t)(y + r), table[(size_t)r * pitch + c]);
            }
          }
        }));
  }
}

TEST_P(StreamedDrawingTest, ScreenImagesAndFrames) {
  Dice dice(6);
  ZR_Image* const images[] = {&Emo2_Image, &Btn1_Image, &Btn2_Image};
  for (int i = 0; i < 200; i++) {
    ZR_Image* img = images[dice(0, 2)];
    const uint16_t w = (uint16_t)Extent(dice, 300), h = (uint16_t)Extent(dice, 300);
    const uint16_t x = (uint16_t)Coordinate(dice, 240, w), y = (uint16_t)Coordinate(dice, 320, h);
    ASSERT_TRUE(Same(
        "image " + Args({img->width, x, y, w, h}), [&] { KOVA_ScreenDrawImage(img, x, y, w, h); },
        [&] { per_pixel::ScreenDrawImage(img, x, y, w, h); }));
  }
  for (int i = 0; i < 400; i++) {
    const uint16_t w = (uint16_t)Extent(dice, 300), h = (uint16_t)Extent(dice, 300);
    const uint16_t x = (uint16_t)Coordinate(dice, 240, w), y = (uint16_t)Coordinate(dice, 320, h);
    const STYLE_TYP_t style = (STYLE_TYP_t)dice(0, 3);
    ASSERT_TRUE(Same(
        "3D frame " + Args({x, y, w, h, style}), [&] { KOVA_ScreenDraw3DFrame(x, y, w, h, style); },
        [&] { per_pixel::ScreenDraw3DFrame(x, y, w, h, style); }));
  }
}

TEST_P(StreamedDrawingTest, Texts) {
  // Built-in fonts and a 3 x 2 one (short enough that its rows stay
  // cheaper than a window); codes without a glyph included; cells that
  // cross the last column or row, or lie beyond them.
  std::vector<uint16_t> tiny_table(95 * 2);
  for (size_t i = 0; i < tiny_table.size(); i++) tiny_table[i] = (uint16_t)((i * 37) & 0xE0);
  ZR_Font tiny = {tiny_table.data(), 3, 2};
  ZR_Font* const fonts[] = {&Arial_7x10, &Arial_10x15, &Arial_13x19, &tiny};
  Dice dice(7);
  for (int i = 0; i < 500; i++) {
    ZR_Font* font = fonts[dice(0, 3)];
    std::string text((size_t)Extent(dice, 30), ' ');
    // The cells cover len x height pixels from (x, y) in portrait, and in
    // landscape the columns x + 1 to x + height and len rows from y.
    const int len = (int)text.size() * font->width;
    const bool landscape = LCD_DISPLAY_MODE != PORTRAIT;
    const uint16_t x = (uint16_t)Coordinate(dice, 240, landscape ? font->height + 1 : len);
    const uint16_t y = (uint16_t)Coordinate(dice, 320, landscape ? len : font->height);
    for (char& ch : text) ch = (char)(dice.chance(90) ? dice(32, 126) : dice(1, 255));
    ASSERT_TRUE(Same(
        "text of " + std::to_string(text.size()) + " in " + std::to_string(font->width) + "x" +
            std::to_string(font->height) + " at " + Args({x, y}),
        [&] { ZR_Font_DrawString(x, y, &text[0], font, FG, BG); },
        [&] { per_pixel::DrawString(x, y, text.c_str(), font, FG, BG); }));
    const uint8_t code = (uint8_t)dice(0, 255);
    ASSERT_TRUE(Same(
        "character " + Args({code, font->width, x, y}), [&] { ZR_Font_DrawChar(x, y, code, font, FG, BG); },
        [&] { per_pixel::DrawChar(x, y, code, font, FG, BG); }));
  }
}

// ---- Bus cost ------------------------------------------------------------------

namespace {

struct Cost {
  uint32_t accesses, pixels;  // bus accesses, pixels the controller stored
  double per_pixel() const { return (double)accesses / pixels; }
};

Cost Measure(const std::function<void()>& draw) {
  sim_lcd_clear(BACK);
  sim_lcd_reset_counters();
  draw();
  const sim_lcd_counters_t c = sim_lcd_counters();
  return Cost{c.index_writes + c.data_writes + c.data_reads, c.pixel_writes};
}

class StreamedDrawingCostTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    ZR_LCD_Init();
  }
};

}  // namespace

// In portrait, beyond one access per pixel the streamed drawing pays only
// its set-ups: a cursor placement is 5 accesses (two registers and the
// selection of the graphic memory), an area 21 (four window registers set
// and given back, and a placement), switching the entry mode for a run
// across the rows and back 4. Prints the accesses per pixel written of
// each primitive drawn per pixel as before and streamed.
TEST_F(StreamedDrawingCostTest, EachPrimitivePaysItsSetUpsAndOneAccessPerPixel) {
  const uint32_t CURSOR = 5, AREA = 21, SWITCH = 4;
  const uint32_t FRAME = 4 * CURSOR + 4 * (SWITCH + CURSOR);  // four rows, four columns
  static char hello[] = "Hello, World";
  static char ok[] = "OK";
  const struct {
    const char* name;
    std::function<void()> streamed, before;
    uint32_t set_ups;
  } cases[] = {
      {"full-screen rectangle", [] { ZR_Graphic_DrawFullRect(0, 0, 240, 320, INK); },
       [] { per_pixel::DrawFullRect(0, 0, 240, 320, INK); }, AREA},
      {"rectangle 100 x 50", [] { ZR_Graphic_DrawFullRect(10, 20, 100, 50, INK); },
       [] { per_pixel::DrawFullRect(10, 20, 100, 50, INK); }, AREA},
      {"rectangle 30 x 3: three rows", [] { ZR_Graphic_DrawFullRect(10, 20, 30, 3, INK); },
       [] { per_pixel::DrawFullRect(10, 20, 30, 3, INK); }, 3 * CURSOR},
      {"horizontal run of 100", [] { ZR_Graphic_DrawStraight(10, 20, 100, LCD_DIR_HORIZONTAL, INK); },
       [] { per_pixel::DrawStraight(10, 20, 100, LCD_DIR_HORIZONTAL, INK); }, CURSOR},
      {"vertical run of 100", [] { ZR_Graphic_DrawStraight(10, 20, 100, LCD_DIR_VERTICAL, INK); },
       [] { per_pixel::DrawStraight(10, 20, 100, LCD_DIR_VERTICAL, INK); }, SWITCH + CURSOR},
      {"3D frame 100 x 50", [] { KOVA_ScreenDraw3DFrame(10, 20, 100, 50, STYLE_RAISED); },
       [] { per_pixel::ScreenDraw3DFrame(10, 20, 100, 50, STYLE_RAISED); }, FRAME},
      {"3D frame 20 x 20", [] { KOVA_ScreenDraw3DFrame(10, 20, 20, 20, STYLE_LOWERED); },
       [] { per_pixel::ScreenDraw3DFrame(10, 20, 20, 20, STYLE_LOWERED); }, FRAME},
      // A disc of radius r is 2r + 1 columns.
      {"disc of radius 5", [] { ZR_Graphic_DrawFullCircle(120, 160, 5, INK); },
       [] { per_pixel::DrawFullCircle(120, 160, 5, INK); }, SWITCH + 11 * CURSOR},
      {"disc of radius 20", [] { ZR_Graphic_DrawFullCircle(120, 160, 20, INK); },
       [] { per_pixel::DrawFullCircle(120, 160, 20, INK); }, SWITCH + 41 * CURSOR},
      {"disc of radius 60", [] { ZR_Graphic_DrawFullCircle(120, 160, 60, INK); },
       [] { per_pixel::DrawFullCircle(120, 160, 60, INK); }, SWITCH + 121 * CURSOR},
      {"image 160 x 120", [] { KOVA_ScreenDrawImage(&Emo2_Image, 40, 100, 160, 120); },
       [] { per_pixel::ScreenDrawImage(&Emo2_Image, 40, 100, 160, 120); }, AREA},
      {"image 50 x 48", [] { KOVA_ScreenDrawImage(&Btn1_Image, 40, 100, 50, 48); },
       [] { per_pixel::ScreenDrawImage(&Btn1_Image, 40, 100, 50, 48); }, AREA},
      {"text of 12 in 7 x 10", [] { ZR_Font_DrawString(10, 20, hello, &Arial_7x10, FG, BG); },
       [] { per_pixel::DrawString(10, 20, hello, &Arial_7x10, FG, BG); }, AREA},
      {"text of 12 in 13 x 19", [] { ZR_Font_DrawString(10, 20, hello, &Arial_13x19, FG, BG); },
       [] { per_pixel::DrawString(10, 20, hello, &Arial_13x19, FG, BG); }, AREA},
      {"text of 2 in 10 x 15", [] { ZR_Font_DrawString(10, 20, ok, &Arial_10x15, FG, BG); },
       [] { per_pixel::DrawString(10, 20, ok, &Arial_10x15, FG, BG); }, AREA},
      // A line takes a placement for its first pixel and one per diagonal step.
      {"line 100 x 10: 11 rows", [] { ZR_Graphic_DrawLine(10, 20, 110, 30, INK); },
       [] { per_pixel::DrawLine(10, 20, 110, 30, INK); }, 11 * CURSOR},
      {"line 100 x 10 drawn leftwards", [] { ZR_Graphic_DrawLine(110, 30, 10, 20, INK); },
       [] { per_pixel::DrawLine(110, 30, 10, 20, INK); }, 11 * CURSOR},
      {"line 10 x 100: 11 columns", [] { ZR_Graphic_DrawLine(10, 20, 20, 120, INK); },
       [] { per_pixel::DrawLine(10, 20, 20, 120, INK); }, SWITCH + 11 * CURSOR},
      {"diagonal line of 51", [] { ZR_Graphic_DrawLine(10, 20, 60, 70, INK); },
       [] { per_pixel::DrawLine(10, 20, 60, 70, INK); }, 51 * CURSOR},
  };
  printf("%-30s %15s %15s   bus accesses per pixel written\n", "", "before (pixels)", "after (pixels)");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Cost before = Measure(c.before);
    const Cost after = Measure(c.streamed);
    printf("%-30s %6.3f (%6u) %6.3f (%6u)\n", c.name, before.per_pixel(), before.pixels, after.per_pixel(),
           after.pixels);
    EXPECT_EQ(after.accesses, after.pixels + c.set_ups);
    EXPECT_LE(after.accesses, before.accesses);
  }
}
