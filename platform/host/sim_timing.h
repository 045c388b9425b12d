// SPDX-License-Identifier: MIT
// Timing of the simulated board, in one place: the clocks, the cost of an
// access to the display controller on the external-memory bus, and the
// cost of the code's counted loops. The board charges these costs to its
// virtual clock (sim_board.cpp, sim_lcd.cpp); every figure is in HCLK
// cycles unless it says otherwise.
#ifndef KOVA_SIM_TIMING_H
#define KOVA_SIM_TIMING_H

#include <stdint.h>

#include "stm32f4xx.h"

// ---- Clocks ----------------------------------------------------------------
//
// 8 MHz crystal, PLL to SYSCLK = HCLK = 168 MHz (core and FSMC). APB1 runs at
// HCLK / 4 = 42 MHz; its timers (TIM5, TIM6) count at twice that, 84 MHz.
// The virtual clock counts HCLK cycles; the timer-clock cycles of the API
// (sim_cycles) are two of them.
#define SIM_HCLK_HZ 168000000UL
#define SIM_TIMER_HZ 84000000UL            // APB1 timer clock
#define SIM_HCLK_PER_CYCLE 2UL             // HCLK cycles per timer-clock cycle
#define SIM_CYCLES_PER_MS 84000UL
#define SIM_CYCLES_PER_TICK 90000UL        // one core tick: (899+1) x (99+1)

// ---- External-memory bus -----------------------------------------------------
//
// One asynchronous access of FSMC bank 1 region 1 (the display), from the
// bank's control register BCR1, timing register BTR1 and, in extended mode,
// the write timing register BWTR1 for writes:
//
//   read  = ADDSET + ADDHLD' + DATAST     + BUSTURN
//   write = ADDSET + ADDHLD' + DATAST + 1 + BUSTURN
//
// ADDSET, ADDHLD, DATAST and BUSTURN are the register fields (HCLK cycles).
// ADDHLD' is ADDHLD in access mode D and with multiplexed address/data, and
// 0 otherwise (mode 1 and modes A to C have no address-hold phase). A write
// keeps NWE high for one more HCLK cycle at its end, hence the + 1. BUSTURN
// is charged after every access (a bound: the controller inserts it only
// between some pairs of accesses). Clock division and data latency apply to
// synchronous accesses only and are ignored.
//
// Stores to the FSMC pass through the core's write buffer, so the
// instructions between two accesses run while the bus is busy: a pixel loop
// is bound by the bus, and each access costs its bus time, nothing more.
// Reads stall the core for the access.
//
// With the display driver's timing (mode 1: ADDSET 9, ADDHLD 1 unused,
// DATAST 7, BUSTURN 0): a write costs 17 HCLK cycles (8.5 timer cycles,
// 101 ns), a read 16. A full-screen fill (cursor placement of five writes,
// then 76800 pixel writes) costs 76805 x 17 = 1,305,685 HCLK cycles, 7.77 ms.
// Computed at every display access: no sanitizer checks (the display
// model's access path has none, and only functions alike are inlined).
__attribute__((no_sanitize("address", "undefined"))) static inline uint32_t sim_fsmc_access_hclk(uint32_t bcr, uint32_t btr, uint32_t bwtr, bool write) {
  const bool extended = (bcr & FSMC_ExtendedMode_Enable) != 0;
  const uint32_t timing = (write && extended) ? bwtr : btr;
  const uint32_t addset = timing & 0xF;
  const uint32_t addhld = (timing >> 4) & 0xF;
  const uint32_t datast = (timing >> 8) & 0xFF;
  const uint32_t busturn = (btr >> 16) & 0xF;
  const bool mode_d = extended && (timing & FSMC_AccessMode_D) == FSMC_AccessMode_D;
  const bool hold = (bcr & FSMC_DataAddressMux_Enable) != 0 || mode_d;
  return addset + (hold ? addhld : 0) + datast + (write ? 1 : 0) + busturn;
}

// ---- Counted loops -------------------------------------------------------------
//
// Cortex-M4 instruction timings, with these assumptions: a load takes 2
// cycles (a dependent one is not pipelined); a store with an immediate
// offset 1 (its data phase overlaps the next instruction); a taken branch
// 1 + P with a pipeline refill P of 2, a branch that falls through 1; a
// push or pop of N registers 1 + N (+ P when it loads the pc). The flash
// runs with 5 wait states at 168 MHz; the accelerator's prefetch and its
// instruction and data caches are on, and these small loops run from the
// caches, so no wait states are charged. Stack and variables are in SRAM
// without wait states. The emulated chip (below) counts six
// instructions a busy-wait pass in the firmware image, as listed here.
//
// One pass of BOARD_BusyWait's loop (the firmware build's out-of-line copy,
// the same in lcd_st7783 and zr_touch), 12 cycles:
//   ldr  r3, [sp, #4]    2   load the volatile counter to test it
//   cbnz r3, <dec>       3   taken while it is not zero
//   ldr  r3, [sp, #4]    2   load it again to count down
//   subs r3, #1          1
//   str  r3, [sp, #4]    1
//   b.n  <test>          3
// BOARD_BusyWait(count) costs count passes; the call, the stack frame and
// the final test (about 10 cycles a call) are not charged. The display
// driver's wait of 5000 passes: 60,000 cycles, 0.36 ms. One conversion
// frame of the touch driver waits 378 passes, 27 us; a pressed poll (nine
// frames) 243 us (zr_touch.cpp lists the waits).
#define SIM_BUSY_WAIT_PASS_HCLK 12UL

// One idle pass of the main loop, `for (;;) KOVA_Do();` with nothing to
// do: the call, KOVA_Do's checks of the pending redraws and the touch flag,
// its walk over the widget types' update flags, the return and the loop's
// branch. The figure is measured on the emulated chip, on the demo image
// as the firmware build makes it, as its instructions times
// SIM_EMU_HCLK_PER_INSN:
//   build/sim/emu/kova_emu build/fw/kova_demo.elf --idle-pass
// (after `make emu`, whose tour ends with the same line) prints
// "idle main-loop pass: N insns, M HCLK cycles"; M is this figure.
// EmuDemoTest fails when an idle pass of the emulated tour costs anything
// else, so a change to the core's loop shows up there first.
#define SIM_LOOP_PASS_HCLK 376UL

// One access to an SPI register from the host build, as a pass of the
// loop that polls a flag costs on the chip: the call of the layer's flag
// test, its load, test and return, the caller's compare and branch back,
// about nine instructions at SIM_EMU_HCLK_PER_INSN (below). The host
// charges it before each access that BOARD_Read32 / BOARD_Write32 makes
// to an SPI block, so that polling TXE, RXNE or BSY lets the virtual
// clock run to the flag's change; the emulated chip charges its own
// instructions instead.
#define SIM_SPI_ACCESS_HCLK 18UL

// ---- Instructions on the emulated chip ----------------------------------------
//
// The firmware image on the emulated Cortex-M4 (emu/) charges its own
// instructions instead of the figures above: each instruction executed
// costs SIM_EMU_HCLK_PER_INSN HCLK cycles, plus the bus time of the
// display accesses it makes (the bus formula above). Two cycles is the
// rate of the counted loops derived above, where loads (2), taken branches
// (3) and single-cycle operations mix as they do in the drivers' code: a
// busy-wait pass is six instructions and 12 cycles, as charged on the
// host. Interrupt entry and exit are charged as the instructions of the
// handler only, as on the host.
#define SIM_EMU_HCLK_PER_INSN 2UL

#endif
