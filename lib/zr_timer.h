// SPDX-License-Identifier: MIT
// Periodic timer start shared by the drivers: a timer on the APB1 bus
// counting up at the 84 MHz timer clock, raising its update interrupt
// every (prescaler + 1) x (period + 1) timer clocks at priority 0. The
// core tick (TIM6) and the touch driver's sampling timer (TIM5) start
// this way.
#ifndef ZR_TIMER_H
#define ZR_TIMER_H

#include <stdint.h>

#include "stm32f4xx.h"

// Starts `tim`, whose clock bit on the APB1 bus is `clock` and whose
// interrupt channel is `irq`, in this order: its clock on; the time base
// (prescaler, period, counting up, clock division 1); the period register
// buffered; the counter on; the update interrupt on; the channel enabled
// with pre-emption and sub-priority 0.
void P_Timer_Start(TIM_TypeDef* tim, uint32_t clock, uint16_t prescaler, uint32_t period, IRQn_Type irq);

#endif
