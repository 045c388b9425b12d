// SPDX-License-Identifier: MIT
// The touch driver's pin wiring (lib/touch/zr_touch_pins.cpp) on the
// default board: the six pins it sets up, and what its bit-banged frames
// cost. The tests every wiring passes are in tests/lib/zr_touch_test.cpp.
#include <vector>

#include "zr_touch_test.h"

TEST_F(BoardTest, TouchInitSetsUpItsSixPinsAndNothingElse) {
  GPIO_TypeDef* ports[] = {&SIM_GPIOA, &SIM_GPIOB, &SIM_GPIOC};
  std::vector<GPIO_TypeDef> before;
  for (GPIO_TypeDef* p : ports) before.push_back(*p);
  ASSERT_EQ(ZR_Touch_Init(), SUCCESS);

  EXPECT_EQ(SIM_RCC.AHB1ENR & 0x7, 0x7u);  // ports A, B, C
  struct Pin {
    int port;  // index into ports
    int pin;
    uint32_t mode, pull;
  } pins[] = {
      {0, 15, GPIO_Mode_OUT, GPIO_PuPd_NOPULL}, {1, 4, GPIO_Mode_OUT, GPIO_PuPd_NOPULL},
      {1, 1, GPIO_Mode_OUT, GPIO_PuPd_NOPULL},  {1, 5, GPIO_Mode_IN, GPIO_PuPd_UP},
      {1, 15, GPIO_Mode_IN, GPIO_PuPd_UP},      {2, 2, GPIO_Mode_IN, GPIO_PuPd_UP},
  };
  uint32_t mask2[3] = {0, 0, 0};  // the two-bit fields of the touch pins, per port
  for (const Pin& p : pins) {
    SCOPED_TRACE(::testing::Message() << "port " << p.port << " pin " << p.pin);
    const GPIO_TypeDef* r = ports[p.port];
    mask2[p.port] |= 3u << (2 * p.pin);
    EXPECT_EQ((r->MODER >> (2 * p.pin)) & 3, p.mode);
    EXPECT_EQ((r->PUPDR >> (2 * p.pin)) & 3, p.pull);
    if (p.mode == GPIO_Mode_OUT) {
      EXPECT_EQ((r->OSPEEDR >> (2 * p.pin)) & 3, (uint32_t)GPIO_Speed_50MHz);
      EXPECT_EQ((r->OTYPER >> p.pin) & 1, (uint32_t)GPIO_OType_PP);
    }
  }
  for (int i = 0; i < 3; i++) {
    SCOPED_TRACE(::testing::Message() << "port " << i);
    EXPECT_EQ(ports[i]->MODER & ~mask2[i], before[i].MODER & ~mask2[i]);
    EXPECT_EQ(ports[i]->PUPDR & ~mask2[i], before[i].PUPDR & ~mask2[i]);
    EXPECT_EQ(ports[i]->OSPEEDR & ~mask2[i], before[i].OSPEEDR & ~mask2[i]);
    EXPECT_EQ(ports[i]->OTYPER, before[i].OTYPER);
  }
  // Idle levels: chip select high, clock and data low.
  EXPECT_EQ(SIM_GPIOA.ODR & GPIO_Pin_15, GPIO_Pin_15);
  EXPECT_EQ(SIM_GPIOB.ODR & (GPIO_Pin_4 | GPIO_Pin_1), 0u);
}

TEST_F(TouchTest, APressedSampleKeepsTheTickTimerFree) {
  // Nine frames of 378 busy-wait passes: 40,824 HCLK cycles, 243 us, a
  // quarter of a tick, 0.49 % of the 50 ms between samples.
  const uint64_t before = sim_hclk();
  P_Touch_ReadRaw(MW_4);
  EXPECT_EQ(sim_hclk() - before, 9u * 378u * SIM_BUSY_WAIT_PASS_HCLK);
  EXPECT_LT(sim_hclk() - before, SIM_CYCLES_PER_TICK * SIM_HCLK_PER_CYCLE / 4);
}
