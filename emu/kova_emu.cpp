// SPDX-License-Identifier: MIT
// kova_emu: runs an unchanged firmware image on the emulated Cortex-M4
// against the simulated board's device models, plays a touch script,
// saves its screens, and reports per screen the instructions spent in the
// repaint and in interrupts and the stack's deepest point. Or, as a soak,
// lets the random finger (sim/sim_finger.h) play on the demo for a while.
//
//   kova_emu IMAGE.elf SCRIPT [--board NAME] [--save-dir DIR] [--compare DIR] [--loop SYMBOL]
//            [--limit-ms MS] [--stack-margin BYTES] [--run-idle | --check-idle]
//   kova_emu IMAGE.elf --soak MS [--seed N] [--limit-ms MS] [--stack-margin BYTES] [--run-idle | --check-idle]
//   kova_emu IMAGE.elf --idle-pass [--loop SYMBOL] [--limit-ms MS]
//
// --board NAME    the board configuration whose devices the image meets
//                 (default, ili9341-fsmc; default: default); the image must
//                 be built for it
// --save-dir DIR  where screens saved under a relative name go (default:
//                 the current directory), as with the simulator
// --compare DIR   compare every screen with the PNG of the same name there
// --loop SYMBOL   the main-loop step whose calls that draw are the repaint
//                 (default KOVA_Do; one given must be a function of the image)
// --limit-ms MS   fail when the run reaches MS ms of virtual time
//                 (default: 600000; at most 1000000000, about 11.6 days)
// --stack-margin BYTES
//                 fail when the stack's deepest point leaves fewer than
//                 BYTES of the stack array pulStack untouched
// --run-idle      run every idle pass of the main loop instead of charging
//                 the repeats of an unchanged one at once (the same run and
//                 figures, slower)
// --check-idle    compare every idle pass once more over all of RAM, not
//                 only over the pages ever written, and fail where the two
//                 disagree (the same run and figures, slower)
// --soak MS       no script: the random finger drives the touch panel for
//                 MS ms of virtual time; the demo's windows and heap are
//                 watched (the time limit is then MS + 10000 unless given;
//                 MS at most 999990000)
// --seed N        the finger's seed (default 1)
// --idle-pass     no script: runs until the main-loop step makes its first
//                 idle pass (one that repeats unchanged) and prints its
//                 instructions and HCLK cycles, the figure of an idle pass
//                 that the simulated board charges (SIM_LOOP_PASS_HCLK;
//                 the time limit is then 10000 unless given). A script or
//                 a soak prints the same line for the idle passes it made
//                 (not with --run-idle, which looks for none).
//
// Exit status 0 when the script ran to its end with every expectation
// met and every compared screen equal (a soak: when its time was up with
// the heap as after start-up at every showing of a window and at the end);
// 1 for a usage error; 2 otherwise (a fault: an access to an address or
// register no model answers, an unexpected exception, the time limit; or
// a failed expectation, a differing screen, another heap, or a stack
// beyond its margin), with the reason on standard error.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "demo_finger.h"
#include "emu_tour.h"
#include "kova_sim.h"

namespace {

const char USAGE[] =
    "usage: kova_emu IMAGE.elf SCRIPT [--board NAME] [--save-dir DIR] [--compare DIR] [--loop SYMBOL] "
    "[--limit-ms MS] [--stack-margin BYTES] [--run-idle | --check-idle]\n"
    "       kova_emu IMAGE.elf --soak MS [--seed N] [--limit-ms MS] [--stack-margin BYTES] "
    "[--run-idle | --check-idle]\n"
    "       kova_emu IMAGE.elf --idle-pass [--loop SYMBOL] [--limit-ms MS]\n";

int P_Usage(const std::string& msg) {
  fprintf(stderr, "kova_emu: %s\n%s", msg.c_str(), USAGE);
  return 1;
}

// --help: the usage and every option, on standard output.
int P_Help(void) {
  printf("%s", USAGE);
  printf(
      "Runs a KOVA firmware image on the emulated Cortex-M4 against the simulated board.\n"
      "\n"
      "Options:\n"
      "  --board NAME          the simulated board the image was built for (default, ili9341-fsmc)\n"
      "  --save-dir DIR        write the screens the script saves into DIR\n"
      "  --compare DIR         compare each saved screen with the one of that name in DIR\n"
      "  --loop SYMBOL         the main-loop function whose passes are counted (default KOVA_Do)\n"
      "  --limit-ms MS         stop with a fault after MS of virtual time (default 600000)\n"
      "  --stack-margin BYTES  fail when the stack came closer than BYTES to the heap's end\n"
      "  --run-idle            run idle main-loop passes instead of skipping them\n"
      "  --check-idle          check each idle-pass comparison against one over all of RAM\n"
      "  --soak MS             drive the random finger for MS of virtual time instead of a script\n"
      "  --seed N              the random finger's seed (default 1)\n"
      "  --idle-pass           run to the first idle main-loop pass and print what it costs\n"
      "  --help                print this text\n"
      "\n"
      "Exit status: 0 done, 1 bad command line, 2 a fault or a failed check.\n");
  return 0;
}

// A whole number from 1 to `max`, in decimal digits only; false for
// anything else (a sign, blanks, a value beyond `max`).
bool P_Count(const char* text, uint64_t max, uint64_t* out) {
  uint64_t v = 0;
  for (const char* p = text; *p != '\0'; p++) {
    if (*p < '0' || *p > '9' || v > (max - (uint64_t)(*p - '0')) / 10) return false;
    v = v * 10 + (uint64_t)(*p - '0');
  }
  *out = v;
  return text[0] != '\0' && v != 0;
}

// A soak's time limit, unless given, is its time and this much more.
const uint64_t SOAK_GRACE_MS = 10000;

std::string P_Range(uint64_t max) { return " from 1 to " + std::to_string(max); }

}  // namespace

