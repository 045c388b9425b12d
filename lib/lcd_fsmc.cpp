// SPDX-License-Identifier: MIT
// The display bus on FSMC bank 1 region 1.
#include "lcd_fsmc.h"

#include "zr_lcd.h"

namespace {

void P_LCD_AfPins(GPIO_TypeDef* port, const uint8_t* pins, unsigned count) {
  for (unsigned i = 0; i < count; i++) GPIO_PinAFConfig(port, pins[i], GPIO_AF_FSMC);
}

// Both set-ups: reads with `read`, writes with `write` when
// `extended_mode` is FSMC_ExtendedMode_Enable. The mode comes from each
// caller as a constant instead of being derived from `write`: the link's
// optimiser then knows it in the record that the peripheral layer reads,
// and on a board with one timing folds the timing register into one
// constant store (about a hundred bytes less on the ST7783 board).
void P_LCD_FsmcBus(const FSMC_NORSRAMTimingInitTypeDef* read, const FSMC_NORSRAMTimingInitTypeDef* write,
                   uint32_t extended_mode) {
  RCC_AHB3PeriphClockCmd(RCC_AHB3Periph_FSMC, ENABLE);

  FSMC_NORSRAMInitTypeDef init;
  init.FSMC_Bank = FSMC_Bank1_NORSRAM1;
  init.FSMC_DataAddressMux = FSMC_DataAddressMux_Disable;
  init.FSMC_MemoryType = FSMC_MemoryType_SRAM;
  init.FSMC_MemoryDataWidth = FSMC_MemoryDataWidth_16b;
  init.FSMC_BurstAccessMode = FSMC_BurstAccessMode_Disable;
  init.FSMC_AsynchronousWait = FSMC_AsynchronousWait_Disable;
  init.FSMC_WaitSignalPolarity = FSMC_WaitSignalPolarity_Low;
  init.FSMC_WrapMode = FSMC_WrapMode_Disable;
  init.FSMC_WaitSignalActive = FSMC_WaitSignalActive_BeforeWaitState;
  init.FSMC_WriteOperation = FSMC_WriteOperation_Enable;
  init.FSMC_WaitSignal = FSMC_WaitSignal_Disable;
  init.FSMC_ExtendedMode = extended_mode;
  init.FSMC_WriteBurst = FSMC_WriteBurst_Disable;
  // The peripheral layer only reads the timing records.
  init.FSMC_ReadWriteTimingStruct = const_cast<FSMC_NORSRAMTimingInitTypeDef*>(read);
  init.FSMC_WriteTimingStruct = const_cast<FSMC_NORSRAMTimingInitTypeDef*>(write);
  FSMC_NORSRAMInit(&init);
  FSMC_NORSRAMCmd(FSMC_Bank1_NORSRAM1, ENABLE);
}

}  // namespace

void P_LCD_FsmcInitIO(void) {
  RCC_AHB1PeriphClockCmd(RCC_AHB1Periph_GPIOB | RCC_AHB1Periph_GPIOD | RCC_AHB1Periph_GPIOE, ENABLE);

  P_LCD_InitBacklight();

  // Data lines, strobes, chip select and A19 (data/command select).
  GPIO_InitTypeDef init;
  static const uint8_t port_d_pins[] = {0, 1, 4, 5, 7, 8, 9, 10, 14, 15};
  static const uint8_t port_e_pins[] = {3, 7, 8, 9, 10, 11, 12, 13, 14, 15};
  init.GPIO_Mode = GPIO_Mode_AF;
  init.GPIO_Speed = GPIO_Speed_100MHz;
  init.GPIO_OType = GPIO_OType_PP;
  init.GPIO_PuPd = GPIO_PuPd_NOPULL;
  P_LCD_AfPins(GPIOD, port_d_pins, sizeof(port_d_pins));
  init.GPIO_Pin = 0xC7B3;
  GPIO_Init(GPIOD, &init);
  P_LCD_AfPins(GPIOE, port_e_pins, sizeof(port_e_pins));
  init.GPIO_Pin = 0xFF88;
  GPIO_Init(GPIOE, &init);
}

void P_LCD_FsmcInitBus(const FSMC_NORSRAMTimingInitTypeDef* timing) {
  P_LCD_FsmcBus(timing, timing, FSMC_ExtendedMode_Disable);
}

void P_LCD_FsmcInitBusSplit(const FSMC_NORSRAMTimingInitTypeDef* read, const FSMC_NORSRAMTimingInitTypeDef* write) {
  P_LCD_FsmcBus(read, write, FSMC_ExtendedMode_Enable);
}
