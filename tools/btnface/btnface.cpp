// SPDX-License-Identifier: MIT
// btnface: draws the face of a KOVA image button as a 50 x 48 PNG.
//
//   btnface OUT.png RRGGBB [--background RRGGBB]
//
// The face is a rounded square (corner radius 8) filled with RRGGBB, lit
// from above (lighter at the top, darker at the bottom), with a white plus
// (bars 8 pixels thick, 30 pixels long) in the centre that casts a one-pixel
// shadow down and to the right. The rounded corners are anti-aliased over
// the background colour, white by default, so the PNG is fully opaque and
// converts with png2kova without further options. The output is
// deterministic (no time stamp is written).

#include <png.h>

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

constexpr int kWidth = 50;
constexpr int kHeight = 48;
constexpr double kRadius = 8.0;
constexpr int kSamples = 8;  // per axis and pixel, for the corner coverage

// Plus sign: bars of kBar pixels, kArm pixels end to end, centred.
constexpr int kBar = 8;
constexpr int kArm = 30;

const char* const kUsage =
    "usage: btnface OUT.png RRGGBB [--background RRGGBB]\n"
    "\n"
    "Writes a 50 x 48 button face: a rounded square in colour RRGGBB with a\n"
    "white plus in the centre, anti-aliased over the background colour\n"
    "(default FFFFFF). Example: btnface btn1.png D02020\n";

struct Rgb {
  double r, g, b;
};

[[noreturn]] void fail(const std::string& message) {
  std::fprintf(stderr, "btnface: error: %s\n", message.c_str());
  std::exit(1);
}

bool parse_colour(std::string text, Rgb* out) {
  if (!text.empty() && text[0] == '#') text.erase(0, 1);
  if (text.size() != 6) return false;
  for (char c : text)
    if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
  unsigned long v = std::strtoul(text.c_str(), nullptr, 16);
  *out = Rgb{static_cast<double>((v >> 16) & 0xFF), static_cast<double>((v >> 8) & 0xFF),
             static_cast<double>(v & 0xFF)};
  return true;
}

// Fraction of pixel (px, py) inside the rounded square covering the image.
double coverage(int px, int py) {
  int inside = 0;
  for (int sy = 0; sy < kSamples; ++sy) {
    for (int sx = 0; sx < kSamples; ++sx) {
      const double x = px + (sx + 0.5) / kSamples, y = py + (sy + 0.5) / kSamples;
      // Distance into the corner region, zero along the straight edges.
      const double dx = x < kRadius ? kRadius - x : x > kWidth - kRadius ? x - (kWidth - kRadius) : 0.0;
      const double dy = y < kRadius ? kRadius - y : y > kHeight - kRadius ? y - (kHeight - kRadius) : 0.0;
      if (dx * dx + dy * dy <= kRadius * kRadius) ++inside;
    }
  }
  return static_cast<double>(inside) / (kSamples * kSamples);
}

bool in_plus(int x, int y) {
  const int hx0 = (kWidth - kArm) / 2, hy0 = (kHeight - kBar) / 2;  // horizontal bar
  const int vx0 = (kWidth - kBar) / 2, vy0 = (kHeight - kArm) / 2;  // vertical bar
  return (x >= hx0 && x < hx0 + kArm && y >= hy0 && y < hy0 + kBar) ||
         (x >= vx0 && x < vx0 + kBar && y >= vy0 && y < vy0 + kArm);
}

// Mixes toward white for f > 0 and toward black for f < 0.
Rgb shade(Rgb c, double f) {
  if (f >= 0) return Rgb{c.r + (255 - c.r) * f, c.g + (255 - c.g) * f, c.b + (255 - c.b) * f};
  return Rgb{c.r * (1 + f), c.g * (1 + f), c.b * (1 + f)};
}

unsigned char to_byte(double v) {
  const double r = v + 0.5;
  return static_cast<unsigned char>(r < 0 ? 0 : r > 255 ? 255 : r);
}

