// SPDX-License-Identifier: MIT
// Core runtime: start-up of the library, the main-loop step that runs the
// repaint requests and the touch and update chains, and the tick.
//
// KOVA_Init brings up the display, the touch controller and the tick
// timer (TIM6, one tick per 90,000 cycles of the 84 MHz timer clock, about
// 1.07 ms, used as the library's millisecond) and empties every registry.
// The application then creates its windows and widgets, shows its first
// window and calls KOVA_Do for ever. Every 50 ticks KOVA_Do offers the
// touch to the widget types in a fixed order; each step redraws only what
// changed.
//
// Callbacks run on the main loop, inside the touch poll of KOVA_Do, after
// their widget was redrawn. A callback may call any library function:
// setters, item changes, creates, window switches (they take effect at
// the next KOVA_Do), KOVA_ReDraw, and KOVA_Do itself, for instance in a
// loop that waits for a confirm window. Inside such a loop the widgets of
// the active window work as usual, and the press that called back is seen
// as held until the finger lifts: it calls back once. A callback must not
// call KOVA_Init, and must not rely on the item texts it read before an
// item change (GetItem pointers live until the next add, delete or
// insert). Each level of nesting costs the stack of one KOVA_Do and one
// touch function.
//
// An interrupt handler may not call the library or touch any of its
// records, widgets and items included: all of them belong to the main
// loop and are changed without locks. Changing items from an interrupt is
// outside the contract (the string list is freed and allocated anew). The
// tick and the touch driver's sampling share only ZR_KOVA and Touch_Data
// with the main loop, through single volatile loads and stores.
#ifndef KOVA_CORE_H
#define KOVA_CORE_H

#include <stdint.h>

#include "stm32f4xx.h"

typedef struct {
  uint32_t pause_cnt;  // ticks; counted by the tick interrupt
  uint8_t touch_flag;  // 1 every 50 ticks; consumed by KOVA_Do
} ZR_KOVA_t;

typedef struct {
  bool pressed;
  uint16_t xp;  // 0 when not pressed
  uint16_t yp;
} KOVA_TOUCH_t;

typedef struct {
  KOVA_TOUCH_t touch;  // snapshot of the touch state the widgets see
} KOVA_t;

// Shared with the tick interrupt.
extern volatile ZR_KOVA_t ZR_KOVA;
extern KOVA_t KOVA;

#define KOVA_TOUCH_POLL_TICKS 50

// Starts the library; does not return (red screen) if no touch controller answers.
void KOVA_Init(void);
// One step of the GUI; application callbacks run from inside it.
void KOVA_Do(void);
// True when a KOVA_Do pass now would find nothing to paint or poll.
bool KOVA_PassIdle(void);
// Repaints the active window and all its widgets at once.
void KOVA_ReDraw(void);
// Busy-waits `delay` ticks (0 returns at once); the GUI does not run meanwhile.
void KOVA_Pause_ms(uint32_t delay);
// Sum of the record sizes counted by window and widget creation.
uint32_t KOVA_GetUsedRam(void);

// The library's millisecond count: ticks since KOVA_Init, counted by the
// tick interrupt and never reset (KOVA_Pause_ms does not disturb it); it
// wraps after 2^32 ticks, so compare differences: KOVA_GetTicks() - start.
uint32_t KOVA_GetTicks(void);
// Calls `fkt_ptr` from KOVA_Do every `period_ms` ticks, on the main loop
// like a widget's callback (it may call any setter; what it changes is
// painted in the same pass), first `period_ms` ticks after this call. A
// KOVA_Do that comes late calls it once and keeps the rhythm from then on.
// A null function or a period of 0 stops it. One hook at a time: a second
// call replaces the first.
void KOVA_SetPeriodic(void (*fkt_ptr)(void), uint32_t period_ms);

// An RGB565 colour from 8-bit red, green and blue (the low bits dropped):
// KOVA_RGB565(0xD6, 0xD3, 0xD6) == 0xD69A, the default background.
constexpr uint16_t KOVA_RGB565(uint8_t r, uint8_t g, uint8_t b) {
  return (uint16_t)(((r >> 3) << 11) | ((g >> 2) << 5) | (b >> 3));
}

void P_KOVA_InitLCD(void);
// Starts the tick timer TIM6 and its update interrupt.
void P_KOVA_InitTIM(void);

#endif
