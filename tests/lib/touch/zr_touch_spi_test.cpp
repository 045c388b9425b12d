// SPDX-License-Identifier: MIT
// The touch driver's SPI wiring (lib/touch/zr_touch_spi.cpp) against the
// simulated XPT2046 on SPI2: the pins and the peripheral it sets up, the
// frames a pressed sample takes and their time on the board's clocks, and
// the controller's checks of the serial clock. The tests every wiring
// passes are in tests/lib/zr_touch_test.cpp.
#include "board_touch_spi.h"
#include "sim_cpu.h"
#include "xpt2046.h"
#include "zr_touch_test.h"

TEST_F(BoardTest, TouchInitSetsUpTheSpiPinsAndThePeripheral) {
  ASSERT_EQ(sim_board_touch_wiring(), SIM_TOUCH_SPI);
  ASSERT_EQ(ZR_Touch_Init(), SUCCESS);
  EXPECT_NE(SIM_RCC.AHB1ENR & RCC_AHB1Periph_GPIOB, 0u);
  EXPECT_NE(SIM_RCC.APB1ENR & RCC_APB1Periph_SPI2, 0u);
  struct Pin {
    int pin;
    uint32_t mode, pull, af;
  } pins[] = {
      {13, GPIO_Mode_AF, GPIO_PuPd_NOPULL, 5},  // SCK
      {14, GPIO_Mode_AF, GPIO_PuPd_UP, 5},      // MISO, pulled up
      {15, GPIO_Mode_AF, GPIO_PuPd_NOPULL, 5},  // MOSI
      {12, GPIO_Mode_OUT, GPIO_PuPd_NOPULL, 0}, // chip select
      {11, GPIO_Mode_IN, GPIO_PuPd_UP, 0},      // PENIRQ
  };
  for (const Pin& p : pins) {
    SCOPED_TRACE(::testing::Message() << "PB" << p.pin);
    EXPECT_EQ((SIM_GPIOB.MODER >> (2 * p.pin)) & 3, p.mode);
    EXPECT_EQ((SIM_GPIOB.PUPDR >> (2 * p.pin)) & 3, p.pull);
    EXPECT_EQ((SIM_GPIOB.AFR[p.pin >> 3] >> (4 * (p.pin & 7))) & 0xF, p.af);
  }
  EXPECT_EQ(SIM_GPIOB.ODR & GPIO_Pin_12, GPIO_Pin_12);  // idle: deselected
  // Master, software NSS held high, enabled; 8-bit frames, MSB first, clock
  // idle low taken on the first edge, PCLK / 64.
  EXPECT_EQ(SIM_SPI2.CR1, SPI_CR1_MSTR | SPI_CR1_SSM | SPI_CR1_SSI | SPI_CR1_SPE | SPI_BaudRatePrescaler_64);
  EXPECT_EQ(SIM_SPI2.I2SCFGR & SPI_I2SCFGR_I2SMOD, 0u);
}

// On the board's clocks (SystemInit: PCLK1 42 MHz): 656 kHz, each phase
// of the clock 762 ns, within the controller's 2.5 MHz.
TEST_F(TouchTest, SerialClockKeepsTwiceTheControllersMinimumPhases) {
  SystemInit();
  ASSERT_EQ(sim_rcc_pclk1_hz(), BOARD_TOUCH_SPI_PCLK_HZ);
  EXPECT_EQ(sim_spi_sck_hz(&SIM_SPI2), BOARD_TOUCH_SPI_PCLK_HZ / 64);
  EXPECT_LE(sim_spi_sck_hz(&SIM_SPI2), XPT2046_DCLK_MAX_HZ / 2);
}

// Each byte: the TXE poll and the write, RXNE polls until the frame of
// 8 x 64 PCLK1 cycles (2,048 HCLK) has ended, the read; every access one
// SIM_SPI_ACCESS_HCLK.
TEST_F(TouchTest, APressedSampleIsNineFramesOfThreeBytesAndLosesNoTick) {
  SystemInit();
  const uint64_t frame_hclk = 8ULL * 64 * (SIM_HCLK_HZ / BOARD_TOUCH_SPI_PCLK_HZ);
  const uint64_t polls = (frame_hclk + SIM_SPI_ACCESS_HCLK - 1) / SIM_SPI_ACCESS_HCLK;
  const uint64_t byte_hclk = (3 + polls) * SIM_SPI_ACCESS_HCLK;
  sim_panel_press(120, 160);
  const uint32_t frames = sim_spi_frames(&SIM_SPI2);
  const uint64_t before = sim_hclk();
  P_Touch_ReadRaw(MW_4);
  EXPECT_EQ(sim_spi_frames(&SIM_SPI2) - frames, 9u * XPT2046_FRAME_BYTES);
  EXPECT_EQ(sim_hclk() - before, 9u * XPT2046_FRAME_BYTES * byte_hclk);
  EXPECT_LT(sim_hclk() - before, SIM_CYCLES_PER_TICK * SIM_HCLK_PER_CYCLE);
  EXPECT_EQ(Touch_Kal.temp.xp, 0);  // converted only by a poll
  Poll(2);
  EXPECT_EQ(Touch_Data.status, TOUCH_PRESSED);
  EXPECT_POS(120, 160);
  EXPECT_EQ(sim_spi_violations(&SIM_SPI2), 0u);
  EXPECT_EQ(sim_touch_timing_violations(), 0u);
  EXPECT_EQ(sim_irq_lost(&SIM_TIM6), 0u);
}

// The controller's checks, seen through the driver's frame with the
// peripheral set up otherwise: a clock above its maximum, a clock that
// idles high or takes data on the second edge.
TEST_F(TouchTest, ControllerCountsFramesOutsideItsSerialTiming) {
  SystemInit();
  struct Case {
    const char* name;
    uint32_t clock_bits;  // BR, CPOL, CPHA
    bool counted;
  } cases[] = {
      {"PCLK / 64, mode 0", SPI_BaudRatePrescaler_64, false},
      {"PCLK / 16, 2.6 MHz", SPI_BaudRatePrescaler_16, true},
      {"PCLK / 32, 1.3 MHz", SPI_BaudRatePrescaler_32, false},
      {"clock idles high", SPI_BaudRatePrescaler_64 | SPI_CR1_CPOL, true},
      {"data on the second edge", SPI_BaudRatePrescaler_64 | SPI_CR1_CPHA, true},
  };
  const uint32_t keep = SIM_SPI2.CR1 & ~(SPI_CR1_BR | SPI_CR1_CPOL | SPI_CR1_CPHA | SPI_CR1_SPE);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    sim_spi_write(&SIM_SPI2, offsetof(SPI_TypeDef, CR1), keep);
    sim_spi_write(&SIM_SPI2, offsetof(SPI_TypeDef, CR1), keep | c.clock_bits | SPI_CR1_SPE);
    const uint32_t before = sim_touch_timing_violations();
    (void)P_Touch_Frame((uint32_t)ADS7843_CONTROL(ADS7843_CHANNEL_X) << 16);
    EXPECT_EQ(sim_touch_timing_violations() - before, c.counted ? XPT2046_FRAME_BYTES : 0u);
  }
  EXPECT_EQ(sim_spi_violations(&SIM_SPI2), 0u);
}
