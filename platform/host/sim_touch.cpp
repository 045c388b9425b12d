// SPDX-License-Identifier: MIT
// Model of the ADS7843 touch-screen controller's converter and its
// resistive panel. The XPT2046 answers the same command set with the same
// converter, so both share this model; how the microcontroller reaches it
// is its front end: the ADS7843 on five GPIO pins (sim_touch_pins.cpp) or
// the XPT2046 on SPI2 (sim_touch_spi.cpp), as the board's touch wiring
// says. A front end turns what it sees into chip-select changes and DCLK
// edges with the level on DIN, and puts DOUT and the pen line on its pins.
//
// Protocol, as the device works in its 24-clock mode:
// - Chip select high: DOUT is released (the microcontroller's pull-up makes
//   it read high); any frame in progress is abandoned.
// - Chip select low: DOUT is driven low except while a result bit is out.
//   On each rising DCLK edge DIN is taken. A high bit while idle is the
//   start bit; it and the next seven bits form the control byte
//   S A2 A1 A0 MODE SER/DFR PD1 PD0.
// - After the control byte the conversion runs. The falling edge that
//   follows the next rising edge presents the most significant result bit,
//   each later falling edge the next one (12 bits, or 8 with MODE set);
//   then DOUT returns low and the controller waits for a new start bit.
// - Channel 101 measures X, 001 measures Y; the auxiliary inputs and the
//   reserved codes read 0 (nothing is wired to them).
// - Untouched, X reads 0 and Y full scale: between conversions the pen
//   detector grounds the Y layer and pulls the X layer up, and the floating
//   layer keeps that level while it is sensed.
// - PENIRQ is driven low while a finger is down, otherwise released (the
//   pull-up makes it high). The power-down bits are not modelled.
// A removed controller drives nothing and converts nothing.
//
// The panel: the finger's position on the plate is given as the readings
// it produces, or as a point over the display, which the panel's fit
// (board_touch.h) and its mounting (sim_touch_set_panel) turn into
// readings. The contact is either made or not: pressure is not modelled.
//
// Timing is checked by the front ends, against the minimums of ads7843.h,
// and counted here (sim_touch_timing_violations).
#include <math.h>

#include "ads7843.h"
#include "board_touch.h"
#include "kova_sim.h"
#include "sim_internal.h"

