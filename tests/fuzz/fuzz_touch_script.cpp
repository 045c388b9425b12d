// SPDX-License-Identifier: MIT
// Fuzz target of the simulator's touch-script parser: any bytes are read
// as a script. A script either parses without a message, or every fault
// is reported as one line "FILE:LINE: what is wrong" for a line the
// script has; every command that parsed is on the screen and in range,
// keeps the line it came from, and reads back unchanged from the line the
// writer makes of it.
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "kova_sim.h"
#include "sim_script.h"

namespace {

[[noreturn]] void Broken(const std::string& what) {
  fprintf(stderr, "invariant broken: %s\n", what.c_str());
  abort();
}

void Check(bool ok, const std::string& what) {
  if (!ok) Broken(what);
}

int LineCount(const std::string& text) {
  int lines = 0;
  for (size_t pos = 0; pos < text.size(); lines++) {
    const size_t end = text.find('\n', pos);
    pos = end == std::string::npos ? text.size() : end + 1;
  }
  return lines;
}

// Each message line names the file and a line of the script.
void CheckMessages(const std::string& error, int lines) {
  size_t pos = 0;
  while (pos < error.size()) {
    const size_t end = error.find('\n', pos);
    Check(end != std::string::npos, "message without a line feed");
    const std::string msg = error.substr(pos, end - pos);
    Check(msg.compare(0, 5, "fuzz:") == 0, "message without the file name: " + msg);
    const int line = atoi(msg.c_str() + 5);
    Check(line >= 1 && line <= lines, "message for a line the script does not have: " + msg);
    Check(msg.find(": ", 5) != std::string::npos && msg.size() > msg.find(": ", 5) + 2, "empty message: " + msg);
    pos = end + 1;
  }
}

void CheckCommand(const sim_cmd_t& cmd, int lines) {
  Check(cmd.line >= 1 && cmd.line <= lines, "command from a line the script does not have");
  Check(cmd.x < SIM_LCD_W && cmd.y < SIM_LCD_H, "command off the screen");
  Check(cmd.ms <= SIM_SCRIPT_WAIT_MAX, "wait out of range");
  const std::string line = sim_script_format(cmd);
  sim_cmd_t back;
  bool has_cmd = false;
  std::string message;
  Check(sim_script_parse_line(line, &back, &has_cmd, &message) && has_cmd, "written command does not parse: " + line);
  Check(back.kind == cmd.kind && back.x == cmd.x && back.y == cmd.y && back.ms == cmd.ms && back.color == cmd.color &&
            back.path == cmd.path,
        "written command reads back otherwise: " + line);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text((const char*)data, size);
  sim_script_t script;
  std::string error;
  const bool ok = sim_script_parse("fuzz", text, &script, &error);
  const int lines = LineCount(text);
  Check(ok == error.empty(), "result and messages disagree");
  CheckMessages(error, lines);
  for (const sim_cmd_t& cmd : script.cmds) CheckCommand(cmd, lines);
  return 0;
}
