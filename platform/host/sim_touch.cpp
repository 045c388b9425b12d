// SPDX-License-Identifier: MIT
// Model of the ADS7843 touch-screen controller and its resistive panel.
//
// Wiring (board_touch.h): chip select PA15, DCLK PB4 and the controller's
// DIN PB1 come from the microcontroller; the controller's DOUT goes to PB5
// and its pen interrupt output to PB15. The model only watches pin levels
// (it knows nothing about the driver): it listens to ports A and B, and
// after every output change compares chip select and clock with their
// previous levels and acts on the edges.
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
// Timing: while selected, the model checks on the board's clock (sim_hclk)
// the device's minimum times at every DCLK edge and DIN change, and counts
// each one cut short (sim_touch_timing_violations): DCLK high and low,
// chip select falling to the first rising edge, DIN stable before and
// after a rising edge (the minimums of ads7843.h).
// The frame itself goes on as the pins say.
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
  // Pin levels seen at the last look, and when each changed (HCLK).
  bool cs, clk, din;
  uint64_t cs_at, clk_at, din_at;
  bool clocked;  // a rising edge since chip select fell
  uint32_t violations;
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

// ---- Pins ------------------------------------------------------------------

// Puts the controller's outputs on the pins.
void P_Drive(void) {
  uint16_t mask = 0;
  uint16_t levels = 0;
  if (g.present) {
    if (g.finger) mask |= BOARD_TOUCH_PEN_PIN;  // driven low
    if (g.phase != PHASE_DESELECTED) {
      mask |= BOARD_TOUCH_DOUT_PIN;
      if (g.dout) levels |= BOARD_TOUCH_DOUT_PIN;
    }
  }
  static_assert(BOARD_TOUCH_PEN_PORT == BOARD_TOUCH_DOUT_PORT, "both outputs drive one port");
  sim_gpio_drive(BOARD_TOUCH_DOUT_PORT, BOARD_TOUCH_PEN_PIN | BOARD_TOUCH_DOUT_PIN, mask, levels);
}

uint16_t P_Noisy(uint16_t value) {
  if (g.jitter == 0) return value;
  g.noise_state = g.noise_state * 1664525UL + 1013904223UL;
  const int32_t span = 2 * (int32_t)g.jitter + 1;
  const int32_t noise = (int32_t)((g.noise_state >> 8) % (uint32_t)span) - (int32_t)g.jitter;
  return P_Clamp((int32_t)value + noise, RAW_MAX);
}

// The control byte is complete: sample the selected input.
void P_StartConversion(void) {
  const uint8_t channel = (uint8_t)((g.control >> ADS7843_CTRL_CHANNEL_SHIFT) & ADS7843_CTRL_CHANNEL_MASK);
  uint16_t value = 0;
  if (channel == ADS7843_CHANNEL_X) value = P_Noisy(g.finger ? g.raw_x : 0);
  if (channel == ADS7843_CHANNEL_Y) value = P_Noisy(g.finger ? g.raw_y : (uint16_t)RAW_MAX);
  g.width = (g.control & ADS7843_CTRL_MODE_8BIT) != 0 ? 8 : ADS7843_RESULT_BITS;
  g.result = (uint16_t)(value >> (12 - g.width));
  g.clocks = 0;
  g.phase = PHASE_CONVERT;
}

