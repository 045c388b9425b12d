// SPDX-License-Identifier: MIT
// The emulated Cortex-M4 on Unicorn, attached to the simulated board.
//
// Unicorn 2.0.1 with the Cortex-M4 model has neither an interrupt
// controller nor exception entry or return; this module does both. Facts
// it relies on: the CPU is opened as ARM/Thumb and the M4 model chosen
// with uc_ctl_set_cpu_model; writing the pc inside a block hook skips that
// block; a branch to an exception return value arrives as interrupt 3 (a
// prefetch abort at 0xFFFFFFF8 or 0xFFFFFFF0); uc_emu_stop inside an
// interrupt hook is lost, so a stop there jumps to HALT_ADDR, the address
// uc_emu_start ends at; WFI returns from uc_emu_start; memory-mapped pages
// are 1 KiB; a write to memory mapped without write permission calls the
// protection hook, and when the hook makes the page writable and returns
// true, the write goes on (uc_mem_protect on a part of a region mapped
// from our buffer splits it into regions on the same buffer).
#include "emu_cpu.h"

#include <stddef.h>
#include <stdio.h>
#include <string.h>
#include <unicorn/unicorn.h>

#include <algorithm>
#include <vector>

#include "kova_sim.h"
#include "sim_cpu.h"
#include "sim_timing.h"

namespace {

// ---- Constants ---------------------------------------------------------------

// Where uc_emu_start ends: the boot loader of the chip's system memory,
// which nothing maps and the image never enters.
const uint32_t HALT_ADDR = 0x1FFF0000;
// The emulator's page: the unit of mapping and of write protection.
const uint32_t PAGE = 0x400;
const uint32_t RAM_PAGES = SRAM_SIZE / PAGE;

const uint32_t EXC_RETURN_THREAD = 0xFFFFFFF9;   // to thread mode, main stack
const uint32_t EXC_RETURN_HANDLER = 0xFFFFFFF1;  // to the interrupted handler
const uint32_t EXC_RETURN_PREFIX = 0xFFFFFF00;
const uint32_t INTNO_PREFETCH_ABORT = 3;
const uint32_t XPSR_STACK_ALIGNED = 1UL << 9;  // stacked xPSR: 4 bytes of padding above the frame
const uint32_t XPSR_FLAGS = 0xF8000000;         // N Z C V Q
const uint32_t XPSR_THUMB = 1UL << 24;
const uint32_t IRQ_EXCEPTION_BASE = 16;  // exception number of interrupt 0
const uint16_t THUMB_WFI = 0xBF30;

const int FRAME_REGS[6] = {UC_ARM_REG_R0, UC_ARM_REG_R1, UC_ARM_REG_R2, UC_ARM_REG_R3, UC_ARM_REG_R12, UC_ARM_REG_LR};
const uint32_t FRAME_WORDS = 8;  // r0-r3, r12, lr, return address, xPSR

// Registers compared between two passes of the main loop.
const int PASS_REGS[] = {UC_ARM_REG_R0, UC_ARM_REG_R1, UC_ARM_REG_R2,  UC_ARM_REG_R3,  UC_ARM_REG_R4,
                         UC_ARM_REG_R5, UC_ARM_REG_R6, UC_ARM_REG_R7,  UC_ARM_REG_R8,  UC_ARM_REG_R9,
                         UC_ARM_REG_R10, UC_ARM_REG_R11, UC_ARM_REG_R12, UC_ARM_REG_SP, UC_ARM_REG_LR,
                         UC_ARM_REG_XPSR};
const size_t PASS_REG_COUNT = sizeof(PASS_REGS) / sizeof(PASS_REGS[0]);
// Passes to let go by after one that changed the state, before the next
// comparison.
const uint32_t IDLE_BACKOFF = 64;

// Instruction counts of translation blocks, by start address and size.
const size_t BLOCK_CACHE_SIZE = 1 << 16;

// Consecutive pages of RAM, as offsets from its start.
struct RamRun {
  uint32_t offset;
  uint32_t size;
};

struct BlockCount {
  uint32_t addr;
  uint32_t size;  // 0: empty entry
  uint32_t insns;
};

// ---- State ---------------------------------------------------------------------

struct Emu {
  uc_engine* uc;
  const emu_image_t* image;
  std::vector<uint8_t> flash;
  std::vector<uint8_t> ram;
  std::vector<BlockCount> blocks;

  // Time: cycles of the blocks run since the last charge, and the board
  // time at which they must be charged at the latest.
  uint64_t pending_hclk;
  uint64_t deadline;
  uint64_t limit_hclk;  // UINT64_MAX: none

