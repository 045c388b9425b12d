// SPDX-License-Identifier: MIT
// The ILI9341's 4-wire serial front end on SPI1 (board_lcd_spi.h): the
// controller is a device of the SPI model (sim_spi.cpp), selected by its
// chip-select pin, and feeds the bytes of each frame to the same command
// decoder as the parallel bus (sim_ili9341.cpp). A pin listener follows
// the data/command and reset lines.
//
// Decoding: the data/command line as it stood while the frame was on the
// wires makes each byte a command (low) or data (high). During a memory
// write every two data bytes are one pixel, high byte first, whether they
// came as one 16-bit frame or as two 8-bit ones. After a read command each
// frame shifts out the next byte of the answer on SDO; otherwise SDO is
// not driven. Reset low holds the controller; its rising edge resets it.
//
// Timing: a frame whose serial clock cycle is shorter than the data
// sheet's (ILI9341_TSCYCW_NS for writes, ILI9341_TSCYCR_NS for reads) is
// counted (fast_serial_frames) and decoded all the same; the data/command
// line changing while a frame is on the wires corrupts that frame's last
// byte on the chip and counts as a timing violation; commands sooner than
// a reset's wait count in the decoder.
#include "board_lcd_spi.h"
#include "ili9341_regs.h"
#include "kova_sim.h"
#include "sim_internal.h"

namespace {

struct Serial {
  bool dc;        // data/command line: high for data
  bool in_reset;  // reset line low
  bool half;      // the high byte of a pixel came
  uint8_t high;
};

Serial g_serial;

bool P_Level(uint16_t pin) { return sim_gpio_level(BOARD_LCD_SPI_PORT, pin); }

void P_PinsChanged(GPIO_TypeDef* port) {
  if (port != BOARD_LCD_SPI_PORT) return;
  const bool dc = P_Level(BOARD_LCD_DC_PIN);
  if (dc != g_serial.dc) {
    // The frames that ended before the change saw the old level.
    if (sim_spi_busy(BOARD_LCD_SPI)) sim_ili9341_count_timing_violation();
    g_serial.dc = dc;
  }
  const bool in_reset = !P_Level(BOARD_LCD_RESET_PIN);
  if (g_serial.in_reset && !in_reset) {
    sim_ili9341_hardware_reset();
    g_serial.half = false;
  }
  g_serial.in_reset = in_reset;
}

void P_Byte(uint8_t byte) {
  if (!g_serial.dc) {
    g_serial.half = false;
    sim_ili9341_command(byte);
  } else if (!sim_ili9341_writing()) {
    sim_ili9341_data(byte);
  } else if (!g_serial.half) {
    g_serial.high = byte;
    g_serial.half = true;
  } else {
    g_serial.half = false;
    sim_ili9341_data((uint16_t)(g_serial.high << 8 | byte));
  }
}

void P_Select(bool) {}

bool P_Exchange(const sim_spi_frame_t* f, uint16_t* miso) {
  const bool reading = sim_ili9341_reading() && g_serial.dc;
  const uint32_t cycle_ns = reading ? ILI9341_TSCYCR_NS : ILI9341_TSCYCW_NS;
  if ((uint64_t)f->sck_hz * cycle_ns > 1000000000ULL) sim_ili9341_count_fast_frame();
  const uint64_t hclk = f->sck_hz == 0 ? 0 : ((uint64_t)f->bits * SIM_HCLK_HZ + f->sck_hz - 1) / f->sck_hz;
  const SIM_BUS_KIND_t kind = !g_serial.dc ? SIM_BUS_INDEX_WRITE : reading ? SIM_BUS_DATA_READ : SIM_BUS_DATA_WRITE;
  sim_lcd_note_access(kind, f->mosi, hclk);
  if (!sim_lcd_present() || g_serial.in_reset) return false;
  // Most significant byte first, as the controller takes them; a frame
  // sent least significant bit first reaches it bit-reversed.
  uint16_t word = f->mosi;
  if (f->lsb_first) {
    uint16_t r = 0;
    for (uint8_t i = 0; i < f->bits; i++) r = (uint16_t)(r | (((word >> i) & 1U) << (f->bits - 1 - i)));
    word = r;
  }
  uint16_t answer = 0;
  for (int shift = f->bits - 8; shift >= 0; shift -= 8) {
    if (reading) answer = (uint16_t)(answer << 8 | (sim_ili9341_read() & 0xFF));
    P_Byte((uint8_t)(word >> shift));
  }
  *miso = answer;
  return reading;
}

const sim_spi_device_t ILI9341_SERIAL = {P_Select, P_Exchange};

}  // namespace

void sim_ili9341_spi_power_on(void) {
  const sim_spi_pins_t pins = {BOARD_LCD_SPI_PORT, BOARD_LCD_SCK_PIN,  BOARD_LCD_SPI_PORT, BOARD_LCD_MISO_PIN,
                               BOARD_LCD_SPI_PORT, BOARD_LCD_MOSI_PIN, BOARD_LCD_SPI_AF};
  sim_spi_wire(BOARD_LCD_SPI, &pins);
  sim_spi_attach(BOARD_LCD_SPI, &ILI9341_SERIAL, BOARD_LCD_SPI_PORT, BOARD_LCD_CS_PIN);
  g_serial = Serial{};
  g_serial.dc = P_Level(BOARD_LCD_DC_PIN);
  g_serial.in_reset = !P_Level(BOARD_LCD_RESET_PIN);
  sim_gpio_listen(BOARD_LCD_SPI_PORT, P_PinsChanged);
}