void P_RisingEdge(bool din) {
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
void P_FallingEdge(void) {
  if (g.phase != PHASE_CONVERT) return;
  if (g.clocks >= 1 && g.clocks <= g.width) {
    g.dout = ((g.result >> (g.width - g.clocks)) & 1) != 0;
    if (g.clocks == g.width) g.conversions++;
  } else {
    g.dout = false;
    if (g.clocks > g.width) g.phase = PHASE_WAIT_START;
  }
}

// True when fewer than `ns` nanoseconds have passed since `since`.
bool P_TooSoon(uint64_t now, uint64_t since, uint32_t ns) {
  return (now - since) * 1000000000ULL < (uint64_t)ns * SIM_HCLK_HZ;
}

// Checks the edge or data change seen now against the minimum times.
void P_CheckTiming(bool cs, bool clk, bool din) {
  const uint64_t now = sim_hclk();
  bool late = false;
  if (!cs && !g.cs) {
    if (din != g.din && g.clk && g.clocked) late = late || P_TooSoon(now, g.clk_at, ADS7843_T_DH_NS);
    if (clk && !g.clk) {
      late = late || P_TooSoon(now, g.clocked ? g.clk_at : g.cs_at, g.clocked ? ADS7843_T_CL_NS : ADS7843_T_CSS_NS);
      late = late || din != g.din || P_TooSoon(now, g.din_at, ADS7843_T_DS_NS);
    }
    if (!clk && g.clk && g.clocked) late = late || P_TooSoon(now, g.clk_at, ADS7843_T_CH_NS);
  }
  if (late) g.violations++;
  if (cs != g.cs) g.cs_at = now;
  if (clk != g.clk) g.clk_at = now;
  if (din != g.din) g.din_at = now;
  if (cs) g.clocked = false;
  if (!cs && g.cs) g.clocked = false;
  if (!cs && !g.cs && clk && !g.clk) g.clocked = true;
}

// The microcontroller changed an output of a port the controller is wired
// to: act on the edges of chip select and clock.
void P_PinsChanged(GPIO_TypeDef* port) {
  (void)port;  // the levels are read from the pins themselves
  const bool cs = sim_gpio_level(BOARD_TOUCH_CS_PORT, BOARD_TOUCH_CS_PIN);
  const bool clk = sim_gpio_level(BOARD_TOUCH_CLK_PORT, BOARD_TOUCH_CLK_PIN);
  const bool din = sim_gpio_level(BOARD_TOUCH_DIN_PORT, BOARD_TOUCH_DIN_PIN);
  const bool cs_was = g.cs;
  const bool clk_was = g.clk;
  if (g.present) P_CheckTiming(cs, clk, din);
  g.cs = cs;
  g.clk = clk;
  g.din = din;
  if (!g.present || (cs == cs_was && clk == clk_was)) return;
  if (cs) {
    g.phase = PHASE_DESELECTED;
  } else if (cs_was) {
    g.phase = PHASE_WAIT_START;
  } else if (clk && !clk_was) {
    P_RisingEdge(sim_gpio_level(BOARD_TOUCH_DIN_PORT, BOARD_TOUCH_DIN_PIN));
  } else if (!clk && clk_was) {
    P_FallingEdge();
  }
  if (g.phase == PHASE_DESELECTED || g.phase == PHASE_WAIT_START) g.dout = false;
  P_Drive();
}

}  // namespace

// ---- Board side ---------------------------------------------------------------

void sim_touch_power_on(void) {
  g = TouchModel{};
  g.present = true;
  g.cs = sim_gpio_level(BOARD_TOUCH_CS_PORT, BOARD_TOUCH_CS_PIN);
  g.clk = sim_gpio_level(BOARD_TOUCH_CLK_PORT, BOARD_TOUCH_CLK_PIN);
  g.din = sim_gpio_level(BOARD_TOUCH_DIN_PORT, BOARD_TOUCH_DIN_PIN);
  g.cs_at = g.clk_at = g.din_at = sim_hclk();
  g.phase = g.cs ? PHASE_DESELECTED : PHASE_WAIT_START;
  sim_touch_set_panel(nullptr);
  sim_gpio_listen(BOARD_TOUCH_CS_PORT, P_PinsChanged);
  if (BOARD_TOUCH_CLK_PORT != BOARD_TOUCH_CS_PORT) sim_gpio_listen(BOARD_TOUCH_CLK_PORT, P_PinsChanged);
  static_assert(BOARD_TOUCH_DIN_PORT == BOARD_TOUCH_CLK_PORT, "clock and data in share a port");
  P_Drive();
}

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
  g.phase = g.cs ? PHASE_DESELECTED : PHASE_WAIT_START;
  g.dout = false;
  P_Drive();
}

uint32_t sim_touch_conversions(void) { return g.conversions; }
uint32_t sim_touch_timing_violations(void) { return g.violations; }
