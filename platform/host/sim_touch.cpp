// Model of the ADS7843 touch-screen controller and its resistive panel.
//
// Wiring: chip select PA15, DCLK PB4 and the controller's DIN PB1 come from
// the microcontroller; the controller's DOUT goes to PB5 and its pen
// interrupt output to PB15. The model only watches pin levels (it knows
// nothing about the driver): after every output change it compares chip
// select and clock with their previous levels and acts on the edges.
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
// Timing: while selected, the model checks on the board's clock (sim_hclk)
// the device's minimum times at every DCLK edge and DIN change, and counts
// each one cut short (sim_touch_timing_violations): DCLK high and low at
// least 200 ns, chip select falling to the first rising edge at least
// 100 ns, DIN stable at least 100 ns before and 10 ns after a rising edge.
// The frame itself goes on as the pins say.
#include <math.h>

#include "kova_sim.h"
#include "sim_internal.h"
#include "zr_touch.h"

namespace {

const uint16_t PIN_CS = GPIO_Pin_15;    // port A
const uint16_t PIN_CLK = GPIO_Pin_4;    // port B
const uint16_t PIN_DIN = GPIO_Pin_1;    // port B, into the controller
const uint16_t PIN_DOUT = GPIO_Pin_5;   // port B, out of the controller
const uint16_t PIN_PEN = GPIO_Pin_15;   // port B

const uint8_t CHANNEL_X = 5;
const uint8_t CHANNEL_Y = 1;
const uint8_t CONTROL_MODE_8BIT = 0x08;
const int32_t RAW_MAX = 4095;

// The panel calibration the driver applies, so that pixels can be turned
// back into raw readings.
constexpr const Touch_Konstanten_t& CAL = TOUCH_CALIBRATION;

// Minimum times, in nanoseconds.
const uint32_t T_CLOCK_HIGH_NS = 200;
const uint32_t T_CLOCK_LOW_NS = 200;
const uint32_t T_SELECT_SETUP_NS = 100;
const uint32_t T_DATA_SETUP_NS = 100;
const uint32_t T_DATA_HOLD_NS = 10;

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

// The driver's conversion of raw readings to a pixel: each product in
// single precision, truncated on its own, summed, clamped to the screen.
int32_t P_Term(float k, int32_t raw) { return (int32_t)(k * (float)raw); }
int32_t P_Limit(int32_t v, int32_t max) { return v < 0 ? 0 : (v > max ? max : v); }
int32_t P_PixelX(int32_t rx, int32_t ry) {
  return P_Limit(P_Term(CAL.A, rx) + P_Term(CAL.B, ry) + (int32_t)CAL.C, SIM_LCD_W - 1);
}
int32_t P_PixelY(int32_t rx, int32_t ry) {
  return P_Limit(P_Term(CAL.D, rx) + P_Term(CAL.E, ry) + (int32_t)CAL.F, SIM_LCD_H - 1);
}

// Both coordinates fall as their dominant raw reading rises, so the raw
// values giving one pixel coordinate (the other raw reading held) form an
// interval. Returns its middle, the reading farthest from the neighbouring
// pixels; false if the interval is empty.
template <typename F>
bool P_MiddleOf(F coord, int32_t target, uint16_t* middle) {
  int32_t lo = 0, hi = RAW_MAX + 1;  // first raw with coord <= target
  while (lo < hi) {
    const int32_t mid = (lo + hi) / 2;
    if (coord((uint16_t)mid) <= target) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  const int32_t first = lo;
  hi = RAW_MAX + 1;  // first raw with coord < target
  while (lo < hi) {
    const int32_t mid = (lo + hi) / 2;
    if (coord((uint16_t)mid) < target) {
      hi = mid;
    } else {
      lo = mid + 1;
    }
  }
  if (lo == first) return false;
  *middle = (uint16_t)((first + lo - 1) / 2);
  return true;
}

bool P_InRaw(int32_t rx, int32_t ry) { return rx >= 0 && ry >= 0 && rx <= RAW_MAX && ry <= RAW_MAX; }

// The raw readings at which the calibration without truncation gives the
// pixel coordinates (x, y): the solution of its linear system, with the
// offsets truncated as the driver takes them.
void P_ExactRaw(double x, double y, double* raw_x, double* raw_y) {
  const double det = (double)CAL.A * CAL.E - (double)CAL.B * CAL.D;
  const double u = x - (int32_t)CAL.C;
  const double v = y - (int32_t)CAL.F;
  *raw_x = ((double)CAL.E * u - (double)CAL.B * v) / det;
  *raw_y = ((double)CAL.A * v - (double)CAL.D * u) / det;
}

// Start from the solution of the linear system without truncation, then
// alternately centre X in its interval (Y held) and Y in its interval (X
// held) until neither moves. Returns the point, a hit unless the cross
// terms kept it from settling.
void P_Centre(int32_t x, int32_t y, int32_t* out_x, int32_t* out_y) {
  double start_x = 0, start_y = 0;
  P_ExactRaw(x, y, &start_x, &start_y);
  start_y = start_y < 0 ? 0 : (start_y > RAW_MAX ? RAW_MAX : start_y);
  uint16_t rx = 0;
  uint16_t ry = (uint16_t)start_y;
  for (int round = 0; round < 8; round++) {
    uint16_t nx = 0, ny = 0;
    if (!P_MiddleOf([&](uint16_t r) { return P_PixelX(r, ry); }, x, &nx)) break;
    if (!P_MiddleOf([&](uint16_t r) { return P_PixelY(nx, r); }, y, &ny)) break;
    const bool settled = nx == rx && ny == ry;
    rx = nx;
    ry = ny;
    if (settled) break;
  }
  *out_x = rx;
  *out_y = ry;
}

// Where the truncated cross terms step (every 500 raw units) a pixel's
// area is cut into pieces, and the centre found above can end up next to
// a cut. The centre is kept if it has GOOD_ROOM raw units of room to
// every side (so that noise of a few units keeps the pixel); otherwise the
// choice is made on a window around it: the hit with the most room, up to
// MAX_ROOM, nearest the centre among equals.
const int32_t WINDOW = 10;
const int32_t SPAN = 2 * WINDOW + 1;
const int32_t MAX_ROOM = 4;

const int32_t GOOD_ROOM = 3;

int32_t P_Min(int32_t a, int32_t b) { return a < b ? a : b; }

// True when every raw pair within `room` of (cx, cy) gives pixel (x, y).
bool P_Clear(int32_t cx, int32_t cy, int32_t room, int32_t x, int32_t y) {
  for (int32_t ry = cy - room; ry <= cy + room; ry++) {
    for (int32_t rx = cx - room; rx <= cx + room; rx++) {
      if (P_InRaw(rx, ry) && (P_PixelX(rx, ry) != x || P_PixelY(rx, ry) != y)) return false;
    }
  }
  return true;
}

bool P_Solve(int32_t x, int32_t y, uint16_t* out_x, uint16_t* out_y) {
  int32_t cx = 0, cy = 0;
  P_Centre(x, y, &cx, &cy);
  // Away from the cuts the centre is good enough, and found much faster.
  if (P_InRaw(cx, cy) && P_Clear(cx, cy, GOOD_ROOM, x, y)) {
    *out_x = (uint16_t)cx;
    *out_y = (uint16_t)cy;
    return true;
  }
  // Window cell (i, j), 1..SPAN, is the raw pair (x0 + i, y0 + j); row and
  // column 0 and SPAN + 1 frame it.
  const int32_t x0 = cx - WINDOW - 1, y0 = cy - WINDOW - 1;
  // Each coordinate is a sum of one term per raw reading: the terms are
  // formed once per row and column.
  int32_t ax[SPAN + 2], dx[SPAN + 2], by[SPAN + 2], ey[SPAN + 2];
  for (int32_t k = 0; k < SPAN + 2; k++) {
    ax[k] = P_Term(CAL.A, x0 + k);
    dx[k] = P_Term(CAL.D, x0 + k);
    by[k] = P_Term(CAL.B, y0 + k);
    ey[k] = P_Term(CAL.E, y0 + k);
  }
  // dist: chessboard distance, capped at FAR, to the nearest raw pair that
  // gives another pixel (the room of a cell is one less), by the two-pass
  // transform. Raw values beyond 0..4095 never occur, so they count as
  // giving this pixel; in range, the frame counts as another pixel.
  const int32_t FAR = MAX_ROOM + 1;
  int32_t dist[SPAN + 2][SPAN + 2];
  bool any = false;
  for (int32_t j = 0; j < SPAN + 2; j++) {
    for (int32_t i = 0; i < SPAN + 2; i++) {
      const bool inner = i > 0 && j > 0 && i <= SPAN && j <= SPAN;
      const bool in_raw = P_InRaw(x0 + i, y0 + j);
      const bool hit = inner && in_raw && P_Limit(ax[i] + by[j] + (int32_t)CAL.C, SIM_LCD_W - 1) == x &&
                       P_Limit(dx[i] + ey[j] + (int32_t)CAL.F, SIM_LCD_H - 1) == y;
      dist[j][i] = (hit || !in_raw) ? FAR : 0;
      any = any || hit;
    }
  }
  if (!any) return false;
  for (int32_t j = 1; j <= SPAN; j++) {
    for (int32_t i = 1; i <= SPAN; i++) {
      int32_t d = P_Min(dist[j][i], dist[j][i - 1] + 1);
      d = P_Min(d, P_Min(dist[j - 1][i - 1], P_Min(dist[j - 1][i], dist[j - 1][i + 1])) + 1);
      dist[j][i] = d;
    }
  }
  for (int32_t j = SPAN; j >= 1; j--) {
    for (int32_t i = SPAN; i >= 1; i--) {
      int32_t d = P_Min(dist[j][i], dist[j][i + 1] + 1);
      d = P_Min(d, P_Min(dist[j + 1][i - 1], P_Min(dist[j + 1][i], dist[j + 1][i + 1])) + 1);
      dist[j][i] = d;
    }
  }
  int32_t best_room = -1, best_centre = 0, best_i = 0, best_j = 0;
  for (int32_t j = 1; j <= SPAN; j++) {
    for (int32_t i = 1; i <= SPAN; i++) {
      if (dist[j][i] == 0 || !P_InRaw(x0 + i, y0 + j)) continue;
      const int32_t room = dist[j][i] - 1;
      const int32_t centre = (i - WINDOW - 1) * (i - WINDOW - 1) + (j - WINDOW - 1) * (j - WINDOW - 1);
      if (room > best_room || (room == best_room && centre < best_centre)) {
        best_room = room;
        best_centre = centre;
        best_i = i;
        best_j = j;
      }
    }
  }
  *out_x = (uint16_t)(x0 + best_i);
  *out_y = (uint16_t)(y0 + best_j);
  return true;
}

// Solutions per pixel, filled on first use; they depend only on the fixed
// calibration, so they survive board resets.
const uint32_t CACHE_FILLED = 0x80000000UL;
const uint32_t CACHE_NONE = 0x40000000UL;
uint32_t g_cache[SIM_LCD_W * SIM_LCD_H];

uint16_t P_Clamp(int32_t v, int32_t max) { return (uint16_t)(v < 0 ? 0 : (v > max ? max : v)); }

// ---- Skewed panel ------------------------------------------------------------

const double RAW_MID = 2048.0;
const double PI = 3.14159265358979323846;

// The skewed panel's readings for a finger on pixel (x, y), kept in range;
// false when they had to be.
bool P_SkewedRaw(uint16_t x, uint16_t y, uint16_t* raw_x, uint16_t* raw_y) {
  double fx = 0, fy = 0;
  P_ExactRaw(x + 0.5, y + 0.5, &fx, &fy);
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
    if (g.finger) mask |= PIN_PEN;  // driven low
    if (g.phase != PHASE_DESELECTED) {
      mask |= PIN_DOUT;
      if (g.dout) levels |= PIN_DOUT;
    }
  }
  sim_gpio_drive(GPIOB, PIN_PEN | PIN_DOUT, mask, levels);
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
  const uint8_t channel = (uint8_t)((g.control >> 4) & 7);
  uint16_t value = 0;
  if (channel == CHANNEL_X) value = P_Noisy(g.finger ? g.raw_x : 0);
  if (channel == CHANNEL_Y) value = P_Noisy(g.finger ? g.raw_y : (uint16_t)RAW_MAX);
  g.width = (g.control & CONTROL_MODE_8BIT) != 0 ? 8 : 12;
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
    if (din != g.din && g.clk && g.clocked) late = late || P_TooSoon(now, g.clk_at, T_DATA_HOLD_NS);
    if (clk && !g.clk) {
      late = late || P_TooSoon(now, g.clocked ? g.clk_at : g.cs_at, g.clocked ? T_CLOCK_LOW_NS : T_SELECT_SETUP_NS);
      late = late || din != g.din || P_TooSoon(now, g.din_at, T_DATA_SETUP_NS);
    }
    if (!clk && g.clk && g.clocked) late = late || P_TooSoon(now, g.clk_at, T_CLOCK_HIGH_NS);
  }
  if (late) g.violations++;
  if (cs != g.cs) g.cs_at = now;
  if (clk != g.clk) g.clk_at = now;
  if (din != g.din) g.din_at = now;
  if (cs) g.clocked = false;
  if (!cs && g.cs) g.clocked = false;
  if (!cs && !g.cs && clk && !g.clk) g.clocked = true;
}

}  // namespace

