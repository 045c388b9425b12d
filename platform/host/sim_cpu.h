// SPDX-License-Identifier: MIT
// The simulated board seen from a CPU: how the code that runs on it meets
// the device models. Two kinds of CPU use it:
// - the host build, where the library's code calls the board's accessors
//   (kova_bus.h) directly and the board calls the library's interrupt
//   handlers as plain functions (host_board.cpp sets that up in
//   sim_board_reset);
// - an emulated Cortex-M4 (emu/), where the firmware image reaches the
//   same models through its loads and stores at the chip's addresses
//   (sim_mmio_read / sim_mmio_write), charges the time its instructions
//   take, and enters and leaves interrupt handlers on its own stack.
// The device models themselves (the sim_*.cpp files: board, display,
// touch and clock controllers, register access) refer to no symbol of the
// library, so an emulator links them without it.
#ifndef KOVA_SIM_CPU_H
#define KOVA_SIM_CPU_H

#include <stddef.h>
#include <stdint.h>

#include "kova_sim.h"

// Power-on reset of the device models alone (what sim_board_reset does
// before it attaches the host's handlers): register blocks, display,
// touch, clock, heap. No CPU is attached afterwards.
void sim_board_power_on(void);

// ---- Interrupts --------------------------------------------------------------
//
// The board arbitrates (enable, priority, pending, active; kova_sim.h); the
// CPU takes the interrupt the board chose.
typedef struct {
  // Whether the CPU can take an interrupt at this moment (it may be in the
  // middle of an instruction, or have interrupts masked). Null: always. A
  // CPU that answers false calls sim_irq_poll once it can.
  bool (*ready)(void);
  // Enters the handler of interrupt `irq` (its number on the interrupt
  // controller). True when the handler has already run to its end (a
  // direct call); false when it runs on the CPU from now on and the CPU
  // reports its return through sim_irq_return.
  bool (*enter)(uint8_t irq);
} sim_cpu_t;

// Attaches the CPU that runs the interrupt handlers (null detaches it; an
// interrupt that falls due then stops the program with a message).
void sim_set_cpu(const sim_cpu_t* cpu);
// The innermost running handler has returned: its channel is no longer
// active, and the next pending interrupt that may run is taken at once.
void sim_irq_return(void);
// The CPU can take interrupts again: the pending ones that may run are
// taken now.
void sim_irq_poll(void);
// Handlers running now (nesting depth).
uint32_t sim_irq_depth(void);

// ---- Time ------------------------------------------------------------------

// The running code spends `hclk` HCLK cycles (sim_timing.h): the clock
// moves on, the timer interrupts that fall due meanwhile are taken where
// they fall, then the frame hook runs if it is due.
void sim_spend(uint64_t hclk);
// Up to `n` spends of `hclk` each, as many of them as fall where nothing
// can happen; there each only moves the clock, as sim_spend would. Returns
// how many it charged: 0 when the next spend needs sim_spend's full look.
// A device model that handles a run of identical accesses at once charges
// the run with it.
uint32_t sim_spend_quiet(uint64_t hclk, uint32_t n);
// The HCLK time at which the board next has something to do while code
// runs: a timer update, or the frame hook when it can be called now.
// UINT64_MAX when neither will come. Until then spending time changes
// nothing but the clock, so a CPU may add up its cycles and charge them
// in one sim_spend when it reaches this time or makes a bus access. It
// asks again after every access to a peripheral register.
uint64_t sim_next_due_hclk(void);

// The CPU waits for an interrupt (the host's BOARD_Idle, an emulated WFI):
// the clock skips ahead to the next timer update, where the interrupts
// that may run are taken, or to the frame hook. False, with nothing done,
// when no enabled timer interrupt and no frame hook could ever end the
// wait.
bool sim_idle(void);
// Whether a timer runs whose interrupt is enabled, so that a wait for an
// interrupt can end.
bool sim_irq_can_wake(void);

// ---- Memory-mapped registers ----------------------------------------------------
//
// The peripherals at the chip's addresses: the display's two bus ports,
// GPIO A to E, RCC, FLASH, PWR, TIM5, TIM6, SPI1 to SPI3, the FSMC's bank 1 registers,
// the NVIC and the SCB. An access reaches the block's in-memory registers
// and the same side effects as the host's accessors (display controller
// model, pin changes seen by the touch model, set/clear-enable bits,
// write-0-to-clear flags, the clock controller model's and the SPI
// model's register interfaces). Accesses are `size` bytes (1, 2 or 4), aligned.

typedef struct {
  uint32_t base;
  uint32_t size;  // bytes of registers from base
  const char* name;
} sim_mmio_region_t;

// The register blocks, in address order; a CPU maps their addresses onto
// sim_mmio_read / sim_mmio_write.
const sim_mmio_region_t* sim_mmio_regions(size_t* count);
// The block that holds `addr`, or null.
const sim_mmio_region_t* sim_mmio_region_at(uint32_t addr);

// False when no model answers the address (outside every block, in a gap
// of a block, a register that is not modelled, or a width the register
// does not take); the access then has no effect and a read gives 0.
bool sim_mmio_read(uint32_t addr, uint8_t size, uint32_t* value);
bool sim_mmio_write(uint32_t addr, uint8_t size, uint32_t value);

#endif
