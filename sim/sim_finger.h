// SPDX-License-Identifier: MIT
// A random finger for the long soak runs of an application, on the
// simulated board and on the emulated chip alike: called from the board's frame hook,
// once a virtual millisecond in main-loop context, it presses, moves and
// lifts the finger on the simulated touch controller as a restless user
// would. Everything comes from a seeded generator and the board's clock,
// never the wall clock, so one seed gives one run.
//
// After a settling time it plays gestures one after the other, each
// followed by a pause with the finger up (sometimes shorter than a touch
// sample):
// - steered taps, held long enough for the touch poll to see them, that
//   keep the windows switching: on the target areas that the caller's
//   steering table gives for the active window (a row of a list, say, or
//   now and then a run of taps on its scroll column, or an OK button);
// - taps anywhere on the screen, of any length up to most of a second;
// - fast taps shorter than a touch poll, which the poll may never see;
// - long presses that move the finger in small steps and big jumps;
// - presses through raw readings beyond the calibrated panel, the
//   extremes 0 and 4095 among them, which the driver clamps to the edge;
// and about one gesture in four with noise on the conversions.
// The finger reads nothing of the application but, to steer, the number of
// the active window, through a function the caller gives (the host reads
// it from the library, the emulated chip from the image's RAM). What lies
// where on the screen comes from the caller's steering table.
#ifndef SIM_FINGER_H
#define SIM_FINGER_H

#include <stdint.h>

// Targets a steering table may give (sim_finger_steering_t).
#define SIM_FINGER_TARGETS_MAX 4U

// What the finger has done since it was started.
typedef struct {
  uint32_t gestures;    // all of the below
  uint32_t presses;     // finger put down (every gesture presses once)
  uint32_t moves;       // slides while down
  uint32_t target_taps[SIM_FINGER_TARGETS_MAX];  // steered taps on each target of the table, scroll taps apart
  uint32_t scroll_taps; // steered taps on a target's scroll column
  uint32_t taps;        // taps anywhere
  uint32_t fast_taps;   // taps shorter than a touch poll
  uint32_t drags;       // long presses with moves
  uint32_t raw_presses; // presses through raw readings beyond the panel
  uint32_t jittered;    // gestures with noisy conversions
} sim_finger_counts_t;

// The finger's first gesture falls this long after it is started, once the
// application has started and painted its first window.
#define SIM_FINGER_SETTLE_MS 500U

// The number of the active window.
typedef uint16_t (*sim_finger_window_t)(void);

// A box of screen pixels, corners included.
typedef struct {
  uint16_t x0, x1, y0, y1;
} sim_finger_box_t;

// Where the steered taps go while one window is active. A tap lands in
// `tap` at a random column; its height is cut into `rows` rows of `row_h`
// pixels from y0 (rows 0 or 1: one row), and the tap falls in a random
// row, `row_margin` pixels clear of the row's top and bottom. With a scroll
// column (`scroll_run` > 0), one steered tap in five starts a run of
// `scroll_run` taps, all in `scroll_up` or all in `scroll_down`, held and
// lifted just long enough for each to scroll.
typedef struct {
  uint16_t window;  // the window's number; 0 stands for every window not listed before
  sim_finger_box_t tap;
  uint8_t rows, row_h, row_margin;
  uint8_t scroll_run;
  sim_finger_box_t scroll_up, scroll_down;
} sim_finger_target_t;

typedef struct {
  const sim_finger_target_t* targets;  // looked up in order
  uint8_t count;                       // at most SIM_FINGER_TARGETS_MAX
} sim_finger_steering_t;

// Starts the finger from now on with `seed`, lifted and without noise.
// The steered taps follow `steering` (null or empty: they become taps
// anywhere); without `window` (null) its targets take turns.
void sim_finger_start(uint32_t seed, sim_finger_window_t window, const sim_finger_steering_t* steering);
// Plays what has fallen due; the frame hook calls it every millisecond.
void sim_finger_step(void);
sim_finger_counts_t sim_finger_counts(void);

#endif
