// SPDX-License-Identifier: MIT
// Register accessors of the simulated board: accesses to a block that a
// device model owns reach the model, others are plain memory.
#include "kova_test.h"

class SimBusTest : public BoardTest {};

TEST_F(SimBusTest, ClockControllerAccessesReachTheModel) {
  BOARD_Write32(&RCC->CR, BOARD_Read32(&RCC->CR) | RCC_CR_HSEON);
  (void)RCC->CR;  // a plain read is no poll
  EXPECT_EQ(sim_rcc_hse_polls(), 0u);
  for (uint32_t n = 1; n <= 3; n++) {
    (void)BOARD_Read32(&RCC->CR);
    EXPECT_EQ(sim_rcc_hse_polls(), n);
  }
  BOARD_Write32(&RCC->CFGR, RCC_CFGR_SWS);  // read-only field
  EXPECT_EQ(BOARD_Read32(&RCC->CFGR), 0u);
}

TEST_F(SimBusTest, FlashAndPowerAccessesReachTheModel) {
  BOARD_Write32(&FLASH->ACR, 0xFFFFFFFF);
  EXPECT_EQ(BOARD_Read32(&FLASH->ACR), 0x00001F07u);  // LATENCY, PRFTEN, ICEN, DCEN, ICRST, DCRST
  BOARD_Write32(&PWR->CR, 0);  // power controller without its clock
  EXPECT_EQ(SIM_PWR.CR, PWR_CR_VOS);
  EXPECT_EQ(BOARD_Read32(&PWR->CR), 0u);
}

TEST_F(SimBusTest, OtherRegistersArePlainMemory) {
  BOARD_Write32(&TIM6->ARR, 0x1234);
  EXPECT_EQ(SIM_TIM6.ARR, 0x1234u);
  SIM_TIM6.PSC = 77;
  EXPECT_EQ(BOARD_Read32(&TIM6->PSC), 77u);
  BOARD_Write32(&SCB->VTOR, FLASH_BASE);
  EXPECT_EQ(SIM_SCB.VTOR, FLASH_BASE);
}
