// SPDX-License-Identifier: MIT
// Playing a touch script through the board's frame hook.
#include "sim_player.h"

#include "kova_sim.h"
#include "sim_panel.h"

namespace {

const sim_script_t* g_script = nullptr;
const sim_player_t* g_player = nullptr;
int g_expects = 0;
bool g_done = false;   // the end has been reported
size_t g_next = 0;     // next command
bool g_lift = false;   // the current tap has pressed; its release is next
uint64_t g_due = 0;    // timer-clock cycle at which the next step falls due

void P_Expect(const sim_cmd_t& cmd) {
  g_expects++;
  const uint16_t actual = sim_lcd_pixel(cmd.x, cmd.y);
  if (actual == cmd.color) return;
  g_player->fail(g_script->file + ":" + std::to_string(cmd.line) + ": expect failed: pixel (" +
                 std::to_string(cmd.x) + ", " + std::to_string(cmd.y) + ") is " + sim_script_color_name(actual) +
                 ", expected " + sim_script_color_name(cmd.color));
}

// One step of the command; false when the command has another step later
// (a tap's release).
bool P_Step(const sim_cmd_t& cmd) {
  switch (cmd.kind) {
    case SIM_CMD_TAP:
      g_lift = !g_lift;
      if (g_lift) {
        sim_panel_press(cmd.x, cmd.y);
        g_due += (uint64_t)SIM_TAP_HOLD_MS * SIM_CYCLES_PER_MS;
        return false;
      }
      sim_touch_release();
      g_due += (uint64_t)SIM_TAP_AFTER_MS * SIM_CYCLES_PER_MS;
      return true;
    case SIM_CMD_PRESS:
      sim_panel_press(cmd.x, cmd.y);
      return true;
    case SIM_CMD_MOVE:
      sim_panel_move(cmd.x, cmd.y);
      return true;
    case SIM_CMD_RELEASE:
      sim_touch_release();
      return true;
    case SIM_CMD_WAIT:
      g_due += (uint64_t)cmd.ms * SIM_CYCLES_PER_MS;
      return true;
    case SIM_CMD_SAVE:
      g_player->save(cmd);
      return true;
    case SIM_CMD_EXPECT:
      P_Expect(cmd);
      return true;
  }
  return true;
}

}  // namespace

void sim_player_start(const sim_script_t* script, const sim_player_t* player) {
  g_script = script;
  g_player = player;
  g_next = 0;
  g_lift = false;
  g_due = 0;
  g_expects = 0;
  g_done = false;
}

void sim_player_step(void) {
  if (g_script == nullptr || g_done) return;
  const std::vector<sim_cmd_t>& cmds = g_script->cmds;
  while (g_next < cmds.size() && sim_cycles() >= g_due) {
    if (P_Step(cmds[g_next])) g_next++;
  }
  if (!sim_player_finished()) return;
  g_done = true;
  g_player->done();
}

bool sim_player_finished(void) {
  return g_script != nullptr && g_next >= g_script->cmds.size() && sim_cycles() >= g_due;
}

int sim_player_expects(void) { return g_expects; }
