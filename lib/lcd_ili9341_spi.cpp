// SPDX-License-Identifier: MIT
// The ILI9341's bus layer on its 4-wire serial interface, SPI1 as master
// (board_lcd_spi.h), polled: 8-bit frames for commands, parameters and
// reads, 16-bit frames for pixels (each one pixel, high byte first, as
// the controller takes two bytes). The data/command line is taken with
// the last bit of each byte, so it changes only while no frame is on the
// wires: a command waits until the bus is idle, lowers the line, sends its
// byte, waits until it has left and raises the line for what follows.
// Chip select is held low from the end of the bring-up's reset on: the
// controller is the only device on SPI1, and every command starts its
// byte count afresh.
#include "board_lcd_spi.h"
#include "ili9341_regs.h"
#include "kova_board.h"
#include "lcd_ili9341.h"
#include "zr_pins.h"

namespace {

// The fastest divider of PCLK2 whose serial clock cycle lasts at least
// `cycle_ns`.
constexpr uint32_t P_Prescaler(uint32_t pclk_hz, uint32_t cycle_ns) {
  uint32_t p = 2;
  while (p < 256 && (uint64_t)p * 1000000000ULL < (uint64_t)cycle_ns * pclk_hz) p *= 2;
  return p;
}
constexpr uint16_t P_BaudRateBits(uint32_t prescaler) {
  uint16_t bits = 0;
  while ((2UL << bits) < prescaler) bits++;
  return (uint16_t)(bits << SPI_CR1_BR_Pos);
}
constexpr bool P_PowerOfTwo(uint32_t p) { return p >= 2 && p <= 256 && (p & (p - 1)) == 0; }

const uint32_t WRITE_PRESCALER = KOVA_BOARD_LCD_SPI_PRESCALER != 0
                                     ? KOVA_BOARD_LCD_SPI_PRESCALER
                                     : P_Prescaler(BOARD_LCD_SPI_PCLK_HZ, ILI9341_TSCYCW_NS);
const uint32_t READ_PRESCALER = P_Prescaler(BOARD_LCD_SPI_PCLK_HZ, ILI9341_TSCYCR_NS);
static_assert(P_PowerOfTwo(WRITE_PRESCALER), "the board's display clock divider is 2, 4, 8 ... 256");
static_assert(P_Prescaler(84000000UL, ILI9341_TSCYCW_NS) == 16 && READ_PRESCALER == 16,
              "kova_board.h gives the clock");

// What CR1 holds now: the frame size and the clock divider.
bool g_sixteen;
uint32_t g_prescaler;

void P_Configure(bool sixteen, uint32_t prescaler) {
  SPI_InitTypeDef spi;
  spi.SPI_Direction = SPI_Direction_2Lines_FullDuplex;
  spi.SPI_Mode = SPI_Mode_Master;
  spi.SPI_DataSize = sixteen ? SPI_DataSize_16b : SPI_DataSize_8b;
  spi.SPI_CPOL = SPI_CPOL_Low;
  spi.SPI_CPHA = SPI_CPHA_1Edge;
  spi.SPI_NSS = SPI_NSS_Soft;
  spi.SPI_BaudRatePrescaler = P_BaudRateBits(prescaler);
  spi.SPI_FirstBit = SPI_FirstBit_MSB;
  spi.SPI_CRCPolynomial = 7;
  SPI_Cmd(BOARD_LCD_SPI, DISABLE);
  SPI_Init(BOARD_LCD_SPI, &spi);
  SPI_Cmd(BOARD_LCD_SPI, ENABLE);
  g_sixteen = sixteen;
  g_prescaler = prescaler;
}

// Every frame has left the shift register.
void P_Drain(void) {
  while (SPI_I2S_GetFlagStatus(BOARD_LCD_SPI, SPI_I2S_FLAG_TXE) == RESET) {
  }
  while (SPI_I2S_GetFlagStatus(BOARD_LCD_SPI, SPI_I2S_FLAG_BSY) == SET) {
  }
}

// The frame format and clock change only on an idle bus.
void P_Frames(bool sixteen, uint32_t prescaler) {
  if (g_sixteen == sixteen && g_prescaler == prescaler) return;
  P_Drain();
  P_Configure(sixteen, prescaler);
}

void P_Send(uint16_t word) {
  while (SPI_I2S_GetFlagStatus(BOARD_LCD_SPI, SPI_I2S_FLAG_TXE) == RESET) {
  }
  SPI_I2S_SendData(BOARD_LCD_SPI, word);
}

}  // namespace

