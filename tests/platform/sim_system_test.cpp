// Clock start-up of the simulated board: SystemInit leaves the clock
// registers as the start-up leaves them on the chip with the 8 MHz
// crystal running, each field read against the board's clock tree.
#include "kova_test.h"

TEST_F(BoardTest, SystemInitSetsUpTheBoardsClockTree) {
  SystemInit();
  const uint32_t pll = RCC->PLLCFGR;
  EXPECT_EQ(pll & 0x3F, 8u);                             // M: 8 MHz in, 1 MHz to the VCO
  EXPECT_EQ((pll >> 6) & 0x1FF, 336u);                   // N: VCO 336 MHz
  EXPECT_EQ(((pll >> 16) & 3) * 2 + 2, 2u);              // P: SYSCLK 168 MHz
  EXPECT_EQ((pll >> 24) & 0xF, 7u);                      // Q: 48 MHz
  EXPECT_NE(pll & (1UL << 22), 0u);                      // the crystal feeds the PLL
  EXPECT_EQ(RCC->CR & 0x03030000, 0x03030000u);          // crystal and PLL on and ready
  const uint32_t cfgr = RCC->CFGR;
  EXPECT_EQ(cfgr & 3, 2u);                               // system clock from the PLL
  EXPECT_EQ((cfgr >> 2) & 3, 2u);                        // and reported so
  EXPECT_EQ((cfgr >> 4) & 0xF, 0u);                      // AHB 168 MHz
  EXPECT_EQ((cfgr >> 10) & 7, 5u);                       // APB1 / 4: 42 MHz, timers 84 MHz
  EXPECT_EQ((cfgr >> 13) & 7, 4u);                       // APB2 / 2: 84 MHz
  EXPECT_EQ(FLASH->ACR, 0x0605u);                        // 5 wait states, both caches
  EXPECT_NE(PWR->CR & (1UL << 14), 0u);                  // voltage scale 1
  EXPECT_EQ(SCB->VTOR, 0x08000000u);                     // vectors in flash
}