// ---- Board side ---------------------------------------------------------------

void sim_touch_power_on(void) {
  g = TouchModel{};
  g.present = true;
  g.cs = sim_gpio_level(GPIOA, PIN_CS);
  g.clk = sim_gpio_level(GPIOB, PIN_CLK);
  g.din = sim_gpio_level(GPIOB, PIN_DIN);
  g.cs_at = g.clk_at = g.din_at = sim_hclk();
  g.phase = g.cs ? PHASE_DESELECTED : PHASE_WAIT_START;
  P_Drive();
}

void sim_touch_pins_changed(void) {
  const bool cs = sim_gpio_level(GPIOA, PIN_CS);
  const bool clk = sim_gpio_level(GPIOB, PIN_CLK);
  const bool din = sim_gpio_level(GPIOB, PIN_DIN);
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
    P_RisingEdge(sim_gpio_level(GPIOB, PIN_DIN));
  } else if (!clk && clk_was) {
    P_FallingEdge();
  }
  if (g.phase == PHASE_DESELECTED || g.phase == PHASE_WAIT_START) g.dout = false;
  P_Drive();
}

// ---- Simulator API -------------------------------------------------------------

bool sim_touch_raw_for_pixel(uint16_t x, uint16_t y, uint16_t* raw_x, uint16_t* raw_y) {
  if (x >= SIM_LCD_W || y >= SIM_LCD_H) return false;
  if (g.skewed) {
    uint16_t rx = 0, ry = 0;
    const bool in_range = P_SkewedRaw(x, y, &rx, &ry);
    if (raw_x != nullptr) *raw_x = rx;
    if (raw_y != nullptr) *raw_y = ry;
    return in_range;
  }
  uint32_t& entry = g_cache[(uint32_t)y * SIM_LCD_W + x];
  if ((entry & CACHE_FILLED) == 0) {
    uint16_t rx = 0, ry = 0;
    entry = CACHE_FILLED | (P_Solve(x, y, &rx, &ry) ? ((uint32_t)rx << 16) | ry : CACHE_NONE);
  }
  if ((entry & CACHE_NONE) != 0) return false;
  if (raw_x != nullptr) *raw_x = (uint16_t)((entry >> 16) & 0xFFF);
  if (raw_y != nullptr) *raw_y = (uint16_t)(entry & 0xFFF);
  return true;
}

