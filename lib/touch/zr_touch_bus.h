// SPDX-License-Identifier: MIT
// The touch driver's wiring: the two steps that depend on how the board
// connects its controller. Exactly one of the files beside this header is
// built into each board's library, as the board's board.cmake names it
// (KOVA_BOARD_TOUCH): zr_touch_pins.cpp, the ADS7843 on five GPIO pins with the
// serial protocol in software (the default board), or zr_touch_spi.cpp,
// an XPT2046 on an SPI peripheral. Sampling, averaging, calibration and
// the plausibility check (zr_touch.cpp) are the same for both. The
// conversion frame itself, P_Touch_Frame, is declared in zr_touch.h.
#ifndef ZR_TOUCH_BUS_H
#define ZR_TOUCH_BUS_H

#include <stdint.h>

// Clocks and pins of the controller's interface, idle: chip select high.
void P_Touch_InitIO(void);
// The pen interrupt line: 0 while the panel is pressed, 1 otherwise.
uint8_t P_Touch_PEN(void);

#endif
