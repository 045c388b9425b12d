// Core runtime and main loop.
#include "kova_core.h"

#include "kova_button.h"
#include "kova_checkbox.h"
#include "kova_label.h"
#include "kova_led.h"
#include "kova_panel.h"
#include "kova_radiobtn.h"
#include "kova_text.h"
#include "kova_window.h"
#include "lcd_st7783.h"
#include "zr_touch.h"

volatile ZR_KOVA_t ZR_KOVA;
KOVA_t KOVA;

namespace {

typedef bool (*KOVA_TOUCH_FKT_t)(bool pressed, uint16_t x, uint16_t y, bool blocked);

typedef struct {
  bool* update;  // the registry's update flag
  void (*fkt)(void);
} KOVA_UPDATE_STEP_t;

// The touch chain: the order in which the widget types see a touch. A
// type that takes a new press blocks every type after it.
const KOVA_TOUCH_FKT_t KOVA_TOUCH_CHAIN[] = {
    KOVA_ButtonTouch,       // 1
    KOVA_CheckboxTouch,     // 2
    KOVA_RadioButtonTouch,  // 3
};

// The update chain, which is also the painting order of a full repaint:
// panels beneath everything, the graph last.
const KOVA_UPDATE_STEP_t KOVA_UPDATE_CHAIN[] = {
    {&KOVA_PANEL.update, KOVA_PanelUpdate},    // 1
    {&KOVA_TEXT.update, KOVA_TextUpdate},      // 2
    {&KOVA_BUTTON.update, KOVA_ButtonUpdate},  // 3
    {&KOVA_LED.update, KOVA_LedUpdate},        // 4
    {&KOVA_LABEL.update, KOVA_LabelUpdate},    // 5
    {&KOVA_CHECKBOX.update, KOVA_CheckboxUpdate},  // 6
    {&KOVA_RBTN.update, KOVA_RadioButtonUpdate},   // 8
};

// Registries emptied by KOVA_Init, in this order.
void (*const KOVA_REGISTRY_INIT[])(void) = {
    KOVA_WindowInit,
    KOVA_TextInit,
    KOVA_PanelInit,
    KOVA_ButtonInit,
    KOVA_LedInit,
    KOVA_LabelInit,
    KOVA_CheckboxInit,
    KOVA_RadioButtonInit,
};

const uint16_t KOVA_COL_START = 0xFFFF;  // screen after start
const uint16_t KOVA_COL_HALT = 0xF800;   // no touch controller

uint16_t akt_win = 0;  // child window saved by the first step of a parent redraw
uint32_t touch_counter = 0;  // ticks since the last touch-poll flag, 0..49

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
void P_KOVA_TouchPoll(void) {
  if (Touch_Data.status == TOUCH_PRESSED) {
    KOVA.touch.pressed = true;
    KOVA.touch.xp = Touch_Data.pos.xp;
    KOVA.touch.yp = Touch_Data.pos.yp;
  } else {
    KOVA.touch.pressed = false;
    KOVA.touch.xp = 0;
    KOVA.touch.yp = 0;
  }
  bool touch_aktion = false;
  for (KOVA_TOUCH_FKT_t touch : KOVA_TOUCH_CHAIN) {
    touch_aktion = touch(KOVA.touch.pressed, KOVA.touch.xp, KOVA.touch.yp, touch_aktion);
  }
}

}  // namespace

// ---- Start-up ----------------------------------------------------------------

void P_KOVA_InitLCD(void) {
  ZR_LCD_Init();
  ZR_LCD_FillScreen(KOVA_COL_START);
}

void P_KOVA_InitTIM(void) {
  RCC_APB1PeriphClockCmd(RCC_APB1Periph_TIM6, ENABLE);
  TIM_TimeBaseInitTypeDef init;
  init.TIM_Prescaler = 899;
  init.TIM_Period = 99;  // (899 + 1) x (99 + 1) = 90,000 timer clocks per tick
  init.TIM_ClockDivision = TIM_CKD_DIV1;
  init.TIM_CounterMode = TIM_CounterMode_Up;
  init.TIM_RepetitionCounter = 0;
  TIM_TimeBaseInit(TIM6, &init);
  TIM_ARRPreloadConfig(TIM6, ENABLE);
  TIM_Cmd(TIM6, ENABLE);
}

void P_KOVA_InitNVIC(void) {
  TIM_ITConfig(TIM6, TIM_IT_Update, ENABLE);
  NVIC_InitTypeDef init;
  init.NVIC_IRQChannel = TIM6_DAC_IRQn;
  init.NVIC_IRQChannelPreemptionPriority = 0;
  init.NVIC_IRQChannelSubPriority = 0;
  init.NVIC_IRQChannelCmd = ENABLE;
  NVIC_Init(&init);
}

void KOVA_Init(void) {
  ZR_KOVA.pause_cnt = 0;
  ZR_KOVA.touch_flag = 0;
  touch_counter = 0;  // zero after reset anyway; a restarted library counts afresh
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
  P_KOVA_InitNVIC();
  for (void (*init)(void) : KOVA_REGISTRY_INIT) init();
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
}

// ---- Main loop ---------------------------------------------------------------

void KOVA_Do(void) {
  P_KOVA_ParentRedraw();

  if (KOVA_WINDOW.update_window) {
    KOVA_WINDOW.update_window = false;
    KOVA_WindowUpdate();
    KOVA_WINDOW.update_all = true;
  }

  if (ZR_KOVA.touch_flag == 1) {
    ZR_KOVA.touch_flag = 0;
    P_KOVA_TouchPoll();
  }

  for (const KOVA_UPDATE_STEP_t& step : KOVA_UPDATE_CHAIN) {
    if (*step.update || KOVA_WINDOW.update_all) {
      *step.update = false;
      step.fkt();
    }
  }

  if (KOVA_WINDOW.update_all) KOVA_WINDOW.update_all = false;
}

void KOVA_ReDraw(void) {
  KOVA_WINDOW.update_window = true;
  KOVA_Do();
}

void KOVA_Pause_ms(uint32_t delay) {
  ZR_KOVA.pause_cnt = 0;
  while (ZR_KOVA.pause_cnt < delay) BOARD_Idle();
}

uint32_t KOVA_GetUsedRam(void) { return KOVA_WINDOW.ram_used; }
