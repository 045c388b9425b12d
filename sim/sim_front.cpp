// Simulator front end: the program's main. It reads the command line,
// powers the simulated board, installs the frame hook and enters the
// application's own main (compiled with its name changed to
// kova_app_main, see cmake/KovaSimApp.cmake), which never returns. From
// then on the frame hook, called every virtual millisecond in main-loop
// context, does everything: it runs the script's commands when they fall
// due, shows the screen in the window and keeps virtual time behind the
// wall clock, turns the mouse into the finger, and ends the program.
#include <errno.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <string>

#include "kova_sim.h"
#include "sim_options.h"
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
sim_script_t g_script;
size_t g_next = 0;           // next command
bool g_tap_down = false;     // the current tap has pressed and waits to release
uint64_t g_due = 0;          // cycle at which the next command falls due
int g_expects = 0;
int g_expects_failed = 0;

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

// Starts counting the bus accesses of the next repaint.
void P_BusCostMark(void) { sim_lcd_reset_counters(); }

void P_BusCostPrint(const std::string& path) {
  if (!g_opt.bus_cost) return;
  const sim_lcd_counters_t c = sim_lcd_counters();
  const uint32_t total = c.index_writes + c.data_writes + c.data_reads;
  printf("bus cost of %s: %u accesses (%u index writes, %u data writes, %u data reads), %.3f ms on the board\n",
         path.c_str(), total, c.index_writes, c.data_writes, c.data_reads, (double)c.bus_hclk / HCLK_PER_MS);
}

bool P_SaveScreen(const std::string& path) {
  if (!sim_lcd_write_png(path.c_str())) return false;
  printf("screen saved to %s\n", path.c_str());
  P_BusCostPrint(path);
  P_BusCostMark();
  fflush(stdout);
  return true;
}

// ---- Script --------------------------------------------------------------------

void P_Touch(SIM_CMD_KIND_t kind, uint16_t x, uint16_t y) {
  if (kind == SIM_CMD_RELEASE) {
    sim_touch_release();
  } else if (kind == SIM_CMD_MOVE) {
    sim_touch_move(x, y);
  } else {
    sim_touch_press(x, y);
  }
  P_BusCostMark();
}

void P_Expect(const sim_cmd_t& cmd) {
  g_expects++;
  const uint16_t actual = sim_lcd_pixel(cmd.x, cmd.y);
  if (actual == cmd.color) return;
  g_expects_failed++;
  fprintf(stderr, "%s:%d: expect failed: pixel (%u, %u) is %s, expected %s\n", g_script.file.c_str(), cmd.line,
          cmd.x, cmd.y, sim_script_color_name(actual).c_str(), sim_script_color_name(cmd.color).c_str());
}

// Runs one command that is due; returns false when it must wait longer
// (the press of a tap is done, its release comes later).
bool P_RunCommand(const sim_cmd_t& cmd) {
  switch (cmd.kind) {
    case SIM_CMD_TAP:
      if (!g_tap_down) {
        P_Touch(SIM_CMD_PRESS, cmd.x, cmd.y);
        g_tap_down = true;
        g_due += (uint64_t)SIM_TAP_HOLD_MS * SIM_CYCLES_PER_MS;
        return false;
      }
      P_Touch(SIM_CMD_RELEASE, 0, 0);
      g_tap_down = false;
      g_due += (uint64_t)SIM_TAP_AFTER_MS * SIM_CYCLES_PER_MS;
      return true;
    case SIM_CMD_PRESS:
    case SIM_CMD_MOVE:
    case SIM_CMD_RELEASE:
      P_Touch(cmd.kind, cmd.x, cmd.y);
      return true;
    case SIM_CMD_WAIT:
      g_due += (uint64_t)cmd.ms * SIM_CYCLES_PER_MS;
      return true;
    case SIM_CMD_SAVE:
      if (!P_SaveScreen(cmd.path)) {
        fprintf(stderr, "%s:%d: save: cannot write %s: %s\n", g_script.file.c_str(), cmd.line, cmd.path.c_str(),
                strerror(errno));
        P_Finish(EXIT_USAGE);
      }
      return true;
    case SIM_CMD_EXPECT:
      P_Expect(cmd);
      return true;
  }
  return true;
}

