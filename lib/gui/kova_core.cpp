// SPDX-License-Identifier: MIT
// Core runtime and main loop.
#include "kova_core.h"

#include "kova_types.h"
#include "kova_window.h"
#include "zr_lcd.h"
#include "zr_timer.h"
#include "zr_touch.h"

volatile ZR_KOVA_t ZR_KOVA;
KOVA_t KOVA;

namespace {

const uint16_t KOVA_COL_START = 0xFFFF;  // screen after start
const uint16_t KOVA_COL_HALT = 0xF800;   // no touch controller

uint16_t akt_win = 0;  // child window saved by the first step of a parent redraw
uint32_t touch_counter = 0;  // ticks since the last touch-poll flag, 0..49
uint32_t touch_polls = 0;    // touch polls run; only compared for a change
uint8_t touch_chains = 0;    // touch chains in progress; above 0 inside a callback
volatile uint32_t ticks = 0;  // ticks since KOVA_Init; only the tick interrupt writes it

// The application's periodic hook (KOVA_SetPeriodic).
struct {
  void (*fkt_ptr)(void);
  uint32_t period;
  uint32_t due;  // tick count at which it runs next
} periodic = {nullptr, 0, 0};

bool P_KOVA_PeriodicDue(void) {
  return periodic.fkt_ptr != nullptr && (int32_t)(ticks - periodic.due) >= 0;
}

// Runs the hook when due; the next time is a whole period after the
// previous one, or after now when KOVA_Do came more than a period late.
void P_KOVA_Periodic(void) {
  if (!P_KOVA_PeriodicDue()) return;
  const uint32_t now = ticks;
  periodic.due += periodic.period;
  if ((int32_t)(now - periodic.due) >= 0) periodic.due = now + periodic.period;
  periodic.fkt_ptr();
}

void P_KOVA_ParentRedraw(void) {
  if (KOVA_WINDOW.update_parent_mode == 1) {
    akt_win = KOVA_WindowGetActivNr();
    if (KOVA_WINDOW.old_window != 0) {
      KOVA_WindowShowPrev();
    } else {
      ZR_LCD_FillScreen(KOVA_COL_START);
    }
    KOVA_WINDOW.update_parent_mode = 2;
  } else if (KOVA_WINDOW.update_parent_mode == 2) {
    KOVA_WindowShow(akt_win);
    KOVA_WINDOW.update_parent_mode = 0;
  }
}

// Copies the touch driver's record into the snapshot and offers it to the
// touch chain. Touch_Data may change between the field reads; every value
// it holds is on the screen.
//
// A callback runs inside the chain and may itself call KOVA_Do, for
// instance to wait for a confirm window; that KOVA_Do polls the touch
// again while the outer chain is still in progress. Three rules keep one
// press one press:
// - Each type records the panel's state before its reaction runs, so the
//   inner poll finds the press that called back already seen there.
// - An inner poll that finds the panel still pressed since the previous
//   poll hands the press to every type as held (blocked): the types after
//   the one that took it have not seen it yet and would take it as new.
//   A release, and a press after it, go through the chain as usual, so
//   the widgets of the active window keep working inside the callback.
// - An outer chain stops at the type whose callback polled: the later
//   types have already seen the newer polls, and the stale snapshot of
//   the outer poll must not overwrite what they recorded.
// Without a nested poll none of this changes what a poll does.
void P_KOVA_TouchPoll(void) {
  const bool was_pressed = KOVA.touch.pressed;
  if (Touch_Data.status == TOUCH_PRESSED) {
    KOVA.touch.pressed = true;
    KOVA.touch.xp = Touch_Data.pos.xp;
    KOVA.touch.yp = Touch_Data.pos.yp;
  } else {
    KOVA.touch.pressed = false;
    KOVA.touch.xp = 0;
    KOVA.touch.yp = 0;
  }
  ++touch_polls;
  const bool held = touch_chains > 0 && was_pressed && KOVA.touch.pressed;
  touch_chains++;
  P_KOVA_TypesTouch(KOVA.touch.pressed, KOVA.touch.xp, KOVA.touch.yp, held, &touch_polls);
  touch_chains--;
}

}  // namespace

// ---- Start-up ----------------------------------------------------------------

void P_KOVA_InitLCD(void) {
  ZR_LCD_Init();
  ZR_LCD_FillScreen(KOVA_COL_START);
}

