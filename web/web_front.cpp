// SPDX-License-Identifier: MIT
// The simulated board in a browser page (WebAssembly): the program's main
// and the functions that the page's script (kova_web.js) calls. It powers
// the board, installs the frame hook and enters the application's own main
// (compiled unchanged with `main` renamed to kova_app_main), as the
// simulator's window does; the page draws the screen into a canvas itself
// and passes the mouse and touch events on as the finger.
//
// A page must hand control back to the browser every frame. How depends on
// the application's main loop:
// - `for (;;) KOVA_Do();` (the demo, hello): at the first pass of that loop
//   the front end leaves main with the runtime kept alive, and from then on
//   each animation frame of the page runs KOVA_Do on the board until its
//   clock has caught up with the wall clock. The board sees the very same
//   sequence of passes.
// - any other main (KOVA_WEB_ASYNCIFY, built with emscripten's ASYNCIFY):
//   main runs on, and the frame hook, called every board millisecond, sleeps
//   whenever the board's clock runs ahead of the wall clock, which hands the
//   browser its turn.
#include <emscripten.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "kova_core.h"
#include "kova_sim.h"
#include "kova_window.h"
#include "sim_click.h"
#include "sim_color.h"
#include "sim_panel.h"
#include "sim_player.h"
#include "sim_script.h"

#ifndef KOVA_WEB_ASYNCIFY
#define KOVA_WEB_ASYNCIFY 0
#endif
#ifndef KOVA_WEB_BOARD
#define KOVA_WEB_BOARD "default"
#endif

int kova_app_main(void);

namespace {

// The board's clock may fall this far behind the wall clock (a slow frame,
// a tab in the background); beyond, the lag is dropped rather than caught
// up in one long frame.
const double MAX_LAG_MS = 100.0;
#if KOVA_WEB_ASYNCIFY
const double YIELD_MS = 16.0;  // the longest the board runs without a yield
#endif

const size_t PIXELS = (size_t)SIM_LCD_W * SIM_LCD_H;
uint8_t g_rgba[PIXELS * 4];      // the screen as the canvas takes it
uint8_t g_snapshot[PIXELS * 4];  // the screen that the script saved last

double g_wall_start = 0;  // wall time at board time 0, in ms
double g_speed = 1;       // board ms per wall ms
bool g_looping = false;   // the page's frames run KOVA_Do
bool g_halted = false;

sim_script_t g_script;
bool g_scripted = false;
int g_saves = 0;
std::string g_save_name;
int g_expects_failed = 0;
std::string g_status;

double P_BoardMs(void) { return (double)sim_cycles() / SIM_CYCLES_PER_MS; }

// Wall time in board milliseconds, with a lag beyond MAX_LAG_MS dropped.
double P_WallMs(void) {
  double wall = (emscripten_get_now() - g_wall_start) * g_speed;
  const double board = P_BoardMs();
  if (wall - board > MAX_LAG_MS) {
    g_wall_start += (wall - board - MAX_LAG_MS) / g_speed;
    wall = board + MAX_LAG_MS;
  }
  return wall;
}

// ---- Finger and script -----------------------------------------------------------

void P_Touch(SIM_CMD_KIND_t kind, uint16_t x, uint16_t y) {
  if (kind == SIM_CMD_RELEASE) {
    sim_touch_release();
  } else {
    sim_panel_press(x, y);
  }
}

void P_ScriptSave(const sim_cmd_t& cmd) {
  sim_color_rgba(sim_lcd_frame(), PIXELS, g_snapshot);
  g_save_name = cmd.path;
  g_saves++;
}

void P_ScriptFail(const std::string& message) {
  g_expects_failed++;
  fprintf(stderr, "%s\n", message.c_str());
}

void P_ScriptDone(void) {
  char line[96];
  snprintf(line, sizeof line, "%s done at %llu ms, %d of %d expects failed", g_script.file.c_str(),
           (unsigned long long)sim_ms(), g_expects_failed, sim_player_expects());
  g_status = line;
  g_scripted = false;
}

const sim_player_t SCRIPT_PLAYER = {P_ScriptSave, P_ScriptFail, P_ScriptDone};

// ---- Hooks ------------------------------------------------------------------------

void P_FrameHook(void) {
  sim_click_step();
  if (g_scripted) sim_player_step();
#if KOVA_WEB_ASYNCIFY
  static double last_yield = 0;
  const double ahead = P_BoardMs() - P_WallMs();
  const double now = emscripten_get_now();
  if (ahead >= 1.0 || now - last_yield >= YIELD_MS) {
    emscripten_sleep(ahead >= 1.0 ? (unsigned)ahead : 0);
    last_yield = emscripten_get_now();
  }
#endif
}

// The first pass of the application's main loop: from here on the page's
// frames run the loop.
[[maybe_unused]] void P_TakeOverLoop(void) {
  sim_set_loop_hook(nullptr);
  g_looping = true;
  emscripten_exit_with_live_runtime();
}

// The board stopped for good (no interrupt can end its wait): the last
// screen stays.
void P_HaltHook(void) {
  g_halted = true;
  g_status = "the board halted (waiting with no timer interrupt enabled)";
  fprintf(stderr, "board halted at %llu ms\n", (unsigned long long)sim_ms());
  emscripten_exit_with_live_runtime();
}

}  // namespace

