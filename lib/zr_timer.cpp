// SPDX-License-Identifier: MIT
// Periodic timer start shared by the drivers.
#include "zr_timer.h"

void P_Timer_Start(TIM_TypeDef* tim, uint32_t clock, uint16_t prescaler, uint32_t period, IRQn_Type irq) {
  // Comes first because a timer without its clock ignores register writes.
  RCC_APB1PeriphClockCmd(clock, ENABLE);
  TIM_TimeBaseInitTypeDef base;
  base.TIM_Prescaler = prescaler;
  base.TIM_CounterMode = TIM_CounterMode_Up;
  base.TIM_Period = period;
  base.TIM_ClockDivision = TIM_CKD_DIV1;
  base.TIM_RepetitionCounter = 0;
  TIM_TimeBaseInit(tim, &base);
  TIM_ARRPreloadConfig(tim, ENABLE);
  TIM_Cmd(tim, ENABLE);

  // TIM_TimeBaseInit forces an update to load the prescaler, which already sets the update flag,
  // so the first interrupt comes once the channel is enabled, not a period later.
  TIM_ITConfig(tim, TIM_IT_Update, ENABLE);
  NVIC_InitTypeDef nvic;
  nvic.NVIC_IRQChannel = irq;
  nvic.NVIC_IRQChannelPreemptionPriority = 0;
  nvic.NVIC_IRQChannelSubPriority = 0;
  nvic.NVIC_IRQChannelCmd = ENABLE;
  NVIC_Init(&nvic);
}
