// SPDX-License-Identifier: MIT
#include "zr_pins.h"

// The port clocks must already run, or the writes are lost; for alternate-function pins the
// function number is not chosen here.
void P_Pins_Init(const BOARD_PIN_t* pins, size_t count, GPIOSpeed_TypeDef speed) {
  for (size_t i = 0; i < count; i++) {
    GPIO_InitTypeDef init;
    init.GPIO_Pin = pins[i].pin;
    init.GPIO_Mode = pins[i].mode;
    init.GPIO_Speed = speed;
    init.GPIO_OType = GPIO_OType_PP;
    init.GPIO_PuPd = pins[i].pull;
    GPIO_Init(pins[i].port, &init);
  }
}
