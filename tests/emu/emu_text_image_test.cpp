// SPDX-License-Identifier: MIT
// An image that links four widget types (tests/emu/image/text_image.cpp:
// texts, labels, a slider and a listbox in a main window, a label in a
// child window) on the emulated chip: with the other twelve types missing
// from its type table, start-up paints the main window, a tap on the
// slider steps it and runs its callback, and a tap on the listbox runs a
// callback that shows the child window on top.
#include <string>

#include "emu_test.h"

namespace {

const uint16_t WINDOW_BACK = 0xD69A;
const uint16_t BLACK = 0x0000, WHITE = 0xFFFF, RED = 0xF800, GREEN = 0x07E0, BLUE = 0x001F;

// The text "KOVA" at (10, 10): four 10 x 15 cells.
const int TX = 10, TY = 10, TW = 40, TH = 15;
// The main window's label (2-pixel frame) and the child window's.
const int LX = 10, LY = 40, LW = 220, LH = 30;
const int CLX = 30, CLY = 70, CLW = 180;
// The slider, the listbox's first row, the child window, the callback's marker.
const int SX = 10, SY = 90, SW = 220, SH = 30;
const int BX = 10, BY = 140, BW = 150, BH = 120;
const int WX = 20, WY = 60, WW = 200, WH = 200;
const int MX = 220, MY = 300;

// Counts the pixels of a colour in a rectangle (inclusive corners).
int Count(const std::vector<uint16_t>& frame, int x0, int y0, int x1, int y1, uint16_t color) {
  int n = 0;
  for (int y = y0; y <= y1; y++) {
    for (int x = x0; x <= x1; x++) n += frame[(size_t)y * SIM_LCD_W + x] == color;
  }
  return n;
}

class EmuTextImageTest : public EmuTest {};

TEST_F(EmuTextImageTest, StartUpTapsAndTheChildWindow) {
  const std::string image = std::string(KOVA_EMU_IMAGE_DIR) + "/text_image.elf";
  const std::string slider_tap = "tap " + std::to_string(SX + SW * 3 / 4) + " " + std::to_string(SY + SH / 2) + "\n";
  const std::string item_tap = "tap " + std::to_string(BX + 40) + " " + std::to_string(BY + 8) + "\n";
  const emu_tour_result_t r =
      Run(image, "wait 500\nsave main.png\n" + slider_tap + "save slider.png\n" + item_tap + "save child.png\n", 10000,
          "KOVA_Do");
  ASSERT_TRUE(r.ok) << r.error;
  ASSERT_EQ(r.screens.size(), 3u);

  const std::vector<uint16_t> main = Screen("main.png");
  // The text's cells: black glyphs on white, nothing else.
  const int text_black = Count(main, TX, TY, TX + TW - 1, TY + TH - 1, BLACK);
  const int text_white = Count(main, TX, TY, TX + TW - 1, TY + TH - 1, WHITE);
  EXPECT_GT(text_black, 0);
  EXPECT_GT(text_white, text_black);
  EXPECT_EQ(text_black + text_white, TW * TH) << "the text's cells hold other colours";
  // The label's frame, the window background between the widgets, no marker yet.
  ExpectRect(main, LX, LY, LX + LW - 1, LY + 1, BLUE, "label frame, top");
  ExpectRect(main, LX, LY + LH - 2, LX + LW - 1, LY + LH - 1, BLUE, "label frame, bottom");
  ExpectRect(main, LX + 2, LY + 2, LX + LW - 3, LY + 3, WHITE, "label face, top rows");
  ExpectRect(main, 0, LY + LH, SIM_LCD_W - 1, SY - 1, WINDOW_BACK, "window between label and slider");
  ExpectRect(main, BX + BW, BY, SIM_LCD_W - 1, MY - 1, WINDOW_BACK, "window right of the listbox");
  ExpectRect(main, MX, MY, SIM_LCD_W - 1, SIM_LCD_H - 1, WINDOW_BACK, "marker area");
  EXPECT_GT(Count(main, SX, SY, SX + SW - 1, SY + SH - 1, WINDOW_BACK), 0) << "slider";
  EXPECT_LT(Count(main, SX, SY, SX + SW - 1, SY + SH - 1, WINDOW_BACK), SW * SH) << "slider not drawn";

  // One step up: the callback saw 10.
  const std::vector<uint16_t> slider = Screen("slider.png");
  ExpectRect(slider, MX, MY, SIM_LCD_W - 1, SIM_LCD_H - 1, GREEN, "marker after the slider tap");
  int moved = 0;
  for (int y = SY; y < SY + SH; y++) {
    for (int x = SX; x < SX + SW; x++) moved += slider[(size_t)y * SIM_LCD_W + x] != main[(size_t)y * SIM_LCD_W + x];
  }
  EXPECT_GT(moved, 0) << "the slider's knob did not move";

  // The child window over the main window, which stays around it.
  const std::vector<uint16_t> child = Screen("child.png");
  ExpectRect(child, WX, WY, WX + WW - 1, WY, BLACK, "child window frame, top");
  ExpectRect(child, WX, WY + WH - 1, WX + WW - 1, WY + WH - 1, BLACK, "child window frame, bottom");
  ExpectRect(child, CLX, CLY, CLX + CLW - 1, CLY + 1, RED, "child label frame, top");
  ExpectRect(child, WX + 1, CLY + LH, WX + WW - 2, WY + WH - 2, WHITE, "child window below its label");
  ExpectRect(child, LX, LY, WX - 1, LY + 1, BLUE, "main label frame left of the child");
  ExpectRect(child, MX, MY, SIM_LCD_W - 1, SIM_LCD_H - 1, GREEN, "marker");
}

}  // namespace
