// A random finger for the demo, for the long soak runs on the simulated
// board and on the emulated chip alike: called from the board's frame hook,
// once a virtual millisecond in main-loop context, it presses, moves and
// lifts the finger on the simulated touch controller as a restless user
// would. Everything comes from a seeded generator and the board's clock,
// never the wall clock, so one seed gives one run.
//
// After a settling time it plays gestures one after the other, each
// followed by a pause with the finger up (sometimes shorter than a touch
// sample):
// - steered taps, held long enough for the touch poll to see them, that
//   keep the windows switching: in the main window a row of its listbox
//   or now and then its scroll column (the upper half scrolls up, the
//   lower down), in a demo window its OK button;
// - taps anywhere on the screen, of any length up to most of a second;
// - fast taps shorter than a touch poll, which the poll may never see;
// - long presses that move the finger in small steps and big jumps;
// - presses through raw readings beyond the calibrated panel, the
//   extremes 0 and 4095 among them, which the driver clamps to the edge;
// and about one gesture in four with noise on the conversions.
// The finger reads nothing of the application but, to steer, the number of
// the active window, through a function the caller gives (the host reads
// it from the library, the emulated chip from the image's RAM).
#ifndef SIM_FINGER_H
#define SIM_FINGER_H

#include <stdint.h>

// What the finger has done since it was started.
typedef struct {
  uint32_t gestures;    // all of the below
  uint32_t presses;     // finger put down (every gesture presses once)
  uint32_t moves;       // slides while down
  uint32_t row_taps;    // steered taps on a listbox row
  uint32_t ok_taps;     // steered taps on the OK button
  uint32_t scroll_taps; // steered taps on the scroll column
  uint32_t taps;        // taps anywhere
  uint32_t fast_taps;   // taps shorter than a touch poll
  uint32_t drags;       // long presses with moves
  uint32_t raw_presses; // presses through raw readings beyond the panel
  uint32_t jittered;    // gestures with noisy conversions
} sim_finger_counts_t;

// The finger's first gesture falls this long after it is started, once the
// demo has started and painted its main window.
#define SIM_FINGER_SETTLE_MS 500U

// The number of the active window (1 the main window).
typedef uint16_t (*sim_finger_window_t)(void);

// Starts the finger from now on with `seed`, lifted and without noise.
// Without `window` (null) the steered taps go to a row and to OK in turn.
void sim_finger_start(uint32_t seed, sim_finger_window_t window);
// Plays what has fallen due; the frame hook calls it every millisecond.
void sim_finger_step(void);
sim_finger_counts_t sim_finger_counts(void);

#endif