void P_ScriptStep(void) {
  while (g_next < g_script.cmds.size() && sim_cycles() >= g_due) {
    if (P_RunCommand(g_script.cmds[g_next])) g_next++;
  }
  if (g_next < g_script.cmds.size() || sim_cycles() < g_due) return;
  printf("%s: done at %llu ms, %d of %d expects failed\n", g_script.file.c_str(), (unsigned long long)sim_ms(),
         g_expects_failed, g_expects);
  P_Finish(g_expects_failed > 0 ? EXIT_EXPECT_FAILED : 0);
}

// ---- Window --------------------------------------------------------------------

std::string P_NextShotPath(void) {
  for (;;) {
    char name[32];
    snprintf(name, sizeof name, "kova_screen_%03d.png", ++g_shot);
    const std::string path = g_opt.save_dir + "/" + name;
    if (access(path.c_str(), F_OK) != 0) return path;
  }
}

void P_Record(SIM_CMD_KIND_t kind, uint16_t x, uint16_t y, const std::string& path) {
  if (g_record.file == nullptr) return;
  if (path.find_first_of(" \t") != std::string::npos) {
    fprintf(g_record.file, "# screen saved to %s (a name with blanks cannot be replayed)\n", path.c_str());
    return;
  }
  sim_record_cmd(&g_record, sim_ms(), sim_cmd_t{kind, x, y, 0, 0, path, 0});
}

// The finger follows the mouse unless a script drives it.
void P_Finger(SIM_CMD_KIND_t kind, uint16_t x, uint16_t y) {
  if (!g_opt.script.empty()) return;
  if (kind == SIM_CMD_MOVE && (!g_finger || (x == g_finger_x && y == g_finger_y))) return;
  g_finger = kind != SIM_CMD_RELEASE;
  g_finger_x = x;
  g_finger_y = y;
  P_Touch(kind, x, y);
  P_Record(kind, x, y, std::string());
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
        const std::string path = P_NextShotPath();
        if (!P_SaveScreen(path)) {
          fprintf(stderr, "%s: cannot write %s: %s\n", g_program, path.c_str(), strerror(errno));
          break;
        }
        P_Record(SIM_CMD_SAVE, 0, 0, path);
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
    P_WindowPace();
  }
  if (!g_opt.script.empty()) P_ScriptStep();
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

// Window or headless: a window unless asked not to or there is no display.
void P_ChooseMode(void) {
  if (g_opt.headless) return;
  std::string error;
  if (!P_DisplayAvailable()) {
    error = "no display (DISPLAY and WAYLAND_DISPLAY are unset)";
  } else if (sim_window_open("KOVA simulator", g_opt.scale, &error)) {
    g_window = true;
    return;
  }
  if (g_opt.script.empty()) P_Usage(error + "; without a window give a SCRIPT to run");
  if (!g_opt.record.empty()) P_Usage(error + "; --record needs the window");
  fprintf(stderr, "%s: %s, running headless\n", g_program, error.c_str());
}

void P_CheckOptions(void) {
  if (g_opt.headless && g_opt.script.empty()) P_Usage("--headless needs a SCRIPT to run");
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
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 0) {
    const char* slash = strrchr(argv[0], '/');
    g_program = slash != nullptr ? slash + 1 : argv[0];
  }
  std::string error;
  if (!sim_options_parse(argc, argv, &g_opt, &error)) P_Usage(error);
  if (g_opt.help) {
    fputs(sim_options_usage(g_program).c_str(), stdout);
    return 0;
  }
  P_CheckOptions();
  P_ChooseMode();
  if (!g_opt.record.empty() && !sim_record_open(&g_record, g_opt.record, &error)) {
    if (g_window) sim_window_close();
    P_Usage(error);
  }

  sim_board_reset();
  sim_set_halt_hook(P_HaltHook);
  sim_set_frame_hook(P_FrameHook, SIM_CYCLES_PER_MS);
  g_wall_start_ns = P_WallNs();
  const int status = kova_app_main();
  fprintf(stderr, "%s: the application's main returned %d; on the board it never returns\n", g_program, status);
  P_Finish(EXIT_APP_RETURNED);
}
