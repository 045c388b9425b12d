// SPDX-License-Identifier: MIT
// The panel layer: which readings a finger on a screen pixel gives.
#include "sim_panel.h"

#include "board_touch.h"
#include "kova_sim.h"

namespace {

const int32_t RAW_MAX = 4095;

// The calibration the driver starts with is the board panel's fit
// (board_touch.h), applied with its truncating arithmetic.
struct Calibration {
  float A, B, C, D, E, F;
};
const Calibration CAL = {BOARD_TOUCH_FIT_A, BOARD_TOUCH_FIT_B, BOARD_TOUCH_FIT_C,
                         BOARD_TOUCH_FIT_D, BOARD_TOUCH_FIT_E, BOARD_TOUCH_FIT_F};

// The driver's fixed calibration applied to raw readings, as the driver
// applies it: each product in single precision, truncated on its own,
// summed, clamped to the screen.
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

// Start from the fitted panel's reading at (x, y) (the calibration solved
// without its truncation, since the panel is the one it was fitted to), then
// alternately centre X in its interval (Y held) and Y in its interval (X
// held) until neither moves. Returns the point, a hit unless the cross
// terms kept it from settling.
void P_Centre(int32_t x, int32_t y, int32_t* out_x, int32_t* out_y) {
  double start_x = 0, start_y = 0;
  sim_touch_fitted_reading(x, y, &start_x, &start_y);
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

}  // namespace

bool sim_panel_raw_for_pixel(uint16_t x, uint16_t y, uint16_t* raw_x, uint16_t* raw_y) {
  if (x >= SIM_LCD_W || y >= SIM_LCD_H) return false;
  if (!sim_touch_panel_fitted()) return sim_touch_reading_at(x + 0.5, y + 0.5, raw_x, raw_y);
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
void sim_panel_press(uint16_t x, uint16_t y) {
  static const int8_t NEIGHBOURS[][2] = {{0, 0}, {-1, 0}, {1, 0}, {0, -1}, {0, 1}, {-1, -1}, {1, -1}, {-1, 1}, {1, 1}};
  if (!sim_touch_panel_fitted()) {
    uint16_t rx = 0, ry = 0;
    (void)sim_touch_reading_at(P_Clamp(x, SIM_LCD_W - 1) + 0.5, P_Clamp(y, SIM_LCD_H - 1) + 0.5, &rx, &ry);
    sim_touch_press_raw(rx, ry);
    return;
  }
  for (const int8_t* d : NEIGHBOURS) {
    uint16_t rx = 0, ry = 0;
    if (sim_panel_raw_for_pixel(P_Clamp(x + d[0], SIM_LCD_W - 1), P_Clamp(y + d[1], SIM_LCD_H - 1), &rx, &ry)) {
      sim_touch_press_raw(rx, ry);
      return;
    }
  }
}

// A finger sliding to a new pixel: it stays down throughout.
void sim_panel_move(uint16_t x, uint16_t y) { sim_panel_press(x, y); }