// Pixels beyond the panel are taken at the nearest edge. A few pixels lie
// where both truncated cross terms step at once, and the calibration
// arithmetic skips them; for those the first reachable neighbour (left,
// right, up, down, then the diagonals) is pressed.
void sim_touch_press(uint16_t x, uint16_t y) {
  static const int8_t NEIGHBOURS[][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  if (g.skewed) {
    uint16_t rx = 0, ry = 0;
    (void)P_SkewedRaw(P_Clamp(x, SIM_LCD_W - 1), P_Clamp(y, SIM_LCD_H - 1), &rx, &ry);
    sim_touch_press_raw(rx, ry);
    return;
  }
  for (const int8_t* d : NEIGHBOURS) {
    uint16_t rx = 0, ry = 0;
    if (sim_touch_raw_for_pixel(P_Clamp(x + d[0], SIM_LCD_W - 1), P_Clamp(y + d[1], SIM_LCD_H - 1), &rx, &ry)) {
      sim_touch_press_raw(rx, ry);
      return;
    }
  }
}

// A finger sliding to a new pixel: it stays down throughout.
void sim_touch_move(uint16_t x, uint16_t y) { sim_touch_press(x, y); }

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
  if (g.skewed) g.panel = *panel;
}

void sim_touch_set_present(bool present) {
  g.present = present;
  g.phase = g.cs ? PHASE_DESELECTED : PHASE_WAIT_START;
  g.dout = false;
  P_Drive();
}

uint32_t sim_touch_conversions(void) { return g.conversions; }
uint32_t sim_touch_timing_violations(void) { return g.violations; }
