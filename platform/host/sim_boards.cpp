// SPDX-License-Identifier: MIT
// The board configurations the simulated board can be fitted as: which
// display controller sits behind the FSMC ports (the touch controller is
// the same ADS7843 on the same pins on every board so far).
#include <string.h>

#include "kova_sim.h"

namespace {

struct Board {
  const char* name;
  SIM_DISPLAY_t display;
};

const Board BOARDS[] = {
    {"default", SIM_DISPLAY_ST7783},
    {"ili9341-fsmc", SIM_DISPLAY_ILI9341},
};

const Board* g_board = &BOARDS[0];

}  // namespace

bool sim_board_select(const char* name) {
  for (const Board& b : BOARDS) {
    if (strcmp(b.name, name) == 0) {
      g_board = &b;
      return true;
    }
  }
  return false;
}

const char* sim_board_name(void) { return g_board->name; }
SIM_DISPLAY_t sim_board_display(void) { return g_board->display; }
const char* sim_board_names(void) { return "default, ili9341-fsmc"; }
