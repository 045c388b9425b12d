// The simulated board: register blocks in memory, the virtual clock with
// the two timers and the interrupt controller, pin levels, the heap.
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <unordered_map>

#include "kova_sim.h"
#include "sim_internal.h"

GPIO_TypeDef SIM_GPIOA, SIM_GPIOB, SIM_GPIOC, SIM_GPIOD, SIM_GPIOE;
TIM_TypeDef SIM_TIM5, SIM_TIM6;
FSMC_Bank1_TypeDef SIM_FSMC_Bank1;
FSMC_Bank1E_TypeDef SIM_FSMC_Bank1E;
NVIC_Type SIM_NVIC;
SCB_Type SIM_SCB;

// As in the chip's vector table, an interrupt whose handler no module
// defines ends in the default handler: the board stops.
extern "C" __attribute__((weak)) void TIM5_IRQHandler(void) {
  fprintf(stderr, "kova-sim: TIM5 interrupt without a handler\n");
  abort();
}
extern "C" __attribute__((weak)) void TIM6_DAC_IRQHandler(void) {
  fprintf(stderr, "kova-sim: TIM6 interrupt without a handler\n");
  abort();
}

namespace {

// ---- Timers ----------------------------------------------------------------

struct SimTimer {
  TIM_TypeDef* regs;
  uint32_t apb1_bit;
  uint8_t irq;
  void (*handler)(void);
  bool running;
  uint64_t next_update;  // cycle of the next update event while running
  uint32_t irq_count;
};

SimTimer g_timers[] = {
    {&SIM_TIM5, RCC_APB1Periph_TIM5, TIM5_IRQn, TIM5_IRQHandler, false, 0, 0},
    {&SIM_TIM6, RCC_APB1Periph_TIM6, TIM6_DAC_IRQn, TIM6_DAC_IRQHandler, false, 0, 0},
};

uint64_t g_now = 0;
bool g_in_handler = false;

void P_DefaultHalt(void) {
  fprintf(stderr, "kova-sim: board halted at %llu ms (waiting with no timer interrupt enabled)\n",
          (unsigned long long)(g_now / SIM_CYCLES_PER_MS));
  exit(SIM_HALT_EXIT_CODE);
}
sim_halt_hook_t g_halt_hook = P_DefaultHalt;

uint64_t P_Period(const SimTimer& t) {
  return (uint64_t)(t.regs->PSC + 1) * (uint64_t)(t.regs->ARR + 1);
}

bool P_TimerClocked(const SimTimer& t) {
  return (SIM_RCC.APB1ENR & t.apb1_bit) != 0 && (t.regs->CR1 & TIM_CR1_CEN) != 0;
}

bool P_IrqEnabled(const SimTimer& t) {
  return (t.regs->DIER & TIM_IT_Update) != 0 && (SIM_NVIC.ISER[t.irq >> 5] & (1UL << (t.irq & 31))) != 0;
}

// Bring the in-memory registers into the state the hardware would show:
// only the flags the models raise, counters that were started or stopped
// since the last look.
void P_Normalise(void) {
  for (SimTimer& t : g_timers) {
    t.regs->SR &= TIM_IT_Update;  // the only flag these models raise
    t.regs->EGR = 0;              // event generation bits read as zero
    const bool clocked = P_TimerClocked(t);
    if (clocked && !t.running) {
      t.running = true;
      t.next_update = g_now + P_Period(t);
    } else if (!clocked) {
      t.running = false;
    }
  }
}

// Runs the handlers of all pending, enabled timer interrupts. Both timers
// share one priority, so a handler is never interrupted by another.
void P_ServiceInterrupts(void) {
  if (g_in_handler) return;
  for (SimTimer& t : g_timers) {
    int storm = 0;
    while ((t.regs->SR & TIM_IT_Update) != 0 && P_IrqEnabled(t)) {
      if (++storm > 1000) {
        fprintf(stderr, "kova-sim: interrupt %u re-entered without end: its handler never clears the flag\n",
                t.irq);
        abort();
      }
      g_in_handler = true;
      t.irq_count++;
      t.handler();
      g_in_handler = false;
      P_Normalise();
    }
  }
}

bool P_NextEvent(uint64_t* when) {
  bool any = false;
  for (const SimTimer& t : g_timers) {
    if (t.running && (!any || t.next_update < *when)) {
      *when = t.next_update;
      any = true;
    }
  }
  return any;
}

// Moves the clock to `when` (an event time or later), raising the update
// flags of every timer whose update falls on it.
void P_FireAt(uint64_t when) {
  g_now = when;
  for (SimTimer& t : g_timers) {
    if (t.running && t.next_update == when) {
      t.regs->SR |= TIM_IT_Update;
      t.next_update += P_Period(t);
    }
  }
  sim_gpio_refresh();
  P_ServiceInterrupts();
}

// ---- Heap ------------------------------------------------------------------

std::unordered_map<void*, size_t>* g_blocks = nullptr;
size_t g_heap_limit = SIM_HEAP_DEFAULT;
size_t g_heap_used = 0;
uint32_t g_heap_allocations = 0;
uint32_t g_heap_fail_at = 0;  // allocation number that fails; 0 = none

size_t P_BlockCost(size_t size) { return ((size + 7) & ~(size_t)7) + 8; }

void P_HeapFreeAll(void) {
  if (g_blocks == nullptr) g_blocks = new std::unordered_map<void*, size_t>();
  for (auto& b : *g_blocks) free(b.first);
  g_blocks->clear();
  g_heap_used = 0;
}

// ---- Pins ------------------------------------------------------------------

struct SimPort {
  GPIO_TypeDef* regs;
  uint16_t drive_mask;
  uint16_t drive_levels;
};

SimPort g_ports[] = {{&SIM_GPIOA, 0, 0}, {&SIM_GPIOB, 0, 0}, {&SIM_GPIOC, 0, 0}, {&SIM_GPIOD, 0, 0},
                     {&SIM_GPIOE, 0, 0}};

SimPort* P_Port(GPIO_TypeDef* regs) {
  for (SimPort& p : g_ports) {
    if (p.regs == regs) return &p;
  }
  return nullptr;
}

void P_RegistersPowerOn(void) {
  memset((void*)&SIM_GPIOA, 0, sizeof(GPIO_TypeDef));
  memset((void*)&SIM_GPIOB, 0, sizeof(GPIO_TypeDef));
  memset((void*)&SIM_GPIOC, 0, sizeof(GPIO_TypeDef));
  memset((void*)&SIM_GPIOD, 0, sizeof(GPIO_TypeDef));
  memset((void*)&SIM_GPIOE, 0, sizeof(GPIO_TypeDef));
  // Reset values from the reference manual where they are not zero.
  SIM_GPIOA.MODER = 0xA8000000;  // PA13..15 are the debug port
  SIM_GPIOA.PUPDR = 0x64000000;
  SIM_GPIOA.OSPEEDR = 0x0C000000;
  SIM_GPIOB.MODER = 0x00000280;  // PB3, PB4 debug port
  SIM_GPIOB.PUPDR = 0x00000100;
  SIM_GPIOB.OSPEEDR = 0x000000C0;
  sim_rcc_power_on();  // clock controller, flash interface, power controller
  memset((void*)&SIM_TIM5, 0, sizeof(SIM_TIM5));
  memset((void*)&SIM_TIM6, 0, sizeof(SIM_TIM6));
  SIM_TIM5.ARR = 0xFFFFFFFF;
  SIM_TIM6.ARR = 0xFFFF;
  memset((void*)&SIM_FSMC_Bank1, 0, sizeof(SIM_FSMC_Bank1));
  SIM_FSMC_Bank1.BTCR[0] = 0x000030DB;  // bank 1 region 1 is enabled at reset
  for (int i = 2; i < 8; i += 2) SIM_FSMC_Bank1.BTCR[i] = 0x000030D2;
  for (int i = 1; i < 8; i += 2) SIM_FSMC_Bank1.BTCR[i] = 0x0FFFFFFF;
  for (int i = 0; i < 7; i++) SIM_FSMC_Bank1E.BWTR[i] = 0x0FFFFFFF;
  memset((void*)&SIM_NVIC, 0, sizeof(SIM_NVIC));
  memset((void*)&SIM_SCB, 0, sizeof(SIM_SCB));
  SIM_SCB.CPUID = 0x410FC241;  // Cortex-M4 r0p1
  SIM_SCB.AIRCR = 0xFA050000;
}

}  // namespace

