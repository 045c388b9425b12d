// SPDX-License-Identifier: MIT
// png2kova's picture handling, apart from its command line: reading a PNG
// into 8-bit RGBA and turning a region of it into RGB565 values. The tool
// and its fuzz target call the same functions.
#ifndef PNG2KOVA_IMAGE_H
#define PNG2KOVA_IMAGE_H

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace png2kova {

// Decoded input is held as 8-bit RGBA; this bounds the memory the tool uses.
constexpr uint64_t kMaxInputPixels = 64ull * 1024 * 1024;

struct Rect {
  unsigned x = 0, y = 0, w = 0, h = 0;
};

struct Rgba {
  unsigned width = 0, height = 0;
  std::vector<unsigned char> pixels;  // width * height * 4 bytes, row by row
};

// Reads a PNG of any colour type and bit depth from `fp` (at its start)
// and expands it to 8-bit RGBA. False, with `error` saying why, for a file
// without the PNG signature, a damaged or truncated one, or one of more
// than `max_pixels` pixels; `not_png` tells the first case apart.
bool read_png(FILE* fp, uint64_t max_pixels, Rgba* img, std::string* error, bool* not_png);

// Cuts the widest (or tallest) centred part of r with the aspect ratio w:h.
Rect centre_to_aspect(Rect r, unsigned w, unsigned h);

// Composites region r of img over bg and area-averages it to w x h.
// Returns w * h RGB565 values, row by row. r must lie within img, and w,
// h and r's size must not be 0.
std::vector<uint16_t> convert(const Rgba& img, Rect r, unsigned w, unsigned h, const uint8_t bg[3]);

}  // namespace png2kova

#endif