  // Interrupts: at_boundary while between two instructions (the pc is
  // boundary_pc); entered once the chip entered a handler there;
  // irq_wanted when the board offered one that could not be taken yet.
  bool at_boundary;
  uint32_t boundary_pc;
  bool entered;
  bool irq_wanted;
  uint32_t depth;
  uint32_t default_handler;  // address of Default_Handler, or 0

  // Figures.
  emu_counters_t counters;
  uint32_t loop_addr;  // 0: no loop step
  bool in_loop;
  uint64_t pass_insns;
  bool pass_drew;

  // Idle passes of the main loop. A pass that touched no peripheral, took
  // no interrupt and left RAM and the registers as it found them repeats
  // unchanged until the board's next event (a timer update, the frame
  // hook): such repeats are charged, time and instructions, without being
  // run. The state at the start of the pass (when the pass before it was
  // quiet) is kept to compare.
  //
  // Only RAM pages that were ever written need comparing: the others
  // still hold their power-on contents. They are mapped without write
  // permission, so the first write to one, by any instruction, reaches
  // the protection hook, which marks the page and lets the write through;
  // the writes of this module mark their pages themselves. A page is
  // never unmarked, so each faults once in a run. state_ram holds the
  // marked pages as at the start of the pass and every other page as it
  // still is, its power-on contents: the comparison over the marked pages
  // decides as one over all of RAM.
  bool skip_idle;
  bool pass_quiet;
  bool have_state;
  uint32_t backoff;
  std::vector<bool> ram_written;  // per page of RAM
  std::vector<RamRun> written_runs;  // the written pages, in runs
  bool runs_stale;                   // a page was marked since they were found
  std::vector<uint8_t> state_ram;
  uint32_t state_regs[PASS_REG_COUNT];
  uint64_t skipped_passes;
  // check_idle: all of RAM as at the start of the pass, to make every
  // comparison a second time over all of it.
  bool check_idle;
  std::vector<uint8_t> check_ram;

  // Stack.
  uint32_t stack_base, stack_size;  // size 0: none
  bool stack_rearm;

