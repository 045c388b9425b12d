// SPDX-License-Identifier: MIT
// The TI ADS7843 touch-screen controller: the fields of its control byte,
// the frame it answers in, and the minimum times of its serial interface.
// The touch driver builds its commands from these and waits for these
// times; the simulated controller decodes the same fields and checks the
// same times.
#ifndef ADS7843_H
#define ADS7843_H

#include <stdint.h>

// ---- Control byte ------------------------------------------------------------
//
// Sent most significant bit first, taken on rising DCLK edges:
//   bit 7     S        start bit, always 1: the first high bit while idle
//   bits 6..4 A2..A0   input channel
//   bit 3     MODE     0: 12-bit result, 1: 8-bit result
//   bit 2     SER/DFR  0: differential reference (ratiometric), 1: single-ended
//   bits 1..0 PD1 PD0  00: power down between conversions, pen interrupt enabled
#define ADS7843_CTRL_START 0x80U
#define ADS7843_CTRL_CHANNEL_SHIFT 4U
#define ADS7843_CTRL_CHANNEL_MASK 0x07U
#define ADS7843_CTRL_MODE_8BIT 0x08U
#define ADS7843_CTRL_MODE_12BIT 0x00U
#define ADS7843_CTRL_SINGLE_ENDED 0x04U
#define ADS7843_CTRL_DIFFERENTIAL 0x00U
#define ADS7843_CTRL_PD_MASK 0x03U
#define ADS7843_CTRL_PD_BETWEEN 0x00U  // power down between conversions, PENIRQ on

// Channels (A2..A0): the touch plates. The auxiliary inputs and the
// reserved codes are not used on this board.
#define ADS7843_CHANNEL_X 5U  // 101: X position
#define ADS7843_CHANNEL_Y 1U  // 001: Y position

// The control byte of a conversion of `channel`: 12 bits against the
// differential reference, powered down in between with the pen interrupt on.
#define ADS7843_CONTROL(channel)                                                                  \
  ((uint8_t)(ADS7843_CTRL_START | ((uint32_t)(channel) << ADS7843_CTRL_CHANNEL_SHIFT) |           \
             ADS7843_CTRL_MODE_12BIT | ADS7843_CTRL_DIFFERENTIAL | ADS7843_CTRL_PD_BETWEEN))

// ---- Frame -------------------------------------------------------------------
//
// 24 clocks per conversion: the control byte on the first eight, then the
// result. Each result bit appears on DOUT at a falling edge, from the one
// after the ninth rising edge on, most significant first: read right after
// the rising edges, counted from 0, edges 9 to 20 find bits 11 to 0.
#define ADS7843_FRAME_CLOCKS 24U
#define ADS7843_RESULT_BITS 12U
#define ADS7843_RESULT_MAX 4095U  // full scale of a 12-bit conversion
#define ADS7843_FIRST_RESULT_CLOCK 9U  // rising edges 9..20 (from 0) carry bits 11..0
#define ADS7843_LAST_RESULT_CLOCK 20U

// ---- Serial timing minimums, nanoseconds --------------------------------------
#define ADS7843_T_CH_NS 200U   // DCLK high
#define ADS7843_T_CL_NS 200U   // DCLK low
#define ADS7843_T_CSS_NS 100U  // CS falling to the first DCLK rising edge
#define ADS7843_T_DS_NS 100U   // DIN valid before a DCLK rising edge
#define ADS7843_T_DH_NS 10U    // DIN held after a DCLK rising edge
#define ADS7843_T_DO_NS 200U   // at most: DCLK falling to DOUT valid

#endif
