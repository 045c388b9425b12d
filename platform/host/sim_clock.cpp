// SPDX-License-Identifier: MIT
// The simulated board's clock: the virtual clock, the two timers TIM5 and
// TIM6, the interrupt controller and the CPU that takes the interrupts, the
// main loop's run and idle waits, and the hooks of the front end.
#include <stddef.h>
#include <stdint.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "kova_sim.h"
#include "sim_internal.h"
#include "sim_timing.h"

namespace {

// ---- Clock, timers and interrupt controller ------------------------------------
//
// The virtual clock counts HCLK cycles (sim_timing.h). It moves when the
// running code charges what it does (sim_spend: bus accesses, busy waits,
// main-loop passes), when the main loop waits for an interrupt (BOARD_Idle,
// and the idle stretches between the steps of sim_run_*), and when the
// caller lets time pass (sim_advance_*). A timer update raises the timer's
// update flag at its exact time; the interrupt then runs at once if its
// group priority is above that of the code running there (the main loop is
// below every interrupt), otherwise it stays pending. The time a handler
// spends delays the rest of the operation it interrupted.
//
// The board chooses the interrupt; the attached CPU (sim_cpu.h) takes it:
// the host build calls the handler there and then, an emulated CPU enters
// it on its own and reports its return later (sim_irq_return).
//
// This bookkeeping runs at every timer event, main-loop pass and full look
// of a spend, and reads and writes only the board's own records and
// register blocks at fixed places: the sanitizers' checks are left out of
// it (SIM_PLAIN), as out of the quiet test below.

struct SimTimer {
  TIM_TypeDef* regs;
  uint32_t apb1_bit;
  uint8_t irq;
  bool running;
  uint64_t next_update;  // HCLK cycle of the next update event while running
  uint32_t irq_count;
  uint32_t updates;  // update events since reset
  uint32_t lost;     // updates that found the update flag still set
  uint32_t stuck;    // handler runs in a row that returned with the flag set
};

SimTimer g_timers[] = {
    {&SIM_TIM5, RCC_APB1Periph_TIM5, TIM5_IRQn, false, 0, 0, 0, 0, 0},
    {&SIM_TIM6, RCC_APB1Periph_TIM6, TIM6_DAC_IRQn, false, 0, 0, 0, 0, 0},
};
const size_t TIMER_COUNT = sizeof(g_timers) / sizeof(g_timers[0]);

// Execution priority of the main loop: below every interrupt's.
const uint32_t THREAD_PRIORITY = 0x100;

uint64_t g_now = 0;  // HCLK cycles since reset

// A handler running now: its timer, its group priority, and the timer's
// update count when it was entered.
struct ActiveIrq {
  SimTimer* timer;
  uint32_t priority;
  uint32_t updates;
};
// Innermost last. A handler is pre-empted only by a higher group priority,
// so no channel is on the stack twice.
ActiveIrq g_active[TIMER_COUNT];
size_t g_depth = 0;

// The CPU that takes the interrupts.
const sim_cpu_t* g_cpu = nullptr;

void P_DefaultHalt(void) {
  fprintf(stderr, "kova-sim: board halted at %llu ms (waiting with no timer interrupt enabled)\n",
          (unsigned long long)sim_ms());
  exit(SIM_HALT_EXIT_CODE);
}
sim_halt_hook_t g_halt_hook = P_DefaultHalt;

// Frame hook of the front end; due time and period in HCLK cycles.
sim_frame_hook_t g_frame_hook = nullptr;
uint64_t g_frame_period = SIM_HCLK_PER_CYCLE;
uint64_t g_frame_due = 0;
bool g_in_frame_hook = false;
sim_loop_hook_t g_loop_hook = nullptr;
sim_idle_pass_test_t g_idle_pass_test = nullptr;

// ---- Quiet stretches ---------------------------------------------------------
//
// Most of what the running code spends (a display access, a busy-wait
// pass) falls where nothing can happen: no update falls due, no interrupt
// can be taken and the frame hook is not due. There the clock only moves
// on. A full look (P_Spend and sim_main_loop_point) ends by noting until
// when that holds, g_quiet_until, and the registers it read to find out;
// while the code leaves those registers as they were, a spend that ends
// before g_quiet_until is charged by moving the clock alone, which is what
// the full look would do. Whatever changes the timers' schedule, the
// handler depth, the CPU or the frame hook outside a full look clears
// g_quiet_until.

// The registers whose writes can change what the next look does: a timer
// started or stopped, its interrupt enabled, a flag raised or cleared, a
// priority changed. They are the first six words of each timer (CR1 to
// EGR), the clock enables of APB1, the interrupt controller's enable word
// and the priority words of both timers' channels, and the priority
// grouping.
const size_t QUIET_TIM_WORDS = 6;
const size_t QUIET_WORDS = 2 * QUIET_TIM_WORDS + 5;
static_assert(TIM5_IRQn >> 5 == TIM6_DAC_IRQn >> 5, "both timers' channels share one enable word");
static_assert(offsetof(TIM_TypeDef, CR1) == 0 && offsetof(TIM_TypeDef, EGR) == 4 * (QUIET_TIM_WORDS - 1),
              "CR1 to EGR are the first words of a timer");

uint64_t g_quiet_until = 0;
uint32_t g_quiet_regs[QUIET_WORDS];

// The watched words as they are now. Plain loads of plain memory: the
// register blocks are the board's own arrays, and this runs at every
// display access, so the sanitizers' checks are left out here and out of
// sim_spend and sim_spend_quiet, which these compile into.
#define SIM_QUIET_PLAIN SIM_PLAIN inline
// With `keep`, the words are also taken as the new reference. One pass
// over the words either way, with no copy in between: a check that read
// them into a scratch array first cost a store-to-load stall on every
// display access.
SIM_QUIET_PLAIN uint32_t P_QuietDiff(bool keep) {
  const uint32_t* const tim5 = (const uint32_t*)&SIM_TIM5;
  const uint32_t* const tim6 = (const uint32_t*)&SIM_TIM6;
  const uint32_t* const ip = (const uint32_t*)SIM_NVIC.IP;
  const uint32_t other[QUIET_WORDS - 2 * QUIET_TIM_WORDS] = {
      *(const uint32_t*)&SIM_RCC.APB1ENR, *(const uint32_t*)&SIM_NVIC.ISER[TIM5_IRQn >> 5], ip[TIM5_IRQn >> 2],
      ip[TIM6_DAC_IRQn >> 2], *(const uint32_t*)&SIM_SCB.AIRCR};
  uint32_t* const q = g_quiet_regs;
  uint32_t diff = 0;
  for (size_t k = 0; k < QUIET_TIM_WORDS; k++) diff |= (tim5[k] ^ q[k]) | (tim6[k] ^ q[QUIET_TIM_WORDS + k]);
  for (size_t k = 0; k < QUIET_WORDS - 2 * QUIET_TIM_WORDS; k++) diff |= other[k] ^ q[2 * QUIET_TIM_WORDS + k];
  if (keep) {
    for (size_t k = 0; k < QUIET_TIM_WORDS; k++) {
      q[k] = tim5[k];
      q[QUIET_TIM_WORDS + k] = tim6[k];
    }
    for (size_t k = 0; k < QUIET_WORDS - 2 * QUIET_TIM_WORDS; k++) q[2 * QUIET_TIM_WORDS + k] = other[k];
  }
  return diff;
}

SIM_QUIET_PLAIN void P_ReadQuietRegs(void) { P_QuietDiff(true); }

// Whether the watched registers still hold what the last look read; one
// test of the differences, all of them or-ed together.
SIM_QUIET_PLAIN bool P_QuietRegsKept(void) { return P_QuietDiff(false) == 0; }

SIM_PLAIN void P_NotQuiet(void) { g_quiet_until = 0; }

SIM_PLAIN uint64_t P_Period(const SimTimer& t) {
  return (uint64_t)(t.regs->PSC + 1) * (uint64_t)(t.regs->ARR + 1) * SIM_HCLK_PER_CYCLE;
}

SIM_QUIET_PLAIN bool P_TimerClocked(const SimTimer& t) {
  return (SIM_RCC.APB1ENR & t.apb1_bit) != 0 && (t.regs->CR1 & TIM_CR1_CEN) != 0;
}

SIM_PLAIN uint32_t P_ChannelBit(uint8_t irq) { return 1UL << (irq & 31); }

SIM_PLAIN bool P_IrqEnabled(const SimTimer& t) {
  return (t.regs->DIER & TIM_IT_Update) != 0 && (SIM_NVIC.ISER[t.irq >> 5] & P_ChannelBit(t.irq)) != 0;
}

SIM_PLAIN bool P_Pending(const SimTimer& t) { return (t.regs->SR & TIM_IT_Update) != 0 && P_IrqEnabled(t); }

// The NVIC implements the upper four bits of each priority byte. The
// grouping field of AIRCR places the binary point: bits 7..g+1 are the
// group (pre-emption) priority, bits g..0 the sub-priority.
SIM_PLAIN uint32_t P_Grouping(void) { return (SIM_SCB.AIRCR >> 8) & 7; }
SIM_PLAIN uint32_t P_GroupPriority(uint8_t irq) { return (uint32_t)(SIM_NVIC.IP[irq] & 0xF0) >> (P_Grouping() + 1); }
SIM_PLAIN uint32_t P_SubPriority(uint8_t irq) {
  return (uint32_t)(SIM_NVIC.IP[irq] & 0xF0) & ((1UL << (P_Grouping() + 1)) - 1);
}

// Order in which the NVIC takes pending interrupts: group priority, then
// sub-priority, then channel number, the lowest first.
SIM_PLAIN bool P_TakenBefore(const SimTimer& a, const SimTimer& b) {
  const uint32_t ga = P_GroupPriority(a.irq), gb = P_GroupPriority(b.irq);
  if (ga != gb) return ga < gb;
  const uint32_t sa = P_SubPriority(a.irq), sb = P_SubPriority(b.irq);
  if (sa != sb) return sa < sb;
  return a.irq < b.irq;
}

// Bring the in-memory registers into the state the hardware would show:
// only the flags the models raise, counters that were started or stopped
// since the last look.
SIM_PLAIN void P_Normalise(void) {
  for (SimTimer& t : g_timers) {
    t.regs->SR &= TIM_IT_Update;  // the only flag these models raise
    t.regs->EGR = 0;              // event generation bits read as zero
    const bool clocked = P_TimerClocked(t);
    if (clocked && !t.running) {
      t.running = true;
      t.next_update = g_now + P_Period(t);
      P_NotQuiet();
    } else if (!clocked && t.running) {
      t.running = false;
      P_NotQuiet();
    }
  }
}

// Whether P_Normalise would leave every timer as it is. Plain loads, as
// in the quiet test: the emulated chip asks for the next event at every
// register access.
SIM_QUIET_PLAIN bool P_Normalised(void) {
  for (const SimTimer& t : g_timers) {
    if ((t.regs->SR & ~(uint32_t)TIM_IT_Update) != 0 || t.regs->EGR != 0 || P_TimerClocked(t) != t.running) {
      return false;
    }
  }
  return true;
}

// The innermost handler has returned.
SIM_PLAIN void P_LeaveHandler(void) {
  P_NotQuiet();
  const ActiveIrq active = g_active[--g_depth];
  SimTimer& t = *active.timer;
  SIM_NVIC.IABR[t.irq >> 5] &= ~P_ChannelBit(t.irq);
  P_Normalise();
  // Returning with the flag still set when no new update fell due means
  // the handler never clears it: the chip would run it for ever.
  t.stuck = (P_Pending(t) && t.updates == active.updates) ? t.stuck + 1 : 0;
  if (t.stuck > 1000) {
    fprintf(stderr, "kova-sim: interrupt %u re-entered without end: its handler never clears the flag\n", t.irq);
    abort();
  }
}

// The CPU takes the interrupt of `t`: its channel is active from now on.
// False when the handler runs on (it ends with sim_irq_return).
SIM_PLAIN bool P_RunHandler(SimTimer& t) {
  if (g_cpu == nullptr) {
    fprintf(stderr, "kova-sim: interrupt %u fell due with no CPU attached to take it\n", t.irq);
    abort();
  }
  P_NotQuiet();
  g_active[g_depth++] = ActiveIrq{&t, P_GroupPriority(t.irq), t.updates};
  SIM_NVIC.IABR[t.irq >> 5] |= P_ChannelBit(t.irq);
  t.irq_count++;
  if (!g_cpu->enter(t.irq)) return false;
  P_LeaveHandler();
  return true;
}

// Runs every pending interrupt that may pre-empt the code running now, one
// after the other (those that fell due meanwhile follow at once). When the
// CPU runs a handler on by itself, the loop ends there: the highest
// pending interrupt is taken first, so none left could pre-empt it.
SIM_PLAIN void P_ServiceInterrupts(void) {
  for (;;) {
    SimTimer* next = nullptr;
    for (SimTimer& t : g_timers) {
      if (P_Pending(t) && (next == nullptr || P_TakenBefore(t, *next))) next = &t;
    }
    const uint32_t running = g_depth != 0 ? g_active[g_depth - 1].priority : THREAD_PRIORITY;
    if (next == nullptr || P_GroupPriority(next->irq) >= running) return;
    if (g_cpu != nullptr && g_cpu->ready != nullptr && !g_cpu->ready()) return;
    if (!P_RunHandler(*next)) return;
  }
}

SIM_PLAIN bool P_NextEvent(uint64_t* when) {
  bool any = false;
  for (const SimTimer& t : g_timers) {
    if (t.running && (!any || t.next_update < *when)) {
      *when = t.next_update;
      any = true;
    }
  }
  return any;
}

// Moves the clock to `when` (an event time), raises the update flags of
// every timer whose update falls on it and runs the interrupts that may.
// The flag is one bit: an update that finds it still set is lost, served
// by the same handler run as the one before.
SIM_PLAIN void P_FireAt(uint64_t when) {
  P_NotQuiet();
  if (g_now < when) g_now = when;
  for (SimTimer& t : g_timers) {
    if (t.running && t.next_update <= when) {
      if ((t.regs->SR & TIM_IT_Update) != 0) t.lost++;
      t.regs->SR |= TIM_IT_Update;
      t.updates++;
      t.next_update += P_Period(t);
    }
  }
  sim_gpio_refresh();
  P_ServiceInterrupts();
}

// The running code spends `hclk` cycles; updates falling due meanwhile are
// raised at their time, and the handlers that run there push the end on.
SIM_PLAIN void P_Spend(uint64_t hclk) {
  P_Normalise();
  P_ServiceInterrupts();
  uint64_t end = g_now + hclk;
  uint64_t when = 0;
  while (P_NextEvent(&when) && when <= end) {
    const uint64_t at = when > g_now ? when : g_now;
    P_FireAt(when);
    end += g_now - at;
    P_Normalise();
  }
  g_now = end;
}

// The frame hook is called only from main-loop code, and not from itself.
SIM_PLAIN bool P_HookUsable(void) { return g_frame_hook != nullptr && !g_in_frame_hook && g_depth == 0; }

// The next moment at which the idle main loop has something to do: a timer
// update, or the frame hook falling due (`hook`). False if neither comes.
SIM_PLAIN bool P_NextWake(uint64_t* when, bool* hook) {
  const bool event = P_NextEvent(when);
  *hook = P_HookUsable() && (!event || g_frame_due < *when);
  if (*hook) *when = g_frame_due > g_now ? g_frame_due : g_now;
  return event || *hook;
}

// The idle main loop spins until `when`, where the update or the frame hook
// found by P_NextWake takes place.
SIM_PLAIN void P_IdleTo(uint64_t when, bool hook) {
  if (hook) {
    if (g_now < when) g_now = when;
  } else {
    P_FireAt(when);
  }
  sim_main_loop_point();
}


}  // namespace

