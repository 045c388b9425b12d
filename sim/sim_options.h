// SPDX-License-Identifier: MIT
// Command line of the simulator front end.
#ifndef SIM_OPTIONS_H
#define SIM_OPTIONS_H

#include <string>

#include "kova_sim.h"

#define SIM_SCALE_DEFAULT 2
#define SIM_SCALE_MAX 8

typedef struct {
  bool help;
  bool headless;         // no window even when a display is there
  bool bus_cost;         // bus accesses and board time of each saved screen
  int scale;             // window pixels per screen pixel
  bool scale_given;      // --scale was on the command line (else scale is the default)
  std::string record;    // script file for the touches of a window session; empty = none
  std::string save_dir;  // where the save key and a script's relative saves write screens
  std::string script;    // touch script to run; empty = none
  sim_panel_t panel;     // how the touch panel is mounted (the fitted panel by default)
  std::string board;     // --board: the board configuration asked for; empty = the program's own
} sim_options_t;

// The board configuration a program was built for (kova_add_sim_app's
// BOARD) and the application's name (its target's, which the window's
// title shows), in a source the build generates for each program.
extern const char SIM_APP_BOARD[];
extern const char SIM_APP_NAME[];

// The defaults: window at scale 2, screens saved to the current directory.
sim_options_t sim_options_default(void);
// Reads argv[1..argc-1]; false with `error` naming the bad option or value.
bool sim_options_parse(int argc, const char* const* argv, sim_options_t* opt, std::string* error);
// The largest scale from 1 to `wanted` at which the window's client area,
// SIM_LCD_W x SIM_LCD_H screen pixels, fits a screen of `screen_w` x
// `screen_h`; 1 when even that does not fit (the window then runs off
// the screen rather than not opening).
int sim_scale_fit(int wanted, int screen_w, int screen_h);

// The --help text for a program called `program` whose built-in default
// script is `default_script` (null for none).
std::string sim_options_usage(const char* program, const char* default_script);

#endif
