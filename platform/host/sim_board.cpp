// SPDX-License-Identifier: MIT
// The simulated board: its register blocks in memory, and the power-on
// reset of every device model on it (clock and timers in sim_clock.cpp,
// pins in sim_gpio.cpp, heap in sim_heap.cpp, clock controller, display
// and touch controller in their own files).
#include <string.h>

#include "kova_sim.h"
#include "sim_internal.h"

GPIO_TypeDef SIM_GPIOA, SIM_GPIOB, SIM_GPIOC, SIM_GPIOD, SIM_GPIOE;
TIM_TypeDef SIM_TIM5, SIM_TIM6;
FSMC_Bank1_TypeDef SIM_FSMC_Bank1;
FSMC_Bank1E_TypeDef SIM_FSMC_Bank1E;
NVIC_Type SIM_NVIC;
SCB_Type SIM_SCB;

namespace {

// The external-memory controller's reset values (the display model reads
// its timing from them).
void P_FsmcPowerOn(void) {
  memset((void*)&SIM_FSMC_Bank1, 0, sizeof(SIM_FSMC_Bank1));
  SIM_FSMC_Bank1.BTCR[0] = 0x000030DB;  // bank 1 region 1 is enabled at reset
  for (int i = 2; i < 8; i += 2) SIM_FSMC_Bank1.BTCR[i] = 0x000030D2;
  for (int i = 1; i < 8; i += 2) SIM_FSMC_Bank1.BTCR[i] = 0x0FFFFFFF;
  for (int i = 0; i < 7; i++) SIM_FSMC_Bank1E.BWTR[i] = 0x0FFFFFFF;
}

}  // namespace

// Pins first: the display and touch models look at their pins when they
// power on, and the touch model registers as a listener of its ports; the
// SPI peripherals before the touch model, which may attach to one.
void sim_board_power_on(void) {
  sim_gpio_power_on();
  sim_rcc_power_on();  // clock controller, flash interface, power controller
  sim_clock_power_on();
  P_FsmcPowerOn();
  sim_spi_power_on();
  sim_heap_power_on();
  sim_lcd_power_on();
  sim_touch_power_on();
  sim_gpio_refresh();
}