  // Ending.
  bool stopping;
  bool failed;
  std::string fault;
};

Emu g;

// ---- Faults ------------------------------------------------------------------

std::string P_Hex(uint32_t v) {
  char buf[16];
  snprintf(buf, sizeof(buf), "0x%08x", v);
  return buf;
}

uint32_t P_Reg(int reg) {
  uint32_t v = 0;
  uc_reg_read(g.uc, reg, &v);
  return v;
}

void P_SetReg(int reg, uint32_t v) { uc_reg_write(g.uc, reg, &v); }

// "in FUNCTION+0xOFFSET", or "(no symbol)" where no function holds `addr`.
std::string P_In(uint32_t addr) {
  const std::string name = emu_image_function_at(*g.image, addr);
  return name == EMU_NO_SYMBOL ? "(" + name + ")" : "in " + name;
}

std::string P_Where(uint32_t pc) { return "at pc " + P_Hex(pc) + " " + P_In(pc); }

// Records the first fault; the run ends at the next instruction boundary.
void P_Fault(const std::string& message) {
  if (g.failed) return;
  g.failed = true;
  g.stopping = true;
  g.fault = message;
}

std::string P_Access(bool write, uint8_t size, uint32_t addr, uint32_t value) {
  char buf[96];
  if (write) {
    snprintf(buf, sizeof(buf), "write of %u bytes (0x%x) to 0x%08x", size, value, addr);
  } else {
    snprintf(buf, sizeof(buf), "read of %u bytes from 0x%08x", size, addr);
  }
  return buf;
}

std::string P_Place(uint32_t addr) {
  const sim_mmio_region_t* r = sim_mmio_region_at(addr);
  if (r == nullptr) return "(no register block there)";
  char buf[96];
  snprintf(buf, sizeof(buf), "(%s + 0x%x: not a modelled register or width)", r->name, addr - r->base);
  return buf;
}

// ---- Memory ------------------------------------------------------------------

bool P_InRam(uint32_t addr, uint32_t size) { return addr >= SRAM_BASE && addr - SRAM_BASE <= SRAM_SIZE - size; }

uint32_t P_RamWord(uint32_t addr) {
  uint32_t v = 0;
  memcpy(&v, &g.ram[addr - SRAM_BASE], 4);
  return v;
}

// The pages of [addr, addr + size) are compared by the idle check from now on.
void P_MarkWritten(uint32_t addr, uint32_t size) {
  for (uint32_t p = (addr - SRAM_BASE) / PAGE; p <= (addr + size - 1 - SRAM_BASE) / PAGE; p++) {
    if (g.ram_written[p]) continue;
    g.ram_written[p] = true;
    g.runs_stale = true;
  }
}

// The written pages, as runs of consecutive ones.
const std::vector<RamRun>& P_WrittenRuns(void) {
  if (!g.runs_stale) return g.written_runs;
  g.runs_stale = false;
  g.written_runs.clear();
  for (uint32_t p = 0; p < RAM_PAGES; p++) {
    if (!g.ram_written[p]) continue;
    RamRun* last = g.written_runs.empty() ? nullptr : &g.written_runs.back();
    if (last != nullptr && last->offset + last->size == p * PAGE) {
      last->size += PAGE;
    } else {
      g.written_runs.push_back(RamRun{p * PAGE, PAGE});
    }
  }
  return g.written_runs;
}

void P_SetRamWord(uint32_t addr, uint32_t v) {
  memcpy(&g.ram[addr - SRAM_BASE], &v, 4);
  P_MarkWritten(addr, 4);
}

// A word of flash or RAM; false anywhere else.
bool P_MemWord(uint32_t addr, uint32_t* v) {
  if (addr >= FLASH_BASE && addr - FLASH_BASE <= FLASH_SIZE - 4) {
    memcpy(v, &g.flash[addr - FLASH_BASE], 4);
    return true;
  }
  if (!P_InRam(addr, 4)) return false;
  *v = P_RamWord(addr);
  return true;
}

// Instructions in the block [addr, addr + size): Thumb instructions are one
// halfword, or two when the first starts with 0b11101, 0b11110 or 0b11111.
uint32_t P_CountInsns(uint32_t addr, uint32_t size) {
  const uint8_t* code = nullptr;
  if (addr >= FLASH_BASE && addr - FLASH_BASE <= FLASH_SIZE - size) code = &g.flash[addr - FLASH_BASE];
  if (P_InRam(addr, size)) code = &g.ram[addr - SRAM_BASE];
  uint32_t n = 0;
  for (uint32_t at = 0; at + 1 < size && code != nullptr; n++) {
    const uint16_t hw = (uint16_t)(code[at] | (code[at + 1] << 8));
    at += hw >= 0xE800 ? 4 : 2;
  }
  return n;
}

uint32_t P_BlockInsns(uint32_t addr, uint32_t size) {
  BlockCount& e = g.blocks[(addr >> 1) & (BLOCK_CACHE_SIZE - 1)];
  if (e.addr != addr || e.size != size) e = BlockCount{addr, size, P_CountInsns(addr, size)};
  return e.insns;
}

// ---- Time --------------------------------------------------------------------

void P_NewDeadline(void) { g.deadline = std::min(sim_next_due_hclk(), g.limit_hclk); }

// Charges the cycles run so far to the board's clock.
void P_Charge(void) {
  const uint64_t hclk = g.pending_hclk;
  g.pending_hclk = 0;
  sim_spend(hclk);
  if (sim_hclk() >= g.limit_hclk) {
    P_Fault("time limit of " + std::to_string(g.limit_hclk / (SIM_HCLK_PER_CYCLE * SIM_CYCLES_PER_MS)) +
            " ms reached " + P_Where(P_Reg(UC_ARM_REG_PC)));
  }
  P_NewDeadline();
}

// ---- Stack -------------------------------------------------------------------

// The stack array below `below` gets the fill pattern.
void P_FillStack(uint32_t below) {
  for (uint32_t a = g.stack_base; a + 4 <= below && a < g.stack_base + g.stack_size; a += 4) {
    P_SetRamWord(a, EMU_STACK_FILL);
  }
}

// ---- Exceptions ----------------------------------------------------------------

uint32_t P_VectorTable(void) { return SIM_SCB.VTOR != 0 ? SIM_SCB.VTOR : FLASH_BASE; }

// Exception entry for interrupt `irq` at the boundary before boundary_pc.
bool P_PushFrame(uint8_t irq) {
  const uint32_t slot = IRQ_EXCEPTION_BASE + irq;
  uint32_t vector = 0;
  if (!P_MemWord(P_VectorTable() + slot * 4, &vector)) {
    P_Fault("interrupt " + std::to_string(irq) + ": vector table at " + P_Hex(P_VectorTable()) + " is not in memory");
    return false;
  }
  const std::string name = "interrupt " + std::to_string(irq) + " (vector slot " + std::to_string(slot) + ")";
  if ((vector & ~1U) == g.default_handler) {
    P_Fault(name + " has no handler of its own: its vector " + P_Hex(vector) + " leads to Default_Handler");
    return false;
  }
  if ((vector & 1) == 0) {
    P_Fault(name + ": vector " + P_Hex(vector) + " is not a Thumb code address");
    return false;
  }
  const uint32_t xpsr = P_Reg(UC_ARM_REG_XPSR);
  const uint32_t sp = P_Reg(UC_ARM_REG_SP);
  const uint32_t frame = (sp - FRAME_WORDS * 4) & ~7U;
  if (!P_InRam(frame, FRAME_WORDS * 4)) {
    P_Fault("exception entry of interrupt " + std::to_string(irq) + ": stack pointer " + P_Hex(sp) +
            " leaves no room for the frame in RAM");
    return false;
  }
  for (uint32_t i = 0; i < 6; i++) P_SetRamWord(frame + i * 4, P_Reg(FRAME_REGS[i]));
  P_SetRamWord(frame + 24, g.boundary_pc);
  P_SetRamWord(frame + 28, xpsr | ((sp & 4) != 0 ? XPSR_STACK_ALIGNED : 0));
  P_SetReg(UC_ARM_REG_SP, frame);
  P_SetReg(UC_ARM_REG_LR, g.depth == 0 ? EXC_RETURN_THREAD : EXC_RETURN_HANDLER);
  P_SetReg(UC_ARM_REG_XPSR, (xpsr & XPSR_FLAGS) | XPSR_THUMB | slot);
  P_SetReg(UC_ARM_REG_IPSR, slot);
  P_SetReg(UC_ARM_REG_PC, vector);
  return true;
}

// The board asks whether an interrupt can be taken now: only between two
// instructions with PRIMASK clear. Otherwise it is taken at the next
// boundary that allows it.
bool P_Ready(void) {
  if (g.at_boundary && P_Reg(UC_ARM_REG_PRIMASK) == 0) return true;
  g.irq_wanted = true;
  return false;
}

bool P_Enter(uint8_t irq) {
  g.pass_quiet = false;
  if (P_PushFrame(irq)) {
    g.entered = true;
    g.depth++;
    g.counters.interrupts++;
  } else {
    // The handler cannot run (the fault says why): the run ends here.
    g.entered = true;
    P_SetReg(UC_ARM_REG_PC, HALT_ADDR);
  }
  return false;
}

const sim_cpu_t EMU_CPU = {P_Ready, P_Enter};

// Runs `offer` at the instruction boundary before `pc`; true when the chip
// entered a handler there (its pc is then the handler's).
template <typename F>
bool P_AtBoundary(uint32_t pc, F offer) {
  g.at_boundary = true;
  g.boundary_pc = pc;
  g.entered = false;
  offer();
  g.at_boundary = false;
  P_NewDeadline();
  return g.entered;
}

bool P_OfferWanted(uint32_t pc) {
  if (!g.irq_wanted || P_Reg(UC_ARM_REG_PRIMASK) != 0) return false;
  g.irq_wanted = false;
  return P_AtBoundary(pc, [] { sim_irq_poll(); });
}

// Exception return: the handler branched to an exception return value.
void P_ExceptionReturn(uint32_t exc_return) {
  const uint32_t expected = g.depth == 1 ? EXC_RETURN_THREAD : EXC_RETURN_HANDLER;
  const uint32_t sp = P_Reg(UC_ARM_REG_SP);
  if (exc_return != expected || !P_InRam(sp, FRAME_WORDS * 4)) {
    P_Fault("exception return to " + P_Hex(exc_return) + " with stack pointer " + P_Hex(sp) + " (expected " +
            P_Hex(expected) + " and a frame in RAM)");
    P_SetReg(UC_ARM_REG_PC, HALT_ADDR);
    return;
  }
  for (uint32_t i = 0; i < 6; i++) P_SetReg(FRAME_REGS[i], P_RamWord(sp + i * 4));
  const uint32_t pc = P_RamWord(sp + 24);
  const uint32_t xpsr = P_RamWord(sp + 28);
  P_SetReg(UC_ARM_REG_SP, sp + FRAME_WORDS * 4 + ((xpsr & XPSR_STACK_ALIGNED) != 0 ? 4 : 0));
  P_SetReg(UC_ARM_REG_XPSR, xpsr & ~XPSR_STACK_ALIGNED);
  P_SetReg(UC_ARM_REG_IPSR, xpsr & 0x1FF);
  P_SetReg(UC_ARM_REG_PC, pc | 1);
  g.depth--;
  // The board may chain the next pending handler right here.
  P_AtBoundary(pc & ~1U, [] { sim_irq_return(); });
}

// ---- Hooks ---------------------------------------------------------------------

void P_ReadPassRegs(uint32_t* regs) {
  void* ptrs[PASS_REG_COUNT];
  for (size_t i = 0; i < PASS_REG_COUNT; i++) ptrs[i] = &regs[i];
  uc_reg_read_batch(g.uc, const_cast<int*>(PASS_REGS), ptrs, (int)PASS_REG_COUNT);
}

// Keeps the state at the start of a pass: the registers and the written
// pages of RAM (the others are kept already).
void P_KeepPassState(void) {
  P_ReadPassRegs(g.state_regs);
  for (const RamRun& r : P_WrittenRuns()) memcpy(&g.state_ram[r.offset], &g.ram[r.offset], r.size);
  if (g.check_idle) g.check_ram = g.ram;
  g.have_state = true;
}

// Whether the pass ended in the state it started in. With check_idle the
// answer is checked against a comparison of all of RAM.
bool P_SamePassState(void) {
  uint32_t regs[PASS_REG_COUNT];
  P_ReadPassRegs(regs);
  const bool same_regs = memcmp(regs, g.state_regs, sizeof(regs)) == 0;
  bool same = same_regs;
  for (const RamRun& r : P_WrittenRuns()) {
    if (same) same = memcmp(&g.state_ram[r.offset], &g.ram[r.offset], r.size) == 0;
  }
  g.counters.idle_checks++;
  if (same) g.counters.idle_checks_same++;
  if (g.check_idle && (same_regs && g.ram == g.check_ram) != same) {
    P_Fault("idle check " + std::to_string(g.counters.idle_checks) + ": the written pages of RAM find the pass " +
            (same ? "unchanged" : "changed") + ", all of RAM does not, " + P_Where(g.loop_addr));
  }
  return same;
}

// The pass that just ended was quiet and its start state is kept: if it
// ended in the same state, every pass until the next event is the same,
// and the whole ones before the event are charged at once: pass j of them
// would end at now + (j + 1) x its cycles, which must lie before the event.
void P_SkipIdlePasses(void) {
  const bool same = P_SamePassState();
  g.have_state = false;
  if (!same) {
    g.backoff = IDLE_BACKOFF;
    return;
  }
  emu_counters_t& c = g.counters;
  const uint32_t insns = (uint32_t)g.pass_insns;
  if (c.idle_pass_insns_min == 0 || insns < c.idle_pass_insns_min) c.idle_pass_insns_min = insns;
  if (insns > c.idle_pass_insns_max) c.idle_pass_insns_max = insns;
  const uint64_t pass_hclk = g.pass_insns * SIM_EMU_HCLK_PER_INSN;
  const uint64_t now = sim_hclk() + g.pending_hclk;
  if (g.deadline == UINT64_MAX || g.deadline <= now) return;
  const uint64_t passes = (g.deadline - now - 1) / pass_hclk;
  g.pending_hclk += passes * pass_hclk;
  g.counters.thread_insns += passes * g.pass_insns;
  g.skipped_passes += passes;
}

void P_IdlePass(void) {
  if (!g.skip_idle || !g.pass_quiet || g.pass_insns == 0) {
    g.have_state = false;
    return;
  }
  if (g.have_state) {
    P_SkipIdlePasses();
  } else if (g.backoff > 0) {
    g.backoff--;
  } else {
    P_KeepPassState();
  }
}

void P_PassBoundary(void) {
  if (g.in_loop) P_IdlePass();
  if (!g.in_loop) {
    g.in_loop = true;
    g.counters.startup_insns = g.counters.thread_insns;
  } else if (g.pass_drew) {
    g.counters.repaint_insns += g.pass_insns;
    g.counters.repaint_passes++;
  }
  g.pass_insns = 0;
  g.pass_drew = false;
  g.pass_quiet = true;
}

void P_OnBlock(uc_engine* uc, uint64_t address, uint32_t size, void*) {
  const uint32_t addr = (uint32_t)address;
  if (g.stopping) {
    uc_emu_stop(uc);
    return;
  }
  if (g.stack_rearm && g.depth == 0) {
    g.stack_rearm = false;
    P_FillStack(P_Reg(UC_ARM_REG_SP));
  }
  // Interrupts the board chose while the last block ran are taken here,
  // before this one (which is then skipped: the handler's block follows).
  if (P_OfferWanted(addr)) return;
  const uint32_t insns = P_BlockInsns(addr, size);
  if (g.depth != 0) {
    g.counters.handler_insns += insns;
  } else {
    if (addr == g.loop_addr) P_PassBoundary();
    g.counters.thread_insns += insns;
    g.pass_insns += insns;
  }
  g.pending_hclk += (uint64_t)insns * SIM_EMU_HCLK_PER_INSN;
  if (sim_hclk() + g.pending_hclk >= g.deadline) P_Charge();
}

void P_OnInterrupt(uc_engine*, uint32_t intno, void*) {
  const uint32_t pc = P_Reg(UC_ARM_REG_PC);
  if (intno == INTNO_PREFETCH_ABORT && (pc & EXC_RETURN_PREFIX) == EXC_RETURN_PREFIX && g.depth != 0) {
    P_ExceptionReturn(pc | 1);
    return;
  }
  static const char* const NAMES[] = {"", "undefined instruction", "supervisor call", "prefetch abort",
                                      "data abort", "interrupt", "fast interrupt", "breakpoint"};
  const char* name = intno < sizeof(NAMES) / sizeof(NAMES[0]) ? NAMES[intno] : "exception";
  P_Fault(std::string(name) + " (Unicorn interrupt " + std::to_string(intno) + ") " + P_Where(pc));
  P_SetReg(UC_ARM_REG_PC, HALT_ADDR);
}

// The first write to a page of RAM (or two, for an access across their
// border): it is marked and made writable, and the write goes on.
bool P_FirstWrite(uint32_t addr, uint32_t size) {
  const uint32_t end = std::min(addr + size, SRAM_BASE + SRAM_SIZE);
  P_MarkWritten(addr, end - addr);
  const uint32_t first = addr & ~(PAGE - 1);
  const uint32_t last = (end - 1) & ~(PAGE - 1);
  const uc_err err = uc_mem_protect(g.uc, first, last + PAGE - first, UC_PROT_ALL);
  if (err == UC_ERR_OK) return true;
  P_Fault("making RAM at " + P_Hex(first) + " writable: " + uc_strerror(err));
  return false;
}

// Accesses to no memory at all, writes to flash, and first writes to a page
// of RAM.
bool P_OnBadAccess(uc_engine*, uc_mem_type type, uint64_t address, int size, int64_t value, void*) {
  const uint32_t addr = (uint32_t)address;
  const uint32_t pc = P_Reg(UC_ARM_REG_PC);
  switch (type) {
    case UC_MEM_FETCH_UNMAPPED:
    case UC_MEM_FETCH_PROT:
      P_Fault("instruction fetch from " + P_Hex(addr) + ", no code there (called from lr " +
              P_Hex(P_Reg(UC_ARM_REG_LR)) + " " + P_In(P_Reg(UC_ARM_REG_LR) & ~1U) +
              ")");
      break;
    case UC_MEM_WRITE_PROT:
      if (P_InRam(addr, 1)) return P_FirstWrite(addr, (uint32_t)size);
      P_Fault(P_Access(true, (uint8_t)size, addr, (uint32_t)value) + " (flash is read-only) " + P_Where(pc));
      break;
    default: {
      const bool write = type == UC_MEM_WRITE_UNMAPPED;
      P_Fault(P_Access(write, (uint8_t)size, addr, (uint32_t)value) + " (unmapped) " + P_Where(pc));
      break;
    }
  }
  return false;
}

// The display's ports: the FSMC's index and data addresses, or on a board
// whose display hangs on SPI1 that controller's data register. Its status
// polls do not count: a pass that only waits for the bus has not drawn.
bool P_IsDisplay(uint32_t addr) {
  if (addr == LCD_INDEX_ADDR || addr == LCD_DATA_ADDR) return true;
  return addr == SPI1_BASE + offsetof(SPI_TypeDef, DR) && sim_board_display_bus() == SIM_DISPLAY_SPI;
}

uint64_t P_OnMmioRead(uc_engine*, uint64_t offset, unsigned size, void* page) {
  const uint32_t addr = (uint32_t)(uintptr_t)page + (uint32_t)offset;
  if (g.failed) return 0;
  P_Charge();
  uint32_t value = 0;
  if (!sim_mmio_read(addr, (uint8_t)size, &value)) {
    P_Fault(P_Access(false, (uint8_t)size, addr, 0) + " " + P_Place(addr) + " " + P_Where(P_Reg(UC_ARM_REG_PC)));
  }
  if (P_IsDisplay(addr) && g.depth == 0) g.pass_drew = true;
  g.pass_quiet = false;
  P_NewDeadline();
  return value;
}

void P_OnMmioWrite(uc_engine*, uint64_t offset, unsigned size, uint64_t value, void* page) {
  const uint32_t addr = (uint32_t)(uintptr_t)page + (uint32_t)offset;
  if (g.failed) return;
  P_Charge();
  if (!sim_mmio_write(addr, (uint8_t)size, (uint32_t)value)) {
    P_Fault(P_Access(true, (uint8_t)size, addr, (uint32_t)value) + " " + P_Place(addr) + " " +
            P_Where(P_Reg(UC_ARM_REG_PC)));
  }
  if (P_IsDisplay(addr) && g.depth == 0) g.pass_drew = true;
  g.pass_quiet = false;
  // A register write may start a timer or enable an interrupt: take what
  // became due at the next boundary.
  sim_irq_poll();
  P_NewDeadline();
}

// ---- Set-up ------------------------------------------------------------------

bool P_Check(uc_err err, const char* what, std::string* error) {
  if (err == UC_ERR_OK) return true;
  *error = std::string(what) + ": " + uc_strerror(err);
  return false;
}

// RAM, one region per page: the skip of idle passes maps them without
// write permission (each is made writable at its first write as a whole,
// which Unicorn does more safely than splitting a region inside a hook).
bool P_MapRam(std::string* error) {
  const uint32_t perms = g.skip_idle ? UC_PROT_READ | UC_PROT_EXEC : UC_PROT_ALL;
  for (uint32_t p = 0; p < RAM_PAGES; p++) {
    if (!P_Check(uc_mem_map_ptr(g.uc, SRAM_BASE + p * PAGE, PAGE, perms, &g.ram[p * PAGE]), "mapping the RAM", error)) {
      return false;
    }
  }
  return true;
}

bool P_MapPeripherals(std::string* error) {
  size_t count = 0;
  const sim_mmio_region_t* regions = sim_mmio_regions(&count);
  std::vector<uint32_t> pages;
  for (size_t i = 0; i < count; i++) {
    for (uint32_t p = regions[i].base & ~(PAGE - 1); p < regions[i].base + regions[i].size; p += PAGE) {
      if (std::find(pages.begin(), pages.end(), p) == pages.end()) pages.push_back(p);
    }
  }
  for (uint32_t p : pages) {
    if (!P_Check(uc_mmio_map(g.uc, p, PAGE, P_OnMmioRead, (void*)(uintptr_t)p, P_OnMmioWrite,
                             (void*)(uintptr_t)p),
                 "mapping the peripherals", error)) {
      return false;
    }
  }
  return true;
}

// Writes the image's contents where flashing would; contents for RAM cannot
// be flashed.
bool P_LoadImage(std::string* error) {
  for (const emu_segment_t& s : g.image->segments) {
    const uint32_t n = (uint32_t)s.bytes.size();
    if (s.addr < FLASH_BASE || s.addr - FLASH_BASE > FLASH_SIZE || FLASH_SIZE - (s.addr - FLASH_BASE) < n) {
      *error = g.image->path + ": " + std::to_string(n) + " bytes to load at " + P_Hex(s.addr) +
               ", outside the flash (" + P_Hex(FLASH_BASE) + ", 1 MB)";
      return false;
    }
    memcpy(&g.flash[s.addr - FLASH_BASE], s.bytes.data(), n);
  }
  return true;
}

bool P_Reset(std::string* error) {
  uint32_t sp = 0, entry = 0;
  P_MemWord(FLASH_BASE, &sp);
  P_MemWord(FLASH_BASE + 4, &entry);
  if ((entry & 1) == 0 || (sp & 3) != 0 || !P_InRam(sp - 4, 4)) {
    *error = g.image->path + ": the vector table at " + P_Hex(FLASH_BASE) + " holds stack pointer " + P_Hex(sp) +
             " and reset entry " + P_Hex(entry) + " (expected an aligned RAM address and a Thumb address)";
    return false;
  }
  P_SetReg(UC_ARM_REG_SP, sp);
  P_SetReg(UC_ARM_REG_PC, entry);
  return true;
}

}  // namespace