namespace {

const int32_t RAW_MAX = ADS7843_RESULT_MAX;

enum Phase : uint8_t { PHASE_DESELECTED, PHASE_WAIT_START, PHASE_CONTROL, PHASE_CONVERT };

struct TouchModel {
  bool present;
  bool finger;
  bool skewed;  // a panel other than the fitted one is mounted
  sim_panel_t panel;
  uint16_t raw_x, raw_y;
  uint16_t jitter;
  uint32_t noise_state;
  uint32_t conversions;
  uint32_t violations;
  bool selected;  // chip select low, whether or not the controller is fitted
  // Frame in progress.
  Phase phase;
  uint8_t control;
  uint8_t control_bits;
  uint8_t clocks;     // rising edges since the control byte was complete
  uint8_t width;      // result bits: 12, or 8 in 8-bit mode
  uint16_t result;
  bool dout;
};

TouchModel g;

// ---- Panel -----------------------------------------------------------------
//
// The four-wire plate: with the differential reference a conversion is the
// finger's position along the measured layer, in 1/4096ths of its length
// from the low end, whatever the supply. How those positions lie over the
// display is the board panel's fit (board_touch.h): the plate's readings at
// a display point are the fit solved for the readings, its offsets taken in
// whole pixels as the fit is applied.

const double RAW_MID = 2048.0;
const double PI = 3.14159265358979323846;

uint16_t P_Clamp(int32_t v, int32_t max) { return (uint16_t)(v < 0 ? 0 : (v > max ? max : v)); }
bool P_InRaw(int32_t rx, int32_t ry) { return rx >= 0 && ry >= 0 && rx <= RAW_MAX && ry <= RAW_MAX; }

void P_FittedReading(double x, double y, double* raw_x, double* raw_y) {
  const double a = BOARD_TOUCH_FIT_A, b = BOARD_TOUCH_FIT_B, d = BOARD_TOUCH_FIT_D, e = BOARD_TOUCH_FIT_E;
  const double det = a * e - b * d;
  const double u = x - (int32_t)BOARD_TOUCH_FIT_C;
  const double v = y - (int32_t)BOARD_TOUCH_FIT_F;
  *raw_x = (e * u - b * v) / det;
  *raw_y = (a * v - d * u) / det;
}

// The mounted panel's readings at display point (x, y), rounded and kept
// in range; false when they had to be.
bool P_MountedReading(double x, double y, uint16_t* raw_x, uint16_t* raw_y) {
  double fx = 0, fy = 0;
  P_FittedReading(x, y, &fx, &fy);
  fx -= RAW_MID;
  fy -= RAW_MID;
  const double turn = g.panel.skew_deg * PI / 180.0;
  const double rx = RAW_MID + g.panel.scale_x * (fx * cos(turn) - fy * sin(turn)) + g.panel.offset_x;
  const double ry = RAW_MID + g.panel.scale_y * (fx * sin(turn) + fy * cos(turn)) + g.panel.offset_y;
  const int32_t ix = (int32_t)lround(rx < -1.0 ? -1.0 : (rx > RAW_MAX + 1.0 ? RAW_MAX + 1.0 : rx));
  const int32_t iy = (int32_t)lround(ry < -1.0 ? -1.0 : (ry > RAW_MAX + 1.0 ? RAW_MAX + 1.0 : ry));
  *raw_x = P_Clamp(ix, RAW_MAX);
  *raw_y = P_Clamp(iy, RAW_MAX);
  return P_InRaw(ix, iy);
}

// Puts the controller's outputs on the pins of its front end.
void P_Drive(void) {
  if (sim_board_touch_wiring() == SIM_TOUCH_SPI) {
    sim_touch_spi_drive();
  } else {
    sim_touch_pins_drive();
  }
}

SIM_PLAIN uint16_t P_Noisy(uint16_t value) {
  if (g.jitter == 0) return value;
  g.noise_state = g.noise_state * 1664525UL + 1013904223UL;
  const int32_t span = 2 * (int32_t)g.jitter + 1;
  const int32_t noise = (int32_t)((g.noise_state >> 8) % (uint32_t)span) - (int32_t)g.jitter;
  return P_Clamp((int32_t)value + noise, RAW_MAX);
}

// The control byte is complete: sample the selected input.
SIM_PLAIN void P_StartConversion(void) {
  const uint8_t channel = (uint8_t)((g.control >> ADS7843_CTRL_CHANNEL_SHIFT) & ADS7843_CTRL_CHANNEL_MASK);
  uint16_t value = 0;
  if (channel == ADS7843_CHANNEL_X) value = P_Noisy(g.finger ? g.raw_x : 0);
  if (channel == ADS7843_CHANNEL_Y) value = P_Noisy(g.finger ? g.raw_y : (uint16_t)RAW_MAX);
  g.width = (g.control & ADS7843_CTRL_MODE_8BIT) != 0 ? 8 : ADS7843_RESULT_BITS;
  g.result = (uint16_t)(value >> (12 - g.width));
  g.clocks = 0;
  g.phase = PHASE_CONVERT;
}

SIM_PLAIN void P_RisingEdge(bool din) {
  switch (g.phase) {
    case PHASE_WAIT_START:
      if (din) {
        g.control = 1;
        g.control_bits = 1;
        g.phase = PHASE_CONTROL;
      }
      break;
    case PHASE_CONTROL:
      g.control = (uint8_t)((g.control << 1) | (din ? 1 : 0));
      if (++g.control_bits == 8) P_StartConversion();
      break;
    case PHASE_CONVERT:
      g.clocks++;
      break;
    case PHASE_DESELECTED:
      break;
  }
}

// Falling edge k after the control byte (k = 0 follows its last bit)
// presents result bit width - k for k = 1..width.
SIM_PLAIN void P_FallingEdge(void) {
  if (g.phase != PHASE_CONVERT) return;
  if (g.clocks >= 1 && g.clocks <= g.width) {
    g.dout = ((g.result >> (g.width - g.clocks)) & 1) != 0;
    if (g.clocks == g.width) g.conversions++;
  } else {
    g.dout = false;
    if (g.clocks > g.width) g.phase = PHASE_WAIT_START;
  }
}

}  // namespace