// ---- Board side ----------------------------------------------------------------

void sim_clock_power_on(void) {
  memset((void*)&SIM_TIM5, 0, sizeof(SIM_TIM5));
  memset((void*)&SIM_TIM6, 0, sizeof(SIM_TIM6));
  SIM_TIM5.ARR = 0xFFFFFFFF;
  SIM_TIM6.ARR = 0xFFFF;
  memset((void*)&SIM_NVIC, 0, sizeof(SIM_NVIC));
  memset((void*)&SIM_SCB, 0, sizeof(SIM_SCB));
  SIM_SCB.CPUID = 0x410FC241;  // Cortex-M4 r0p1
  SIM_SCB.AIRCR = 0xFA050000;
  for (SimTimer& t : g_timers) {
    t.running = false;
    t.next_update = 0;
    t.irq_count = 0;
    t.updates = 0;
    t.lost = 0;
    t.stuck = 0;
  }
  g_now = 0;
  g_depth = 0;
  g_cpu = nullptr;
  g_halt_hook = P_DefaultHalt;
  g_frame_hook = nullptr;
  g_in_frame_hook = false;
  g_loop_hook = nullptr;
  g_idle_pass_test = nullptr;
  P_NotQuiet();
}

// ---- Clock -----------------------------------------------------------------------

