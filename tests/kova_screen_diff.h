// SPDX-License-Identifier: MIT
// Pixel-for-pixel comparison of two 240 x 320 screens, shared by the
// reference-image checks of the tests and the tour's screen test.
#ifndef KOVA_SCREEN_DIFF_H
#define KOVA_SCREEN_DIFF_H

#include <stdint.h>

#include "kova_sim.h"

// Counts the pixels in which `actual` differs from `expected` and fills
// `diff` with the difference image: the expected screen at half
// brightness, every differing pixel red.
inline int kova_screen_diff(const uint16_t* actual, const uint16_t* expected, uint16_t* diff) {
  int differing = 0;
  for (int i = 0; i < SIM_LCD_W * SIM_LCD_H; i++) {
    const bool same = actual[i] == expected[i];
    differing += same ? 0 : 1;
    diff[i] = same ? (uint16_t)((expected[i] >> 1) & 0x7BEF) : 0xF800;
  }
  return differing;
}

#endif
