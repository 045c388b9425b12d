// SPDX-License-Identifier: MIT
// Fuzz target of png2kova's PNG reading: any bytes are read as a PNG file.
// A file is either refused with a cause, or gives a picture of at least
// one pixel whose RGBA bytes are all there; such a picture is then also
// resampled as the tool does it, to a small size and, when it fits the
// display, to its own.
#include <stdio.h>
#include <stdlib.h>

#include <string>

#include "png2kova_image.h"

namespace {

// Smaller than the tool's bound, so that every run stays short; the code
// that enforces it is the same.
const uint64_t FUZZ_MAX_PIXELS = 1024 * 1024;

[[noreturn]] void Broken(const std::string& what) {
  fprintf(stderr, "invariant broken: %s\n", what.c_str());
  abort();
}

void Check(bool ok, const std::string& what) {
  if (!ok) Broken(what);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  // An empty input has no file behind it for fmemopen.
  static const uint8_t nothing = 0;
  FILE* fp = fmemopen(size == 0 ? (void*)&nothing : (void*)data, size, "rb");
  if (fp == nullptr) Broken("fmemopen failed");
  png2kova::Rgba img;
  std::string error;
  bool not_png = false;
  const bool ok = png2kova::read_png(fp, FUZZ_MAX_PIXELS, &img, &error, &not_png);
  fclose(fp);
  if (!ok) {
    Check(!error.empty(), "refused without a cause");
    return 0;
  }
  Check(!not_png, "read, yet not a PNG");
  Check(img.width >= 1 && img.height >= 1, "a picture without pixels");
  Check((uint64_t)img.width * img.height <= FUZZ_MAX_PIXELS, "a picture above the bound");
  Check(img.pixels.size() == (size_t)img.width * img.height * 4, "pixels missing");

  const uint8_t bg[3] = {0xD6, 0xD3, 0xD6};
  const png2kova::Rect all{0, 0, img.width, img.height};
  const png2kova::Rect cut = png2kova::centre_to_aspect(all, 7, 5);
  Check(cut.w >= 1 && cut.h >= 1 && cut.x + cut.w <= img.width && cut.y + cut.h <= img.height,
        "aspect cut outside the picture");
  Check(png2kova::convert(img, cut, 7, 5, bg).size() == 35, "resampled table of another size");
  if (img.width <= 240 && img.height <= 320) {
    Check(png2kova::convert(img, all, img.width, img.height, bg).size() == (size_t)img.width * img.height,
          "copied table of another size");
  }
  return 0;
}