SIM_PLAIN uint64_t sim_hclk(void) { return g_now; }
uint64_t sim_cycles(void) { return g_now / SIM_HCLK_PER_CYCLE; }
uint64_t sim_ms(void) { return sim_cycles() / SIM_CYCLES_PER_MS; }

void sim_advance_cycles(uint64_t cycles) {
  const uint64_t target = g_now + cycles * SIM_HCLK_PER_CYCLE;
  P_Normalise();
  P_ServiceInterrupts();
  uint64_t when = 0;
  while (P_NextEvent(&when) && when <= target) {
    P_FireAt(when);
    P_Normalise();
  }
  // A handler may have run past the target.
  if (g_now < target) g_now = target;
}

void sim_advance_ms(uint32_t ms) { sim_advance_cycles((uint64_t)ms * SIM_CYCLES_PER_MS); }
void sim_advance_ticks(uint32_t ticks) { sim_advance_cycles((uint64_t)ticks * SIM_CYCLES_PER_TICK); }

namespace {

// Runs the main loop: one step, then one more after every timer event and
// every frame-hook call, until the clock reaches `target`. Between them the
// loop would only spin idle, so the clock skips ahead.
SIM_PLAIN void P_RunUntil(uint64_t target, void (*step)(void)) {
  for (;;) {
    step();
    P_Normalise();
    uint64_t when = 0;
    bool hook = false;
    if (!P_NextWake(&when, &hook) || when > target) break;
    P_IdleTo(when, hook);
  }
  // A step that waited itself (KOVA_Pause_ms) may have run past the target.
  if (g_now < target) g_now = target;
}

uint64_t P_FromMs(uint64_t ms) { return ms * SIM_CYCLES_PER_MS * SIM_HCLK_PER_CYCLE; }

}  // namespace

