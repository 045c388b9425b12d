// SPDX-License-Identifier: MIT
// Prints pixels of a saved 240 x 320 screen as RGB565 values, one per
// line. Usage: png_pixel FILE X Y [X Y ...]
#include <stdio.h>
#include <stdlib.h>

#include "kova_sim.h"

int main(int argc, char** argv) {
  if (argc < 4 || argc % 2 != 0) {
    fprintf(stderr, "usage: %s FILE X Y [X Y ...]\n", argv[0]);
    return 2;
  }
  static uint16_t frame[SIM_LCD_W * SIM_LCD_H];
  if (!sim_read_png(argv[1], frame)) {
    fprintf(stderr, "%s: cannot read %s as a 240 x 320 PNG\n", argv[0], argv[1]);
    return 1;
  }
  for (int i = 2; i < argc; i += 2) {
    const int x = atoi(argv[i]), y = atoi(argv[i + 1]);
    if (x < 0 || x >= SIM_LCD_W || y < 0 || y >= SIM_LCD_H) {
      fprintf(stderr, "%s: (%d, %d) is off the screen\n", argv[0], x, y);
      return 2;
    }
    printf("0x%04X\n", frame[y * SIM_LCD_W + x]);
  }
  return 0;
}