// ---- Board and clock ---------------------------------------------------------

void sim_board_reset(void) {
  P_RegistersPowerOn();
  for (SimTimer& t : g_timers) {
    t.running = false;
    t.next_update = 0;
    t.irq_count = 0;
  }
  for (SimPort& p : g_ports) {
    p.drive_mask = 0;
    p.drive_levels = 0;
  }
  g_now = 0;
  g_in_handler = false;
  g_halt_hook = P_DefaultHalt;
  g_heap_limit = SIM_HEAP_DEFAULT;
  g_heap_allocations = 0;
  g_heap_fail_at = 0;
  P_HeapFreeAll();
  sim_lcd_power_on();
  sim_touch_power_on();
  sim_gpio_refresh();
}

uint64_t sim_cycles(void) { return g_now; }
uint64_t sim_ms(void) { return g_now / SIM_CYCLES_PER_MS; }

void sim_advance_cycles(uint64_t cycles) {
  const uint64_t target = g_now + cycles;
  P_Normalise();
  P_ServiceInterrupts();
  uint64_t when = 0;
  while (P_NextEvent(&when) && when <= target) {
    P_FireAt(when);
    P_Normalise();
  }
  g_now = target;
}

void sim_advance_ms(uint32_t ms) { sim_advance_cycles((uint64_t)ms * SIM_CYCLES_PER_MS); }
void sim_advance_ticks(uint32_t ticks) { sim_advance_cycles((uint64_t)ticks * SIM_CYCLES_PER_TICK); }

