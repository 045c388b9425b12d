// SPDX-License-Identifier: MIT
// PNG files of the simulated display's screens (libpng), apart from the
// display model so that a build without libpng (the WebAssembly page)
// takes the model without them.
#include <png.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "kova_sim.h"


// Writes a frame of SIM_LCD_W x SIM_LCD_H RGB565 pixels as an 8-bit RGB PNG, each pixel a square
// of scale x scale; a scale below 1 counts as 1. The path is truncated on opening, so a failure
// after that leaves an incomplete file behind.
bool sim_write_png(const char* path, const uint16_t* frame, int scale) {
  if (scale < 1) scale = 1;
  FILE* f = fopen(path, "wb");
  if (f == nullptr) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png != nullptr ? png_create_info_struct(png) : nullptr;
  const int w = SIM_LCD_W * scale, h = SIM_LCD_H * scale;
  std::vector<png_byte> row((size_t)w * 3);
  bool ok = png != nullptr && info != nullptr;
  // libpng reports an error by jumping back to this point, which then skips the writing and falls
  // through to the cleanup. The row buffer is built before it so that the jump passes over no
  // constructor.
  if (ok && setjmp(png_jmpbuf(png))) ok = false;
  if (ok) {
    png_init_io(png, f);
    png_set_IHDR(png, info, (png_uint_32)w, (png_uint_32)h, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
                 PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (int y = 0; y < h; y++) {
      for (int x = 0; x < w; x++) {
        // Integer division repeats source pixels: at scale 2, output columns 6 and 7 both read
        // column 3.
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
  // The close comes first so that it runs even after an error; it also flushes, so a failed last
  // write turns the result false.
  return fclose(f) == 0 && ok;
}

bool sim_lcd_write_png(const char* path) { return sim_write_png(path, sim_lcd_frame(), 1); }

// The caller's frame holds SIM_LCD_W * SIM_LCD_H pixels and is left untouched unless the whole
// image decodes.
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
    // Dropping the low bits undoes the writer's expansion exactly: red 16 is stored as 132, and
    // 132 >> 3 is 16 again.
    frame[i] = (uint16_t)(((rgb[i * 3] >> 3) << 11) | ((rgb[i * 3 + 1] >> 2) << 5) | (rgb[i * 3 + 2] >> 3));
  }
  return true;
}
