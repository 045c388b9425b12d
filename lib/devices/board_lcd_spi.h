// SPDX-License-Identifier: MIT
// A board whose ILI9341 display is wired to the SPI1 peripheral in the
// controller's 4-wire serial mode: serial clock, data in (MOSI) and data
// out (MISO) on SPI1's pins, chip select, data/command select and reset
// on GPIO pins, the backlight on PB0 as on the parallel boards. The
// display driver's SPI bus layer (lib/lcd_ili9341_spi.cpp) drives these
// pins; the simulated board attaches its ILI9341 to the same ones.
#ifndef BOARD_LCD_SPI_H
#define BOARD_LCD_SPI_H

#include "stm32f4xx.h"

// SPI1 on APB2 (84 MHz on this board), its pins routed by alternate
// function 5; every pin below is on port A.
#define BOARD_LCD_SPI SPI1
#define BOARD_LCD_SPI_CLOCK RCC_APB2Periph_SPI1
#define BOARD_LCD_SPI_AF GPIO_AF_SPI1
#define BOARD_LCD_SPI_PCLK_HZ 84000000UL
#define BOARD_LCD_SPI_GPIO_CLOCK RCC_AHB1Periph_GPIOA
#define BOARD_LCD_SPI_PORT GPIOA
#define BOARD_LCD_SCK_PIN GPIO_Pin_5  // SCL
#define BOARD_LCD_SCK_SOURCE GPIO_PinSource5
#define BOARD_LCD_MISO_PIN GPIO_Pin_6  // the controller's SDO
#define BOARD_LCD_MISO_SOURCE GPIO_PinSource6
#define BOARD_LCD_MOSI_PIN GPIO_Pin_7  // the controller's SDA
#define BOARD_LCD_MOSI_SOURCE GPIO_PinSource7
#define BOARD_LCD_CS_PIN GPIO_Pin_4  // chip select, active low
#define BOARD_LCD_DC_PIN GPIO_Pin_3  // D/CX: low for a command, high for its parameters and pixels
#define BOARD_LCD_RESET_PIN GPIO_Pin_2  // RESX, active low

#endif
