// SPDX-License-Identifier: MIT
// Model of the ST7783 display controller behind the two FSMC bus ports:
// graphic memory of 240 x 320 cells, the address counter with its entry
// modes and window, the register file and the identification register.
// The ports themselves (mapping, bus time, counters, trace) serve either
// controller: on a board with an ILI9341 on the FSMC they feed its model
// (sim_ili9341.cpp) instead; on a board whose display sits on SPI nothing
// answers them. The counters and the trace count a serial front end's
// accesses too (sim_lcd_note_access).
#include <stdio.h>
#include <string.h>

#include <vector>

#include "kova_sim.h"
#include "sim_internal.h"
#include "sim_timing.h"
#include "st7783_regs.h"

namespace {

struct Lcd {
  uint16_t gram[SIM_LCD_W * SIM_LCD_H];
  uint16_t regs[256];
  uint8_t index;
  uint16_t x, y;
  bool present;
  // The controller the board is fitted with and its bus, fixed at power-on
  // as the board's other devices are.
  SIM_DISPLAY_t display;
  SIM_DISPLAY_BUS_t bus;
  sim_lcd_counters_t counters;
  bool tracing;
  std::vector<sim_bus_event_t> trace;
};

Lcd g_lcd;

SIM_PLAIN bool P_Ili(void) { return g_lcd.display == SIM_DISPLAY_ILI9341; }

// Which controller answers the FSMC ports, if any.
SIM_PLAIN bool P_FsmcIli(void) { return g_lcd.present && P_Ili() && g_lcd.bus == SIM_DISPLAY_FSMC; }
SIM_PLAIN bool P_FsmcSt(void) { return g_lcd.present && !P_Ili(); }

// The controller is reached only while the FSMC has its clock and bank 1
// region 1 is mapped.
SIM_PLAIN bool P_BusMapped(void) {
  return (SIM_RCC.AHB3ENR & RCC_AHB3Periph_FSMC) != 0 && (SIM_FSMC_Bank1.BTCR[0] & FSMC_BCR_MBKEN) != 0;
}

// One access takes the bus time of bank 1 region 1's timing registers;
// the time is counted and charged to the clock, during which interrupts may
// fall due and run.
SIM_PLAIN uint32_t P_AccessHclk(bool write) {
  return sim_fsmc_access_hclk(SIM_FSMC_Bank1.BTCR[0], SIM_FSMC_Bank1.BTCR[1], SIM_FSMC_Bank1E.BWTR[0], write);
}

SIM_PLAIN void P_Charge(bool write) {
  const uint32_t hclk = P_AccessHclk(write);
  g_lcd.counters.bus_hclk += hclk;
  sim_spend(hclk);
}

void P_TraceEvent(SIM_BUS_KIND_t kind, uint32_t value) {
  if (g_lcd.trace.size() < SIM_TRACE_MAX) g_lcd.trace.push_back({kind, value});
}

SIM_PLAIN void P_Trace(SIM_BUS_KIND_t kind, uint32_t value) {
  if (g_lcd.tracing) P_TraceEvent(kind, value);
}

// The counter, the pixel and the register writes below run at every
// display access. They index the model's own arrays with a byte (the
// register file of 256) or within bounds they test themselves (the
// memory), so the sanitizers' checks are left out of them (SIM_PLAIN).

// One step of the address counter; it wraps only when it passes the last
// column or row of the window, so a cursor placed off the panel just
// keeps counting off the panel.
SIM_PLAIN void P_Advance(void) {
  const uint16_t x0 = g_lcd.regs[ST7783_REG_WIN_X0], x1 = g_lcd.regs[ST7783_REG_WIN_X1];
  const uint16_t y0 = g_lcd.regs[ST7783_REG_WIN_Y0], y1 = g_lcd.regs[ST7783_REG_WIN_Y1];
  if ((g_lcd.regs[ST7783_REG_ENTRY_MODE] & ST7783_ENTRY_AM) == 0) {
    if (g_lcd.x == x1) {
      g_lcd.x = x0;
      g_lcd.y = g_lcd.y == y1 ? y0 : (uint16_t)(g_lcd.y + 1);
    } else {
      g_lcd.x++;
    }
  } else {
    if (g_lcd.y == y1) {
      g_lcd.y = y0;
      g_lcd.x = g_lcd.x == x1 ? x0 : (uint16_t)(g_lcd.x + 1);
    } else {
      g_lcd.y++;
    }
  }
}

// A pixel off the panel is dropped and counted: the memory has no cell
// for it.
SIM_PLAIN void P_WritePixel(uint16_t color) {
  g_lcd.counters.pixel_writes++;
  if (g_lcd.x < SIM_LCD_W && g_lcd.y < SIM_LCD_H) {
    g_lcd.gram[g_lcd.y * SIM_LCD_W + g_lcd.x] = color;
  } else {
    g_lcd.counters.offpanel++;
  }
  P_Advance();
}

// `count` cells of the memory from `first` on, `stride` cells apart, set
// to `color`; the caller has cut the span to the panel. The hottest loop
// of a repaint, and plain stores into the model's own array: the
// sanitizers' checks are left out here.
SIM_PLAIN void P_FillCells(uint16_t* first, uint32_t count,
                                                                      uint32_t stride, uint16_t color) {
  if (stride == 1) {
    for (uint32_t i = 0; i < count; i++) first[i] = color;
  } else {
    for (uint32_t i = 0; i < count; i++) first[i * stride] = color;
  }
}

// Up to `n` pixels of one colour along the address counter's direction,
// no further than the window's last column (row): the cells, the counters
// and the counter's step past them as that many P_WritePixel would leave
// them. Returns how many it wrote.
SIM_PLAIN uint32_t P_WriteSpan(uint16_t color, uint32_t n) {
  const bool along_y = (g_lcd.regs[ST7783_REG_ENTRY_MODE] & ST7783_ENTRY_AM) != 0;
  uint16_t& pos = along_y ? g_lcd.y : g_lcd.x;
  const uint16_t last = g_lcd.regs[along_y ? ST7783_REG_WIN_Y1 : ST7783_REG_WIN_X1];
  if (pos > last) {  // counting up to the wrap of the 16-bit counter
    P_WritePixel(color);
    return 1;
  }
  const uint32_t len = n < (uint32_t)(last - pos + 1) ? n : (uint32_t)(last - pos + 1);
  const uint32_t other = along_y ? g_lcd.x : g_lcd.y, other_size = along_y ? SIM_LCD_W : SIM_LCD_H;
  const uint32_t size = along_y ? SIM_LCD_H : SIM_LCD_W;
  const uint32_t on = other >= other_size || pos >= size ? 0 : (pos + len <= size ? len : size - pos);
  const uint32_t stride = along_y ? SIM_LCD_W : 1;
  const uint32_t first = along_y ? pos * SIM_LCD_W + other : other * SIM_LCD_W + pos;
  if (on > 0) P_FillCells(&g_lcd.gram[first], on, stride, color);
  g_lcd.counters.pixel_writes += len;
  g_lcd.counters.offpanel += len - on;
  pos = (uint16_t)(pos + len - 1);
  P_Advance();
  return len;
}

// A data-port write: a pixel while the graphic memory is selected, else a
// register value.
SIM_PLAIN void P_StoreData(uint16_t value) {
  switch (g_lcd.index) {
    case ST7783_REG_GRAM:
      P_WritePixel(value);
      return;
    case ST7783_REG_ID:
      return;  // read-only
    case ST7783_REG_GRAM_X:
      g_lcd.x = value;
      break;
    case ST7783_REG_GRAM_Y:
      g_lcd.y = value;
      break;
    default:
      break;
  }
  g_lcd.regs[g_lcd.index] = value;
}

}  // namespace

