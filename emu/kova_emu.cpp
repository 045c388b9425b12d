// kova_emu: runs an unchanged firmware image on the emulated Cortex-M4
// against the simulated board's device models, plays a touch script,
// saves its screens, and reports per screen the instructions spent in the
// repaint and in interrupts and the stack's deepest point.
//
//   kova_emu IMAGE.elf SCRIPT [--out DIR] [--compare DIR] [--loop SYMBOL] [--limit-ms MS]
//            [--stack-margin BYTES]
//
// --out DIR       where the screens go (default: the current directory)
// --compare DIR   compare every screen with the PNG of the same name there
// --loop SYMBOL   the main-loop step whose calls that draw are the repaint
//                 (default KOVA_Do)
// --limit-ms MS   fail when the run reaches MS ms of virtual time
//                 (default: 600000)
// --stack-margin BYTES
//                 fail when the stack's deepest point leaves fewer than
//                 BYTES of the stack array pulStack untouched
//
// Exit status 0 when the script ran to its end with every expectation
// met and every compared screen equal; 1 for a usage error; 2 otherwise
// (a fault: an access to an address or register no model answers, an
// unexpected exception, the time limit; or a failed expectation or a
// differing screen, or a stack beyond its margin), with the reason on
// standard error.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "emu_tour.h"

namespace {

int P_Usage(const char* msg) {
  fprintf(stderr, "kova_emu: %s\nusage: kova_emu IMAGE.elf SCRIPT [--out DIR] [--compare DIR] [--loop SYMBOL] "
                  "[--limit-ms MS] [--stack-margin BYTES]\n", msg);
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  emu_tour_config_t config = {};
  config.loop_symbol = "KOVA_Do";
  config.time_limit_ms = 600000;
  std::vector<std::string> plain;
  for (int i = 1; i < argc; i++) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    if (arg == "--out" && has_value) {
      config.out_dir = argv[++i];
    } else if (arg == "--compare" && has_value) {
      config.compare_dir = argv[++i];
    } else if (arg == "--loop" && has_value) {
      config.loop_symbol = argv[++i];
    } else if (arg == "--limit-ms" && has_value) {
      char* end = nullptr;
      config.time_limit_ms = strtoull(argv[++i], &end, 10);
      if (*end != '\0' || config.time_limit_ms == 0) return P_Usage("--limit-ms takes a number of milliseconds");
    } else if (arg == "--stack-margin" && has_value) {
      char* end = nullptr;
      config.stack_margin = (uint32_t)strtoul(argv[++i], &end, 10);
      if (*end != '\0' || config.stack_margin == 0) return P_Usage("--stack-margin takes a number of bytes");
    } else if (arg.compare(0, 2, "--") == 0) {
      return P_Usage(("unknown option " + arg).c_str());
    } else {
      plain.push_back(arg);
    }
  }
  if (plain.size() != 2) return P_Usage("an image and a script are needed");
  config.image = plain[0];
  config.script = plain[1];

  emu_tour_result_t result;
  emu_tour_run(config, &result);
  for (const emu_screen_t& s : result.screens) printf("%s\n", emu_tour_screen_line(s, result.stack.size).c_str());
  if (!result.screens.empty() || result.ms != 0) printf("%s\n", emu_tour_summary_line(result).c_str());
  if (!result.ok) {
    fprintf(stderr, "kova_emu: %s", result.error.c_str());
    return 2;
  }
  return 0;
}
