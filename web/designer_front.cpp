// SPDX-License-Identifier: MIT
// The screen designer's program (WebAssembly): the library, the board's
// models and kovagen, with the functions that the designer page's script
// (designer.js) calls. It has no main loop of its own: each preview powers
// the board afresh, starts the library, plays the description on it with
// kovagen_play, shows the window being edited and runs KOVA_Do until the
// library has nothing left to draw; the page then copies the frame. The
// code the page offers for download is made here by kovagen_generate, the
// same code as the command-line tool's.
#include <emscripten.h>
#include <stdlib.h>

#include <string>

#include "kova_core.h"
#include "kova_sim.h"
#include "kova_window.h"
#include "kovagen.h"
#include "sim_color.h"

namespace {

const size_t PIXELS = (size_t)SIM_LCD_W * SIM_LCD_H;
// A window is drawn within a few passes; more means the library keeps
// finding work, and the preview shows what it has.
const int MAX_PASSES = 1000;

uint8_t g_rgba[PIXELS * 4];  // the last good preview as the canvas takes it
std::string g_error;
std::string g_source;
std::string g_header;

// The board never halts here (nothing waits on a timer); should the library
// ever wait for good, the program stops instead of the page hanging.
void P_HaltHook(void) { abort(); }

// Powers the board and starts the library: the state in which the
// builders (and kovagen_play) create the windows, as in kovagen's
// screen-shot programs.
void P_StartBoard(void) {
  sim_board_reset();
  sim_set_halt_hook(P_HaltHook);
  KOVA_Init();
}

}  // namespace

extern "C" {

// The widget types, fonts and enumerations as kovagen describes them (JSON).
EMSCRIPTEN_KEEPALIVE const char* designer_types(void) { return kovagen_types_json(); }

// Rebuilds the library from the description `json` (named `file` in an
// error) and draws window `window_nr`. 1 with the frame in designer_screen;
// 0 with the error in designer_error, the last good frame kept.
EMSCRIPTEN_KEEPALIVE int designer_preview(const char* json, const char* file, int window_nr) {
  P_StartBoard();
  kovagen_error_t error;
  if (!kovagen_play(json, file, &error)) {
    g_error = kovagen_error_text(error);
    return 0;
  }
  KOVA_WindowShow((uint16_t)window_nr);
  for (int i = 0; i < MAX_PASSES; i++) {
    KOVA_Do();
    if (KOVA_PassIdle()) break;
  }
  sim_color_rgba(sim_lcd_frame(), PIXELS, g_rgba);
  g_error.clear();
  return 1;
}

// The preview as 240 x 320 RGBA bytes.
EMSCRIPTEN_KEEPALIVE const uint8_t* designer_screen(void) { return g_rgba; }

// The builders of the description: 1 with designer_source and
// designer_header filled, 0 with the error in designer_error.
EMSCRIPTEN_KEEPALIVE int designer_generate(const char* json, const char* file, const char* stem) {
  kovagen_error_t error;
  g_source.clear();
  g_header.clear();
  if (!kovagen_generate(json, file, stem, &g_source, &g_header, &error)) {
    g_error = kovagen_error_text(error);
    return 0;
  }
  g_error.clear();
  return 1;
}

EMSCRIPTEN_KEEPALIVE const char* designer_source(void) { return g_source.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* designer_header(void) { return g_header.c_str(); }
EMSCRIPTEN_KEEPALIVE const char* designer_error(void) { return g_error.c_str(); }

}  // extern "C"

int main(void) { return 0; }
