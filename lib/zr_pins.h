// SPDX-License-Identifier: MIT
// Pin set-up shared by the drivers: a table of pins, each made an input,
// an output or an alternate-function pin with its pull, push-pull, at one
// speed, in the order of the table.
#ifndef ZR_PINS_H
#define ZR_PINS_H

#include <stddef.h>
#include <stdint.h>

#include "stm32f4xx.h"

typedef struct {
  GPIO_TypeDef* port;
  uint16_t pin;
  GPIOMode_TypeDef mode;
  GPIOPuPd_TypeDef pull;
} BOARD_PIN_t;

// One GPIO_Init per entry of `pins`, in order.
void P_Pins_Init(const BOARD_PIN_t* pins, size_t count, GPIOSpeed_TypeDef speed);

#endif