namespace {

// Runs the main loop: one step, then one more after every timer event,
// until the clock reaches `target`.
void P_RunUntil(uint64_t target, void (*step)(void)) {
  for (;;) {
    step();
    P_Normalise();
    uint64_t when = 0;
    if (!P_NextEvent(&when) || when > target) break;
    P_FireAt(when);
  }
  // A step that waited itself (KOVA_Pause_ms) may have run past the target.
  if (g_now < target) g_now = target;
}

}  // namespace

void sim_run_ms(uint32_t ms, void (*step)(void)) { P_RunUntil(g_now + (uint64_t)ms * SIM_CYCLES_PER_MS, step); }

void sim_run_until_ms(uint64_t ms, void (*step)(void)) {
  const uint64_t target = ms * SIM_CYCLES_PER_MS;
  P_RunUntil(target > g_now ? target : g_now, step);
}

void sim_set_halt_hook(sim_halt_hook_t hook) { g_halt_hook = hook != nullptr ? hook : P_DefaultHalt; }

uint32_t sim_irq_count(const TIM_TypeDef* tim) {
  for (const SimTimer& t : g_timers) {
    if (t.regs == tim) return t.irq_count;
  }
  return 0;
}

void BOARD_Idle(void) {
  P_Normalise();
  P_ServiceInterrupts();
  uint64_t when = 0;
  bool wakes = false;
  for (const SimTimer& t : g_timers) wakes = wakes || (t.running && P_IrqEnabled(t));
  if (!wakes || !P_NextEvent(&when)) {
    g_halt_hook();
    abort();  // a halt hook must not return
  }
  P_FireAt(when);
}

// ---- Heap ------------------------------------------------------------------

void sim_set_heap_limit(size_t bytes) { g_heap_limit = bytes; }
size_t sim_heap_used(void) { return g_heap_used; }
void sim_heap_fail_at(uint32_t n) { g_heap_fail_at = n == 0 ? 0 : g_heap_allocations + n; }
uint32_t sim_heap_allocations(void) { return g_heap_allocations; }

void* BOARD_Malloc(size_t size) {
  if (g_blocks == nullptr) g_blocks = new std::unordered_map<void*, size_t>();
  const size_t cost = P_BlockCost(size);
  g_heap_allocations++;
  if (g_heap_allocations == g_heap_fail_at) return nullptr;
  if (g_heap_used + cost > g_heap_limit) return nullptr;
  void* p = malloc(size == 0 ? 1 : size);
  if (p == nullptr) return nullptr;
  (*g_blocks)[p] = cost;
  g_heap_used += cost;
  return p;
}

void BOARD_Free(void* ptr) {
  if (ptr == nullptr || g_blocks == nullptr) return;
  auto it = g_blocks->find(ptr);
  if (it == g_blocks->end()) return;
  g_heap_used -= it->second;
  g_blocks->erase(it);
  free(ptr);
}

// ---- Pins ------------------------------------------------------------------

void GPIO_WriteBitSetReg(GPIO_TypeDef* port, uint16_t mask) {
  port->ODR |= mask;
  sim_gpio_refresh();
  sim_touch_pins_changed();
}

void GPIO_WriteBitResetReg(GPIO_TypeDef* port, uint16_t mask) {
  port->ODR &= ~(uint32_t)mask;
  sim_gpio_refresh();
  sim_touch_pins_changed();
}

void BOARD_BusyWait(uint32_t count) { sim_lcd_note_wait(count); }

void BOARD_NVIC_Enable(uint8_t ch) { SIM_NVIC.ISER[ch >> 5] |= 1UL << (ch & 31); }
void BOARD_NVIC_Disable(uint8_t ch) { SIM_NVIC.ISER[ch >> 5] &= ~(1UL << (ch & 31)); }
void BOARD_ClearFlags(volatile uint32_t* status, uint32_t flags) { *status &= ~flags; }

void sim_gpio_drive(GPIO_TypeDef* port, uint16_t pins, uint16_t mask, uint16_t levels) {
  SimPort* p = P_Port(port);
  if (p == nullptr) return;
  mask &= pins;
  p->drive_mask = (uint16_t)((p->drive_mask & ~pins) | mask);
  p->drive_levels = (uint16_t)((p->drive_levels & ~pins) | (levels & mask));
  sim_gpio_refresh();
}

bool sim_gpio_level(GPIO_TypeDef* port, uint16_t pin) {
  sim_gpio_refresh();
  return (port->IDR & pin) != 0;
}

void sim_gpio_refresh(void) {
  for (SimPort& p : g_ports) {
    uint32_t idr = 0;
    for (uint32_t pin = 0; pin < 16; pin++) {
      const uint32_t bit = 1UL << pin;
      const uint32_t mode = (p.regs->MODER >> (pin * 2)) & 3;
      const uint32_t pull = (p.regs->PUPDR >> (pin * 2)) & 3;
      bool level;
      if (mode == GPIO_Mode_OUT) {
        level = (p.regs->ODR & bit) != 0;
      } else if (p.drive_mask & bit) {
        level = (p.drive_levels & bit) != 0;
      } else {
        level = pull == GPIO_PuPd_UP;  // floating inputs read low in this model
      }
      if (level) idr |= bit;
    }
    p.regs->IDR = idr;
  }
}