int main(int argc, char** argv) {
  emu_tour_config_t config = {};
  config.loop_symbol = "KOVA_Do";
  config.time_limit_ms = 600000;
  config.skip_idle = true;
  config.seed = 1;
  bool limit_given = false;
  std::vector<std::string> plain;
  for (int i = 1; i < argc; i++) {
    const std::string arg = argv[i];
    const bool has_value = i + 1 < argc;
    uint64_t n = 0;
    if (arg == "--board" && has_value) {
      if (!sim_board_select(argv[++i])) {
        return P_Usage(std::string("--board ") + argv[i] + ": no such board (the boards are " + sim_board_names() + ")");
      }
    } else if (arg == "--save-dir" && has_value) {
      config.save_dir = argv[++i];
    } else if (arg == "--compare" && has_value) {
      config.compare_dir = argv[++i];
    } else if (arg == "--loop" && has_value) {
      config.loop_symbol = argv[++i];
      config.loop_required = true;
    } else if (arg == "--limit-ms" && has_value) {
      if (!P_Count(argv[++i], EMU_TIME_LIMIT_MAX_MS, &n)) {
        return P_Usage("--limit-ms takes a number of milliseconds" + P_Range(EMU_TIME_LIMIT_MAX_MS));
      }
      config.time_limit_ms = n;
      limit_given = true;
    } else if (arg == "--stack-margin" && has_value) {
      if (!P_Count(argv[++i], UINT32_MAX, &n)) return P_Usage("--stack-margin takes a number of bytes");
      config.stack_margin = (uint32_t)n;
    } else if (arg == "--soak" && has_value) {
      if (!P_Count(argv[++i], EMU_TIME_LIMIT_MAX_MS - SOAK_GRACE_MS, &n)) {
        return P_Usage("--soak takes a number of milliseconds" + P_Range(EMU_TIME_LIMIT_MAX_MS - SOAK_GRACE_MS));
      }
      config.soak_ms = n;
    } else if (arg == "--seed" && has_value) {
      if (!P_Count(argv[++i], UINT32_MAX, &n)) return P_Usage("--seed takes a number" + P_Range(UINT32_MAX));
      config.seed = (uint32_t)n;
    } else if (arg == "--idle-pass") {
      config.idle_pass = true;
    } else if (arg == "--run-idle") {
      config.skip_idle = false;
    } else if (arg == "--check-idle") {
      config.check_idle = true;
    } else if (arg == "--help" || arg == "-h") {
      return P_Help();
    } else if (arg.compare(0, 2, "--") == 0) {
      return P_Usage("unknown option " + arg);
    } else {
      plain.push_back(arg);
    }
  }
  if (config.check_idle && !config.skip_idle) return P_Usage("--check-idle checks the skip that --run-idle turns off");
  if (config.idle_pass && (config.soak_ms != 0 || !config.skip_idle)) {
    return P_Usage("--idle-pass goes with neither --soak nor --run-idle");
  }
  const bool scripted = config.soak_ms == 0 && !config.idle_pass;
  if (plain.size() != (scripted ? 2 : 1)) {
    return P_Usage(config.soak_ms != 0  ? "a soak takes an image and no script"
                   : config.idle_pass ? "--idle-pass takes an image and no script"
                                      : "an image and a script are needed");
  }
  config.image = plain[0];
  if (scripted) config.script = plain[1];
  if (config.soak_ms != 0 && !limit_given) config.time_limit_ms = config.soak_ms + SOAK_GRACE_MS;
  if (config.idle_pass && !limit_given) config.time_limit_ms = 10000;
  // The soak steers the finger over the demo's windows.
  config.steering = &DEMO_FINGER_STEERING;

  emu_tour_result_t result;
  emu_tour_run(config, &result);
  printf("%s", emu_tour_report(config, result).c_str());
  if (!result.ok) {
    fprintf(stderr, "kova_emu: %s", result.error.c_str());
    return 2;
  }
  return 0;
}
