// SPDX-License-Identifier: MIT
// The emulator's bare test image: a few lines of firmware on the chip's
// registers, without the library, with its own vector table and reset
// code. What it shows on the display (RGB565):
//
// - Start-up: the whole screen blue (0x001F).
// - Tick rows: TIM6 interrupts every millisecond (prescaler 83, period
//   999 at 84 MHz); the main loop draws row n (y = n, all 240 pixels)
//   green (0x07E0) once tick n + 1 has come, for n = 0..99, then sleeps
//   (WFI) until the next interrupt.
// - Marker A, x 0..39, y 300..319: green when a critical section (PRIMASK
//   set) longer than two ticks saw no tick, and exactly one tick came
//   right after it ended (the update flag is one bit); red otherwise.
// - Marker B, x 40..79, y 300..319: green once TIM5 (priority 0, every
//   0.25 ms) has pre-empted the TIM6 handler (priority 1), which spends
//   about 0.7 ms on every 16th tick, and the TIM6 handler then went on to
//   its end; red before.
// - Pen square, x 200..239, y 300..319: red (0xF800) while the touch
//   panel's pen line (PB15, pulled up) is low, blue otherwise.
//
// Fault variants (one define each): FAULT_UNMAPPED reads 0x70000000 at
// tick 20, FAULT_UNMODELLED reads TIM6's counter at tick 20, NO_TIM6_HANDLER
// leaves TIM6's vector on Default_Handler, SLEEP_FOREVER waits (WFI)
// right after the blue screen, with no timer started.
//
// Idle variants: after the blue screen only TIM6 runs, and the main loop
// calls bare_idle_step, whose passes touch no peripheral and leave the
// registers as the pass before them did, so that only one word of RAM,
// in its last page, which nothing else writes, tells two passes apart.
// IDLE_STORE=V: the first pass only counts itself; every later one stores
// V there. IDLE_COUNT: every pass adds one to that word.
//
// The vector table is in bare_vectors.c.
#include <stdint.h>

#include "st7783_regs.h"
#include "stm32f4xx.h"

extern uint32_t _sidata[], _sdata[], _edata[], _sbss[], _ebss[];

// The stack; bare_vectors.c puts its top into the vector table.
extern "C" {
__attribute__((section(".stack"), used)) uint32_t pulStack[256];
}

namespace {

const uint16_t BLUE = 0x001F, GREEN = 0x07E0, RED = 0xF800;
const uint32_t ROWS = 100;

volatile uint32_t g_ticks;
volatile uint32_t g_tim5_runs;
volatile bool g_in_tim6;
volatile uint32_t g_preempted;   // TIM5 runs that found the TIM6 handler running
volatile uint32_t g_tim6_ends;   // TIM6 handler runs that went on after being pre-empted

void P_Reg(uint16_t reg, uint16_t value) {
  BUS_LCD_WriteIndex(reg);
  BUS_LCD_WriteData(value);
}

void P_Fill(uint16_t x0, uint16_t y0, uint16_t x1, uint16_t y1, uint16_t color) {
  P_Reg(ST7783_REG_WIN_X0, x0);
  P_Reg(ST7783_REG_WIN_X1, x1);
  P_Reg(ST7783_REG_WIN_Y0, y0);
  P_Reg(ST7783_REG_WIN_Y1, y1);
  P_Reg(ST7783_REG_GRAM_X, x0);
  P_Reg(ST7783_REG_GRAM_Y, y0);
  BUS_LCD_WriteIndex(ST7783_REG_GRAM);
  for (uint32_t n = (uint32_t)(x1 - x0 + 1) * (y1 - y0 + 1); n != 0; n--) BUS_LCD_WriteData(color);
}

void P_Spin(uint32_t n) {
  for (volatile uint32_t i = n; i != 0; i = i - 1) {
  }
}

void P_StartTimer(TIM_TypeDef* tim, uint16_t prescaler, uint16_t period, uint8_t irq, uint8_t priority) {
  tim->PSC = prescaler;
  tim->ARR = period;
  tim->EGR = TIM_EGR_UG;
  tim->SR = ~(uint32_t)TIM_IT_Update;
  tim->DIER = TIM_IT_Update;
  NVIC->IP[irq] = (uint8_t)(priority << 4);
  NVIC->ISER[irq >> 5] = 1UL << (irq & 31);
  tim->CR1 = TIM_CR1_CEN;
}

// Marker A: a critical section of more than two ticks.
bool P_CriticalSectionHolds(void) {
  const uint32_t before = g_ticks;
  __asm volatile("cpsid i" ::: "memory");
  const uint32_t inside = g_ticks;
  P_Spin(60000);  // seven instructions a pass at 2 HCLK cycles each: 5 ms
  const uint32_t still = g_ticks;
  __asm volatile("cpsie i" ::: "memory");
  const uint32_t after = g_ticks;
  return inside == before && still == inside && after == inside + 1;
}

#if defined(IDLE_STORE) || defined(IDLE_COUNT)
#define IDLE_VARIANT
#define P_TEXT(x) #x
#define P_STRING(x) P_TEXT(x)
#define IDLE_WORD 0x2001FC00
#endif

void P_Fault(void) {
#if defined(FAULT_UNMAPPED)
  (void)*(volatile uint32_t*)0x70000000;
#elif defined(FAULT_UNMODELLED)
  (void)TIM6->CNT;
#endif
}

}  // namespace