void sim_lcd_power_on(void) {
  memset(g_lcd.gram, 0, sizeof(g_lcd.gram));
  memset(g_lcd.regs, 0, sizeof(g_lcd.regs));
  g_lcd.regs[ST7783_REG_ID] = ST7783_ID;
  g_lcd.regs[ST7783_REG_ENTRY_MODE] = ST7783_ENTRY_PORTRAIT;
  g_lcd.regs[ST7783_REG_WIN_X1] = SIM_LCD_W - 1;
  g_lcd.regs[ST7783_REG_WIN_Y1] = SIM_LCD_H - 1;
  g_lcd.index = 0;
  g_lcd.x = g_lcd.y = 0;
  g_lcd.present = true;
  g_lcd.display = sim_board_display();
  g_lcd.bus = sim_board_display_bus();
  g_lcd.counters = sim_lcd_counters_t{};
  g_lcd.tracing = false;
  g_lcd.trace.clear();
  g_lcd.trace.shrink_to_fit();
  sim_ili9341_power_on();
  if (g_lcd.bus == SIM_DISPLAY_SPI) sim_ili9341_spi_power_on();
}

void sim_lcd_note_pixel(bool on_panel) {
  g_lcd.counters.pixel_writes++;
  if (!on_panel) g_lcd.counters.offpanel++;
}

SIM_PLAIN void sim_lcd_note_wait(uint32_t count) { P_Trace(SIM_BUS_WAIT, count); }

void sim_lcd_note_access(SIM_BUS_KIND_t kind, uint32_t value, uint64_t hclk) {
  switch (kind) {
    case SIM_BUS_INDEX_WRITE:
      g_lcd.counters.index_writes++;
      break;
    case SIM_BUS_DATA_WRITE:
      g_lcd.counters.data_writes++;
      break;
    case SIM_BUS_DATA_READ:
      g_lcd.counters.data_reads++;
      break;
    default:
      break;
  }
  g_lcd.counters.bus_hclk += hclk;
  P_Trace(kind, value);
}

