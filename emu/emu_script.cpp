// Reading and playing touch scripts on the simulated board.
#include "emu_script.h"

#include <stdio.h>
#include <stdlib.h>

#include <fstream>
#include <sstream>

#include "kova_sim.h"

namespace {

// ---- Reading -------------------------------------------------------------------

struct CmdName {
  const char* word;
  EMU_CMD_t kind;
  int args;  // numbers after the word (save: one path)
};

const CmdName NAMES[] = {{"tap", EMU_CMD_TAP, 2},         {"press", EMU_CMD_PRESS, 2}, {"move", EMU_CMD_MOVE, 2},
                         {"release", EMU_CMD_RELEASE, 0}, {"wait", EMU_CMD_WAIT, 1},   {"save", EMU_CMD_SAVE, 1},
                         {"expect", EMU_CMD_EXPECT, 3}};

// Digits only, so signs are refused, and at most nine of them, so strtoul cannot overflow. `out`
// is also written when the value is above `max`.
bool P_Number(const std::string& word, unsigned long max, unsigned long* out) {
  if (word.empty() || word.find_first_not_of("0123456789") != std::string::npos || word.size() > 9) return false;
  *out = strtoul(word.c_str(), nullptr, 10);
  return *out <= max;
}

// 0xRRRR (RGB565) or #RRGGBB (reduced to RGB565 as a saved PNG shows it).
bool P_Color(const std::string& word, uint16_t* out) {
  const bool rgb565 = word.size() == 6 && word.compare(0, 2, "0x") == 0;
  const bool rgb888 = word.size() == 7 && word[0] == '#';
  // Taken before the form is checked: words split by >> are never empty, so substr(1) cannot throw
  // even for a single character.
  const std::string digits = word.substr(rgb565 ? 2 : 1);
  if ((!rgb565 && !rgb888) || digits.find_first_not_of("0123456789abcdefABCDEF") != std::string::npos) return false;
  // Six digits are cut to the top 5, 6 and 5 bits of red, green and blue: #FF8000 gives 31, 32 and
  // 0, which is 0xFC00.
  const unsigned long v = strtoul(digits.c_str(), nullptr, 16);
  *out = rgb565 ? (uint16_t)v
                : (uint16_t)((((v >> 19) & 0x1F) << 11) | (((v >> 10) & 0x3F) << 5) | ((v >> 3) & 0x1F));
  return true;
}

// One line; false with `what` set. `finger` tracks whether the finger is down.
bool P_ParseLine(const std::string& text, emu_cmd_t* cmd, bool* has_cmd, bool* finger, std::string* what) {
  std::istringstream in(text);
  std::vector<std::string> words;
  // A first word starting with '#' makes the line a comment, a lone '#'
  // the rest of it.
  for (std::string w; in >> w;) {
    // A '#' glued to a later word does not start a comment, so that the colour in "expect 5 5
    // #FF8000" survives.
    if (w == "#" || (words.empty() && w[0] == '#')) break;
    words.push_back(w);
  }
  *has_cmd = !words.empty();
  if (!*has_cmd) return true;
  const CmdName* name = nullptr;
  for (const CmdName& n : NAMES) {
    if (words[0] == n.word) name = &n;
  }
  if (name == nullptr) {
    *what = "unknown command \"" + words[0] + "\"";
    return false;
  }
  // Checked before any argument is read; the indexing of words[1] to words[3] below depends on it.
  if ((int)words.size() != name->args + 1) {
    *what = words[0] + " takes " + std::to_string(name->args) + " argument(s)";
    return false;
  }
  cmd->kind = name->kind;
  unsigned long x = 0, y = 0, ms = 0;
  // Every command with two or more arguments starts with a point; wait and save, with one, do not.
  const bool point = name->args >= 2;
  if (point && (!P_Number(words[1], SIM_LCD_W - 1, &x) || !P_Number(words[2], SIM_LCD_H - 1, &y))) {
    *what = "the point must be X 0..239 and Y 0..319";
    return false;
  }
  cmd->x = (uint16_t)x;
  cmd->y = (uint16_t)y;
  if (cmd->kind == EMU_CMD_WAIT && !P_Number(words[1], 3600000, &ms)) {
    *what = "wait takes milliseconds 0..3600000";
    return false;
  }
  cmd->ms = (uint32_t)ms;
  if (cmd->kind == EMU_CMD_SAVE) cmd->path = words[1];
  if (cmd->kind == EMU_CMD_EXPECT && !P_Color(words[3], &cmd->color)) {
    *what = "the colour must be 0xRRRR or #RRGGBB";
    return false;
  }
  // A tap needs the finger up and leaves it up, as it includes its own lift, so only press and
  // release change `finger`. Wait, save and expect are allowed in both states.
  const bool needs_up = cmd->kind == EMU_CMD_TAP || cmd->kind == EMU_CMD_PRESS;
  const bool needs_down = cmd->kind == EMU_CMD_MOVE || cmd->kind == EMU_CMD_RELEASE;
  if ((needs_up && *finger) || (needs_down && !*finger)) {
    *what = words[0] + (needs_up ? " while the finger is down" : " while the finger is up");
    return false;
  }
  if (cmd->kind == EMU_CMD_PRESS) *finger = true;
  if (cmd->kind == EMU_CMD_RELEASE) *finger = false;
  return true;
}

// ---- Playing -------------------------------------------------------------------

// One step at its time: a command, or the lifting of a tap's finger.
struct Step {
  uint64_t at_ms;
  // Points into the caller's command vector, which must stay alive and unchanged while the script
  // plays.
  const emu_cmd_t* cmd;
  bool lift;
};

// In order of time, as emu_script_play only ever moves its clock forward; P_FrameHook stops at the
// first step that is not due.
std::vector<Step> g_steps;
size_t g_next = 0;
uint64_t g_end_ms = 0;  // the script's last wait or tap ends here
const emu_player_t* g_player = nullptr;

void P_Do(const Step& s) {
  const emu_cmd_t& c = *s.cmd;
  // Tested before the switch because a tap's lift carries the same tap command, which would
  // otherwise press again.
  if (s.lift || c.kind == EMU_CMD_RELEASE) {
    sim_touch_release();
    return;
  }
  switch (c.kind) {
    case EMU_CMD_TAP:
    case EMU_CMD_PRESS:
      sim_touch_press(c.x, c.y);
      break;
    case EMU_CMD_MOVE:
      sim_touch_move(c.x, c.y);
      break;
    case EMU_CMD_SAVE:
      g_player->save(c);
      break;
    case EMU_CMD_EXPECT: {
      const uint16_t seen = sim_lcd_pixel(c.x, c.y);
      // A mismatch is only reported through `fail`; the steps after it still run unless the
      // callback ends the run.
      if (seen != c.color) {
        char msg[128];
        snprintf(msg, sizeof(msg), "line %d: pixel (%u, %u) shows 0x%04X, expected 0x%04X", c.line, c.x, c.y, seen,
                 c.color);
        g_player->fail(msg);
      }
      break;
    }
    // A wait has nothing to do here: its length is already in the times of the steps after it.
    default:
      break;
  }
}

void P_FrameHook(void) {
  const uint64_t now = sim_ms();
  while (g_next < g_steps.size() && g_steps[g_next].at_ms <= now) P_Do(g_steps[g_next++]);
  // The last step may run before the script is over: a closing wait or the pause after a tap still
  // has to pass.
  if (g_next == g_steps.size() && now >= g_end_ms) {
    // Unhooked before `done` is called, so that a script started from that callback keeps its own
    // hook.
    sim_set_frame_hook(nullptr, 0);
    g_player->done();
  }
}

}  // namespace

