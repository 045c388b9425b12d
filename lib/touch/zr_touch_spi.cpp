// SPDX-License-Identifier: MIT
// The touch driver's wiring on an SPI board: an XPT2046 on SPI2
// (board_touch_spi.h), chip select and pen line on GPIO pins. A conversion
// frame is three byte exchanges with chip select held low.
#include "board_touch_spi.h"
#include "kova_board.h"
#include "xpt2046.h"
#include "zr_touch.h"
#include "zr_touch_bus.h"
#include "zr_pins.h"

#if !defined(KOVA_BOARD_TOUCH_SPI)
#error "the board's kova_board.h names no XPT2046 on SPI2 (KOVA_BOARD_TOUCH_SPI), but its board.cmake does"
#endif

namespace {

// Serial clock: the fastest the APB clock divides down to within half the
// controller's maximum DCLK, so that each clock phase lasts twice its
// minimum (as the pin wiring waits twice over): 42 MHz / 64 = 656 kHz,
// phases of 762 ns against 200 ns. A frame of 24 clocks takes 36.6 us, a
// pressed poll of nine frames 329 us. The first rising edge comes half a
// period after the first byte is written, well past chip select's 100 ns
// set-up.
const uint32_t TIMING_MARGIN = 2;
constexpr uint32_t P_Touch_Prescaler(uint32_t pclk_hz, uint32_t max_hz) {
  uint32_t p = 2;
  while (p < 256 && pclk_hz / p > max_hz) p *= 2;
  return p;
}
constexpr uint16_t P_Touch_BaudRateBits(uint32_t prescaler) {
  uint16_t bits = 0;
  while ((2UL << bits) < prescaler) bits++;
  return (uint16_t)(bits << SPI_CR1_BR_Pos);
}
const uint32_t PRESCALER = P_Touch_Prescaler(BOARD_TOUCH_SPI_PCLK_HZ, XPT2046_DCLK_MAX_HZ / TIMING_MARGIN);
static_assert(PRESCALER == 64 && P_Touch_BaudRateBits(PRESCALER) == SPI_BaudRatePrescaler_64,
              "the table above gives the clock");

// One byte out, the byte shifted in meanwhile back.
uint8_t P_Touch_Exchange(uint8_t out) {
  while (SPI_I2S_GetFlagStatus(BOARD_TOUCH_SPI, SPI_I2S_FLAG_TXE) == RESET) {
  }
  SPI_I2S_SendData(BOARD_TOUCH_SPI, out);
  while (SPI_I2S_GetFlagStatus(BOARD_TOUCH_SPI, SPI_I2S_FLAG_RXNE) == RESET) {
  }
  return (uint8_t)SPI_I2S_ReceiveData(BOARD_TOUCH_SPI);
}

}  // namespace

uint8_t P_Touch_PEN(void) { return GPIO_ReadInputDataBit(BOARD_TOUCH_PENIRQ_PORT, BOARD_TOUCH_PENIRQ_PIN); }

void P_Touch_InitIO(void) {
  RCC_AHB1PeriphClockCmd(BOARD_TOUCH_SPI_GPIO_CLOCK, ENABLE);
  RCC_APB1PeriphClockCmd(BOARD_TOUCH_SPI_CLOCK, ENABLE);

  // Chip select goes high before it becomes an output, so that it never
  // selects the controller on the way. MISO has a pull-up: without a
  // controller every bit reads high, as on the pin wiring.
  GPIO_WriteBitSetReg(BOARD_TOUCH_SPI_CS_PORT, BOARD_TOUCH_SPI_CS_PIN);
  const BOARD_PIN_t pins[] = {
      {BOARD_TOUCH_SPI_CS_PORT, BOARD_TOUCH_SPI_CS_PIN, GPIO_Mode_OUT, GPIO_PuPd_NOPULL},
      {BOARD_TOUCH_SCK_PORT, BOARD_TOUCH_SCK_PIN, GPIO_Mode_AF, GPIO_PuPd_NOPULL},
      {BOARD_TOUCH_MOSI_PORT, BOARD_TOUCH_MOSI_PIN, GPIO_Mode_AF, GPIO_PuPd_NOPULL},  // data to the controller
      {BOARD_TOUCH_MISO_PORT, BOARD_TOUCH_MISO_PIN, GPIO_Mode_AF, GPIO_PuPd_UP},      // data from the controller
      {BOARD_TOUCH_PENIRQ_PORT, BOARD_TOUCH_PENIRQ_PIN, GPIO_Mode_IN, GPIO_PuPd_UP},  // pen line
  };
  P_Pins_Init(pins, sizeof(pins) / sizeof(pins[0]), GPIO_Speed_50MHz);
  GPIO_PinAFConfig(BOARD_TOUCH_SCK_PORT, BOARD_TOUCH_SCK_SOURCE, BOARD_TOUCH_SPI_AF);
  GPIO_PinAFConfig(BOARD_TOUCH_MISO_PORT, BOARD_TOUCH_MISO_SOURCE, BOARD_TOUCH_SPI_AF);
  GPIO_PinAFConfig(BOARD_TOUCH_MOSI_PORT, BOARD_TOUCH_MOSI_SOURCE, BOARD_TOUCH_SPI_AF);

  // Master, 8-bit frames, clock idle low with data taken on its first
  // (rising) edge, chip select by software.
  SPI_InitTypeDef spi;
  spi.SPI_Direction = SPI_Direction_2Lines_FullDuplex;
  spi.SPI_Mode = SPI_Mode_Master;
  spi.SPI_DataSize = SPI_DataSize_8b;
  spi.SPI_CPOL = SPI_CPOL_Low;
  spi.SPI_CPHA = SPI_CPHA_1Edge;
  spi.SPI_NSS = SPI_NSS_Soft;
  spi.SPI_BaudRatePrescaler = P_Touch_BaudRateBits(PRESCALER);
  spi.SPI_FirstBit = SPI_FirstBit_MSB;
  spi.SPI_CRCPolynomial = 7;
  SPI_Init(BOARD_TOUCH_SPI, &spi);
  SPI_Cmd(BOARD_TOUCH_SPI, ENABLE);
}

// One conversion: the frame's three bytes, most significant first, with
// chip select low; the result is the last two bytes shifted in.
uint16_t P_Touch_Frame(uint32_t frame) {
  GPIO_WriteBitResetReg(BOARD_TOUCH_SPI_CS_PORT, BOARD_TOUCH_SPI_CS_PIN);
  uint32_t in = 0;
  for (uint32_t n = 0; n < XPT2046_FRAME_BYTES; n++) {
    const uint32_t shift = 8 * (XPT2046_FRAME_BYTES - 1 - n);
    in = (in << 8) | P_Touch_Exchange((uint8_t)(frame >> shift));
  }
  GPIO_WriteBitSetReg(BOARD_TOUCH_SPI_CS_PORT, BOARD_TOUCH_SPI_CS_PIN);
  return (uint16_t)((in >> XPT2046_RESULT_SHIFT) & ADS7843_RESULT_MAX);
}