void sim_run_ms(uint32_t ms, void (*step)(void)) { P_RunUntil(g_now + P_FromMs(ms), step); }

void sim_run_until_ms(uint64_t ms, void (*step)(void)) {
  const uint64_t target = P_FromMs(ms);
  P_RunUntil(target > g_now ? target : g_now, step);
}

void sim_set_halt_hook(sim_halt_hook_t hook) { g_halt_hook = hook != nullptr ? hook : P_DefaultHalt; }

void sim_set_frame_hook(sim_frame_hook_t hook, uint64_t period_cycles) {
  P_NotQuiet();
  g_frame_hook = hook;
  g_frame_period = (period_cycles != 0 ? period_cycles : 1) * SIM_HCLK_PER_CYCLE;
  g_frame_due = g_now + g_frame_period;
}

SIM_PLAIN void sim_main_loop_point(void) {
  if (!P_HookUsable() || g_now < g_frame_due) return;
  // The next call is due a period after this one; set first, so that the
  // hook may replace itself.
  g_frame_due = g_now + g_frame_period;
  P_NotQuiet();
  g_in_frame_hook = true;
  g_frame_hook();
  g_in_frame_hook = false;
  P_NotQuiet();
}

namespace {

// Whether pending interrupt `t` stays pending whatever the running code
// does to registers other than the watched ones: a handler of the same or
// a higher group priority runs on the host CPU, which takes an interrupt
// whenever its priority allows.
SIM_PLAIN bool P_HeldBack(const SimTimer& t) {
  return g_depth != 0 && g_cpu != nullptr && g_cpu->ready == nullptr &&
         P_GroupPriority(t.irq) >= g_active[g_depth - 1].priority;
}

// After a full look: until when nothing can happen. Not at all while an
// interrupt is pending that might be taken (taking it may depend on the
// CPU, which the board does not see change); otherwise until the next
// update or, where the frame hook may run, the hook's due time.
SIM_PLAIN void P_NoteQuiet(void) {
  g_quiet_until = 0;
  for (const SimTimer& t : g_timers) {
    if (P_Pending(t) && !P_HeldBack(t)) return;
  }
  uint64_t until = UINT64_MAX;
  P_NextEvent(&until);
  if (P_HookUsable() && g_frame_due < until) until = g_frame_due;
  P_ReadQuietRegs();
  g_quiet_until = until;
}

// The full look, when the quiet stretch has ended or the watched
// registers have changed.
SIM_PLAIN void P_SpendLooking(uint64_t hclk) {
  P_Spend(hclk);
  sim_main_loop_point();
  P_NoteQuiet();
}

// The next update or frame-hook call, from a full look.
SIM_PLAIN __attribute__((noinline)) uint64_t P_NextDue(void) {
  P_Normalise();
  uint64_t when = 0;
  if (!P_NextEvent(&when)) when = UINT64_MAX;
  if (P_HookUsable() && g_frame_due < when) when = g_frame_due;
  return when;
}

}  // namespace

