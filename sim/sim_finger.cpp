// SPDX-License-Identifier: MIT
// The random finger: gestures drawn from a seeded generator, played through
// the board's frame hook.
#include "sim_finger.h"

#include "kova_sim.h"
#include "sim_panel.h"

namespace {

// Raw readings that the driver's fixed calibration maps beyond the screen
// on one axis: raw x up to 100 lies right of x = 239, from 3330 left of
// x = 0; raw y up to 270 lies below y = 319, from 3520 above y = 0.
const uint16_t RAW_X_LOW = 100, RAW_X_HIGH = 3330, RAW_Y_LOW = 270, RAW_Y_HIGH = 3520, RAW_MAX = 4095;

// A touch poll comes every 50 ticks (53.6 ms); a press is published after
// up to two samples 50 ms apart. A steered tap is held past the worst case.
const uint32_t POLL_MS = 53;
// The release is seen after up to one sample and one poll, about 105 ms.
const uint32_t STEERED_HOLD_MS_MIN = 180, STEERED_HOLD_MS_MAX = 450;
// Within a run of scroll taps: each held and lifted just long enough.
const uint32_t SCROLL_HOLD_MS_MIN = 170, SCROLL_HOLD_MS_MAX = 250, SCROLL_GAP_MS_MIN = 120, SCROLL_GAP_MS_MAX = 200;

enum SIM_FINGER_KIND_t : uint8_t {
  SIM_FINGER_STEERED = 0,
  SIM_FINGER_TAP = 1,
  SIM_FINGER_FAST_TAP = 2,
  SIM_FINGER_DRAG = 3,
  SIM_FINGER_RAW = 4,
};

// Gesture weights, out of 100, in the order of SIM_FINGER_KIND_t.
const uint8_t WEIGHTS[] = {55, 15, 12, 8, 10};

struct Finger {
  bool started;
  uint32_t rng;
  uint64_t due;         // timer-clock cycle of the next action
  bool down;
  SIM_FINGER_KIND_t kind;
  uint32_t moves_left;  // slides before the lift
  bool raw;             // the current press came as raw readings
  uint16_t x, y;        // where the finger is (pixels, or raw readings)
  sim_finger_window_t window;  // the active window, or null
  sim_finger_steering_t steering;
  uint32_t steered;     // steered taps so far, when blind: the targets take turns
  uint32_t scrolls_left;  // scroll taps still to come in the current run
  bool scroll_up;
  bool scrolling;         // the current gesture is a scroll tap
  sim_finger_counts_t counts;
};

Finger g;

// xorshift32: small, fast and the same on every host.
uint32_t P_Next(void) {
  uint32_t x = g.rng;
  x ^= x << 13;
  x ^= x >> 17;
  x ^= x << 5;
  g.rng = x;
  return x;
}

// Uniform in lo..hi (inclusive).
uint32_t P_Range(uint32_t lo, uint32_t hi) { return lo + P_Next() % (hi - lo + 1); }

bool P_Chance(uint32_t percent) { return P_Next() % 100 < percent; }

void P_After(uint32_t ms) { g.due = sim_cycles() + (uint64_t)ms * SIM_CYCLES_PER_MS; }

// One raw axis beyond the panel: an extreme, or a reading within the band
// beyond the low or the high edge.
uint16_t P_RawBeyond(uint16_t low, uint16_t high) {
  switch (P_Range(0, 3)) {
    case 0: return 0;
    case 1: return RAW_MAX;
    case 2: return (uint16_t)P_Range(0, low);
    default: return (uint16_t)P_Range(high, RAW_MAX);
  }
}

void P_Press(void) {
  if (g.raw) {
    sim_touch_press_raw(g.x, g.y);
  } else {
    sim_panel_press(g.x, g.y);
  }
}

void P_RandomPixel(void) {
  g.x = (uint16_t)P_Range(0, SIM_LCD_W - 1);
  g.y = (uint16_t)P_Range(0, SIM_LCD_H - 1);
}

// The target of the active window; without a way to ask for the window,
// the targets take turns. Null when the table has none for it.
const sim_finger_target_t* P_Target(uint8_t* index) {
  const sim_finger_steering_t& st = g.steering;
  if (st.count == 0) return nullptr;
  if (g.window == nullptr) {
    *index = (uint8_t)(g.steered++ % st.count);
    return &st.targets[*index];
  }
  const uint16_t active = g.window();
  for (uint8_t i = 0; i < st.count; i++) {
    if (st.targets[i].window == active || st.targets[i].window == 0) {
      *index = i;
      return &st.targets[i];
    }
  }
  return nullptr;
}

uint16_t P_InBox(uint16_t lo, uint16_t hi) { return (uint16_t)P_Range(lo, hi); }

// Where the next steered tap goes, and its count: a row of the active
// window's target, or now and then a run of scroll taps to one end of its
// list. False when the table has no target for the window.
bool P_SteeredTarget(void) {
  g.scrolling = false;
  uint8_t index = 0;
  const sim_finger_target_t* t = P_Target(&index);
  if (t == nullptr) return false;
  if (t->scroll_run > 0 && g.scrolls_left == 0 && P_Chance(20)) {
    g.scroll_up = P_Chance(50);
    g.scrolls_left = t->scroll_run;
  }
  if (t->scroll_run > 0 && g.scrolls_left > 0) {
    g.scrolls_left--;
    g.scrolling = true;
    const sim_finger_box_t& box = g.scroll_up ? t->scroll_up : t->scroll_down;
    g.x = P_InBox(box.x0, box.x1);
    g.y = P_InBox(box.y0, box.y1);
    g.counts.scroll_taps++;
    return true;
  }
  g.scrolls_left = 0;
  g.x = P_InBox(t->tap.x0, t->tap.x1);
  const uint32_t row = t->rows > 1 ? P_Range(0, t->rows - 1u) : 0;
  g.y = (uint16_t)(t->tap.y0 + row * t->row_h + P_Range(t->row_margin, t->row_h - 1u - t->row_margin));
  g.counts.target_taps[index]++;
  return true;
}

SIM_FINGER_KIND_t P_PickKind(void) {
  if (g.scrolls_left > 0) return SIM_FINGER_STEERED;  // a run of scroll taps goes on
  uint32_t r = P_Range(0, 99);
  for (uint8_t k = 0; k < sizeof(WEIGHTS); k++) {
    if (r < WEIGHTS[k]) return (SIM_FINGER_KIND_t)k;
    r -= WEIGHTS[k];
  }
  return SIM_FINGER_STEERED;
}

// Puts the finger down for a new gesture and says when its next action falls.
void P_Begin(void) {
  g.kind = P_PickKind();
  g.raw = false;
  g.scrolling = false;
  g.moves_left = 0;
  uint32_t hold = 0;
  switch (g.kind) {
    case SIM_FINGER_STEERED:
      if (P_SteeredTarget()) {
        hold = g.scrolling ? P_Range(SCROLL_HOLD_MS_MIN, SCROLL_HOLD_MS_MAX)
                           : P_Range(STEERED_HOLD_MS_MIN, STEERED_HOLD_MS_MAX);
        break;
      }
      g.kind = SIM_FINGER_TAP;  // nowhere to steer to: a tap anywhere
      [[fallthrough]];
    case SIM_FINGER_TAP:
      P_RandomPixel();
      hold = P_Range(1, 700);
      g.counts.taps++;
      break;
    case SIM_FINGER_FAST_TAP:
      P_RandomPixel();
      hold = P_Range(1, POLL_MS - 1);
      g.counts.fast_taps++;
      break;
    case SIM_FINGER_DRAG:
      P_RandomPixel();
      g.moves_left = P_Range(2, 12);
      hold = P_Range(60, 400);
      g.counts.drags++;
      break;
    case SIM_FINGER_RAW:
      g.raw = true;
      // One axis beyond the panel and the other anywhere, or both beyond.
      g.x = (uint16_t)P_Range(0, RAW_MAX);
      g.y = (uint16_t)P_Range(0, RAW_MAX);
      if (P_Chance(50)) {
        g.x = P_RawBeyond(RAW_X_LOW, RAW_X_HIGH);
      } else {
        g.y = P_RawBeyond(RAW_Y_LOW, RAW_Y_HIGH);
      }
      if (P_Chance(30)) g.x = P_RawBeyond(RAW_X_LOW, RAW_X_HIGH);
      g.moves_left = P_Range(0, 3);
      hold = P_Range(1, 800);
      g.counts.raw_presses++;
      break;
  }
  if (P_Chance(25)) {
    sim_touch_jitter((uint16_t)P_Range(1, 80), P_Next());
    g.counts.jittered++;
  }
  P_Press();
  g.down = true;
  g.counts.gestures++;
  g.counts.presses++;
  P_After(hold);
}

// A slide while down: a small step most of the time, now and then a jump
// that the driver's plausibility check drops.
void P_Move(void) {
  g.moves_left--;
  g.counts.moves++;
  if (g.raw) {
    g.x = (uint16_t)P_Range(g.x > 60 ? g.x - 60 : 0, g.x < RAW_MAX - 60 ? g.x + 60 : RAW_MAX);
  } else if (P_Chance(15)) {
    P_RandomPixel();
  } else {
    const int32_t dx = (int32_t)P_Range(0, 80) - 40, dy = (int32_t)P_Range(0, 80) - 40;
    const int32_t nx = (int32_t)g.x + dx, ny = (int32_t)g.y + dy;
    g.x = (uint16_t)(nx < 0 ? 0 : nx > SIM_LCD_W - 1 ? SIM_LCD_W - 1 : nx);
    g.y = (uint16_t)(ny < 0 ? 0 : ny > SIM_LCD_H - 1 ? SIM_LCD_H - 1 : ny);
  }
  P_Press();
  P_After(P_Range(10, 250));
}

// Lifts the finger; the pause before the next gesture is now and then
// shorter than a touch sample.
void P_Lift(void) {
  sim_touch_release();
  sim_touch_jitter(0, 0);
  g.down = false;
  if (g.scrolling) {
    P_After(P_Range(SCROLL_GAP_MS_MIN, SCROLL_GAP_MS_MAX));
  } else {
    P_After(P_Chance(20) ? P_Range(1, 49) : P_Range(50, 300));
  }
}

}  // namespace

void sim_finger_start(uint32_t seed, sim_finger_window_t window, const sim_finger_steering_t* steering) {
  g = Finger{};
  g.window = window;
  if (steering != nullptr && steering->targets != nullptr) {
    g.steering = *steering;
    if (g.steering.count > SIM_FINGER_TARGETS_MAX) g.steering.count = SIM_FINGER_TARGETS_MAX;
  }
  g.started = true;
  g.rng = seed != 0 ? seed : 0x9E3779B9u;  // xorshift never leaves 0
  sim_touch_jitter(0, 0);
  sim_touch_release();
  P_After(SIM_FINGER_SETTLE_MS);
}

void sim_finger_step(void) {
  if (!g.started) return;
  while (sim_cycles() >= g.due) {
    if (!g.down) {
      P_Begin();
    } else if (g.moves_left > 0) {
      P_Move();
    } else {
      P_Lift();
    }
  }
}

sim_finger_counts_t sim_finger_counts(void) { return g.counts; }
