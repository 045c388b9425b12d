// SPDX-License-Identifier: MIT
// The register-level peripheral layer against register blocks in memory.
#include <gtest/gtest.h>
#include <string.h>

#include "stm32f4xx.h"

namespace {

// The whole block is cleared first, so registers outside the pattern, such as IDR, read 0 until a
// test sets them. The port is returned by value, which gives each caller a block of its own.
GPIO_TypeDef FilledPort(uint32_t pattern) {
  GPIO_TypeDef port;
  memset((void*)&port, 0, sizeof(port));
  port.MODER = port.OTYPER = port.OSPEEDR = port.PUPDR = pattern;
  port.AFR[0] = port.AFR[1] = pattern;
  return port;
}

}  // namespace

// A fill of 0x55555555 puts 01 in each two-bit field, so a write of 00, 10 or 11 shows, as does a
// write to a neighbouring pin. Alternate function (10) on pins 8 and 9 turns bits 16 to 19 of
// MODER from 0101 into 1010, hence 0x555A5555. OTYPER has one bit per pin: push-pull there clears
// bits 8 and 9, and 0x555 becomes 0x455.
TEST(PeriphGpio, InitChangesOnlyTheMaskedPins) {
  struct Case {
    // Used in the failure messages only, where it prints in decimal (0x8001 as 32769); GPIO_Init
    // takes its pins from init, so the two must agree.
    uint32_t mask;
    GPIO_InitTypeDef init;
    uint32_t moder, otyper, ospeedr, pupdr;  // expected from a port filled with 0x55555555
  } cases[] = {
      // Output on pins 0 and 15: mode 01, speed 10, open drain, pull-down.
      {0x8001,
       {0x8001, GPIO_Mode_OUT, GPIO_Speed_50MHz, GPIO_OType_OD, GPIO_PuPd_DOWN},
       0x55555555,
       0x55555555 | 0x8001,
       0x95555556,
       0x95555556},
      // Input with pull-up on pin 5: speed and output type are left alone.
      {0x0020, {0x0020, GPIO_Mode_IN, GPIO_Speed_100MHz, GPIO_OType_PP, GPIO_PuPd_UP}, 0x55555155, 0x55555555,
       0x55555555, 0x55555555},
      // Alternate function on pins 8..9, push-pull, 100 MHz, no pull.
      {0x0300,
       {0x0300, GPIO_Mode_AF, GPIO_Speed_100MHz, GPIO_OType_PP, GPIO_PuPd_NOPULL},
       0x555A5555,
       0x55555455,
       0x555F5555,
       0x55505555},
  };
  for (const Case& c : cases) {
    // A fresh port for each case keeps one case's writes out of the next one's expected values.
    GPIO_TypeDef port = FilledPort(0x55555555);
    GPIO_InitTypeDef init = c.init;
    GPIO_Init(&port, &init);
    EXPECT_EQ(port.MODER, c.moder) << "mask " << c.mask;
    EXPECT_EQ(port.OTYPER, c.otyper) << "mask " << c.mask;
    EXPECT_EQ(port.OSPEEDR, c.ospeedr) << "mask " << c.mask;
    EXPECT_EQ(port.PUPDR, c.pupdr) << "mask " << c.mask;
  }
}

TEST(PeriphGpio, AlternateFunctionFieldsAndInputRead) {
  GPIO_TypeDef port = FilledPort(0);
  // Each pin has four bits, pins 0 to 7 in AFR[0] and 8 to 15 in AFR[1]: pin 3 starts at bit 12,
  // pin 15 at bit (15 - 8) * 4 = 28 and pin 8 at bit 0.
  GPIO_PinAFConfig(&port, 3, 12);
  GPIO_PinAFConfig(&port, 15, 12);
  GPIO_PinAFConfig(&port, 8, 7);
  EXPECT_EQ(port.AFR[0], 0x0000C000u);
  EXPECT_EQ(port.AFR[1], 0xC0000007u);
  // The old 12 (1100) has to be cleared first: merely OR-ing in 1 would leave 1101, a leading D in
  // AFR[1].
  GPIO_PinAFConfig(&port, 15, 1);  // rewriting a field replaces it
  EXPECT_EQ(port.AFR[1], 0x10000007u);

  // Bits 15 and 5 are high. The read must give 1 and not the pin's mask, and pin 4 shows that the
  // neighbour of a high pin stays 0.
  port.IDR = 0x8020;
  EXPECT_EQ(GPIO_ReadInputDataBit(&port, GPIO_Pin_5), 1);
  EXPECT_EQ(GPIO_ReadInputDataBit(&port, GPIO_Pin_15), 1);
  EXPECT_EQ(GPIO_ReadInputDataBit(&port, GPIO_Pin_4), 0);
}

