// SPDX-License-Identifier: MIT
// A screen shot of built windows on the simulated board, without a window:
//
//   PROGRAM --window N --out FILE.png [--ms MS] [--play DESC.json]
//
// powers the board, starts the library, builds the windows (the builders
// compiled into the program, see kova_add_screen_shot, or, with --play,
// the description played by kovagen_play), shows window N, runs the main
// loop for MS milliseconds of virtual time (2000 by default, the demo's
// first paint on every board) and writes the screen as a PNG. Exit status
// 1 for a bad description or an unwritable file, 2 for a bad command line.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "kova_core.h"
#include "kova_sim.h"
#include "kova_window.h"
#include "kovagen.h"

// The program's builders: create_<stem>_windows of the generated code, or
// nothing in the program that only plays descriptions.
void kovagen_shot_build(void);

namespace {

int P_Usage(const char* program, const std::string& message) {
  fprintf(stderr, "%s: %s\nusage: %s --window N --out FILE.png [--ms MS] [--play DESC.json]\n", program,
          message.c_str(), program);
  return 2;
}

bool P_Number(const char* s, unsigned long max, unsigned long* out) {
  char* end = nullptr;
  *out = strtoul(s, &end, 10);
  return *s != 0 && *end == 0 && *out <= max;
}

}  // namespace

int main(int argc, char** argv) {
  unsigned long window = 0, ms = 2000;
  std::string out, play;
  for (int i = 1; i < argc; i++) {
    const std::string a = argv[i];
    if (i + 1 >= argc) return P_Usage(argv[0], "missing value of " + a);
    const char* v = argv[++i];
    if (a == "--window") {
      if (!P_Number(v, 65535, &window) || window == 0) return P_Usage(argv[0], "bad window number");
    } else if (a == "--ms") {
      if (!P_Number(v, 600000, &ms)) return P_Usage(argv[0], "bad --ms");
    } else if (a == "--out") {
      out = v;
    } else if (a == "--play") {
      play = v;
    } else {
      return P_Usage(argv[0], "unknown option " + a);
    }
  }
  if (window == 0 || out.empty()) return P_Usage(argv[0], "--window and --out are needed");

  sim_board_reset();
  KOVA_Init();
  if (play.empty()) {
    kovagen_shot_build();
  } else {
    std::string json;
    FILE* fp = fopen(play.c_str(), "rb");
    if (fp == nullptr) {
      fprintf(stderr, "%s: cannot read\n", play.c_str());
      return 1;
    }
    char buf[65536];
    size_t n = 0;
    while ((n = fread(buf, 1, sizeof buf, fp)) > 0 && json.size() < (2u << 20)) json.append(buf, n);
    fclose(fp);
    kovagen_error_t error;
    if (!kovagen_play(json, play, &error)) {
      fprintf(stderr, "%s\n", kovagen_error_text(error).c_str());
      return 1;
    }
  }
  KOVA_WindowShow((uint16_t)window);
  sim_run_ms((uint32_t)ms, KOVA_Do);
  if (!sim_lcd_write_png(out.c_str())) {
    fprintf(stderr, "%s: cannot write %s\n", argv[0], out.c_str());
    return 1;
  }
  return 0;
}
