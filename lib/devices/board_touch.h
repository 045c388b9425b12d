// SPDX-License-Identifier: MIT
// The default board's touch panel: how its ADS7843 is wired to the
// microcontroller's pins, and the linear fit measured on its four-wire
// resistive panel. The touch driver drives these pins and starts from this
// fit; the simulated board puts its controller on the same pins and its
// panel under the same fit.
#ifndef BOARD_TOUCH_H
#define BOARD_TOUCH_H

#include "stm32f4xx.h"

// ---- Wiring ------------------------------------------------------------------
//
// Named from the controller's side: DIN is the controller's data input
// (a microcontroller output), DOUT its data output.
#define BOARD_TOUCH_CS_PORT GPIOA  // chip select, active low
#define BOARD_TOUCH_CS_PIN GPIO_Pin_15
#define BOARD_TOUCH_CLK_PORT GPIOB  // DCLK
#define BOARD_TOUCH_CLK_PIN GPIO_Pin_4
#define BOARD_TOUCH_DIN_PORT GPIOB  // into the controller
#define BOARD_TOUCH_DIN_PIN GPIO_Pin_1
#define BOARD_TOUCH_DOUT_PORT GPIOB  // out of the controller
#define BOARD_TOUCH_DOUT_PIN GPIO_Pin_5
#define BOARD_TOUCH_PEN_PORT GPIOB  // pen interrupt, low while pressed
#define BOARD_TOUCH_PEN_PIN GPIO_Pin_15
// Wired to the touch connector, not used: kept a pulled-up input.
#define BOARD_TOUCH_SPARE_PORT GPIOC
#define BOARD_TOUCH_SPARE_PIN GPIO_Pin_2

// ---- The panel's fit -----------------------------------------------------------
//
// Screen pixel from the two 12-bit readings X and Y of this panel:
//   x = A * X + B * Y + C,  y = D * X + E * Y + F
// fitted through three reference touches, whose readings follow; they map
// to about (120, 289), (23, 163) and (214, 35).
#define BOARD_TOUCH_FIT_A -0.077f
#define BOARD_TOUCH_FIT_B 0.002f
#define BOARD_TOUCH_FIT_C 248.238f
#define BOARD_TOUCH_FIT_D -0.002f
#define BOARD_TOUCH_FIT_E -0.101f
#define BOARD_TOUCH_FIT_F 355.533f
#define BOARD_TOUCH_REF1_X 1685
#define BOARD_TOUCH_REF1_Y 625
#define BOARD_TOUCH_REF2_X 2971
#define BOARD_TOUCH_REF2_Y 1853
#define BOARD_TOUCH_REF3_X 521
#define BOARD_TOUCH_REF3_Y 3166

#endif
