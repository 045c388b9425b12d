// SPDX-License-Identifier: MIT
// What a window repaint costs against the least it could: the pixels it
// wrote per pixel of the repainted area (a child window's rectangle, the
// whole screen for a main window), and its bus time per the time that area
// takes at one access per pixel, each access a write in the external-memory
// bus timing the display driver has set (sim_timing.h).
#ifndef SIM_REPAINT_H
#define SIM_REPAINT_H

#include <stdint.h>

#include "kova_sim.h"
#include "kova_window.h"
#include "sim_timing.h"

typedef struct {
  uint32_t area;           // pixels of the repainted area
  uint32_t write_hclk;     // one bus write
  double pixels_per_area;  // pixels written / area
  double time_per_area;    // bus time / (area x one write)
} sim_repaint_figures_t;

// The area of `win`, which must not be null.
static inline sim_repaint_figures_t sim_repaint_figures(const sim_lcd_counters_t& c, const SWINDOW_t* win) {
  sim_repaint_figures_t f;
  f.area = (uint32_t)win->width * win->height;
  f.write_hclk = sim_fsmc_access_hclk(FSMC_Bank1->BTCR[0], FSMC_Bank1->BTCR[1], FSMC_Bank1E->BWTR[0], true);
  f.pixels_per_area = (double)c.pixel_writes / f.area;
  f.time_per_area = (double)c.bus_hclk / ((double)f.area * f.write_hclk);
  return f;
}

#endif