// Every display access and busy-wait pass comes here: the quiet test
// compiles into it (SIM_QUIET_PLAIN).
SIM_PLAIN void sim_spend(uint64_t hclk) {
  if (g_now + hclk < g_quiet_until && P_QuietRegsKept()) {
    g_now += hclk;
    return;
  }
  P_SpendLooking(hclk);
}

SIM_PLAIN uint32_t sim_spend_quiet(uint64_t hclk, uint32_t n) {
  if (g_now >= g_quiet_until || !P_QuietRegsKept()) return 0;
  // The k-th spend is quiet while g_now + k * hclk < g_quiet_until.
  const uint64_t room = g_quiet_until - g_now - 1;
  const uint64_t k = hclk == 0 || room / hclk >= n ? n : room / hclk;
  g_now += k * hclk;
  return (uint32_t)k;
}

SIM_PLAIN uint64_t sim_next_due_hclk(void) {
  // After a full look nothing that the next event depends on has changed
  // unless P_Normalise would change a timer (every other change ends the
  // quiet stretch): the look's answer stands.
  if (g_quiet_until != 0 && P_Normalised()) return g_quiet_until;
  return P_NextDue();
}

// ---- The CPU -----------------------------------------------------------------

void sim_set_cpu(const sim_cpu_t* cpu) {
  P_NotQuiet();
  g_cpu = cpu;
}

