// SPDX-License-Identifier: MIT
// Simulator front end: the program's main. It reads the command line,
// powers the simulated board, installs the frame hook and enters the
// application's own main (compiled with its name changed to
// kova_app_main, see cmake/KovaSimApp.cmake), which never returns. From
// then on the frame hook, called every virtual millisecond in main-loop
// context, does everything: it runs the script's commands when they fall
// due, shows the screen in the window and keeps virtual time behind the
// wall clock, turns the mouse into the finger, and ends the program.
// Without a window and without a SCRIPT it runs the program's built-in
// default script (kova_add_sim_app's DEFAULT_SCRIPT), if it has one.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "kova_core.h"
#include "kova_sim.h"
#include "sim_click.h"
#include "sim_panel.h"
#include "kova_window.h"
#include "sim_options.h"
#include "sim_player.h"
#include "sim_repaint.h"
#include "sim_script.h"
#include "sim_window.h"

int kova_app_main(void);

namespace {

const uint64_t HCLK_PER_MS = SIM_HCLK_HZ / 1000;  // bus time is counted in HCLK cycles
const uint64_t FRAME_NS = 1000000000ULL / 60;     // window refresh
const int EXIT_EXPECT_FAILED = 1;
const int EXIT_USAGE = 2;
const int EXIT_APP_RETURNED = 3;

const char* g_program = "kova_sim";
sim_options_t g_opt;

// Script run.
bool g_scripted = false;     // a script drives the finger
sim_script_t g_script;
int g_expects_failed = 0;
int g_saved_in_dir = 0;      // screens the script saved into --save-dir

// Repaints, for the bus cost.
bool g_repainting = false;
sim_lcd_counters_t g_repaint_start;  // counters when the repaint began
sim_lcd_counters_t g_repaint_cost;   // accesses of the last repaint finished
uint16_t g_repaint_window = 0;       // the window it painted; 0 before the first

// Window session.
bool g_window = false;
bool g_finger = false;
uint16_t g_finger_x = 0, g_finger_y = 0;
sim_recorder_t g_record = {nullptr, 0};
int g_shot = 0;  // number of the last screen saved with the key
uint64_t g_wall_start_ns = 0;
uint64_t g_last_show_ns = 0;

uint64_t P_WallNs(void) {
  timespec ts;
  clock_gettime(CLOCK_MONOTONIC, &ts);
  return (uint64_t)ts.tv_sec * 1000000000ULL + (uint64_t)ts.tv_nsec;
}

// Whole seconds and the rest apart, so that the product cannot overflow.
uint64_t P_VirtualNs(void) {
  const uint64_t c = sim_cycles();
  return c / SIM_TIMER_HZ * 1000000000ULL + c % SIM_TIMER_HZ * 1000000000ULL / SIM_TIMER_HZ;
}

[[noreturn]] void P_Finish(int status) {
  sim_record_close(&g_record, sim_ms());
  if (g_window) sim_window_close();
  fflush(stdout);
  exit(status);
}

[[noreturn]] void P_Usage(const std::string& message) {
  fprintf(stderr, "%s: %s\n(see %s --help)\n", g_program, message.c_str(), g_program);
  exit(EXIT_USAGE);
}

// ---- Screens and bus cost ------------------------------------------------------

// A main-loop pass that begins with a window repaint asked for (a window
// switch, or a parent redraw under way) paints the active window and then
// every widget in it; such passes in a row are one repaint. Called at the
// start of every pass, so the accesses from the start of the first such
// pass to the start of the next other pass are the repaint's.
void P_LoopHook(void) {
  const bool asked = KOVA_WINDOW.update_window || KOVA_WINDOW.update_parent_mode != 0;
  if (asked == g_repainting) return;
  g_repainting = asked;
  const sim_lcd_counters_t now = sim_lcd_counters();
  if (asked) {
    g_repaint_start = now;
    return;
  }
  // Differences of the running counters (modulo 2^32 for the counts).
  g_repaint_cost.index_writes = now.index_writes - g_repaint_start.index_writes;
  g_repaint_cost.data_writes = now.data_writes - g_repaint_start.data_writes;
  g_repaint_cost.data_reads = now.data_reads - g_repaint_start.data_reads;
  g_repaint_cost.bus_hclk = now.bus_hclk - g_repaint_start.bus_hclk;
  g_repaint_cost.pixel_writes = now.pixel_writes - g_repaint_start.pixel_writes;
  g_repaint_window = KOVA_WindowGetActivNr();
}

void P_BusCostPrint(const std::string& path) {
  if (!g_opt.bus_cost) return;
  if (g_repaint_window == 0) {
    printf("bus cost of %s: no window repainted yet\n", path.c_str());
    return;
  }
  const sim_lcd_counters_t& c = g_repaint_cost;
  const uint32_t total = c.index_writes + c.data_writes + c.data_reads;
  const double per_pixel = c.pixel_writes == 0 ? 0.0 : (double)total / c.pixel_writes;
  printf("bus cost of %s: repaint of window %u: %u accesses (%u index writes, %u data writes, %u data reads), "
         "%.3f ms on the board, %u pixels, %.3f accesses per pixel",
         path.c_str(), g_repaint_window, total, c.index_writes, c.data_writes, c.data_reads,
         (double)c.bus_hclk / HCLK_PER_MS, c.pixel_writes, per_pixel);
  const SWINDOW_t* win = P_KOVA_WindowGetPtr(g_repaint_window);
  if (win != nullptr) {
    const sim_repaint_figures_t f = sim_repaint_figures(c, win);
    printf("; area %u pixels: %.3f pixels written per pixel of it, %.3f x its time at one write per pixel",
           f.area, f.pixels_per_area, f.time_per_area);
  }
  printf("\n");
}

// Where a screen saved as `file` goes: a relative name into --save-dir.
std::string P_SavePath(const std::string& file) {
  const std::string& dir = g_opt.save_dir;
  if (file[0] == '/' || dir == ".") return file;
  return dir.back() == '/' ? dir + file : dir + "/" + file;
}

bool P_SaveScreen(const std::string& path) {
  if (!sim_lcd_write_png(path.c_str())) return false;
  printf("screen saved to %s\n", path.c_str());
  P_BusCostPrint(path);
  fflush(stdout);
  return true;
}

// ---- Script --------------------------------------------------------------------

void P_Touch(SIM_CMD_KIND_t kind, uint16_t x, uint16_t y) {
  if (kind == SIM_CMD_RELEASE) {
    sim_touch_release();
  } else if (kind == SIM_CMD_MOVE) {
    sim_panel_move(x, y);
  } else {
    sim_panel_press(x, y);
  }
}

// The player's requests: a save into --save-dir, a failed expect, the end.
void P_ScriptSave(const sim_cmd_t& cmd) {
  const std::string path = P_SavePath(cmd.path);
  if (!P_SaveScreen(path)) {
    fprintf(stderr, "%s:%d: save: cannot write %s: %s\n", g_script.file.c_str(), cmd.line, path.c_str(),
            strerror(errno));
    P_Finish(EXIT_USAGE);
  }
  if (cmd.path[0] != '/') g_saved_in_dir++;
}

void P_ScriptFail(const std::string& message) {
  g_expects_failed++;
  fprintf(stderr, "%s\n", message.c_str());
}

void P_ScriptDone(void) {
  printf("%s: done at %llu ms, %d of %d expects failed\n", g_script.file.c_str(), (unsigned long long)sim_ms(),
         g_expects_failed, sim_player_expects());
  if (g_saved_in_dir > 0) {
    const std::string where = g_opt.save_dir == "." ? std::string("the current directory") : g_opt.save_dir;
    printf("%d screen%s saved in %s\n", g_saved_in_dir, g_saved_in_dir == 1 ? "" : "s", where.c_str());
  }
  P_Finish(g_expects_failed > 0 ? EXIT_EXPECT_FAILED : 0);
}

const sim_player_t SCRIPT_PLAYER = {P_ScriptSave, P_ScriptFail, P_ScriptDone};

// ---- Window --------------------------------------------------------------------

// The first unused kova_screen_NNN.png in --save-dir.
std::string P_NextShotName(void) {
  for (;;) {
    char name[32];
    snprintf(name, sizeof name, "kova_screen_%03d.png", ++g_shot);
    if (access(P_SavePath(name).c_str(), F_OK) != 0) return name;
  }
}

// A save is recorded with the screen's name, which a replay puts into its
// own --save-dir.
void P_Record(SIM_CMD_KIND_t kind, uint16_t x, uint16_t y, const std::string& name) {
  if (g_record.file == nullptr) return;
  sim_record_cmd(&g_record, sim_ms(), sim_cmd_t{kind, x, y, 0, 0, name, 0});
}

// What reaches the board of the mouse (sim_click.h) is recorded as it is played.
void P_FingerApply(SIM_CMD_KIND_t kind, uint16_t x, uint16_t y) {
  P_Touch(kind, x, y);
  P_Record(kind, x, y, std::string());
}

// The finger follows the mouse unless a script drives it.
void P_Finger(SIM_CMD_KIND_t kind, uint16_t x, uint16_t y) {
  if (g_scripted) return;
  if (kind == SIM_CMD_MOVE && (!g_finger || (x == g_finger_x && y == g_finger_y))) return;
  g_finger = kind != SIM_CMD_RELEASE;
  g_finger_x = x;
  g_finger_y = y;
  sim_click_input(kind, x, y);
}

void P_WindowInputs(void) {
  sim_input_t in;
  while (sim_window_next_input(&in)) {
    switch (in.kind) {
      case SIM_INPUT_PRESS:
        P_Finger(SIM_CMD_PRESS, in.x, in.y);
        break;
      case SIM_INPUT_MOVE:
        P_Finger(SIM_CMD_MOVE, in.x, in.y);
        break;
      case SIM_INPUT_RELEASE:
        P_Finger(SIM_CMD_RELEASE, 0, 0);
        break;
      case SIM_INPUT_SAVE: {
        const std::string name = P_NextShotName();
        const std::string path = P_SavePath(name);
        if (!P_SaveScreen(path)) {
          fprintf(stderr, "%s: cannot write %s: %s\n", g_program, path.c_str(), strerror(errno));
          break;
        }
        P_Record(SIM_CMD_SAVE, 0, 0, name);
        break;
      }
      case SIM_INPUT_QUIT:
        P_Finish(0);
    }
  }
}

// Keeps virtual time from running ahead of the wall clock, and shows the
// screen at the window's refresh rate.
void P_WindowPace(void) {
  const uint64_t virt = P_VirtualNs();
  uint64_t wall = P_WallNs() - g_wall_start_ns;
  if (virt > wall) {
    const uint64_t ahead = virt - wall;
    const timespec ts = {(time_t)(ahead / 1000000000ULL), (long)(ahead % 1000000000ULL)};
    nanosleep(&ts, nullptr);
    wall = virt;
  }
  if (wall - g_last_show_ns >= FRAME_NS) {
    g_last_show_ns = wall;
    sim_window_show(sim_lcd_frame());
  }
}

// ---- Hooks ---------------------------------------------------------------------

void P_FrameHook(void) {
  if (g_window) {
    P_WindowInputs();
    sim_click_step();
    P_WindowPace();
  }
  if (g_scripted) sim_player_step();
}

// The board stopped for good (no interrupt can end its wait): in the
// window the last screen stays until the window is closed.
void P_HaltHook(void) {
  fprintf(stderr, "%s: board halted at %llu ms (waiting with no timer interrupt enabled)\n", g_program,
          (unsigned long long)sim_ms());
  while (g_window) {
    sim_window_show(sim_lcd_frame());
    sim_input_t in;
    while (sim_window_next_input(&in)) {
      if (in.kind == SIM_INPUT_QUIT) P_Finish(SIM_HALT_EXIT_CODE);
    }
    const timespec ts = {0, (long)FRAME_NS};
    nanosleep(&ts, nullptr);
  }
  P_Finish(SIM_HALT_EXIT_CODE);
}

// ---- Start -----------------------------------------------------------------------

bool P_DisplayAvailable(void) {
  const char* x11 = getenv("DISPLAY");
  const char* wayland = getenv("WAYLAND_DISPLAY");
  return (x11 != nullptr && x11[0] != 0) || (wayland != nullptr && wayland[0] != 0);
}

bool P_HasDefaultScript(void) { return SIM_DEFAULT_SCRIPT.name != nullptr; }

void P_UseDefaultScript(void) {
  std::string error;
  if (!sim_script_parse(SIM_DEFAULT_SCRIPT.name, std::string(SIM_DEFAULT_SCRIPT.text, SIM_DEFAULT_SCRIPT.size),
                        &g_script, &error)) {
    fprintf(stderr, "%s", error.c_str());
    exit(EXIT_USAGE);
  }
  g_scripted = true;
}

// Window or headless: a window unless asked not to or there is no display.
// Without a window and without a SCRIPT the default script runs.
void P_ChooseMode(void) {
  if (g_opt.headless) {
    if (!g_scripted) P_UseDefaultScript();
    return;
  }
  std::string error;
  sim_window_fit_t fit;
  if (!P_DisplayAvailable()) {
    error = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
  } else if (sim_window_open(SIM_APP_NAME, g_opt.scale, &fit, &error)) {
    g_window = true;
    if (g_opt.scale_given && fit.scale < g_opt.scale) {
      fprintf(stderr, "%s: --scale %d does not fit the %d x %d screen: the window opens at scale %d\n", g_program,
              g_opt.scale, fit.screen_w, fit.screen_h, fit.scale);
    }
    return;
  }
  if (!g_opt.record.empty()) P_Usage(error + "; --record needs the window");
  if (g_scripted) {
    fprintf(stderr, "%s: %s, running headless\n", g_program, error.c_str());
    return;
  }
  if (!P_HasDefaultScript()) P_Usage(error + "; without a window give a SCRIPT to run");
  fprintf(stderr, "%s: %s, running %s headless\n", g_program, error.c_str(), SIM_DEFAULT_SCRIPT.name);
  P_UseDefaultScript();
}

void P_CheckOptions(void) {
  if (g_opt.headless && g_opt.script.empty() && !P_HasDefaultScript()) {
    P_Usage("--headless needs a SCRIPT to run");
  }
  if (!g_opt.record.empty() && (g_opt.headless || !g_opt.script.empty())) {
    P_Usage("--record records the touches of a window session; it cannot be used with --headless or a SCRIPT");
  }
  struct stat st;
  if (stat(g_opt.save_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)) {
    P_Usage("--save-dir " + g_opt.save_dir + ": no such directory");
  }
  if (!g_opt.script.empty()) {
    std::string error;
    if (!sim_script_load(g_opt.script, &g_script, &error)) {
      fprintf(stderr, "%s", error.c_str());
      exit(EXIT_USAGE);
    }
    g_scripted = true;
  }
}

// The library drives one display controller, chosen at build time, so a
// program runs on the board it was built for: --board with another board
// runs that board's build of the same program, its sibling in the same
// folder (kova_sim for the default board, kova_sim_<board> for another),
// with the same arguments.
void P_RunBoard(char** argv) {
  if (g_opt.board.empty() || g_opt.board == SIM_APP_BOARD) return;
  if (!sim_board_select(g_opt.board.c_str())) {
    P_Usage("--board " + g_opt.board + ": no such board (the boards are " + sim_board_names() + ")");
  }
  std::string self = argv[0];
  const std::string own_suffix = std::string("_") + SIM_APP_BOARD;
  if (strcmp(SIM_APP_BOARD, "default") != 0 && self.size() > own_suffix.size() &&
      self.compare(self.size() - own_suffix.size(), own_suffix.size(), own_suffix) == 0) {
    self.erase(self.size() - own_suffix.size());
  }
  const std::string sibling = g_opt.board == "default" ? self : self + "_" + g_opt.board;
  execv(sibling.c_str(), argv);
  fprintf(stderr, "%s: --board %s: cannot run %s: %s\n", g_program, g_opt.board.c_str(), sibling.c_str(),
          strerror(errno));
  exit(EXIT_USAGE);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 0) {
    const char* slash = strrchr(argv[0], '/');
    g_program = slash != nullptr ? slash + 1 : argv[0];
  }
  std::string error;
  if (!sim_options_parse(argc, argv, &g_opt, &error)) P_Usage(error);
  P_RunBoard(argv);
  if (!sim_board_select(SIM_APP_BOARD)) P_Usage(std::string("built for no known board: ") + SIM_APP_BOARD);
  if (g_opt.help) {
    fputs(sim_options_usage(g_program, SIM_DEFAULT_SCRIPT.name).c_str(), stdout);
    return 0;
  }
  P_CheckOptions();
  P_ChooseMode();
  if (!g_opt.record.empty() && !sim_record_open(&g_record, g_opt.record, &error)) {
    if (g_window) sim_window_close();
    P_Usage(error);
  }

  sim_board_reset();
  sim_touch_set_panel(&g_opt.panel);
  sim_set_halt_hook(P_HaltHook);
  sim_set_frame_hook(P_FrameHook, SIM_CYCLES_PER_MS);
  sim_set_loop_hook(P_LoopHook);
  sim_set_idle_pass_test(KOVA_PassIdle);  // P_LoopHook sees the same state as often as it likes
  sim_click_start(P_FingerApply);
  if (g_scripted) sim_player_start(&g_script, &SCRIPT_PLAYER);
  g_wall_start_ns = P_WallNs();
  const int status = kova_app_main();
  fprintf(stderr, "%s: the application's main returned %d; on the board it never returns\n", g_program, status);
  P_Finish(EXIT_APP_RETURNED);
}