std::vector<unsigned char> draw(Rgb face, Rgb background) {
  std::vector<unsigned char> rgb(kWidth * kHeight * 3);
  for (int y = 0; y < kHeight; ++y) {
    // Light from above: +15 % toward white at the top, -15 % at the bottom.
    const double light = 0.15 - 0.30 * (y + 0.5) / kHeight;
    for (int x = 0; x < kWidth; ++x) {
      Rgb c = shade(face, light);
      if (in_plus(x, y)) c = Rgb{255, 255, 255};
      else if (in_plus(x - 1, y - 1)) c = shade(c, -0.30);
      const double a = coverage(x, y);
      unsigned char* p = &rgb[(y * kWidth + x) * 3];
      p[0] = to_byte(c.r * a + background.r * (1 - a));
      p[1] = to_byte(c.g * a + background.g * (1 - a));
      p[2] = to_byte(c.b * a + background.b * (1 - a));
    }
  }
  return rgb;
}

// Removes what a failed write left behind; only regular files, so that a
// device given as OUT.png (for instance /dev/full) is never unlinked.
void remove_partial(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) std::remove(path.c_str());
}

// ---- PNG writing: libpng errors longjmp back into write_png -------------

struct PngOutput {
  FILE* fp;
  png_structp png;
  png_infop info;
  png_bytep rows[kHeight];
  char message[256];
};

void on_png_error(png_structp png, png_const_charp msg) {
  PngOutput* out = static_cast<PngOutput*>(png_get_error_ptr(png));
  std::snprintf(out->message, sizeof out->message, "%s", msg);
  png_longjmp(png, 1);
}

void on_png_warning(png_structp, png_const_charp) {}

bool write_png(PngOutput* out) {
  if (setjmp(png_jmpbuf(out->png))) return false;
  png_init_io(out->png, out->fp);
  png_set_compression_level(out->png, 9);
  png_set_IHDR(out->png, out->info, kWidth, kHeight, 8, PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  png_write_info(out->png, out->info);
  png_write_image(out->png, out->rows);
  png_write_end(out->png, nullptr);
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> positional;
  Rgb background{255, 255, 255};
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      return 0;
    }
    if (arg == "--background") {
      if (i + 1 >= argc || !parse_colour(argv[i + 1], &background))
        fail("--background needs a colour RRGGBB, e.g. D0D0D0");
      ++i;
    } else if (arg.size() > 1 && arg[0] == '-' && arg[1] == '-') {
      fail("unknown option '" + arg + "' (see btnface --help)");
    } else {
      positional.push_back(arg);
    }
  }
  if (positional.size() != 2) fail("expected OUT.png RRGGBB (see btnface --help)");
  Rgb face;
  if (!parse_colour(positional[1], &face)) fail("bad colour '" + positional[1] + "' (expected RRGGBB, e.g. D02020)");

  std::vector<unsigned char> pixels = draw(face, background);

  const std::string& path = positional[0];
  PngOutput out;
  std::memset(&out, 0, sizeof out);
  out.fp = std::fopen(path.c_str(), "wb");
  if (out.fp == nullptr) fail("cannot create '" + path + "': " + std::strerror(errno));
  for (int y = 0; y < kHeight; ++y) out.rows[y] = &pixels[y * kWidth * 3];
  out.png = png_create_write_struct(PNG_LIBPNG_VER_STRING, &out, on_png_error, on_png_warning);
  if (out.png != nullptr) out.info = png_create_info_struct(out.png);
  bool ok = out.png != nullptr && out.info != nullptr && write_png(&out);
  if (out.png == nullptr || out.info == nullptr) std::snprintf(out.message, sizeof out.message, "out of memory");
  png_destroy_write_struct(&out.png, out.info != nullptr ? &out.info : nullptr);
  if (std::fclose(out.fp) != 0 && ok) {
    ok = false;
    std::snprintf(out.message, sizeof out.message, "%s", std::strerror(errno));
  }
  if (!ok) {
    remove_partial(path);
    fail("cannot write '" + path + "': " + out.message);
  }
  return 0;
}