// ---- Board side ---------------------------------------------------------------

void sim_touch_power_on(void) {
  g = TouchModel{};
  g.present = true;
  g.phase = PHASE_DESELECTED;
  sim_touch_set_panel(nullptr);
  if (sim_board_touch_wiring() == SIM_TOUCH_SPI) {
    sim_touch_spi_power_on();
  } else {
    sim_touch_pins_power_on();
  }
  P_Drive();
}

// ---- Serial interface ------------------------------------------------------------
//
// Every DCLK edge of a frame comes here: these only touch the model's own
// record (SIM_PLAIN).

SIM_PLAIN void sim_touch_select(bool selected) {
  g.selected = selected;
  if (!g.present) return;
  g.phase = selected ? PHASE_WAIT_START : PHASE_DESELECTED;
  g.dout = false;
}

SIM_PLAIN void sim_touch_rising_edge(bool din) {
  if (g.present) P_RisingEdge(din);
}

SIM_PLAIN void sim_touch_falling_edge(void) {
  if (!g.present) return;
  P_FallingEdge();
  if (g.phase == PHASE_WAIT_START) g.dout = false;
}

SIM_PLAIN bool sim_touch_dout(void) { return g.dout; }
SIM_PLAIN bool sim_touch_pen_down(void) { return g.finger; }
SIM_PLAIN bool sim_touch_present(void) { return g.present; }

SIM_PLAIN uint8_t sim_touch_lines(void) {
  if (!g.present) return 0;
  const bool driven = g.phase != PHASE_DESELECTED;
  return (uint8_t)((g.finger ? SIM_TOUCH_LINE_PEN : 0) | (driven ? SIM_TOUCH_LINE_DOUT_DRIVEN : 0) |
                   (driven && g.dout ? SIM_TOUCH_LINE_DOUT_HIGH : 0));
}
void sim_touch_count_violation(void) { g.violations++; }

// ---- Simulator API -------------------------------------------------------------

void sim_touch_fitted_reading(double x, double y, double* raw_x, double* raw_y) {
  P_FittedReading(x, y, raw_x, raw_y);
}

bool sim_touch_reading_at(double x, double y, uint16_t* raw_x, uint16_t* raw_y) {
  uint16_t rx = 0, ry = 0;
  const bool in_range = P_MountedReading(x, y, &rx, &ry);
  if (raw_x != nullptr) *raw_x = rx;
  if (raw_y != nullptr) *raw_y = ry;
  return in_range;
}

bool sim_touch_panel_fitted(void) { return !g.skewed; }

void sim_touch_release(void) {
  g.finger = false;
  P_Drive();
}

void sim_touch_press_raw(uint16_t raw_x, uint16_t raw_y) {
  g.raw_x = P_Clamp(raw_x, RAW_MAX);
  g.raw_y = P_Clamp(raw_y, RAW_MAX);
  g.finger = true;
  P_Drive();
}

void sim_touch_jitter(uint16_t amplitude, uint32_t seed) {
  g.jitter = amplitude;
  g.noise_state = seed;
}

void sim_touch_set_panel(const sim_panel_t* panel) {
  g.skewed = panel != nullptr && (panel->skew_deg != 0.0f || panel->scale_x != 1.0f || panel->scale_y != 1.0f ||
                                  panel->offset_x != 0.0f || panel->offset_y != 0.0f);
  g.panel = g.skewed ? *panel : sim_panel_t{0.0f, 1.0f, 1.0f, 0.0f, 0.0f};
}

void sim_touch_set_present(bool present) {
  g.present = present;
  g.phase = g.selected ? PHASE_WAIT_START : PHASE_DESELECTED;
  g.dout = false;
  P_Drive();
}

uint32_t sim_touch_conversions(void) { return g.conversions; }
uint32_t sim_touch_timing_violations(void) { return g.violations; }
