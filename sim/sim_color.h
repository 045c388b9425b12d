// SPDX-License-Identifier: MIT
// RGB565 as the simulator shows it on the host: each channel widened to
// 8 bits by repeating its top bits, as the PNG writer of the simulated
// display does, so the window, the messages and a saved screen agree.
#ifndef SIM_COLOR_H
#define SIM_COLOR_H

#include <stddef.h>
#include <stdint.h>

// 0xRRGGBB of an RGB565 colour.
static inline uint32_t sim_color_rgb888(uint16_t c) {
  const uint32_t r = (c >> 11) & 0x1F, g = (c >> 5) & 0x3F, b = c & 0x1F;
  return (((r << 3) | (r >> 2)) << 16) | (((g << 2) | (g >> 4)) << 8) | ((b << 3) | (b >> 2));
}

// `count` RGB565 pixels as RGBA bytes (opaque), as a canvas takes them.
static inline void sim_color_rgba(const uint16_t* frame, size_t count, uint8_t* out) {
  for (size_t i = 0; i < count; i++) {
    const uint32_t rgb = sim_color_rgb888(frame[i]);
    out[i * 4 + 0] = (uint8_t)(rgb >> 16);
    out[i * 4 + 1] = (uint8_t)(rgb >> 8);
    out[i * 4 + 2] = (uint8_t)rgb;
    out[i * 4 + 3] = 0xFF;
  }
}

#endif