// Reset low for its pulse, then the wait before the first command.
void P_LCD9341_BusInit(void) {
  RCC_AHB1PeriphClockCmd(BOARD_LCD_SPI_GPIO_CLOCK | RCC_AHB1Periph_GPIOB, ENABLE);
  RCC_APB2PeriphClockCmd(BOARD_LCD_SPI_CLOCK, ENABLE);

  // The control lines start high (deselected, data, not in reset) before
  // they become outputs. MISO has a pull-up: without a controller every
  // byte reads 0xFF.
  GPIO_WriteBitSetReg(BOARD_LCD_SPI_PORT, BOARD_LCD_CS_PIN | BOARD_LCD_DC_PIN | BOARD_LCD_RESET_PIN);
  const BOARD_PIN_t pins[] = {
      {BOARD_LCD_SPI_PORT, BOARD_LCD_CS_PIN, GPIO_Mode_OUT, GPIO_PuPd_NOPULL},
      {BOARD_LCD_SPI_PORT, BOARD_LCD_DC_PIN, GPIO_Mode_OUT, GPIO_PuPd_NOPULL},
      {BOARD_LCD_SPI_PORT, BOARD_LCD_RESET_PIN, GPIO_Mode_OUT, GPIO_PuPd_NOPULL},
      {BOARD_LCD_SPI_PORT, BOARD_LCD_SCK_PIN, GPIO_Mode_AF, GPIO_PuPd_NOPULL},
      {BOARD_LCD_SPI_PORT, BOARD_LCD_MOSI_PIN, GPIO_Mode_AF, GPIO_PuPd_NOPULL},
      {BOARD_LCD_SPI_PORT, BOARD_LCD_MISO_PIN, GPIO_Mode_AF, GPIO_PuPd_UP},
  };
  P_Pins_Init(pins, sizeof(pins) / sizeof(pins[0]), GPIO_Speed_100MHz);
  GPIO_PinAFConfig(BOARD_LCD_SPI_PORT, BOARD_LCD_SCK_SOURCE, BOARD_LCD_SPI_AF);
  GPIO_PinAFConfig(BOARD_LCD_SPI_PORT, BOARD_LCD_MISO_SOURCE, BOARD_LCD_SPI_AF);
  GPIO_PinAFConfig(BOARD_LCD_SPI_PORT, BOARD_LCD_MOSI_SOURCE, BOARD_LCD_SPI_AF);

  P_LCD_InitBacklight();

  P_Configure(false, READ_PRESCALER);

  GPIO_WriteBitResetReg(BOARD_LCD_SPI_PORT, BOARD_LCD_RESET_PIN);
  BOARD_BusyWait(ILI9341_RESET_PULSE_US * LCD_ILI9341_PASSES_PER_MS / 1000 + 1);
  GPIO_WriteBitSetReg(BOARD_LCD_SPI_PORT, BOARD_LCD_RESET_PIN);
  P_LCD9341_Delay(ILI9341_RESET_WAIT_MS);
  GPIO_WriteBitResetReg(BOARD_LCD_SPI_PORT, BOARD_LCD_CS_PIN);
}

void P_LCD9341_Command(uint8_t cmd) {
  P_Frames(false, WRITE_PRESCALER);
  P_Drain();
  GPIO_WriteBitResetReg(BOARD_LCD_SPI_PORT, BOARD_LCD_DC_PIN);
  P_Send(cmd);
  P_Drain();
  GPIO_WriteBitSetReg(BOARD_LCD_SPI_PORT, BOARD_LCD_DC_PIN);
}

void P_LCD9341_Data(uint8_t value) {
  P_Frames(false, WRITE_PRESCALER);
  P_Send(value);
}

void P_LCD9341_Pixels(uint32_t n, uint16_t color) {
  P_Frames(true, WRITE_PRESCALER);
  for (uint32_t i = 0; i < n; i++) P_Send(color);
}

// One byte clocked in at the read clock. The writes before it filled the
// receive buffer and raised the overrun: reading the data and then the
// status register clears both, so that the answer lands.
uint8_t P_LCD9341_Read(void) {
  P_Frames(false, READ_PRESCALER);
  P_Drain();
  (void)SPI_I2S_ReceiveData(BOARD_LCD_SPI);
  (void)SPI_I2S_GetFlagStatus(BOARD_LCD_SPI, SPI_I2S_FLAG_OVR);
  SPI_I2S_SendData(BOARD_LCD_SPI, 0x00);
  while (SPI_I2S_GetFlagStatus(BOARD_LCD_SPI, SPI_I2S_FLAG_RXNE) == RESET) {
  }
  return (uint8_t)SPI_I2S_ReceiveData(BOARD_LCD_SPI);
}
