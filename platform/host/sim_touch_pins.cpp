// SPDX-License-Identifier: MIT
// The ADS7843's front end on five GPIO pins, the default board's wiring
// (board_touch.h): chip select PA15, DCLK PB4 and the controller's DIN PB1
// come from the microcontroller; the controller's DOUT goes to PB5 and its
// pen interrupt output to PB15. The model only watches pin levels (it
// knows nothing about the driver): it listens to ports A and B, and after
// every output change compares chip select and clock with their previous
// levels and hands the edges to the converter (sim_touch.cpp).
//
// Timing: while selected, the front end checks on the board's clock
// (sim_hclk) the device's minimum times at every DCLK edge and DIN change,
// and counts each one cut short (sim_touch_timing_violations): DCLK high
// and low, chip select falling to the first rising edge, DIN stable before
// and after a rising edge (the minimums of ads7843.h). The frame itself
// goes on as the pins say.
#include "ads7843.h"
#include "board_touch.h"
#include "kova_sim.h"
#include "sim_internal.h"

namespace {

// Pin levels seen at the last look, and when each changed (HCLK).
struct PinFront {
  bool cs, clk, din;
  uint64_t cs_at, clk_at, din_at;
  bool clocked;  // a rising edge since chip select fell
  // What the controller drives onto its two output pins now.
  uint16_t drive_mask, drive_levels;
};

PinFront g;

// True when fewer than `ns` nanoseconds have passed since `since`.
SIM_PLAIN bool P_TooSoon(uint64_t now, uint64_t since, uint32_t ns) {
  return (now - since) * 1000000000ULL < (uint64_t)ns * SIM_HCLK_HZ;
}

// Checks the edge or data change seen now against the minimum times.
SIM_PLAIN void P_CheckTiming(bool cs, bool clk, bool din) {
  if (cs == g.cs && clk == g.clk && din == g.din) return;  // no edge, no change: nothing to time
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
  if (late) sim_touch_count_violation();
  if (cs != g.cs) g.cs_at = now;
  if (clk != g.clk) g.clk_at = now;
  if (din != g.din) g.din_at = now;
  if (cs) g.clocked = false;
  if (!cs && g.cs) g.clocked = false;
  if (!cs && !g.cs && clk && !g.clk) g.clocked = true;
}

// What the controller drives onto the pen line and its data output: the
// pins in `mask`, to `levels`.
SIM_PLAIN void P_Outputs(uint16_t* mask, uint16_t* levels) {
  const uint8_t lines = sim_touch_lines();
  *mask = (uint16_t)(((lines & SIM_TOUCH_LINE_PEN) != 0 ? BOARD_TOUCH_PEN_PIN : 0) |  // driven low
                     ((lines & SIM_TOUCH_LINE_DOUT_DRIVEN) != 0 ? BOARD_TOUCH_DOUT_PIN : 0));
  *levels = (lines & SIM_TOUCH_LINE_DOUT_HIGH) != 0 ? BOARD_TOUCH_DOUT_PIN : 0;
}

// The levels of a port's pins; those of the port that changed are already
// on its input register when the listeners run.
SIM_PLAIN uint16_t P_Levels(GPIO_TypeDef* port, GPIO_TypeDef* changed) {
  return port == changed ? (uint16_t)port->IDR : sim_gpio_levels(port);
}

// The microcontroller changed an output of a port the controller is wired
// to: act on the edges of chip select and clock. Runs at every pin change
// of a serial frame (SIM_PLAIN).
SIM_PLAIN void P_PinsChanged(GPIO_TypeDef* port) {
  const bool cs = (P_Levels(BOARD_TOUCH_CS_PORT, port) & BOARD_TOUCH_CS_PIN) != 0;
  const uint16_t clk_port = P_Levels(BOARD_TOUCH_CLK_PORT, port);  // clock and data in
  const bool clk = (clk_port & BOARD_TOUCH_CLK_PIN) != 0;
  const bool din = (clk_port & BOARD_TOUCH_DIN_PIN) != 0;
  const bool cs_was = g.cs;
  const bool clk_was = g.clk;
  if (sim_touch_present()) P_CheckTiming(cs, clk, din);
  g.cs = cs;
  g.clk = clk;
  g.din = din;
  if (cs == cs_was && clk == clk_was) return;
  if (cs != cs_was) {
    sim_touch_select(!cs);
  } else if (!cs && clk && !clk_was) {
    sim_touch_rising_edge(din);
  } else if (!cs && !clk && clk_was) {
    sim_touch_falling_edge();
  }
  // The output port's levels were read above, so an unchanged drive leaves
  // them as they are: most edges move no output.
  static_assert(BOARD_TOUCH_DOUT_PORT == BOARD_TOUCH_CLK_PORT, "the outputs share the clock's port");
  uint16_t mask, levels;
  P_Outputs(&mask, &levels);
  if (mask != g.drive_mask || levels != g.drive_levels) sim_touch_pins_drive();
}

}  // namespace

void sim_touch_pins_power_on(void) {
  g = PinFront{};
  g.cs = sim_gpio_level(BOARD_TOUCH_CS_PORT, BOARD_TOUCH_CS_PIN);
  g.clk = sim_gpio_level(BOARD_TOUCH_CLK_PORT, BOARD_TOUCH_CLK_PIN);
  g.din = sim_gpio_level(BOARD_TOUCH_DIN_PORT, BOARD_TOUCH_DIN_PIN);
  g.cs_at = g.clk_at = g.din_at = sim_hclk();
  sim_touch_select(!g.cs);
  sim_gpio_listen(BOARD_TOUCH_CS_PORT, P_PinsChanged);
  if (BOARD_TOUCH_CLK_PORT != BOARD_TOUCH_CS_PORT) sim_gpio_listen(BOARD_TOUCH_CLK_PORT, P_PinsChanged);
  static_assert(BOARD_TOUCH_DIN_PORT == BOARD_TOUCH_CLK_PORT, "clock and data in share a port");
}

void sim_touch_pins_drive(void) {
  P_Outputs(&g.drive_mask, &g.drive_levels);
  static_assert(BOARD_TOUCH_PEN_PORT == BOARD_TOUCH_DOUT_PORT, "both outputs drive one port");
  sim_gpio_drive(BOARD_TOUCH_DOUT_PORT, BOARD_TOUCH_PEN_PIN | BOARD_TOUCH_DOUT_PIN, g.drive_mask, g.drive_levels);
}
