// SPDX-License-Identifier: MIT
// A main window with one button, run on the simulated board and checked
// at the button's corners, its face and its caption. Exits 0 when the
// screen is as drawn; writes the screen to the PNG named as argument.
#include <stdio.h>

#include "kova_button.h"
#include "kova_core.h"
#include "kova_sim.h"
#include "kova_window.h"

namespace {

const uint16_t BX = 40, BY = 100, BW = 160, BH = 60;

struct PixelCheck_t {
  uint16_t x, y;
  uint16_t colour;
  const char* what;
};

const PixelCheck_t CHECKS[] = {
    {0, 0, KOVA_COL_BACK, "window background, top left"},
    {239, 319, KOVA_COL_BACK, "window background, bottom right"},
    {BX, BY, KOVA_COL_WHITE, "outer light edge of the raised frame"},
    {BX + 1, BY + 1, KOVA_COL_3D_LIGHT, "inner light edge"},
    {BX + BW - 2, BY + BH - 2, KOVA_COL_3D_SHADOW, "inner shadow edge"},
    {BX + BW - 1, BY + BH - 1, KOVA_COL_BLACK, "outer shadow edge"},
    {BX + 4, BY + 4, KOVA_COL_BACK, "button face"},
};

// Black pixels strictly inside the frame: the caption.
int P_CaptionPixels(void) {
  int n = 0;
  for (uint16_t y = BY + 2; y < BY + BH - 2; y++) {
    for (uint16_t x = BX + 2; x < BX + BW - 2; x++) n += sim_lcd_pixel(x, y) == KOVA_COL_BLACK;
  }
  return n;
}

}  // namespace

int main(int argc, char** argv) {
  sim_board_reset();
  KOVA_Init();
  KOVA_WindowCreateMain(1);
  SBUTTON_t* button = KOVA_ButtonCreate(BX, BY, BW, BH);
  if (button == nullptr) {
    fprintf(stderr, "button_screen: the button was not created\n");
    return 1;
  }
  KOVA_ButtonSetText(button, "OK");
  KOVA_WindowShow(1);
  sim_run_ms(100, KOVA_Do);

  if (argc > 1 && !sim_lcd_write_png(argv[1])) {
    fprintf(stderr, "button_screen: cannot write %s\n", argv[1]);
    return 1;
  }
  int failures = 0;
  for (const PixelCheck_t& c : CHECKS) {
    const uint16_t got = sim_lcd_pixel(c.x, c.y);
    if (got != c.colour) {
      fprintf(stderr, "button_screen: (%u, %u) %s is 0x%04X, not 0x%04X\n", c.x, c.y, c.what, got, c.colour);
      failures++;
    }
  }
  if (P_CaptionPixels() == 0) {
    fprintf(stderr, "button_screen: the caption is missing\n");
    failures++;
  }
  return failures == 0 ? 0 : 1;
}