bool emu_start(const emu_config_t* config, std::string* error) {
  emu_finish();
  if (config->time_limit_ms > EMU_TIME_LIMIT_MAX_MS) {
    *error = "time limit of " + std::to_string(config->time_limit_ms) + " ms is beyond the " +
             std::to_string(EMU_TIME_LIMIT_MAX_MS) + " ms a run may have";
    return false;
  }
  g = Emu{};
  g.image = config->image;
  g.flash.assign(FLASH_SIZE, 0xFF);  // erased flash
  g.ram.assign(SRAM_SIZE, EMU_RAM_FILL);
  g.ram_written.assign(RAM_PAGES, false);
  g.blocks.assign(BLOCK_CACHE_SIZE, BlockCount{0, 0, 0});
  g.limit_hclk =
      config->time_limit_ms != 0 ? config->time_limit_ms * SIM_CYCLES_PER_MS * SIM_HCLK_PER_CYCLE : UINT64_MAX;
  const emu_symbol_t* loop = config->loop_symbol != nullptr ? emu_image_symbol(*g.image, config->loop_symbol) : nullptr;
  g.loop_addr = loop != nullptr && loop->function ? loop->value : 0;
  const emu_symbol_t* handler = emu_image_symbol(*g.image, "Default_Handler");
  g.default_handler = handler != nullptr ? handler->value : 0;
  g.skip_idle = config->skip_idle;
  g.check_idle = config->check_idle;
  const emu_symbol_t* stack = emu_image_symbol(*g.image, EMU_STACK_SYMBOL);
  if (stack != nullptr && !stack->function && stack->size >= 4 && P_InRam(stack->value, stack->size)) {
    g.stack_base = stack->value;
    g.stack_size = stack->size & ~3U;
  }

  sim_board_power_on();  // the board sim_board_select fitted
  sim_set_cpu(&EMU_CPU);
  if (!P_LoadImage(error)) return false;
  P_FillStack(g.stack_base + g.stack_size);  // marks the stack's pages written
  g.state_ram = g.ram;

  if (!P_Check(uc_open(UC_ARCH_ARM, UC_MODE_THUMB, &g.uc), "opening the emulator", error)) return false;
  uc_hook hook;
  const bool ok =
      P_Check(uc_ctl_set_cpu_model(g.uc, UC_CPU_ARM_CORTEX_M4), "choosing the Cortex-M4", error) &&
      P_Check(uc_mem_map_ptr(g.uc, FLASH_BASE, FLASH_SIZE, UC_PROT_READ | UC_PROT_EXEC, g.flash.data()),
              "mapping the flash", error) &&
      P_MapRam(error) && P_MapPeripherals(error) &&
      P_Check(uc_hook_add(g.uc, &hook, UC_HOOK_BLOCK, (void*)P_OnBlock, nullptr, 1, 0), "adding hooks", error) &&
      P_Check(uc_hook_add(g.uc, &hook, UC_HOOK_INTR, (void*)P_OnInterrupt, nullptr, 1, 0), "adding hooks", error) &&
      P_Check(uc_hook_add(g.uc, &hook, UC_HOOK_MEM_UNMAPPED | UC_HOOK_MEM_PROT, (void*)P_OnBadAccess, nullptr, 1, 0),
              "adding hooks", error) &&
      P_Reset(error);
  P_NewDeadline();
  return ok;
}

