// SPDX-License-Identifier: MIT
// Compares a saved 240 x 320 screen with its reference, pixel for pixel.
// Usage: png_diff EXPECTED.png ACTUAL.png DIFF.png
// Prints how many pixels differ. Exit status 0 when none does; 1 when
// some do, after writing DIFF.png (the reference faded, the differing
// pixels red); 2 when a file cannot be read or written.
#include <stdio.h>

#include "kova_screen_diff.h"
#include "kova_sim.h"

int main(int argc, char** argv) {
  if (argc != 4) {
    fprintf(stderr, "usage: %s EXPECTED.png ACTUAL.png DIFF.png\n", argv[0]);
    return 2;
  }
  static uint16_t expected[SIM_LCD_W * SIM_LCD_H];
  static uint16_t actual[SIM_LCD_W * SIM_LCD_H];
  static uint16_t diff[SIM_LCD_W * SIM_LCD_H];
  for (int i = 1; i <= 2; i++) {
    if (!sim_read_png(argv[i], i == 1 ? expected : actual)) {
      fprintf(stderr, "%s: cannot read %s as a 240 x 320 PNG\n", argv[0], argv[i]);
      return 2;
    }
  }
  const int differing = kova_screen_diff(actual, expected, diff);
  printf("%d pixels differ\n", differing);
  if (differing == 0) return 0;
  if (!sim_write_png(argv[3], diff, 1)) {
    fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[3]);
    return 2;
  }
  return 1;
}