bool sim_lcd_present(void) { return g_lcd.present; }

// ---- The bus ports -----------------------------------------------------------

SIM_PLAIN void BUS_LCD_WriteIndex(uint16_t value) {
  if (!P_BusMapped()) {
    g_lcd.counters.dropped++;
    return;
  }
  g_lcd.counters.index_writes++;
  P_Trace(SIM_BUS_INDEX_WRITE, value);
  if (P_FsmcSt()) {
    g_lcd.index = (uint8_t)(value & 0xFF);
  } else if (P_FsmcIli()) {
    sim_ili9341_check_timing(true);
    sim_ili9341_command(value);
  }
  P_Charge(true);
}

SIM_PLAIN void BUS_LCD_WriteData(uint16_t value) {
  if (!P_BusMapped()) {
    g_lcd.counters.dropped++;
    return;
  }
  g_lcd.counters.data_writes++;
  P_Trace(SIM_BUS_DATA_WRITE, value);
  if (P_FsmcSt()) {
    P_StoreData(value);
  } else if (P_FsmcIli()) {
    sim_ili9341_check_timing(true);
    sim_ili9341_data(value);
  }
  P_Charge(true);
}

// A run of `n` writes of one value. Where each write would be a pixel of
// the graphic memory and its bus time falls where nothing can happen, the
// run is taken a span at a time: the same cells, counters, trace and time
// as the single writes. Anything else goes write by write.
SIM_PLAIN void BUS_LCD_WriteDataRun(uint16_t value, uint32_t n) {
  while (n > 0) {
    uint32_t done = 0;
    if (P_BusMapped() && g_lcd.present && !P_Ili() && g_lcd.index == ST7783_REG_GRAM) {
      const uint32_t hclk = P_AccessHclk(true);
      done = sim_spend_quiet(hclk, n);
      g_lcd.counters.bus_hclk += (uint64_t)done * hclk;
      g_lcd.counters.data_writes += done;
      for (uint32_t i = 0; i < done && g_lcd.tracing; i++) P_Trace(SIM_BUS_DATA_WRITE, value);
      for (uint32_t left = done; left > 0;) left -= P_WriteSpan(value, left);
    }
    if (done == 0) {
      BUS_LCD_WriteData(value);
      done = 1;
    }
    n -= done;
  }
}

uint16_t BUS_LCD_ReadData(void) {
  if (!P_BusMapped()) {
    g_lcd.counters.dropped++;
    return 0xFFFF;
  }
  g_lcd.counters.data_reads++;
  uint16_t value = 0xFFFF;
  if (P_FsmcIli()) {
    sim_ili9341_check_timing(false);
    value = sim_ili9341_read();
  } else if (P_FsmcSt()) {
    value = g_lcd.regs[g_lcd.index];
  }
  P_Trace(SIM_BUS_DATA_READ, value);
  P_Charge(false);
  return value;
}

// ---- Inspection ------------------------------------------------------------

void sim_lcd_set_present(bool present) { g_lcd.present = present; }

// The fitted display's memory, 240 x 320 row by row, with every serial
// frame that has ended by now in it.
static uint16_t* P_Frame(void) {
  if (!P_Ili()) return g_lcd.gram;
  sim_spi_catch_up();
  return sim_ili9341_memory();
}

uint16_t sim_lcd_pixel(uint16_t x, uint16_t y) {
  return (x < SIM_LCD_W && y < SIM_LCD_H) ? P_Frame()[y * SIM_LCD_W + x] : 0;
}

const uint16_t* sim_lcd_frame(void) { return P_Frame(); }

void sim_lcd_clear(uint16_t color) {
  uint16_t* frame = P_Frame();
  for (size_t i = 0; i < (size_t)SIM_LCD_W * SIM_LCD_H; i++) frame[i] = color;
}

uint16_t sim_lcd_reg(uint8_t reg) { return g_lcd.regs[reg]; }
uint16_t sim_lcd_cursor_x(void) { return g_lcd.x; }
uint16_t sim_lcd_cursor_y(void) { return g_lcd.y; }

bool sim_lcd_backlight_on(void) {
  const bool output = ((SIM_GPIOB.MODER >> 0) & 3) == GPIO_Mode_OUT;
  return output && (SIM_GPIOB.ODR & GPIO_Pin_0) == 0;
}

sim_lcd_counters_t sim_lcd_counters(void) { return g_lcd.counters; }
void sim_lcd_reset_counters(void) { g_lcd.counters = sim_lcd_counters_t{}; }

void sim_lcd_trace(bool on) {
  g_lcd.tracing = on;
  g_lcd.trace.clear();
}
size_t sim_lcd_trace_size(void) { return g_lcd.trace.size(); }
const sim_bus_event_t* sim_lcd_trace_data(void) { return g_lcd.trace.data(); }
