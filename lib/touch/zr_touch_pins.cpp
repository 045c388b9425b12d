// SPDX-License-Identifier: MIT
// The touch driver's wiring on the default board: the ADS7843 on five
// GPIO pins (board_touch.h), the serial protocol produced in software.
#include "ads7843.h"
#include "board_touch.h"
#include "kova_board.h"
#include "zr_touch.h"
#include "zr_touch_bus.h"
#include "zr_pins.h"

#if !defined(KOVA_BOARD_TOUCH_PINS)
#error "the board's kova_board.h names no ADS7843 on pins (KOVA_BOARD_TOUCH_PINS), but its board.cmake does"
#endif

namespace {

const uint32_t FRAME_CLOCKS = ADS7843_FRAME_CLOCKS;
const uint32_t FIRST_RESULT_CLOCK = ADS7843_FIRST_RESULT_CLOCK;  // rising edges 9..20 carry bits 11..0
const uint32_t LAST_RESULT_CLOCK = ADS7843_LAST_RESULT_CLOCK;

// Serial timing. The ADS7843's minimum times that the frame relies on
// (ads7843.h):
//   tCH   DCLK high                        >= 200 ns
//   tCL   DCLK low                         >= 200 ns
//   tCSS  CS falling to first DCLK rising  >= 100 ns
//   tDS   DIN valid before DCLK rising     >= 100 ns
//   tDH   DIN held after DCLK rising       >=  10 ns (DIN changes only a
//         full clock period later)
//   tDO   DCLK falling to DOUT valid       <= 200 ns: DOUT is read after the
//         next rising edge, a whole low phase (>= tCL) after the fall.
// BUSY is not read: the result bits are taken at fixed clock counts. Each
// minimum is waited for twice over by BOARD_BusyWait alone (the pin writes
// in between only add to it). One pass of its loop is six instructions, 12
// HCLK cycles at 168 MHz, 71.4 ns; the emulated chip, counting executed
// instructions, finds the same six per pass.
//   wait         minimum   x2       passes   waited
//   WAIT_SETUP   100 ns    200 ns   3        36 HCLK, 214 ns  (tCSS, tDS, CS high)
//   WAIT_PHASE   200 ns    400 ns   6        72 HCLK, 429 ns  (tCH, tCL)
// A clock period is then at least 15 passes (1.07 us, under the 2 MHz
// maximum DCLK rate), and the three clocks of the sampling phase last
// 3.2 us, above its 1.5 us acquisition time. One frame waits 3 + 3 +
// 24 x (3 + 6 + 6) + 6 + 6 = 378 passes (27 us); a pressed poll, nine
// frames, 3,402 passes (243 us).
const uint32_t BUSY_WAIT_PASS_HCLK = 12;
const uint32_t HCLK_MHZ = 168;
const uint32_t TIMING_MARGIN = 2;
constexpr uint32_t P_Touch_PassesFor(uint32_t ns) {
  return (ns * HCLK_MHZ * TIMING_MARGIN + 1000 * BUSY_WAIT_PASS_HCLK - 1) / (1000 * BUSY_WAIT_PASS_HCLK);
}
static_assert(ADS7843_T_CSS_NS == ADS7843_T_DS_NS && ADS7843_T_CH_NS == ADS7843_T_CL_NS,
              "one set-up wait and one phase wait serve both minimums");
const uint32_t WAIT_SETUP = P_Touch_PassesFor(ADS7843_T_DS_NS);
const uint32_t WAIT_PHASE = P_Touch_PassesFor(ADS7843_T_CH_NS);
static_assert(WAIT_SETUP == 3 && WAIT_PHASE == 6, "the table above gives the waits");


void P_Touch_Delay(uint32_t nCount) { BOARD_BusyWait(nCount); }

void P_Touch_WritePin(GPIO_TypeDef* port, uint16_t pin, BitAction value) {
  if (value == Bit_RESET) {
    GPIO_WriteBitResetReg(port, pin);
  } else {
    GPIO_WriteBitSetReg(port, pin);
  }
}

// The pins are named from the microcontroller's side (board_touch.h names
// them from the controller's).
// Chip select PA15, active low.
void P_Touch_CS(BitAction value) { P_Touch_WritePin(BOARD_TOUCH_CS_PORT, BOARD_TOUCH_CS_PIN, value); }
// Serial clock PB4.
void P_Touch_CLK(BitAction value) { P_Touch_WritePin(BOARD_TOUCH_CLK_PORT, BOARD_TOUCH_CLK_PIN, value); }
// PB1, into the controller's data input.
void P_Touch_DOUT(BitAction value) { P_Touch_WritePin(BOARD_TOUCH_DIN_PORT, BOARD_TOUCH_DIN_PIN, value); }
// PB5, from the controller's data output.
uint8_t P_Touch_DIN(void) { return GPIO_ReadInputDataBit(BOARD_TOUCH_DOUT_PORT, BOARD_TOUCH_DOUT_PIN); }
}  // namespace