void sim_irq_return(void) {
  if (g_depth == 0) {
    fprintf(stderr, "kova-sim: return from an interrupt handler while none runs\n");
    abort();
  }
  P_LeaveHandler();
  P_ServiceInterrupts();
}

void sim_irq_poll(void) {
  P_Normalise();
  P_ServiceInterrupts();
}

uint32_t sim_irq_depth(void) { return (uint32_t)g_depth; }

void sim_set_loop_hook(sim_loop_hook_t hook) { g_loop_hook = hook; }

void sim_set_idle_pass_test(sim_idle_pass_test_t test) { g_idle_pass_test = test; }

SIM_PLAIN void BOARD_LoopPass(void) {
  if (g_loop_hook != nullptr) g_loop_hook();
  sim_spend(SIM_LOOP_PASS_HCLK);
  if (g_idle_pass_test == nullptr || g_depth != 0 || g_in_frame_hook || !g_idle_pass_test()) return;
  // This pass will find nothing to do, and so will every pass that ends
  // before the next timer update or frame hook: nothing but the passes
  // themselves runs until then. Their time is charged here at once, in
  // whole passes, and the loop hook sees the state once more as the first
  // of them would.
  const uint64_t due = sim_next_due_hclk();
  if (due <= g_now) return;
  const uint64_t passes = (due - g_now - 1) / SIM_LOOP_PASS_HCLK;
  if (passes == 0) return;
  if (g_loop_hook != nullptr) g_loop_hook();
  sim_spend(passes * SIM_LOOP_PASS_HCLK);
}

uint32_t sim_irq_count(const TIM_TypeDef* tim) {
  for (const SimTimer& t : g_timers) {
    if (t.regs == tim) return t.irq_count;
  }
  return 0;
}

uint32_t sim_irq_lost(const TIM_TypeDef* tim) {
  for (const SimTimer& t : g_timers) {
    if (t.regs == tim) return t.lost;
  }
  return 0;
}

// Nothing can end the wait when no timer interrupt is enabled; with a
// frame hook the clock still runs on to it.
bool sim_irq_can_wake(void) {
  P_Normalise();
  bool wakes = false;
  for (const SimTimer& t : g_timers) wakes = wakes || (t.running && P_IrqEnabled(t));
  return wakes;
}

bool sim_idle(void) {
  P_Normalise();
  P_ServiceInterrupts();
  uint64_t when = 0;
  bool hook = false;
  if ((!sim_irq_can_wake() && !P_HookUsable()) || !P_NextWake(&when, &hook)) return false;
  P_IdleTo(when, hook);
  return true;
}

void BOARD_Idle(void) {
  if (sim_idle()) return;
  g_halt_hook();
  abort();  // a halt hook must not return
}


// Every pass of the touch driver's serial frames waits here.
SIM_PLAIN void BOARD_BusyWait(uint32_t count) {
  sim_lcd_note_wait(count);
  sim_spend((uint64_t)count * SIM_BUSY_WAIT_PASS_HCLK);
}

void BOARD_NVIC_Enable(uint8_t ch) { SIM_NVIC.ISER[ch >> 5] |= 1UL << (ch & 31); }
void BOARD_NVIC_Disable(uint8_t ch) { SIM_NVIC.ISER[ch >> 5] &= ~(1UL << (ch & 31)); }
void BOARD_ClearFlags(volatile uint32_t* status, uint32_t flags) { *status &= ~flags; }