TEST(PeriphFsmc, InitProgramsControlAndTimingWithoutMappingTheBank) {
  // The first three values land at bits 0, 4 and 8 of the timing register: 9 + (1 << 4) + (7 << 8)
  // = 0x0719.
  FSMC_NORSRAMTimingInitTypeDef t = {9, 1, 7, 0, 0, 0, FSMC_AccessMode_A};
  FSMC_NORSRAMInitTypeDef init = {FSMC_Bank1_NORSRAM1,
                                  FSMC_DataAddressMux_Disable,
                                  FSMC_MemoryType_SRAM,
                                  FSMC_MemoryDataWidth_16b,
                                  FSMC_BurstAccessMode_Disable,
                                  FSMC_AsynchronousWait_Disable,
                                  FSMC_WaitSignalPolarity_Low,
                                  FSMC_WrapMode_Disable,
                                  FSMC_WaitSignalActive_BeforeWaitState,
                                  FSMC_WriteOperation_Enable,
                                  FSMC_WaitSignal_Disable,
                                  FSMC_ExtendedMode_Disable,
                                  FSMC_WriteBurst_Disable,
                                  &t,
                                  &t};
  FSMC_NORSRAMInit(&init);
  EXPECT_EQ(SIM_FSMC_Bank1.BTCR[0], 0x1010u);  // 16-bit SRAM, writes enabled, not mapped
  EXPECT_EQ(SIM_FSMC_Bank1.BTCR[1], 0x0719u);  // data set-up 7, hold 1, set-up 9
  // With extended mode disabled the write timing register gets this fixed value, although init
  // also passes t as the write timing.
  EXPECT_EQ(SIM_FSMC_Bank1E.BWTR[0], 0x0FFFFFFFu);
  FSMC_NORSRAMCmd(FSMC_Bank1_NORSRAM1, ENABLE);
  EXPECT_EQ(SIM_FSMC_Bank1.BTCR[0], 0x1011u);
  // Disabling takes back bit 0 alone, so the bank can be mapped again without another
  // FSMC_NORSRAMInit.
  FSMC_NORSRAMCmd(FSMC_Bank1_NORSRAM1, DISABLE);
  EXPECT_EQ(SIM_FSMC_Bank1.BTCR[0], 0x1010u);
}

TEST(PeriphTim, TimeBaseAndUpdateInterruptFlags) {
  TIM_TypeDef tim;
  memset((void*)&tim, 0, sizeof(tim));
  tim.CR1 = 0x0010;  // counting down before
  // Prescaler and period are each one less than their divisor: from an 84 MHz timer clock, 840
  // gives 100 kHz and 5000 counts give an update every 50 ms.
  TIM_TimeBaseInitTypeDef init = {839, TIM_CounterMode_Up, 4999, TIM_CKD_DIV1, 0};
  TIM_TimeBaseInit(&tim, &init);
  EXPECT_EQ(tim.PSC, 839u);
  EXPECT_EQ(tim.ARR, 4999u);
  // The mask covers direction (bit 4), alignment (bits 5 and 6) and clock division (bits 8 and 9),
  // so the down-counting bit set above must be gone.
  EXPECT_EQ(tim.CR1 & 0x0370, 0u);
  EXPECT_EQ(tim.EGR, 1u);           // prescaler loaded by an update event
  EXPECT_EQ(tim.SR & 1, 0u);        // whose flag was cleared again
  TIM_ARRPreloadConfig(&tim, ENABLE);
  TIM_Cmd(&tim, ENABLE);
  // Preload is bit 7 and the counter enable bit 0; the exact match also shows that neither call
  // disturbs the other's bit.
  EXPECT_EQ(tim.CR1, 0x0081u);

  tim.SR = 1;
  EXPECT_EQ(TIM_GetITStatus(&tim, TIM_IT_Update), RESET);  // flag set but not enabled
  TIM_ITConfig(&tim, TIM_IT_Update, ENABLE);
  EXPECT_EQ(TIM_GetITStatus(&tim, TIM_IT_Update), SET);
  TIM_ClearITPendingBit(&tim, TIM_IT_Update);
  EXPECT_EQ(tim.SR, 0u);
  TIM_ITConfig(&tim, TIM_IT_Update, DISABLE);
  EXPECT_EQ(tim.DIER, 0u);
}

TEST(PeriphNvic, EnableSetsPriorityAndEnableBit) {
  // The block is shared by the whole program, and the exact comparisons of ISER[1] need it to
  // start without enables from elsewhere.
  memset((void*)&SIM_NVIC, 0, sizeof(SIM_NVIC));
  SIM_SCB.AIRCR = 0xFA050000;  // reset grouping: four pre-emption bits
  NVIC_InitTypeDef init = {TIM6_DAC_IRQn, 2, 0, ENABLE};
  NVIC_Init(&init);
  EXPECT_EQ(SIM_NVIC.ISER[1], 1u << (54 - 32));
  // The chip keeps a priority in the upper four bits of its byte, so 2 is stored as 2 << 4 = 0x20.
  EXPECT_EQ(SIM_NVIC.IP[54], 0x20);
  init.NVIC_IRQChannel = TIM5_IRQn;
  init.NVIC_IRQChannelPreemptionPriority = 0;
  NVIC_Init(&init);
  // TIM5 is interrupt 50, bit 50 - 32 = 18; enabling it must leave the bit of TIM6 set.
  EXPECT_EQ(SIM_NVIC.ISER[1], (1u << 22) | (1u << 18));
  init.NVIC_IRQChannelCmd = DISABLE;
  NVIC_Init(&init);
  EXPECT_EQ(SIM_NVIC.ISER[1], 1u << 22);
}

TEST(PeriphRcc, ClockEnablesSetAndClearTheirBits) {
  // One bit is set beforehand to show that enabling and disabling other clocks leaves it alone;
  // ports A and C are bits 0 and 2, which adds 5.
  SIM_RCC.AHB1ENR = 0x00100000;
  RCC_AHB1PeriphClockCmd(RCC_AHB1Periph_GPIOA | RCC_AHB1Periph_GPIOC, ENABLE);
  EXPECT_EQ(SIM_RCC.AHB1ENR, 0x00100005u);
  RCC_AHB1PeriphClockCmd(RCC_AHB1Periph_GPIOA, DISABLE);
  EXPECT_EQ(SIM_RCC.AHB1ENR, 0x00100004u);
  SIM_RCC.APB1ENR = 0;
  RCC_APB1PeriphClockCmd(RCC_APB1Periph_TIM6, ENABLE);
  EXPECT_EQ(SIM_RCC.APB1ENR, 0x10u);
}
