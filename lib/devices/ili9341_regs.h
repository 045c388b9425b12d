// SPDX-License-Identifier: MIT
// Commands of the ILI9341 display controller (the MIPI display command
// set and the controller's own): the numbers, parameter bits and waits
// that the LCD driver sends and that the simulated controller decodes.
// On the 8080 bus a command is one write with the data/command line low
// (the index port); its parameters follow as data writes, one byte each
// in bits 7..0. After a memory write every 16-bit data write is one pixel.
#ifndef ILI9341_REGS_H
#define ILI9341_REGS_H

#define ILI9341_NOP 0x00
#define ILI9341_SWRESET 0x01   // software reset: registers to defaults, sleep in, display off
#define ILI9341_RDDID 0x04     // read display identification: dummy, 3 bytes
#define ILI9341_SLPOUT 0x11    // sleep out
#define ILI9341_DISPOFF 0x28
#define ILI9341_DISPON 0x29
#define ILI9341_CASET 0x2A     // column address set: SC high, SC low, EC high, EC low
#define ILI9341_PASET 0x2B     // page address set: SP high, SP low, EP high, EP low
#define ILI9341_RAMWR 0x2C     // memory write from (SC, SP)
#define ILI9341_MADCTL 0x36    // memory access control: 1 byte
#define ILI9341_COLMOD 0x3A    // pixel format set: 1 byte
#define ILI9341_RAMWRC 0x3C    // memory write continue, from where the last one stopped
#define ILI9341_RDID4 0xD3     // read ID4: dummy, 0x00, 0x93, 0x41

// Memory access control bits.
#define ILI9341_MADCTL_MY 0x80   // row address order: mirror rows
#define ILI9341_MADCTL_MX 0x40   // column address order: mirror columns
#define ILI9341_MADCTL_MV 0x20   // row/column exchange: the counter runs along the rows' direction
#define ILI9341_MADCTL_ML 0x10   // vertical refresh order
#define ILI9341_MADCTL_BGR 0x08  // colour filter order BGR
#define ILI9341_MADCTL_MH 0x04   // horizontal refresh order

// Pixel format: 16 bits per pixel on both the RGB and the MCU interface.
#define ILI9341_COLMOD_16BIT 0x55

// Read ID4 answers the controller's number in its last two bytes.
#define ILI9341_ID4_HIGH 0x93
#define ILI9341_ID4_LOW 0x41

// Frame memory: 240 columns by 320 pages in the panel's own orientation.
#define ILI9341_COLUMNS 240
#define ILI9341_PAGES 320

// Waits, in milliseconds: after a software or hardware reset before the next command,
// and after sleep out before the next command (the supply circuits settle;
// the data sheet allows the next command after 5 ms, but sleep in no
// sooner than 120 ms, and the display needs the full time to show clean).
#define ILI9341_RESET_WAIT_MS 5
#define ILI9341_SLEEP_OUT_WAIT_MS 120
// The reset line held low at least this long, in microseconds.
#define ILI9341_RESET_PULSE_US 10

// 8080 bus timing minimums, in nanoseconds: write cycle and the write
// strobe's low and high time; read cycle and read strobe low time for
// register and identification reads.
#define ILI9341_TWC_NS 66
#define ILI9341_TWRL_NS 15
#define ILI9341_TWRH_NS 15
#define ILI9341_TRC_NS 160
#define ILI9341_TRDL_NS 45

// 4-wire serial interface: the data/command line (D/CX) is taken with the
// last bit of each byte, the bits on SCL's rising edges, most significant
// first, clock idle low (SPI mode 0). A command is one byte with D/CX low;
// each parameter one byte with it high; a pixel two bytes, high first. A
// read command's answer comes out on SDO in the bytes that follow, in the
// order of the 8080 bus's reads. Shortest serial clock cycles, in
// nanoseconds, for writes and for reads.
#define ILI9341_TSCYCW_NS 100
#define ILI9341_TSCYCR_NS 150

#endif
