// SPDX-License-Identifier: MIT
// Model of the ILI9341 display controller as its bus front ends feed it
// (the 8080 bus on the FSMC ports, sim_lcd.cpp, or the 4-wire serial
// interface on SPI1, sim_ili9341_spi.cpp): a command decoder with its
// parameters, frame memory of 240 columns by 320 pages, the column and
// page window with its write counter, memory access control, sleep and
// display state, the identification reads, the hardware and software
// reset, and the bus timing and waits its data sheet asks for.
#include <string.h>

#include "ili9341_regs.h"
#include "sim_internal.h"

namespace {

struct Ili {
  uint16_t gram[ILI9341_COLUMNS * ILI9341_PAGES];
  uint8_t cmd;
  uint8_t nparam;      // parameters of `cmd` received so far
  uint8_t param[4];
  bool writing;        // a memory write runs: data words are pixels
  uint8_t nread;       // reads since the command
  uint16_t sc, ec, sp, ep;
  uint16_t c, p;       // the write counter: column, page
  sim_ili9341_state_t state;
  uint64_t quiet_until_hclk;  // no command before this (reset, sleep out)
};

Ili g_ili;

void P_Defaults(void) {
  g_ili.sc = 0;
  g_ili.ec = ILI9341_COLUMNS - 1;
  g_ili.sp = 0;
  g_ili.ep = ILI9341_PAGES - 1;
  g_ili.state.madctl = 0;
  g_ili.state.colmod = 0x66;  // 18 bits after reset
  g_ili.state.asleep = true;
  g_ili.state.display_on = false;
}

uint64_t P_Ms(uint32_t ms) { return (uint64_t)ms * (SIM_HCLK_HZ / 1000); }

// Registers to their defaults, sleep in; no command for the reset's wait.
void P_Reset(uint64_t now) {
  P_Defaults();
  g_ili.writing = false;
  g_ili.quiet_until_hclk = now + P_Ms(ILI9341_RESET_WAIT_MS);
}

// A pixel lands at the counter's place in the memory; out of range it is
// dropped. The counter runs along the columns, then to the next page,
// wrapping within the window.
void P_Pixel(uint16_t color) {
  const bool mv = (g_ili.state.madctl & ILI9341_MADCTL_MV) != 0;
  uint16_t c = g_ili.c, p = g_ili.p;
  if (g_ili.state.madctl & ILI9341_MADCTL_MX) c = (uint16_t)((mv ? ILI9341_PAGES : ILI9341_COLUMNS) - 1 - c);
  if (g_ili.state.madctl & ILI9341_MADCTL_MY) p = (uint16_t)((mv ? ILI9341_COLUMNS : ILI9341_PAGES) - 1 - p);
  const uint16_t x = mv ? p : c, y = mv ? c : p;
  const bool on = x < ILI9341_COLUMNS && y < ILI9341_PAGES;
  if (on) g_ili.gram[y * ILI9341_COLUMNS + x] = color;
  sim_lcd_note_pixel(on);
  if (g_ili.c == g_ili.ec) {
    g_ili.c = g_ili.sc;
    g_ili.p = g_ili.p == g_ili.ep ? g_ili.sp : (uint16_t)(g_ili.p + 1);
  } else {
    g_ili.c++;
  }
}

uint8_t P_ParamCount(uint8_t cmd) {
  switch (cmd) {
    case ILI9341_CASET:
    case ILI9341_PASET:
      return 4;
    case ILI9341_MADCTL:
    case ILI9341_COLMOD:
      return 1;
    default:
      return 0;
  }
}

void P_Apply(void) {
  const uint16_t first = (uint16_t)(g_ili.param[0] << 8 | g_ili.param[1]);
  const uint16_t last = (uint16_t)(g_ili.param[2] << 8 | g_ili.param[3]);
  switch (g_ili.cmd) {
    case ILI9341_CASET:
      g_ili.sc = first;
      g_ili.ec = last;
      break;
    case ILI9341_PASET:
      g_ili.sp = first;
      g_ili.ep = last;
      break;
    case ILI9341_MADCTL:
      g_ili.state.madctl = g_ili.param[0];
      break;
    case ILI9341_COLMOD:
      g_ili.state.colmod = g_ili.param[0];
      break;
    default:
      break;
  }
}

}  // namespace

void sim_ili9341_power_on(void) {
  memset(&g_ili, 0, sizeof(g_ili));
  P_Defaults();
  g_ili.cmd = ILI9341_NOP;
}

