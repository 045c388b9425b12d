// SPDX-License-Identifier: MIT
// Test card of the simulated display, written as a PNG.
#include <stdio.h>

#include "kova_sim.h"
#include "lcd_st7783.h"
#include "testcard_screen.h"

// Resets the simulated board, initialises its display, draws the test card and writes the frame to
// the named PNG or testcard.png, exiting with 1 if initialising or writing fails.
int main(int argc, char** argv) {
  const char* path = argc > 1 ? argv[1] : "testcard.png";
  sim_board_reset();
  if (ZR_LCD_Init() != SUCCESS) {
    fprintf(stderr, "kova_testcard: the simulated display did not answer\n");
    return 1;
  }
  KOVA_SimDrawTestCard();
  if (!sim_write_png(path, sim_lcd_frame(), 2)) {
    fprintf(stderr, "kova_testcard: cannot write %s\n", path);
    return 1;
  }
  printf("%s\n", path);
  return 0;
}
