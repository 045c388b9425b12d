// SPDX-License-Identifier: MIT
// The emulated chip: a Cortex-M4 (the Unicorn CPU emulator) with the
// STM32F407's flash and RAM, running an unchanged firmware image against
// the simulated board's device models at the chip's addresses.
//
// - Memory: flash at 0x08000000 (1 MB, loaded from the image, read-only),
//   RAM at 0x20000000 (128 KB). RAM powers up filled with EMU_RAM_FILL
//   bytes, the stack array `pulStack` with the EMU_STACK_FILL word, so
//   that the deepest point the stack reached can be found later. While
//   idle passes are skipped (skip_idle), each 1 KB page of RAM is mapped
//   without write permission until its first write, which is noted and
//   let through: the skip compares only the pages written.
// - Peripherals: every register block the board models (sim_cpu.h) is
//   mapped onto sim_mmio_read / sim_mmio_write. An access anywhere else,
//   or to a register no model answers, stops the run with a fault that
//   names the address, the pc and the function.
// - Time: each instruction costs SIM_EMU_HCLK_PER_INSN HCLK cycles
//   (sim_timing.h), the display accesses their bus time on top. The cost
//   of a straight-line run of instructions (a translation block) is
//   charged as it starts; it reaches the board's clock before the next
//   register access and whenever the board has something due.
// - Interrupts: the board chooses them by NVIC enable and priority; the
//   chip takes one between two translation blocks when PRIMASK is clear:
//   it pushes the 8-word frame (aligned to 8 bytes), sets LR to the
//   exception return value and IPSR to the exception number, and jumps to
//   the handler the vector table gives (VTOR; 0 is flash through the boot
//   alias). The handler's return pops the frame and tells the board,
//   which may chain the next one at once. WFI sleeps until an interrupt
//   is pending; one that no enabled timer interrupt could ever end is a
//   fault.
// - The pc of a fault is that of the first instruction of the translation
//   block that made the access (the emulator updates it per block).
#ifndef EMU_CPU_H
#define EMU_CPU_H

#include <stdint.h>

#include <string>

#include "emu_elf.h"

#define EMU_RAM_FILL 0x55           // every RAM byte at power-on
#define EMU_STACK_FILL 0xA5A5A5A5U  // every word of pulStack at power-on
#define EMU_STACK_SYMBOL "pulStack"
// The longest time limit: about 11.6 days of virtual time, whose clock
// cycles are far inside 64 bits.
#define EMU_TIME_LIMIT_MAX_MS 1000000000ULL

typedef struct {
  const emu_image_t* image;
  // The main-loop step function (called over and over by main); the
  // instructions of its calls that touched the display are counted as
  // repaint. Null or missing from the image: no repaint figures.
  const char* loop_symbol;
  // A run that reaches this much virtual time stops with a fault; 0: none.
  // At most EMU_TIME_LIMIT_MAX_MS.
  uint64_t time_limit_ms;
  // Idle passes of the loop step that repeat unchanged until the board's
  // next event are charged (cycles and instructions) without being run;
  // the run is the same, only faster. Needs the loop step.
  bool skip_idle;
  // The skip compares only the RAM pages that were ever written; with this
  // set, each of its comparisons is made once more over all of RAM, and a
  // different answer ends the run with a fault. Slower; the same run.
  bool check_idle;
} emu_config_t;

// Instruction counts since reset.
typedef struct {
  uint64_t startup_insns;  // thread mode, before the first call of the loop step
  uint64_t thread_insns;   // thread mode, all
  uint64_t handler_insns;  // in interrupt handlers
  uint32_t interrupts;     // handler entries
  uint64_t repaint_insns;  // thread mode, in calls of the loop step that touched the display
  uint32_t repaint_passes; // such calls
  uint64_t skipped_passes; // idle calls charged without being run (counted in thread_insns)
  // Instructions of one idle call (one that repeats unchanged, as found
  // for the skip), the fewest and the most over the run; 0 while none was
  // found. One pass of `for (;;) step();`: the call, the step, the return
  // and the caller's branch back.
  uint32_t idle_pass_insns_min;
  uint32_t idle_pass_insns_max;
  // Comparisons of a quiet pass's end with its start made for the skip,
  // and those that found the state unchanged.
  uint64_t idle_checks;
  uint64_t idle_checks_same;
} emu_counters_t;

// The stack's deepest point since power-on or the last emu_stack_rearm.
typedef struct {
  bool known;          // the image has a stack array to watch
  uint32_t size;       // bytes of the array
  uint32_t peak;       // bytes below its top that were written
  bool reached_end;    // the lowest word was written: it may have overflowed
} emu_stack_t;

// Powers on the board, maps memory and peripherals, loads the image, fills
// RAM and the stack, and sets the reset state (stack pointer and entry from
// the vector table). False with `error` set when the image does not fit.
bool emu_start(const emu_config_t* config, std::string* error);
// Runs until a stop is requested (emu_request_stop) or a fault ends it.
// True for a requested stop, false for a fault (emu_fault tells it).
bool emu_run(void);
// Ends the run at the next instruction boundary (callable from the board's
// frame hook).
void emu_request_stop(void);
// Ends the run as a fault with `message` (callable from the frame hook).
void emu_fail(const std::string& message);
const std::string& emu_fault(void);
// Releases the emulator; the board keeps its state (display, clock).
void emu_finish(void);

emu_counters_t emu_counters(void);
// Reads one word of the emulated memory; false when nothing is mapped there.
bool emu_read_word(uint32_t addr, uint32_t* value);
emu_stack_t emu_stack(void);
// Fills the stack below the current stack pointer with the pattern again
// (at the next instruction boundary), so that the next emu_stack reports
// the deepest point from then on.
void emu_stack_rearm(void);

#endif