void sim_ili9341_command(uint16_t value) {
  const uint64_t now = sim_hclk();
  if (now < g_ili.quiet_until_hclk) g_ili.state.wait_violations++;
  g_ili.cmd = (uint8_t)value;
  g_ili.nparam = 0;
  g_ili.nread = 0;
  g_ili.writing = false;
  g_ili.state.commands++;
  switch (g_ili.cmd) {
    case ILI9341_NOP:
    case ILI9341_RDDID:
    case ILI9341_RDID4:
    case ILI9341_CASET:
    case ILI9341_PASET:
    case ILI9341_MADCTL:
    case ILI9341_COLMOD:
      break;
    case ILI9341_SWRESET:
      P_Reset(now);
      break;
    case ILI9341_SLPOUT:
      g_ili.state.asleep = false;
      g_ili.quiet_until_hclk = now + P_Ms(ILI9341_RESET_WAIT_MS);
      break;
    case ILI9341_DISPON:
      g_ili.state.display_on = true;
      break;
    case ILI9341_DISPOFF:
      g_ili.state.display_on = false;
      break;
    case ILI9341_RAMWR:
      g_ili.writing = true;
      g_ili.c = g_ili.sc;
      g_ili.p = g_ili.sp;
      break;
    case ILI9341_RAMWRC:
      g_ili.writing = true;
      break;
    default:
      g_ili.state.unknown_commands++;
      break;
  }
}

// A parameter takes bits 7..0 of the word; parameters beyond the
// command's count, and data after a command without any, are ignored.
void sim_ili9341_data(uint16_t value) {
  if (g_ili.writing) {
    P_Pixel(value);
    return;
  }
  const uint8_t count = P_ParamCount(g_ili.cmd);
  if (g_ili.nparam >= count) return;
  g_ili.param[g_ili.nparam++] = (uint8_t)value;
  if (g_ili.nparam == count) P_Apply();
}

uint16_t sim_ili9341_read(void) {
  static const uint8_t ID4[] = {0x00, 0x00, ILI9341_ID4_HIGH, ILI9341_ID4_LOW};  // dummy first
  const uint8_t n = g_ili.nread < 255 ? g_ili.nread++ : 255;
  if (g_ili.cmd == ILI9341_RDID4 && n < sizeof(ID4)) return ID4[n];
  return 0;
}

// The strobes as the FSMC drives them in mode A from bank 1 region 1's
// timing: a write is ADDSET + 1 HCLK high and DATAST low, a read ADDSET
// high and DATAST low.
void sim_ili9341_check_timing(bool write) {
  const uint32_t bcr = SIM_FSMC_Bank1.BTCR[0];
  const uint32_t timing =
      (write && (bcr & FSMC_ExtendedMode_Enable) != 0) ? SIM_FSMC_Bank1E.BWTR[0] : SIM_FSMC_Bank1.BTCR[1];
  const uint32_t addset = timing & 0xF, datast = (timing >> 8) & 0xFF;
  const double ns = 1e9 / SIM_HCLK_HZ;
  const uint32_t cycle = sim_fsmc_access_hclk(bcr, SIM_FSMC_Bank1.BTCR[1], SIM_FSMC_Bank1E.BWTR[0], write);
  bool ok;
  if (write) {
    ok = cycle * ns >= ILI9341_TWC_NS && datast * ns >= ILI9341_TWRL_NS && (addset + 1) * ns >= ILI9341_TWRH_NS;
  } else {
    ok = cycle * ns >= ILI9341_TRC_NS && datast * ns >= ILI9341_TRDL_NS;
  }
  if (!ok) g_ili.state.timing_violations++;
}

void sim_ili9341_hardware_reset(void) {
  g_ili.cmd = ILI9341_NOP;
  P_Reset(sim_hclk());
}

bool sim_ili9341_writing(void) { return g_ili.writing; }

bool sim_ili9341_reading(void) { return g_ili.cmd == ILI9341_RDID4 || g_ili.cmd == ILI9341_RDDID; }

void sim_ili9341_count_timing_violation(void) { g_ili.state.timing_violations++; }

void sim_ili9341_count_fast_frame(void) { g_ili.state.fast_serial_frames++; }

const uint16_t* sim_ili9341_frame(void) { return g_ili.gram; }
uint16_t* sim_ili9341_memory(void) { return g_ili.gram; }

sim_ili9341_state_t sim_ili9341_state(void) {
  sim_ili9341_state_t s = g_ili.state;
  s.sc = g_ili.sc;
  s.ec = g_ili.ec;
  s.sp = g_ili.sp;
  s.ep = g_ili.ep;
  return s;
}
