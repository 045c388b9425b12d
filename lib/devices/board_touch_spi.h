// SPDX-License-Identifier: MIT
// A board whose touch panel is read through an XPT2046 on the SPI2
// peripheral: its serial clock and data on SPI2's pins, its chip select
// and its pen interrupt on GPIO pins. The panel and its fit are the ones
// of board_touch.h. The touch driver's SPI wiring (lib/touch/
// zr_touch_spi.cpp) drives these pins; the simulated board attaches its
// XPT2046 to the same ones.
#ifndef BOARD_TOUCH_SPI_H
#define BOARD_TOUCH_SPI_H

#include "stm32f4xx.h"

// ---- Wiring ------------------------------------------------------------------
//
// SPI2 on APB1 (42 MHz on this board), its pins routed by alternate
// function 5.
#define BOARD_TOUCH_SPI SPI2
#define BOARD_TOUCH_SPI_CLOCK RCC_APB1Periph_SPI2
#define BOARD_TOUCH_SPI_AF GPIO_AF_SPI2
#define BOARD_TOUCH_SPI_PCLK_HZ 42000000UL
#define BOARD_TOUCH_SPI_GPIO_CLOCK RCC_AHB1Periph_GPIOB  // every pin below is on port B
#define BOARD_TOUCH_SCK_PORT GPIOB  // DCLK
#define BOARD_TOUCH_SCK_PIN GPIO_Pin_13
#define BOARD_TOUCH_SCK_SOURCE GPIO_PinSource13
#define BOARD_TOUCH_MISO_PORT GPIOB  // the controller's DOUT
#define BOARD_TOUCH_MISO_PIN GPIO_Pin_14
#define BOARD_TOUCH_MISO_SOURCE GPIO_PinSource14
#define BOARD_TOUCH_MOSI_PORT GPIOB  // the controller's DIN
#define BOARD_TOUCH_MOSI_PIN GPIO_Pin_15
#define BOARD_TOUCH_MOSI_SOURCE GPIO_PinSource15
#define BOARD_TOUCH_SPI_CS_PORT GPIOB  // chip select, active low, driven as a GPIO output
#define BOARD_TOUCH_SPI_CS_PIN GPIO_Pin_12
#define BOARD_TOUCH_PENIRQ_PORT GPIOB  // pen interrupt, low while pressed
#define BOARD_TOUCH_PENIRQ_PIN GPIO_Pin_11

#endif
