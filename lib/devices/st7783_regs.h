// SPDX-License-Identifier: MIT
// Registers of the Sitronix ST7783 display controller: the numbers that
// the LCD driver programs and that the simulated controller decodes, and
// the values both rely on. A write to the index port selects a register
// by its 8-bit number; the data port then reads or writes its 16-bit value.
#ifndef ST7783_REGS_H
#define ST7783_REGS_H

#define ST7783_REG_ID 0x00             // read: the identification ST7783_ID
#define ST7783_REG_DRIVER_OUTPUT 0x01  // driver output control
#define ST7783_REG_DRIVING_WAVE 0x02   // driving wave control
#define ST7783_REG_ENTRY_MODE 0x03     // how the address counter advances
#define ST7783_REG_DISPLAY1 0x07       // display control 1: display on
#define ST7783_REG_DISPLAY2 0x08       // display control 2: porches
#define ST7783_REG_DISPLAY3 0x09       // display control 3
#define ST7783_REG_DISPLAY4 0x0A       // display control 4
#define ST7783_REG_POWER1 0x10         // power control 1 to 4
#define ST7783_REG_POWER2 0x11
#define ST7783_REG_POWER3 0x12
#define ST7783_REG_POWER4 0x13
#define ST7783_REG_GRAM_X 0x20         // address counter, x
#define ST7783_REG_GRAM_Y 0x21         // address counter, y
#define ST7783_REG_GRAM 0x22           // graphic memory: each data write is one pixel
#define ST7783_REG_VCOM 0x29           // VCOM level
#define ST7783_REG_FRAME_RATE 0x2B
#define ST7783_REG_GAMMA1 0x30         // gamma control 1 to 10
#define ST7783_REG_GAMMA2 0x31
#define ST7783_REG_GAMMA3 0x32
#define ST7783_REG_GAMMA4 0x35
#define ST7783_REG_GAMMA5 0x36
#define ST7783_REG_GAMMA6 0x37
#define ST7783_REG_GAMMA7 0x38
#define ST7783_REG_GAMMA8 0x39
#define ST7783_REG_GAMMA9 0x3C
#define ST7783_REG_GAMMA10 0x3D
#define ST7783_REG_WIN_X0 0x50         // window: first column
#define ST7783_REG_WIN_X1 0x51         // last column, inclusive
#define ST7783_REG_WIN_Y0 0x52         // first row
#define ST7783_REG_WIN_Y1 0x53         // last row, inclusive
#define ST7783_REG_GATE_SCAN 0x60      // gate scan control
#define ST7783_REG_BASE_IMAGE 0x61     // base image display control
#define ST7783_REG_PANEL_IF 0x90       // panel interface control
#define ST7783_REG_SETUP_F3 0xF3       // controller-specific set-up
#define ST7783_REG_SETUP_FF 0xFF       // controller-specific set-up

#define ST7783_ID 0x7783

// Entry modes: colour order (bit 12) and counting upwards in x and y
// (bits 5, 4); bit 3 (AM) set makes the counter advance along y first.
#define ST7783_ENTRY_AM 0x0008
#define ST7783_ENTRY_PORTRAIT 0x1030
#define ST7783_ENTRY_LANDSCAPE (ST7783_ENTRY_PORTRAIT | ST7783_ENTRY_AM)

#endif