// PB15, the controller's pen interrupt output: low while the panel is pressed.
uint8_t P_Touch_PEN(void) { return GPIO_ReadInputDataBit(BOARD_TOUCH_PEN_PORT, BOARD_TOUCH_PEN_PIN); }

void P_Touch_InitIO(void) {
  RCC_AHB1PeriphClockCmd(RCC_AHB1Periph_GPIOA | RCC_AHB1Periph_GPIOB | RCC_AHB1Periph_GPIOC, ENABLE);

  // PC2 is wired to the touch connector but not used; it is kept a
  // pulled-up input so that it never floats.
  const BOARD_PIN_t pins[] = {
      {BOARD_TOUCH_CS_PORT, BOARD_TOUCH_CS_PIN, GPIO_Mode_OUT, GPIO_PuPd_NOPULL},
      {BOARD_TOUCH_CLK_PORT, BOARD_TOUCH_CLK_PIN, GPIO_Mode_OUT, GPIO_PuPd_NOPULL},
      {BOARD_TOUCH_DIN_PORT, BOARD_TOUCH_DIN_PIN, GPIO_Mode_OUT, GPIO_PuPd_NOPULL},   // data to the controller
      {BOARD_TOUCH_DOUT_PORT, BOARD_TOUCH_DOUT_PIN, GPIO_Mode_IN, GPIO_PuPd_UP},      // data from the controller
      {BOARD_TOUCH_PEN_PORT, BOARD_TOUCH_PEN_PIN, GPIO_Mode_IN, GPIO_PuPd_UP},        // pen line
      {BOARD_TOUCH_SPARE_PORT, BOARD_TOUCH_SPARE_PIN, GPIO_Mode_IN, GPIO_PuPd_UP},
  };
  P_Pins_Init(pins, sizeof(pins) / sizeof(pins[0]), GPIO_Speed_50MHz);

  P_Touch_CS(Bit_SET);
  P_Touch_CLK(Bit_RESET);
  P_Touch_DOUT(Bit_RESET);
}


// One conversion: `frame` goes out most significant bit first, each bit
// set up while the clock is low (held a set-up time before the clock
// rises) and taken by the controller on the rising edge. The controller presents each result bit after a falling edge, so
// it is read right after the following rising edge.
uint16_t P_Touch_Frame(uint32_t frame) {
  P_Touch_Delay(WAIT_SETUP);
  P_Touch_CS(Bit_RESET);
  P_Touch_Delay(WAIT_SETUP);

  uint16_t data_in = 0;
  uint16_t maske_in = 0x800;
  uint32_t maske_out = 1UL << (FRAME_CLOCKS - 1);
  for (uint32_t n = 0; n < FRAME_CLOCKS; n++) {
    P_Touch_DOUT((frame & maske_out) != 0 ? Bit_SET : Bit_RESET);
    P_Touch_Delay(WAIT_SETUP);
    P_Touch_CLK(Bit_SET);
    if (n >= FIRST_RESULT_CLOCK && n <= LAST_RESULT_CLOCK) {
      if (P_Touch_DIN() != 0) data_in |= maske_in;
      maske_in >>= 1;
    }
    P_Touch_Delay(WAIT_PHASE);
    P_Touch_CLK(Bit_RESET);
    P_Touch_Delay(WAIT_PHASE);
    maske_out >>= 1;
  }

  P_Touch_Delay(WAIT_PHASE);
  P_Touch_CS(Bit_SET);
  P_Touch_Delay(WAIT_PHASE);
  return data_in;
}
