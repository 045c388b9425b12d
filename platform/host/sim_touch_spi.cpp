// SPDX-License-Identifier: MIT
// The XPT2046's front end on SPI2 (board_touch_spi.h): the controller is a
// device of the SPI model (sim_spi.cpp), selected by its chip-select pin,
// and each frame the peripheral shifts is clocked through the converter
// (sim_touch.cpp) bit by bit, as the edges of DCLK would: for each bit the
// master samples DOUT where the controller takes DIN, on the rising edge,
// and the falling edge presents the next result bit. Its pen interrupt
// output drives PENIRQ low while a finger is down.
//
// Timing: per frame, against the minimums of ads7843.h, each failure
// counted once (sim_touch_timing_violations): the serial clock's phases
// (half a period each) shorter than DCLK high or low or than the data
// set-up; the first rising edge sooner after chip select fell than its
// set-up; a clock that idles high or takes data on the second edge
// (DIN then changes on the edge the controller takes it on).
#include "ads7843.h"
#include "board_touch_spi.h"
#include "kova_sim.h"
#include "sim_internal.h"
#include "xpt2046.h"

namespace {

uint64_t g_selected_at = 0;  // HCLK when chip select last fell

// True when `hclk` cycles last less than `ns` nanoseconds (`hclk` may be
// a fraction, given as num / den).
bool P_Shorter(uint64_t num, uint64_t den, uint32_t ns) { return num * 1000000000ULL < (uint64_t)ns * SIM_HCLK_HZ * den; }

bool P_FrameTooFast(const sim_spi_frame_t& f) {
  // Half a serial clock period, in HCLK cycles: prescaler x HCLK / PCLK / 2,
  // as the fraction (prescaler x HCLK) / (2 x PCLK) with PCLK = sck x prescaler.
  const uint64_t pclk = (uint64_t)f.sck_hz * f.prescaler;
  if (pclk == 0) return false;
  const uint64_t half_num = (uint64_t)f.prescaler * SIM_HCLK_HZ;
  const uint64_t half_den = 2 * pclk;
  bool late = P_Shorter(half_num, half_den, ADS7843_T_CH_NS) || P_Shorter(half_num, half_den, ADS7843_T_CL_NS) ||
              P_Shorter(half_num, half_den, ADS7843_T_DS_NS);
  // The first rising edge falls half a period after the frame starts.
  const uint64_t since_select = f.start_hclk - g_selected_at;
  late = late || P_Shorter(since_select * half_den + half_num, half_den, ADS7843_T_CSS_NS);
  return late || f.cpol || f.cpha;
}

void P_Select(bool selected) {
  if (selected) g_selected_at = sim_hclk();
  sim_touch_select(selected);
  sim_touch_spi_drive();
}

bool P_Exchange(const sim_spi_frame_t* f, uint16_t* miso) {
  if (!sim_touch_present()) return false;
  if (P_FrameTooFast(*f)) sim_touch_count_violation();
  uint16_t word = 0;
  for (uint8_t i = 0; i < f->bits; i++) {
    const uint8_t bit = f->lsb_first ? i : (uint8_t)(f->bits - 1 - i);
    if (sim_touch_dout()) word |= (uint16_t)(1U << bit);
    sim_touch_rising_edge(((f->mosi >> bit) & 1) != 0);
    sim_touch_falling_edge();
  }
  sim_touch_spi_drive();
  *miso = word;
  return true;
}

const sim_spi_device_t XPT2046 = {P_Select, P_Exchange};

}  // namespace

void sim_touch_spi_power_on(void) {
  const sim_spi_pins_t pins = {BOARD_TOUCH_SCK_PORT,  BOARD_TOUCH_SCK_PIN,  BOARD_TOUCH_MISO_PORT, BOARD_TOUCH_MISO_PIN,
                               BOARD_TOUCH_MOSI_PORT, BOARD_TOUCH_MOSI_PIN, BOARD_TOUCH_SPI_AF};
  sim_spi_wire(BOARD_TOUCH_SPI, &pins);
  g_selected_at = sim_hclk();
  sim_spi_attach(BOARD_TOUCH_SPI, &XPT2046, BOARD_TOUCH_SPI_CS_PORT, BOARD_TOUCH_SPI_CS_PIN);
  sim_touch_select(!sim_gpio_level(BOARD_TOUCH_SPI_CS_PORT, BOARD_TOUCH_SPI_CS_PIN));
}

// PENIRQ only: DOUT reaches the microcontroller through the SPI model.
void sim_touch_spi_drive(void) {
  const bool pen = sim_touch_present() && sim_touch_pen_down();
  sim_gpio_drive(BOARD_TOUCH_PENIRQ_PORT, BOARD_TOUCH_PENIRQ_PIN, pen ? BOARD_TOUCH_PENIRQ_PIN : 0, 0);
}
