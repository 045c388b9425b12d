// SPDX-License-Identifier: MIT
// Clock start-up of the board: 168 MHz from the 8 MHz crystal through the
// main PLL, with the regulator, the flash wait states and the bus dividers
// set for it. main calls SystemInit first, before any interrupt is enabled.
// Without a running crystal the board stays on the 16 MHz internal
// oscillator with every divider 1.
//
// The clock controller's enables, ready flags and clock switch, the flash
// access control and the power control are read and written through
// BOARD_Read32 / BOARD_Write32: on the simulated board those accesses drive
// the clock controller model.
#include "stm32f4xx.h"

namespace {

// Polls of the crystal's ready flag before its start is given up.
const uint32_t HSE_STARTUP_POLLS = 1280;

// Main PLL from the crystal: 8 MHz / M = 1 MHz into the VCO, x N = 336 MHz,
// / P = 168 MHz system clock, / Q = 48 MHz for the 48 MHz domain.
const uint32_t PLL_M = 8;
const uint32_t PLL_N = 336;
const uint32_t PLL_P = 2;
const uint32_t PLL_Q = 7;
const uint32_t PLL_CONFIG = PLL_M | (PLL_N << RCC_PLLCFGR_PLLN_Pos) | ((PLL_P / 2 - 1) << RCC_PLLCFGR_PLLP_Pos) |
                            RCC_PLLCFGR_PLLSRC | (PLL_Q << RCC_PLLCFGR_PLLQ_Pos);
static_assert(PLL_CONFIG == 0x07405408, "PLL configuration word");

// HCLK = SYSCLK (168 MHz), APB2 = HCLK / 2 (84 MHz), APB1 = HCLK / 4
// (42 MHz; its timers TIM5 and TIM6 count at twice that, 84 MHz).
const uint32_t BUS_DIVIDERS = RCC_CFGR_HPRE_DIV1 | RCC_CFGR_PPRE2_DIV2 | RCC_CFGR_PPRE1_DIV4;
const uint32_t BUS_DIVIDER_FIELDS = RCC_CFGR_HPRE | RCC_CFGR_PPRE1 | RCC_CFGR_PPRE2;

// Flash at 168 MHz and 3.3 V: five wait states, instruction and data
// caches on.
const uint32_t FLASH_WAIT_STATES = 5;
const uint32_t FLASH_ACCESS = FLASH_WAIT_STATES | FLASH_ACR_ICEN | FLASH_ACR_DCEN;
static_assert(FLASH_ACCESS == 0x0605, "flash access control word");

const uint32_t SWS_HSI = RCC_CFGR_SW_HSI << RCC_CFGR_SWS_Pos;
const uint32_t SWS_PLL = RCC_CFGR_SW_PLL << RCC_CFGR_SWS_Pos;

void P_SetBits32(volatile uint32_t* reg, uint32_t bits) { BOARD_Write32(reg, BOARD_Read32(reg) | bits); }
void P_ClearBits32(volatile uint32_t* reg, uint32_t bits) { BOARD_Write32(reg, BOARD_Read32(reg) & ~bits); }

// Starts the crystal oscillator and, once it runs, the PLL with the
// regulator, dividers and flash wait states for 168 MHz, then switches the
// system clock to the PLL. A crystal that is not ready after
// HSE_STARTUP_POLLS polls is switched off again and the clocks stay as
// they are (internal oscillator, dividers 1).
void SetSysClock(void) {
  P_SetBits32(&RCC->CR, RCC_CR_HSEON);
  uint32_t cr = 0;
  uint32_t polls = 0;
  do {
    cr = BOARD_Read32(&RCC->CR);
    polls++;
  } while ((cr & RCC_CR_HSERDY) == 0 && polls < HSE_STARTUP_POLLS);
  if ((cr & RCC_CR_HSERDY) == 0) {
    BOARD_Write32(&RCC->CR, cr & ~RCC_CR_HSEON);
    return;
  }

  // Voltage scale 1 for the full speed; the power controller's registers
  // need its bus clock.
  RCC_APB1PeriphClockCmd(RCC_APB1Periph_PWR, ENABLE);
  P_SetBits32(&PWR->CR, PWR_CR_VOS);

  BOARD_Write32(&RCC->CFGR, (BOARD_Read32(&RCC->CFGR) & ~BUS_DIVIDER_FIELDS) | BUS_DIVIDERS);
  RCC->PLLCFGR = PLL_CONFIG;
  P_SetBits32(&RCC->CR, RCC_CR_PLLON);
  while ((BOARD_Read32(&RCC->CR) & RCC_CR_PLLRDY) == 0) {
  }

  // The wait states before the faster clock, never after it.
  BOARD_Write32(&FLASH->ACR, FLASH_ACCESS);
  BOARD_Write32(&RCC->CFGR, (BOARD_Read32(&RCC->CFGR) & ~RCC_CFGR_SW) | RCC_CFGR_SW_PLL);
  while ((BOARD_Read32(&RCC->CFGR) & RCC_CFGR_SWS) != SWS_PLL) {
  }
}

}  // namespace

// A function of its own in the image, though main is its only caller: the
// start-up code names it as the clock set-up, and a debugger or the image
// check finds it by that name.
extern "C" __attribute__((noinline)) void SystemInit(void) {
  // Back to the reset state of the clock system: the internal oscillator
  // on and driving the system clock, every divider 1, PLL, crystal
  // oscillator and its clock monitor off, PLL configuration at its reset
  // value, no clock interrupts. The PLL and the crystal can only stop once
  // the system clock no longer comes from them.
  P_SetBits32(&RCC->CR, RCC_CR_HSION);
  BOARD_Write32(&RCC->CFGR, 0);
  while ((BOARD_Read32(&RCC->CFGR) & RCC_CFGR_SWS) != SWS_HSI) {
  }
  P_ClearBits32(&RCC->CR, RCC_CR_HSEON | RCC_CR_CSSON | RCC_CR_PLLON);
  RCC->PLLCFGR = RCC_PLLCFGR_RESET;
  P_ClearBits32(&RCC->CR, RCC_CR_HSEBYP);  // writable only while the crystal oscillator is off
  RCC->CIR = 0;

  SetSysClock();

  SCB->VTOR = FLASH_BASE;
}
