// SPDX-License-Identifier: MIT
// One emulated run of a firmware image with a touch script, or with the
// random finger of sim_finger.h (a soak): the screens it saves, the
// instructions each cost, the stack it took, the windows it switched.
#ifndef EMU_TOUR_H
#define EMU_TOUR_H

#include <stdint.h>

#include <map>
#include <string>
#include <vector>

#include "emu_cpu.h"
#include "sim_finger.h"

typedef struct {
  std::string image;        // ELF file
  std::string script;       // touch script; unused in a soak
  std::string save_dir;     // where screens saved under a relative name go; empty: the current directory
  std::string compare_dir;  // screens to compare with, pixel for pixel; empty: none
  std::string loop_symbol;  // main-loop step (see emu_config_t)
  bool loop_required;       // the image must have loop_symbol as a function (it was asked for)
  uint64_t time_limit_ms;   // 0: none
  uint32_t stack_margin;    // bytes of the stack that must stay untouched; 0: no check
  bool skip_idle;           // see emu_config_t
  bool check_idle;          // see emu_config_t
  // A soak: when not 0, the random finger (with `seed`) drives the touch
  // panel instead of a script, and the run ends after this much virtual
  // time. It needs the demo's window manager record KOVA_WINDOW.
  uint64_t soak_ms;
  uint32_t seed;
  // No script: the run ends at the first idle pass of the main-loop step
  // (one that repeats unchanged), whose instructions the counters give.
  bool idle_pass;
  // Where the soak's steered taps go (sim_finger.h); null: taps anywhere.
  const sim_finger_steering_t* steering;
} emu_tour_config_t;

// What a soak covered and what the demo held on the heap.
typedef struct {
  uint32_t switches;                      // changes of the active window
  std::map<uint16_t, uint32_t> showings;  // per window, the changes to it
  uint32_t held_faults;  // showings with another heap than at the window's first showing
  sim_finger_counts_t finger;
  uint32_t ram_used_end;    // as ram_used and heap_taken below, at the end
  uint32_t heap_taken_end;
} emu_soak_t;

// Figures of one saved screen, for the time since the screen before it (or
// since reset).
typedef struct {
  std::string name;          // as the script names it
  uint64_t at_ms;            // virtual time of the save
  uint64_t repaint_insns;    // in main-loop steps that touched the display
  uint32_t repaint_passes;   // such steps
  uint64_t irq_insns;        // in interrupt handlers
  uint32_t irqs;             // handler runs
  uint32_t stack_peak;       // deepest stack use, bytes
  int64_t differing_pixels;  // against the compared screen; -1: not compared
} emu_screen_t;

typedef struct {
  bool ok;
  std::string error;  // the fault, the failed expectations, the differing screens
  std::vector<emu_screen_t> screens;
  emu_counters_t counters;
  emu_stack_t stack;  // the deepest point of the whole run
  uint64_t ms;        // virtual time at the end
  // What the application holds on the heap at the first screen (in a soak:
  // at the first main-loop step that painted), after its start-up: the
  // record sizes counted by the library (KOVA_GetUsedRam) and the bytes
  // the C library's allocator has taken from _sbrk. Both 0 when the image
  // lacks the symbols.
  uint32_t ram_used;
  uint32_t heap_taken;
  // Tick updates served together with an earlier one (sim_irq_lost of
  // TIM6), and serial steps shorter than the touch controller allows
  // (sim_touch_timing_violations), over the whole run.
  uint32_t ticks_lost;
  uint32_t touch_timing_violations;
  emu_soak_t soak;  // a soak's figures; empty otherwise
} emu_tour_result_t;

// Runs the image with the script until the script ends (a soak: until its
// time is up) or a fault stops it. The result is ok when neither a fault,
// nor a failed expectation, nor a differing screen occurred, the stack kept
// its margin, and in a soak every window showed the heap of its first
// showing and the heap at the end is the heap after start-up.
void emu_tour_run(const emu_tour_config_t& config, emu_tour_result_t* result);

// One line for a screen's figures, and one for the whole run.
std::string emu_tour_screen_line(const emu_screen_t& s, uint32_t stack_size);
std::string emu_tour_summary_line(const emu_tour_result_t& r);
// A soak's figures: window switches and showings, the finger's gestures.
std::string emu_tour_soak_line(const emu_tour_result_t& r);
// The idle pass of the main-loop step: its instructions and their HCLK
// cycles (SIM_EMU_HCLK_PER_INSN each), the figure SIM_LOOP_PASS_HCLK holds.
std::string emu_tour_idle_pass_line(const emu_tour_result_t& r);
// What kova_emu prints for a run, each line ended: a line per screen, the
// whole run's (not for an idle-pass run that saved nothing), a soak's and
// the idle pass's where there are such figures.
std::string emu_tour_report(const emu_tour_config_t& config, const emu_tour_result_t& r);

#endif
