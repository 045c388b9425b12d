// SPDX-License-Identifier: MIT
// Text objects: the cursor and how texts move it, what created and printed
// texts draw and when, the setters by kind, and the place of texts in the
// update chain.
#include "kova_text.h"

#include <string.h>

#include <string>
#include <vector>

#include "kova_button.h"
#include "kova_gui_test.h"
#include "kova_panel.h"

namespace {

const uint16_t INK = 0xF800;    // text colour no window or frame uses
const uint16_t CELL = 0x07E0;   // background of the character cells
const uint16_t PAINT = 0x1234;  // paint laid over the screen to see what is drawn again

char seven[] = "ABCDEFG";

class TextTest : public GuiTest {
 protected:
  void SetUp() override {
    GuiTest::SetUp();
    KOVA_WindowCreateMain(1);
    KOVA_TextSetDefColor(INK, CELL);
    wait_ms(1);
  }

  static uint16_t CursorX() { return KOVA_TEXT.akt.cursor_x; }
  static uint16_t CursorY() { return KOVA_TEXT.akt.cursor_y; }

  // The pixels of a w x h area, row by row.
  static std::vector<uint16_t> Area(int x, int y, int w, int h) {
    std::vector<uint16_t> area;
    for (int yy = y; yy < y + h; yy++) {
      for (int xx = x; xx < x + w; xx++) area.push_back(Pixel(xx, yy));
    }
    return area;
  }

  // The cells of `text` drawn alone at (x, y) in the default font and the
  // test's colours on a clean screen; the screen is left cleared.
  static std::vector<uint16_t> Alone(uint16_t x, uint16_t y, const char* text) {
    sim_lcd_clear(0);
    std::string copy = text;
    KOVA_ScreenDrawString(x, y, &copy[0], &Arial_10x15, INK, CELL);
    std::vector<uint16_t> cells = Area(x, y, 10 * (int)copy.size(), 15);
    sim_lcd_clear(0);
    return cells;
  }

  // Pixels painted in either text colour.
  static PixelSet Painted() {
    PixelSet set = PixelsOf(INK);
    const PixelSet cell = PixelsOf(CELL);
    set.insert(cell.begin(), cell.end());
    return set;
  }
};

}  // namespace

TEST_F(TextTest, CreateStartsAtTheCursorAndMovesItByTheDefaultFontWidth) {
  KOVA_TextSetCursor(10, 30);
  const uint32_t ram = KOVA_GetUsedRam();
  STEXT_t* t = KOVA_TextCreateString(seven);
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(t->xpos, 10);
  EXPECT_EQ(t->ypos, 30);
  EXPECT_EQ(t->status, 0x80);
  EXPECT_EQ(t->col_text, INK);
  EXPECT_EQ(t->col_back, CELL);
  EXPECT_EQ(t->font, &Arial_10x15);
  EXPECT_EQ(KOVA_GetUsedRam(), ram + 36);
  EXPECT_EQ(CursorX(), 10 + 7 * 10);
  EXPECT_EQ(CursorY(), 30);
  KOVA_TextCursorLinefeed();
  EXPECT_EQ(CursorX(), 10);
  EXPECT_EQ(CursorY(), 45);

  // The cursor moves by the default font's width, whatever font a text
  // object is given later.
  KOVA_TextSetDefFont(&Arial_7x10);
  KOVA_TextCreateString(seven);
  EXPECT_EQ(CursorX(), 10 + 7 * 7);
  KOVA_TextCursorLinefeed();
  EXPECT_EQ(CursorY(), 55);
  KOVA_TextSetFont(t, &Arial_13x19);
  EXPECT_EQ(CursorX(), 10);
}