bool emu_run(void) {
  for (;;) {
    const uint32_t pc = P_Reg(UC_ARM_REG_PC);
    const uc_err err = uc_emu_start(g.uc, pc | 1, HALT_ADDR, 0, 0);
    const uint32_t at = P_Reg(UC_ARM_REG_PC);
    if (err != UC_ERR_OK && !g.failed) P_Fault(std::string(uc_strerror(err)) + " " + P_Where(at));
    if (g.stopping) return !g.failed;
    uint16_t before = 0;
    if (at >= FLASH_BASE + 2) uc_mem_read(g.uc, at - 2, &before, sizeof(before));
    if (at == HALT_ADDR || before != THUMB_WFI) {
      P_Fault("the emulator stopped for no known reason " + P_Where(at));
      return false;
    }
    // WFI: the chip sleeps until an interrupt is pending (one held back by
    // PRIMASK wakes it without being taken). The board's clock skips to its
    // next events meanwhile; the frame hook still runs.
    P_Charge();
    g.pass_quiet = false;
    if (!g.irq_wanted) P_AtBoundary(at, [] { sim_irq_poll(); });
    while (!g.entered && !g.irq_wanted && !g.stopping) {
      if (!sim_irq_can_wake()) {
        P_Fault("WFI with no interrupt enabled that could ever wake the chip " + P_Where(at));
        return false;
      }
      P_AtBoundary(at, [] { sim_idle(); });
    }
  }
}

void emu_request_stop(void) { g.stopping = true; }

void emu_fail(const std::string& message) { P_Fault(message); }

const std::string& emu_fault(void) { return g.fault; }

void emu_finish(void) {
  if (g.uc != nullptr) uc_close(g.uc);
  g.uc = nullptr;
  sim_set_cpu(nullptr);
}

bool emu_read_word(uint32_t addr, uint32_t* value) {
  return g.uc != nullptr && uc_mem_read(g.uc, addr, value, sizeof(*value)) == UC_ERR_OK;
}

emu_counters_t emu_counters(void) {
  emu_counters_t c = g.counters;
  c.skipped_passes = g.skipped_passes;
  return c;
}

emu_stack_t emu_stack(void) {
  emu_stack_t s = {g.stack_size != 0, g.stack_size, 0, false};
  if (!s.known) return s;
  uint32_t a = g.stack_base;
  while (a < g.stack_base + g.stack_size && P_RamWord(a) == EMU_STACK_FILL) a += 4;
  s.peak = g.stack_base + g.stack_size - a;
  s.reached_end = a == g.stack_base && s.peak != 0;
  return s;
}

void emu_stack_rearm(void) { g.stack_rearm = true; }