// ---- The page's calls -----------------------------------------------------------------

extern "C" {

// Runs the board up to the wall clock; the page calls it every animation frame.
EMSCRIPTEN_KEEPALIVE void web_frame(void) {
  if (!g_looping || g_halted) return;
  const double wall = P_WallMs();
  if (wall > P_BoardMs()) sim_run_until_ms((uint64_t)wall, KOVA_Do);
}

// The board clock's pace against the wall clock, 1 to 32 (the page's
// ?speed=N): the same run, only sooner; a lag beyond MAX_LAG_MS is still
// dropped. Taken from the next frame on.
EMSCRIPTEN_KEEPALIVE void web_set_speed(double speed) {
  if (!(speed >= 1 && speed <= 32)) return;
  const double wall = P_WallMs();
  g_speed = speed;
  g_wall_start = emscripten_get_now() - wall / speed;
}

// The mouse or a touch: kind 1 press, 2 move, 3 release (SIM_CMD_KIND_t), at screen pixels.
EMSCRIPTEN_KEEPALIVE void web_input(int kind, int x, int y) {
  if (g_halted || g_scripted) return;
  sim_click_input((SIM_CMD_KIND_t)kind, (uint16_t)(x < 0 ? 0 : x), (uint16_t)(y < 0 ? 0 : y));
}

// The screen as 240 x 320 RGBA bytes.
EMSCRIPTEN_KEEPALIVE const uint8_t* web_screen(void) {
  sim_color_rgba(sim_lcd_frame(), PIXELS, g_rgba);
  return g_rgba;
}

EMSCRIPTEN_KEEPALIVE double web_board_ms(void) { return P_BoardMs(); }

// Nothing waits: the finger is as the library has seen it, and the library
// has nothing left to draw.
EMSCRIPTEN_KEEPALIVE int web_settled(void) { return sim_click_settled() && KOVA_PassIdle() ? 1 : 0; }

EMSCRIPTEN_KEEPALIVE int web_window(void) { return KOVA_WindowGetActivNr(); }
EMSCRIPTEN_KEEPALIVE const char* web_board(void) { return KOVA_WEB_BOARD; }
EMSCRIPTEN_KEEPALIVE const char* web_status(void) { return g_status.c_str(); }
EMSCRIPTEN_KEEPALIVE int web_halted(void) { return g_halted ? 1 : 0; }
EMSCRIPTEN_KEEPALIVE const char* web_script_name(void) {
  return SIM_DEFAULT_SCRIPT.name != nullptr ? SIM_DEFAULT_SCRIPT.name : "";
}
EMSCRIPTEN_KEEPALIVE int web_script_playing(void) { return g_scripted ? 1 : 0; }
// Screens the script saved so far, the last one's name and pixels (RGBA).
EMSCRIPTEN_KEEPALIVE int web_saves(void) { return g_saves; }
EMSCRIPTEN_KEEPALIVE const char* web_save_name(void) { return g_save_name.c_str(); }
EMSCRIPTEN_KEEPALIVE const uint8_t* web_save_screen(void) { return g_snapshot; }

}  // extern "C"

// With the argument "script" the board plays the application's built-in
// touch script from its reset; otherwise the finger follows the page.
int main(int argc, char** argv) {
  const bool script = argc > 1 && strcmp(argv[1], "script") == 0 && SIM_DEFAULT_SCRIPT.name != nullptr;
  if (script) {
    std::string error;
    if (sim_script_parse(SIM_DEFAULT_SCRIPT.name, std::string(SIM_DEFAULT_SCRIPT.text, SIM_DEFAULT_SCRIPT.size),
                         &g_script, &error)) {
      g_scripted = true;
      g_status = std::string("playing ") + SIM_DEFAULT_SCRIPT.name;
    } else {
      g_status = error;
    }
  }
  sim_board_reset();
  sim_set_halt_hook(P_HaltHook);
  sim_set_frame_hook(P_FrameHook, SIM_CYCLES_PER_MS);
  sim_set_idle_pass_test(KOVA_PassIdle);
#if !KOVA_WEB_ASYNCIFY
  sim_set_loop_hook(P_TakeOverLoop);
#endif
  sim_click_start(P_Touch);
  if (g_scripted) sim_player_start(&g_script, &SCRIPT_PLAYER);
  g_wall_start = emscripten_get_now();
  const int status = kova_app_main();
  fprintf(stderr, "the application's main returned %d; on the board it never returns\n", status);
  g_halted = true;
  return status;
}