TEST_F(TextTest, CursorIsRelativeToAChildWindowAndStaysOnTheScreen) {
  KOVA_WindowCreateChild(2, 20, 40, 100, 100);
  EXPECT_EQ(CursorX(), 20);
  EXPECT_EQ(CursorY(), 40);
  KOVA_TextSetCursor(10, 10);
  EXPECT_EQ(CursorX(), 30);
  EXPECT_EQ(CursorY(), 50);
  KOVA_TextCreateString(seven);
  KOVA_TextCursorLinefeed();
  EXPECT_EQ(CursorX(), 30);
  EXPECT_EQ(CursorY(), 65);

  KOVA_TextSetCursor(300, 400);
  EXPECT_EQ(CursorX(), 239);
  EXPECT_EQ(CursorY(), 319);
  KOVA_TextCursorLinefeed();  // not clamped
  EXPECT_EQ(CursorY(), 334);

  KOVA_WindowShow(0);
  KOVA_TextSetCursor(5, 5);  // no active window: ignored
  EXPECT_EQ(CursorX(), 239);
  EXPECT_EQ(CursorY(), 334);
  KOVA_WindowShow(7);  // a number without a record: ignored as well
  KOVA_TextSetCursor(5, 5);
  EXPECT_EQ(CursorX(), 239);
}

TEST_F(TextTest, PassingTheRightEdgeWrapsToTheScreensLeftEdge) {
  const struct {
    uint16_t x;
    const char* text;
    uint16_t to_x, to_y;
  } cases[] = {
      {169, "ABCDEFG", 239, 100},  // the cursor lands on the last column
      {170, "ABCDEFG", 0, 115},
      {200, "ABCDE", 0, 115},
      {100, "", 100, 100},  // nothing to measure, nothing moves
  };
  KOVA_WindowCreateChild(2, 20, 40, 100, 100);  // the wrap ignores the window
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    for (int print = 0; print < 2; print++) {
      KOVA_TextSetCursor((uint16_t)(c.x - 20), 60);
      std::string text = c.text;
      if (print != 0) {
        KOVA_TextPrintString(&text[0]);
      } else {
        STEXT_t* t = KOVA_TextCreateString(&text[0]);
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->xpos, c.x);
      }
      EXPECT_EQ(CursorX(), c.to_x);
      EXPECT_EQ(CursorY(), c.to_y);
    }
  }
}

TEST_F(TextTest, NumbersAreFormattedAndMeasuredAtCreation) {
  const struct {
    const char* what;
    STEXT_t* (*create)();
    uint8_t status;
    const char* shown;
  } cases[] = {
      {"int padded", [] { return KOVA_TextCreateInt(123, 5, true); }, 0xC0, "00123"},
      {"int spaces", [] { return KOVA_TextCreateInt(123, 5, false); }, 0x80, "  123"},
      {"int negative", [] { return KOVA_TextCreateInt(-42, 5, true); }, 0xC0, "-0042"},
      {"float", [] { return KOVA_TextCreateFloat(12.345f, 1, false); }, 0x80, "12.345"},
      {"float padded", [] { return KOVA_TextCreateFloat(-0.25f, 3, true); }, 0xC0, "-00.250"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    KOVA_Init();
    KOVA_WindowCreateMain(1);
    KOVA_TextSetDefColor(INK, CELL);
    KOVA_TextSetCursor(10, 30);
    STEXT_t* t = c.create();
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->status, c.status);
    EXPECT_EQ(CursorX(), 10 + 10 * strlen(c.shown));
    wait_ms(1);
    const int w = 10 * (int)strlen(c.shown);
    EXPECT_PIXELS(Painted(), Rect(10, 30, w, 15));
    const std::vector<uint16_t> drawn = Area(10, 30, w, 15);
    EXPECT_TRUE(drawn == Alone(10, 30, c.shown));
  }
}

