// SPDX-License-Identifier: MIT
// The board configurations the simulated board can be fitted as (the
// folders of lib/boards/): which display controller it has and on which
// bus, and how its touch controller is wired.
#include <string.h>

#include "kova_sim.h"

namespace {

struct Board {
  const char* name;
  SIM_DISPLAY_t display;
  SIM_DISPLAY_BUS_t display_bus;
  SIM_TOUCH_WIRING_t touch;
};

const Board BOARDS[] = {
    {"default", SIM_DISPLAY_ST7783, SIM_DISPLAY_FSMC, SIM_TOUCH_PINS},
    {"ili9341-fsmc", SIM_DISPLAY_ILI9341, SIM_DISPLAY_FSMC, SIM_TOUCH_PINS},
    {"ili9341-spi", SIM_DISPLAY_ILI9341, SIM_DISPLAY_SPI, SIM_TOUCH_SPI},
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
SIM_DISPLAY_BUS_t sim_board_display_bus(void) { return g_board->display_bus; }
SIM_TOUCH_WIRING_t sim_board_touch_wiring(void) { return g_board->touch; }
const char* sim_board_names(void) { return "default, ili9341-fsmc, ili9341-spi"; }
