// SPDX-License-Identifier: MIT
// The simulator's window (SDL2): shows the 240 x 320 screen scaled up and
// turns the mouse and keys into inputs for the board. The left mouse
// button is the finger; positions are screen pixels, held on the screen
// while the button is down even if the mouse leaves the window.
#ifndef SIM_WINDOW_H
#define SIM_WINDOW_H

#include <stdint.h>

#include <string>

enum SIM_INPUT_KIND_t : uint8_t {
  SIM_INPUT_PRESS = 0,    // left button down on the screen
  SIM_INPUT_MOVE = 1,     // the mouse moved with the button held
  SIM_INPUT_RELEASE = 2,  // left button up after a press
  SIM_INPUT_SAVE = 3,     // S or F12
  SIM_INPUT_QUIT = 4      // the window was closed (or the program interrupted)
};

typedef struct {
  SIM_INPUT_KIND_t kind;
  uint16_t x, y;  // press and move
} sim_input_t;

// Where the window opened: its scale and the usable size of the screen
// it opened on (0 x 0 when SDL could not tell).
typedef struct {
  int scale;
  int screen_w, screen_h;
} sim_window_fit_t;

// Opens the window titled `title` at `scale`, or at the largest smaller
// scale that fits the screen (sim_scale_fit); false with `error` when
// there is no display to open it on.
bool sim_window_open(const char* title, int scale, sim_window_fit_t* fit, std::string* error);
// Shows a 240 x 320 RGB565 frame.
void sim_window_show(const uint16_t* frame);
// The next pending input; false when none is pending.
bool sim_window_next_input(sim_input_t* input);
void sim_window_close(void);

#endif
