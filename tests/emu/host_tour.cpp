// The demo on the host's simulated board with a touch script, saving the
// screens the emulated image is compared with:
//
//   kova_emu_host_tour SCRIPT OUT_DIR
//
// It runs the demo's own main (main/main.cpp, built here under the name
// kova_demo_main) and ends the program from the board's frame hook when
// the script is done.
#include <stdio.h>
#include <stdlib.h>

#include <string>
#include <vector>

#include "emu_script.h"
#include "kova_sim.h"

int kova_demo_main(void);

// The clock set-up is the board bring-up's; the simulated board's clock
// runs as after it.
extern "C" void SystemInit(void) {}

namespace {

std::string g_out;
std::vector<emu_cmd_t> g_cmds;
int g_failures = 0;

void P_Save(const emu_cmd_t& cmd) {
  const std::string path = g_out + "/" + cmd.path;
  if (!sim_lcd_write_png(path.c_str())) {
    fprintf(stderr, "kova_emu_host_tour: %s: cannot be written\n", path.c_str());
    g_failures++;
  }
}

void P_Fail(const std::string& message) {
  fprintf(stderr, "kova_emu_host_tour: %s\n", message.c_str());
  g_failures++;
}

void P_Done(void) { exit(g_failures == 0 ? 0 : 2); }

const emu_player_t PLAYER = {P_Save, P_Fail, P_Done};

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    fprintf(stderr, "usage: kova_emu_host_tour SCRIPT OUT_DIR\n");
    return 1;
  }
  g_out = argv[2];
  std::string error;
  if (!emu_script_load(argv[1], &g_cmds, &error)) {
    fprintf(stderr, "kova_emu_host_tour: %s\n", error.c_str());
    return 1;
  }
  sim_board_reset();
  emu_script_play(&g_cmds, &PLAYER);
  return kova_demo_main();
}
