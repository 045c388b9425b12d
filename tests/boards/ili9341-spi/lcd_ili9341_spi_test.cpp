// SPDX-License-Identifier: MIT
// The ILI9341's SPI bus layer (lib/lcd_ili9341_spi.cpp) against the
// controller's serial front end on SPI1: the peripheral and the pins it
// sets up, a placement's 8-bit frames and a run's 16-bit ones with their
// time on the serial clock, and the model's checks of the clock and the
// data/command line.
#include "board_lcd_spi.h"
#include "ili9341_regs.h"
#include "kova_test.h"
#include "lcd_ili9341.h"
#include "sim_cpu.h"

namespace {

// On the board's clocks (SystemInit: PCLK2 84 MHz).
class LcdIli9341SpiTest : public BoardTest {
 protected:
  void SetUp() override {
    BoardTest::SetUp();
    SystemInit();
  }
};

// PCLK2 84 MHz / 16: 5.25 MHz, each frame bits x 16 PCLK2 cycles, 2 HCLK each.
const uint64_t HCLK_PER_BIT = 16 * 2;

TEST_F(LcdIli9341SpiTest, InitSetsUpSpi1AndItsPinsAtTheDataSheetClock) {
  ASSERT_EQ(ZR_LCD_Init(), SUCCESS);
  EXPECT_NE(SIM_RCC.APB2ENR & RCC_APB2Periph_SPI1, 0u);
  struct Pin {
    int pin;
    uint32_t mode, af;
    bool high;
  } pins[] = {
      {5, GPIO_Mode_AF, 5, false},  {6, GPIO_Mode_AF, 5, false},  {7, GPIO_Mode_AF, 5, false},  // SCK, MISO, MOSI
      {4, GPIO_Mode_OUT, 0, false},                                                            // chip select, held low
      {3, GPIO_Mode_OUT, 0, true},                                                             // D/C, high between commands
      {2, GPIO_Mode_OUT, 0, true},                                                             // reset released
  };
  for (const Pin& p : pins) {
    SCOPED_TRACE(::testing::Message() << "PA" << p.pin);
    EXPECT_EQ((SIM_GPIOA.MODER >> (2 * p.pin)) & 3, p.mode);
    EXPECT_EQ((SIM_GPIOA.AFR[p.pin >> 3] >> (4 * (p.pin & 7))) & 0xF, p.af);
    if (p.mode == GPIO_Mode_OUT) {
      EXPECT_EQ((SIM_GPIOA.ODR >> p.pin) & 1, p.high ? 1u : 0u);
    }
  }
  EXPECT_EQ(sim_spi_sck_hz(&SIM_SPI1), 5250000u);
  EXPECT_EQ(SIM_SPI1.CR1 & (SPI_CR1_MSTR | SPI_CR1_SPE | SPI_CR1_CPOL | SPI_CR1_CPHA | SPI_CR1_LSBFIRST),
            SPI_CR1_MSTR | SPI_CR1_SPE);
  const sim_ili9341_state_t s = sim_ili9341_state();
  EXPECT_EQ(s.fast_serial_frames, 0u);
  EXPECT_EQ(s.timing_violations, 0u);
  EXPECT_EQ(sim_spi_violations(&SIM_SPI1), 0u);
}

// A placement is eleven byte frames (CASET and PASET with four parameters
// each, RAMWR), a run one 16-bit frame per pixel; the run's time on the
// board is its frames' time, and the pixels land.
TEST_F(LcdIli9341SpiTest, APlacementGoesInByteFramesAndARunInPixelFrames) {
  ASSERT_EQ(ZR_LCD_Init(), SUCCESS);
  const uint32_t frames = sim_spi_frames(&SIM_SPI1);
  ZR_LCD_SetCursor2Draw(10, 20);
  EXPECT_EQ(sim_spi_frames(&SIM_SPI1) - frames, 11u);
  const uint64_t start = sim_hclk();
  ZR_LCD_WriteRun(100, 0x1234);
  ZR_LCD_SetCursor2Draw(0, 0);  // waits until the run has left
  const uint64_t run_hclk = sim_hclk() - start;
  EXPECT_EQ(sim_spi_frames(&SIM_SPI1) - frames, 11u + 100u + 11u);
  EXPECT_GE(run_hclk, 100 * 16 * HCLK_PER_BIT);
  EXPECT_LT(run_hclk, 100 * 16 * HCLK_PER_BIT + 11 * 8 * HCLK_PER_BIT + 2000);
  for (uint16_t x = 10; x < 110; x++) EXPECT_EQ(sim_lcd_pixel(x, 20), 0x1234) << x;
  EXPECT_EQ(sim_lcd_pixel(110, 20), 0);
  EXPECT_EQ(sim_ili9341_state().timing_violations, 0u);
  EXPECT_EQ(sim_spi_violations(&SIM_SPI1), 0u);
}

// A clock above the data sheet's (PCLK2 / 2, 42 MHz) is counted, frame by
// frame, and the pixels still land: many modules run that fast.
TEST_F(LcdIli9341SpiTest, AFasterClockIsCountedNotRefused) {
  ASSERT_EQ(ZR_LCD_Init(), SUCCESS);
  ZR_LCD_SetCursor2Draw(0, 5);
  ZR_LCD_WritePixel(0);  // 16-bit frames from here on
  while (SPI_I2S_GetFlagStatus(SPI1, SPI_I2S_FLAG_BSY) == SET) {
  }
  SPI_Cmd(SPI1, DISABLE);
  BOARD_Write32(&SPI1->CR1, BOARD_Read32(&SPI1->CR1) & ~SPI_CR1_BR);
  SPI_Cmd(SPI1, ENABLE);
  ASSERT_EQ(sim_spi_sck_hz(&SIM_SPI1), 42000000u);
  const uint32_t before = sim_ili9341_state().fast_serial_frames;
  ZR_LCD_WriteRun(3, 0x0F0F);
  sim_advance_ms(1);
  EXPECT_EQ(sim_lcd_pixel(3, 5), 0x0F0F);
  EXPECT_EQ(sim_ili9341_state().fast_serial_frames - before, 3u);
}

// The data/command line moved while a frame is on the wires: the chip
// would take that byte with the wrong meaning; the model counts it.
TEST_F(LcdIli9341SpiTest, DataCommandChangedDuringAFrameIsAViolation) {
  ASSERT_EQ(ZR_LCD_Init(), SUCCESS);
  const uint32_t before = sim_ili9341_state().timing_violations;
  SPI_I2S_SendData(SPI1, ILI9341_NOP);
  GPIO_WriteBitResetReg(BOARD_LCD_SPI_PORT, BOARD_LCD_DC_PIN);
  EXPECT_EQ(sim_ili9341_state().timing_violations - before, 1u);
}

}  // namespace
