// SPDX-License-Identifier: MIT
// The XPT2046 touch-screen controller: the ADS7843's command set (control
// byte, channels, 12-bit results in a 24-clock frame) and its minimum
// serial times (ads7843.h), on a serial interface that an SPI peripheral
// drives in whole bytes. What follows is what differs from clocking the
// frame bit by bit.
#ifndef XPT2046_H
#define XPT2046_H

#include "ads7843.h"

// ---- Frame in bytes ------------------------------------------------------------
//
// The 24 clocks are three bytes, most significant bit first: the control
// byte, then two bytes during which the controller shifts out its result.
// The first bit of the second byte is the clock of the conversion's busy
// state (always 0), the next twelve the result from bit 11 down, the last
// three 0: the result is the two bytes read as one 16-bit word shifted
// right by three.
#define XPT2046_FRAME_BYTES 3U
#define XPT2046_RESULT_SHIFT 3U

// ---- Serial clock ----------------------------------------------------------------
//
// DIN is taken on rising DCLK edges and DOUT changes after falling ones:
// an SPI master with the clock idling low, data taken on the first edge
// (CPOL 0, CPHA 0). The clock phases are at least ADS7843_T_CH_NS high and
// ADS7843_T_CL_NS low, so DCLK is at most 2.5 MHz.
#define XPT2046_DCLK_MAX_HZ (1000000000UL / (ADS7843_T_CH_NS + ADS7843_T_CL_NS))

#endif
