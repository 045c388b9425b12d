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

void P_KOVA_InitLCD(void);
// Starts the tick timer TIM6 and its update interrupt.
void P_KOVA_InitTIM(void);

#endif
