// SPDX-License-Identifier: MIT
// Model of the ST7783 display controller behind the two FSMC bus ports:
// graphic memory of 240 x 320 cells, the address counter with its entry
// modes and window, the register file and the identification register.
#include <png.h>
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
  sim_lcd_counters_t counters;
  bool tracing;
  std::vector<sim_bus_event_t> trace;
};

Lcd g_lcd;

// The controller is reached only while the FSMC has its clock and bank 1
// region 1 is mapped.
bool P_BusMapped(void) {
  return (SIM_RCC.AHB3ENR & RCC_AHB3Periph_FSMC) != 0 && (SIM_FSMC_Bank1.BTCR[0] & FSMC_BCR_MBKEN) != 0;
}

// One access takes the bus time of bank 1 region 1's timing registers;
// the time is counted and charged to the clock, during which interrupts may
// fall due and run.
void P_Charge(bool write) {
  const uint32_t hclk =
      sim_fsmc_access_hclk(SIM_FSMC_Bank1.BTCR[0], SIM_FSMC_Bank1.BTCR[1], SIM_FSMC_Bank1E.BWTR[0], write);
  g_lcd.counters.bus_hclk += hclk;
  sim_spend(hclk);
}

void P_Trace(SIM_BUS_KIND_t kind, uint32_t value) {
  if (g_lcd.tracing && g_lcd.trace.size() < SIM_TRACE_MAX) g_lcd.trace.push_back({kind, value});
}

// One step of the address counter; it wraps only when it passes the last
// column or row of the window, so a cursor placed off the panel just
// keeps counting off the panel.
void P_Advance(void) {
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
void P_WritePixel(uint16_t color) {
  g_lcd.counters.pixel_writes++;
  if (g_lcd.x < SIM_LCD_W && g_lcd.y < SIM_LCD_H) {
    g_lcd.gram[g_lcd.y * SIM_LCD_W + g_lcd.x] = color;
  } else {
    g_lcd.counters.offpanel++;
  }
  P_Advance();
}

// A data-port write: a pixel while the graphic memory is selected, else a
// register value.
void P_StoreData(uint16_t value) {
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
  g_lcd.counters = sim_lcd_counters_t{};
  g_lcd.tracing = false;
  g_lcd.trace.clear();
  g_lcd.trace.shrink_to_fit();
}

void sim_lcd_note_wait(uint32_t count) { P_Trace(SIM_BUS_WAIT, count); }

// ---- The bus ports -----------------------------------------------------------

void BUS_LCD_WriteIndex(uint16_t value) {
  if (!P_BusMapped()) {
    g_lcd.counters.dropped++;
    return;
  }
  g_lcd.counters.index_writes++;
  P_Trace(SIM_BUS_INDEX_WRITE, value);
  if (g_lcd.present) g_lcd.index = (uint8_t)(value & 0xFF);
  P_Charge(true);
}

void BUS_LCD_WriteData(uint16_t value) {
  if (!P_BusMapped()) {
    g_lcd.counters.dropped++;
    return;
  }
  g_lcd.counters.data_writes++;
  P_Trace(SIM_BUS_DATA_WRITE, value);
  if (g_lcd.present) P_StoreData(value);
  P_Charge(true);
}

uint16_t BUS_LCD_ReadData(void) {
  if (!P_BusMapped()) {
    g_lcd.counters.dropped++;
    return 0xFFFF;
  }
  g_lcd.counters.data_reads++;
  const uint16_t value = g_lcd.present ? g_lcd.regs[g_lcd.index] : 0xFFFF;
  P_Trace(SIM_BUS_DATA_READ, value);
  P_Charge(false);
  return value;
}

// ---- Inspection ------------------------------------------------------------

void sim_lcd_set_present(bool present) { g_lcd.present = present; }

uint16_t sim_lcd_pixel(uint16_t x, uint16_t y) {
  return (x < SIM_LCD_W && y < SIM_LCD_H) ? g_lcd.gram[y * SIM_LCD_W + x] : 0;
}

const uint16_t* sim_lcd_frame(void) { return g_lcd.gram; }

void sim_lcd_clear(uint16_t color) {
  for (uint16_t& p : g_lcd.gram) p = color;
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

// ---- PNG output ------------------------------------------------------------

bool sim_write_png(const char* path, const uint16_t* frame, int scale) {
  if (scale < 1) scale = 1;
  FILE* f = fopen(path, "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  const int w = SIM_LCD_W * scale, h = SIM_LCD_H * scale;
  std::vector<png_byte> row((size_t)w * 3);
  bool ok = png != nullptr && info != nullptr;
  if (ok && setjmp(png_jmpbuf(png))) ok = false;
  if (ok) {
    png_init_io(png, f);
    png_set_IHDR(png, info, (png_uint_32)w, (png_uint_32)h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; y++) {
      for (int x = 0; x < w; x++) {
        const uint16_t c = frame[(y / scale) * SIM_LCD_W + x / scale];
        // Expand 5/6/5 bits to 8 by repeating the high bits.
        const uint8_t r = (uint8_t)((c >> 11) & 0x1F), g = (uint8_t)((c >> 5) & 0x3F), b = (uint8_t)(c & 0x1F);
        row[(size_t)x * 3 + 0] = (png_byte)((r << 3) | (r >> 2));
        row[(size_t)x * 3 + 1] = (png_byte)((g << 2) | (g >> 4));
        row[(size_t)x * 3 + 2] = (png_byte)((b << 3) | (b >> 2));
      }
      png_write_row(png, row.data());
    }
    png_write_end(png, nullptr);
  }
  png_destroy_write_struct(&png, &info);
  return fclose(f) == 0 && ok;
}

bool sim_lcd_write_png(const char* path) { return sim_write_png(path, g_lcd.gram, 1); }

bool sim_read_png(const char* path, uint16_t* frame) {
  png_image image;
  memset(&image, 0, sizeof(image));
  image.version = PNG_IMAGE_VERSION;
  if (!png_image_begin_read_from_file(&image, path)) return false;
  if (image.width != SIM_LCD_W || image.height != SIM_LCD_H) {
    png_image_free(&image);
    return false;
  }
  image.format = PNG_FORMAT_RGB;
  std::vector<png_byte> rgb((size_t)SIM_LCD_W * SIM_LCD_H * 3);
  if (!png_image_finish_read(&image, nullptr, rgb.data(), 0, nullptr)) return false;
  for (size_t i = 0; i < (size_t)SIM_LCD_W * SIM_LCD_H; i++) {
    frame[i] = (uint16_t)(((rgb[i * 3] >> 3) << 11) | ((rgb[i * 3 + 1] >> 2) << 5) | (rgb[i * 3 + 2] >> 3));
  }
  return true;
}