TEST_F(TextTest, CreateNeedsOnlyAnActiveNumberAndRoomInTheRegistry) {
  // Off the screen and without a window record: created all the same.
  KOVA_TextSetCursor(239, 319);
  KOVA_TextCursorLinefeed();
  EXPECT_NE(KOVA_TextCreateString(seven), nullptr);
  KOVA_WindowShow(7);
  ASSERT_EQ(KOVA_WINDOW.akt_win_ptr, nullptr);
  EXPECT_NE(KOVA_TextCreateInt(1, 1, false), nullptr);

  KOVA_WindowShow(0);
  const uint16_t x = CursorX(), y = CursorY();
  const uint32_t ram = KOVA_GetUsedRam();
  EXPECT_EQ(KOVA_TextCreateString(seven), nullptr);
  EXPECT_EQ(KOVA_TextCreateFloat(1.0f, 1, false), nullptr);
  EXPECT_EQ(CursorX(), x);
  EXPECT_EQ(CursorY(), y);
  EXPECT_EQ(KOVA_GetUsedRam(), ram);

  KOVA_WindowShow(1);
  for (int n = KOVA_TEXT.akt_anz; n < 99; n++) ASSERT_NE(KOVA_TextCreateString(nullptr), nullptr);
  EXPECT_EQ(KOVA_TextCreateString(seven), nullptr);
  EXPECT_EQ(KOVA_GetUsedRam(), ram + 97 * 36);
  EXPECT_EQ(KOVA_TEXT.akt_anz, 99);

  KOVA_Init();
  EXPECT_EQ(KOVA_TEXT.akt_anz, 0);
  KOVA_WindowCreateMain(1);
  sim_set_heap_limit(sim_heap_used());
  KOVA_TextSetCursor(10, 10);
  EXPECT_EQ(KOVA_TextCreateString(seven), nullptr);
  EXPECT_EQ(CursorX(), 10);
}

TEST_F(TextTest, PrintDrawsAtOnceAndIsLostWithTheWindowWhileCreatedTextComesBack) {
  char printed[] = "PR";
  char created[] = "CR";
  KOVA_TextSetCursor(10, 10);
  KOVA_TextPrintString(printed);
  EXPECT_PIXELS(Painted(), Rect(10, 10, 20, 15));  // drawn without a KOVA_Do
  KOVA_TextCreateString(created);
  KOVA_TextPrintInt(7, 3, true);
  KOVA_TextPrintFloat(1.5f, 1, false);
  EXPECT_EQ(CursorX(), 10 + 20 + 20 + 30 + 50);
  KOVA_TextPrintString(nullptr);
  EXPECT_EQ(CursorX(), 130);
  wait_ms(1);
  EXPECT_PIXELS(Painted(), Rect(10, 10, 120, 15));

  KOVA_ReDraw();  // only the created text's two cells come back
  EXPECT_PIXELS(Painted(), Rect(30, 10, 20, 15));
}

TEST_F(TextTest, PrintedNumbersUseTheDefaultsAndTheNumberFormat) {
  KOVA_TextSetCursor(10, 30);
  KOVA_TextPrintInt(123, 5, true);
  KOVA_TextPrintFloat(-0.25f, 3, true);
  EXPECT_PIXELS(Painted(), Rect(10, 30, 120, 15));
  const std::vector<uint16_t> printed = Area(10, 30, 120, 15);
  EXPECT_TRUE(printed == Alone(10, 30, "00123-00.250"));
}

TEST_F(TextTest, DrawPaintsOnlyTheCharacterCells) {
  char longer[] = "ABCD";
  char shorter[] = "xy";
  KOVA_TextSetCursor(10, 30);
  STEXT_t* t = KOVA_TextCreateString(longer);
  wait_ms(1);
  KOVA_ScreenDrawFullRect(0, 0, 240, 100, PAINT);
  KOVA_TextSetString(t, longer);  // same pointer: drawn again all the same
  wait_ms(1);
  EXPECT_PIXELS(Painted(), Rect(10, 30, 40, 15));
  EXPECT_EQ(CountOf(PAINT), 240 * 100 - 40 * 15);
  PixelSet tail;  // ink of "CD"
  for (const auto& p : PixelsOf(INK)) {
    if (p.first >= 30) tail.insert(p);
  }
  ASSERT_FALSE(tail.empty());

  KOVA_TextSetString(t, shorter);  // leaves the tail of the longer text
  wait_ms(1);
  EXPECT_EQ(CountOf(PAINT), 240 * 100 - 40 * 15);
  for (const auto& p : tail) EXPECT_EQ(Pixel(p.first, p.second), INK) << p.first << "," << p.second;
}

