// Clock start-up of the simulated board. The board's clock tree is fixed
// (its timers always count at the 84 MHz of SIM_TIMER_HZ), so SystemInit
// only leaves the registers as the clock start-up leaves them on the chip
// when the 8 MHz crystal oscillator starts. Weak, so that a start-up
// written against the register models takes its place.
#include "kova_sim.h"

namespace {

const uint32_t RCC_CR_HSE_PLL = 0x03030000;   // HSE on and ready, PLL on and ready
const uint32_t RCC_CR_HSI = 0x00000083;       // internal oscillator on and ready, trimmed
const uint32_t RCC_PLLCFGR_BOARD = 0x07405408;  // HSE source, M 8, N 336, P 2, Q 7
const uint32_t RCC_CFGR_BOARD = 0x0000940A;   // PLL as system clock (and reported), APB1 /4, APB2 /2
const uint32_t FLASH_ACR_BOARD = 0x00000605;  // 5 wait states, instruction and data cache
const uint32_t PWR_CR_VOS = 0x00004000;       // regulator voltage scale 1
const uint32_t VECTORS_FLASH = 0x08000000;

}  // namespace

extern "C" __attribute__((weak)) void SystemInit(void) {
  RCC->CR = RCC_CR_HSI | RCC_CR_HSE_PLL;
  RCC->PLLCFGR = RCC_PLLCFGR_BOARD;
  RCC->CFGR = RCC_CFGR_BOARD;
  RCC->CIR = 0;
  RCC->APB1ENR |= RCC_APB1Periph_PWR;
  PWR->CR |= PWR_CR_VOS;
  FLASH->ACR = FLASH_ACR_BOARD;
  SCB->VTOR = VECTORS_FLASH;
}