// One tick per (899 + 1) x (99 + 1) = 90,000 timer clocks.
void P_KOVA_InitTIM(void) {
  P_Timer_Start(TIM6, RCC_APB1Periph_TIM6, 899, 99, TIM6_DAC_IRQn);
}

// A function of its own in the image too, though the program calls it once.
__attribute__((noinline)) void KOVA_Init(void) {
  ZR_KOVA.pause_cnt = 0;
  ZR_KOVA.touch_flag = 0;
  touch_counter = 0;  // zero after reset anyway; a restarted library counts afresh
  ticks = 0;
  periodic.fkt_ptr = nullptr;
  KOVA.touch.pressed = false;
  KOVA.touch.xp = 0;
  KOVA.touch.yp = 0;

  P_KOVA_InitLCD();
  if (ZR_Touch_Init() == ERROR) {
    // Without touch input the GUI is useless: show red and stop here.
    ZR_LCD_FillScreen(KOVA_COL_HALT);
    for (;;) BOARD_Idle();
  }
  P_KOVA_InitTIM();
  KOVA_WindowInit();
  P_KOVA_TypesInit();
}

// ---- Tick --------------------------------------------------------------------

extern "C" void TIM6_DAC_IRQHandler(void) {
  if (TIM_GetITStatus(TIM6, TIM_IT_Update) == RESET) return;
  TIM_ClearITPendingBit(TIM6, TIM_IT_Update);
  touch_counter++;
  if (touch_counter >= KOVA_TOUCH_POLL_TICKS) {
    touch_counter = 0;
    ZR_KOVA.touch_flag = 1;
  }
  ZR_KOVA.pause_cnt = ZR_KOVA.pause_cnt + 1;  // only the interrupt writes it while counting
  ticks = ticks + 1;
}

// ---- Main loop ---------------------------------------------------------------

// Kept a function of its own even where the link inlines across modules:
// one call is one pass of the main loop, which the emulated chip counts
// and times at the function's entry.
__attribute__((noinline)) void KOVA_Do(void) {
  BOARD_LoopPass();
  P_KOVA_ParentRedraw();

  // The window's background is painted once: not under the widgets that
  // the update chain below paints wholly anyway. A touch poll between the
  // two may call back into the application, which must find the whole
  // background on the screen: when one is due, the background is painted
  // in full first (before, if it is already due; after, if its flag rose
  // meanwhile).
  bool behind = false;
  if (KOVA_WINDOW.update_window) {
    KOVA_WINDOW.update_window = false;
    if (ZR_KOVA.touch_flag == 1) {
      KOVA_WindowUpdate();
    } else {
      behind = P_KOVA_WindowUpdateBehind();
    }
    KOVA_WINDOW.update_all = true;
  }

  if (ZR_KOVA.touch_flag == 1) {
    ZR_KOVA.touch_flag = 0;
    if (behind) KOVA_WindowUpdate();
    P_KOVA_TouchPoll();
  }

  P_KOVA_Periodic();

  P_KOVA_TypesUpdate(KOVA_WINDOW.update_all);

  if (KOVA_WINDOW.update_all) KOVA_WINDOW.update_all = false;
}

bool KOVA_PassIdle(void) {
  if (KOVA_WINDOW.update_parent_mode != 0 || KOVA_WINDOW.update_window || KOVA_WINDOW.update_all) return false;
  if (ZR_KOVA.touch_flag == 1) return false;
  if (P_KOVA_PeriodicDue()) return false;
  return !P_KOVA_TypesPending();
}

void KOVA_ReDraw(void) {
  P_KOVA_WindowRequestRepaint();
  KOVA_Do();
}

void KOVA_Pause_ms(uint32_t delay) {
  ZR_KOVA.pause_cnt = 0;
  while (ZR_KOVA.pause_cnt < delay) BOARD_Idle();
}

uint32_t KOVA_GetUsedRam(void) { return KOVA_WINDOW.ram_used; }

uint32_t KOVA_GetTicks(void) { return ticks; }

void KOVA_SetPeriodic(void (*fkt_ptr)(void), uint32_t period_ms) {
  periodic.fkt_ptr = period_ms == 0 ? nullptr : fkt_ptr;
  periodic.period = period_ms;
  periodic.due = ticks + period_ms;
}