TEST_F(TextTest, SettersActOnTheirKindAndOnChangesOnly) {
  static char text[] = "AB";
  static STEXT_t* str;
  static STEXT_t* i32;
  static STEXT_t* f;
  str = KOVA_TextCreateString(text);
  i32 = KOVA_TextCreateInt(5, 1, false);
  f = KOVA_TextCreateFloat(-0.0f, 1, false);
  wait_ms(1);
  const struct {
    const char* what;
    void (*set)();
    STEXT_t** marked;  // null: nothing marked
  } steps[] = {
      {"string on an int", [] { KOVA_TextSetString(i32, text); }, nullptr},
      {"string on a float", [] { KOVA_TextSetString(f, text); }, nullptr},
      {"int on a string", [] { KOVA_TextSetInt(str, 9); }, nullptr},
      {"int on a float", [] { KOVA_TextSetInt(f, 9); }, nullptr},
      {"float on a string", [] { KOVA_TextSetFloat(str, 9.0f); }, nullptr},
      {"float on an int", [] { KOVA_TextSetFloat(i32, 9.0f); }, nullptr},
      {"same int", [] { KOVA_TextSetInt(i32, 5); }, nullptr},
      {"float 0.0 after -0.0", [] { KOVA_TextSetFloat(f, 0.0f); }, nullptr},
      {"same colours", [] { KOVA_TextSetColor(str, INK, CELL); }, nullptr},
      {"same font", [] { KOVA_TextSetFont(i32, &Arial_10x15); }, nullptr},
      {"same string pointer", [] { KOVA_TextSetString(str, text); }, &str},
      {"int", [] { KOVA_TextSetInt(i32, 6); }, &i32},
      {"float", [] { KOVA_TextSetFloat(f, 0.5f); }, &f},
      {"text colour", [] { KOVA_TextSetColor(f, 0x0001, CELL); }, &f},
      {"cell colour", [] { KOVA_TextSetColor(f, 0x0001, 0x0002); }, &f},
      {"font", [] { KOVA_TextSetFont(i32, &Arial_7x10); }, &i32},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.what);
    s.set();
    EXPECT_EQ(KOVA_TEXT.update, s.marked != nullptr);
    for (STEXT_t* t : {str, i32, f}) {
      EXPECT_EQ((t->status & 0x80) != 0, s.marked != nullptr && *s.marked == t);
    }
    wait_ms(1);
  }
  EXPECT_EQ(i32->i32_value, 6);
  EXPECT_EQ(str->i32_value, 0);
  EXPECT_EQ(f->txt_ptr, nullptr);
  EXPECT_EQ(str->f_value, 0.0f);
}

TEST_F(TextTest, TextsArePaintedOverPanelsAndUnderButtons) {
  // Created in another order than the one they are painted in.
  char caption[] = "AB";
  KOVA_TextSetCursor(10, 30);
  KOVA_TextCreateString(caption);
  KOVA_ButtonCreate(10, 30, 10, 15);
  KOVA_PanelCreate(0, 20, 100, 40);
  KOVA_ReDraw();
  // The second cell is over the panel; the button covers the first.
  EXPECT_PIXELS(Painted(), Rect(20, 30, 10, 15));
}

TEST_F(TextTest, NullHandlesAreAccepted) {
  KOVA_TextSetColor(nullptr, 1, 2);
  KOVA_TextSetFont(nullptr, &Arial_7x10);
  KOVA_TextSetString(nullptr, seven);
  KOVA_TextSetInt(nullptr, 1);
  KOVA_TextSetFloat(nullptr, 1.0f);
  P_KOVA_TextDraw(nullptr);
  EXPECT_FALSE(KOVA_TEXT.update);
}