// `finger` is carried from line to line, so a press may be released many lines later. Blank and
// comment lines count towards the line number but add no command. On an error, `cmds` holds the
// commands before the bad line.
bool emu_script_parse(const std::string& file, const std::string& text, std::vector<emu_cmd_t>* cmds,
                      std::string* error) {
  cmds->clear();
  std::istringstream in(text);
  bool finger = false;
  int line = 0;
  for (std::string s; std::getline(in, s);) {
    line++;
    emu_cmd_t cmd{};
    cmd.line = line;
    bool has_cmd = false;
    std::string what;
    if (!P_ParseLine(s, &cmd, &has_cmd, &finger, &what)) {
      *error = file + ":" + std::to_string(line) + ": " + what;
      return false;
    }
    if (has_cmd) cmds->push_back(cmd);
  }
  return true;
}

bool emu_script_load(const std::string& path, std::vector<emu_cmd_t>* cmds, std::string* error) {
  std::ifstream f(path);
  if (!f) {
    *error = path + ": cannot be read";
    return false;
  }
  std::stringstream text;
  // An empty file sets the fail bit of `text`, but str() still returns an empty string, which
  // parses as a script without commands.
  text << f.rdbuf();
  return emu_script_parse(path, text.str(), cmds, error);
}

// Turns the commands into timed steps. After "wait 500", a press and a save both fall at 500 and
// run in script order within one hook call. Times are compared with sim_ms() as it stands, so
// steps already past run at the first call.
void emu_script_play(const std::vector<emu_cmd_t>* cmds, const emu_player_t* player) {
  g_steps.clear();
  g_next = 0;
  g_player = player;
  uint64_t t = 0;
  for (const emu_cmd_t& c : *cmds) {
    g_steps.push_back({t, &c, false});
    if (c.kind == EMU_CMD_TAP) {
      // The lift is a step of its own, and the next command starts only after both the hold and
      // the pause that follows it.
      g_steps.push_back({t + EMU_TAP_HOLD_MS, &c, true});
      t += EMU_TAP_HOLD_MS + EMU_TAP_AFTER_MS;
    }
    if (c.kind == EMU_CMD_WAIT) t += c.ms;
  }
  g_end_ms = t;
  // An empty script has no steps and ends at 0, so the first hook call reports `done`.
  sim_set_frame_hook(P_FrameHook, SIM_CYCLES_PER_MS);
}