extern "C" void TIM5_IRQHandler(void) {
  TIM5->SR = ~(uint32_t)TIM_IT_Update;
  g_tim5_runs = g_tim5_runs + 1;
  if (g_in_tim6) g_preempted = g_preempted + 1;
}

#ifndef NO_TIM6_HANDLER
extern "C" void TIM6_DAC_IRQHandler(void) {
  TIM6->SR = ~(uint32_t)TIM_IT_Update;
  g_ticks = g_ticks + 1;
  if ((g_ticks & 15) == 0) {
    g_in_tim6 = true;
    const uint32_t preempted = g_preempted;
    P_Spin(8000);
    g_in_tim6 = false;
    if (g_preempted != preempted) g_tim6_ends = g_tim6_ends + 1;
  }
}
#endif

#ifdef IDLE_VARIANT
extern "C" {
uint32_t bare_idle_calls;
}

// In assembler, so that the registers are the same at the end of every
// pass; the flags too (only the first pass sets them).
extern "C" __attribute__((naked)) void bare_idle_step(void) {
  __asm volatile(
#ifdef IDLE_STORE
      "  ldr r0, =bare_idle_calls\n"
      "  ldr r1, [r0]\n"
      "  cbnz r1, 1f\n"
      "  movs r1, #1\n"
      "  str r1, [r0]\n"
      "  b 2f\n"
      "1:\n"
      "  ldr r2, =" P_STRING(IDLE_WORD) "\n"
      "  ldr r3, =" P_STRING(IDLE_STORE) "\n"
      "  str r3, [r2]\n"
      "2:\n"
      "  ldr r2, =" P_STRING(IDLE_WORD) "\n"
      "  ldr r3, =" P_STRING(IDLE_STORE) "\n"
#else
      "  ldr r2, =" P_STRING(IDLE_WORD) "\n"
      "  ldr r3, [r2]\n"
      "  add.w r3, r3, #1\n"
      "  str r3, [r2]\n"
      "  mov.w r3, #0\n"
#endif
      "  bx lr\n"
      "  .ltorg\n");
}
#endif

// One pass of the main loop: draws what is due.
extern "C" void bare_step(void) {
  static uint32_t rows = 0;
  static int pen = -1;
  static bool nested_shown = false;
  while (rows < ROWS && rows < g_ticks) {
    P_Fill(0, (uint16_t)rows, 239, (uint16_t)rows, GREEN);
    rows++;
  }
  const int down = (GPIOB->IDR & GPIO_Pin_15) == 0 ? 1 : 0;
  if (down != pen) {
    pen = down;
    P_Fill(200, 300, 239, 319, down ? RED : BLUE);
  }
  if (!nested_shown && g_tim6_ends != 0) {
    nested_shown = true;
    P_Fill(40, 300, 79, 319, GREEN);
  }
  if (g_ticks >= 20) P_Fault();
}

extern "C" void bare_main(void) {
  RCC->AHB1ENR |= RCC_AHB1Periph_GPIOB;
  RCC->AHB3ENR |= RCC_AHB3Periph_FSMC;
  RCC->APB1ENR |= RCC_APB1Periph_TIM5 | RCC_APB1Periph_TIM6;
  FSMC_Bank1->BTCR[1] = 0x00000709;  // ADDSET 9, DATAST 7: 17 HCLK cycles a write
  GPIOB->MODER &= ~(3UL << 30);      // PB15 input, pulled up
  GPIOB->PUPDR = (GPIOB->PUPDR & ~(3UL << 30)) | (1UL << 30);
  P_Fill(0, 0, 239, 319, BLUE);
#ifdef SLEEP_FOREVER
  __asm volatile("wfi");
#endif
#ifdef IDLE_VARIANT
  P_StartTimer(TIM6, 83, 999, TIM6_DAC_IRQn, 1);
  for (;;) bare_idle_step();
#endif
  P_StartTimer(TIM6, 83, 999, TIM6_DAC_IRQn, 1);
  while (g_ticks < 2) {
  }
  P_Fill(0, 300, 39, 319, P_CriticalSectionHolds() ? GREEN : RED);
  P_Fill(40, 300, 79, 319, RED);
  P_StartTimer(TIM5, 20, 999, TIM5_IRQn, 0);
  for (;;) {
    bare_step();
    __asm volatile("wfi");
  }
}

extern "C" void Default_Handler(void) {
  for (;;) {
  }
}

extern "C" void Reset_Handler(void) {
  const uint32_t* src = _sidata;
  for (uint32_t* dst = _sdata; dst < _edata; dst++) *dst = *src++;
  for (uint32_t* dst = _sbss; dst < _ebss; dst++) *dst = 0;
  bare_main();
}

#ifdef NO_TIM6_HANDLER
extern "C" void TIM6_DAC_IRQHandler(void) __attribute__((alias("Default_Handler")));
#endif
