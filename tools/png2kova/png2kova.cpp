// SPDX-License-Identifier: MIT
// png2kova: converts a PNG image into a C++ source file holding an RGB565
// table and a ZR_Image descriptor (see lib/zr_image.h) for KOVA.
//
//   png2kova INPUT.png OUTPUT.cpp STEM [options]
//
// Any PNG colour type and bit depth is accepted; libpng expands it to 8-bit
// RGBA and the alpha channel is composited over a background colour. The
// picture can be cut out (--crop) and box-filtered to a target size
// (--size). Output is deterministic: the same command on the same input
// gives the same bytes.
//
// Errors are reported as one line on stderr, the exit status is non-zero and
// no output file is left behind.

#include <sys/stat.h>

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "png2kova_image.h"

namespace {

using png2kova::Rect;
using png2kova::Rgba;

// The display is 240 columns by 320 rows; nothing larger can be drawn.
constexpr unsigned kMaxWidth = 240;
constexpr unsigned kMaxHeight = 320;
constexpr unsigned kValuesPerLine = 12;

const char* const kUsage =
    "usage: png2kova INPUT.png OUTPUT.cpp STEM [options]\n"
    "\n"
    "Converts INPUT.png into OUTPUT.cpp holding an RGB565 table and its\n"
    "descriptor for zr_image.h. STEM is the stem of the generated names:\n"
    "STEM Emo2 gives\n"
    "  const uint16_t Emo2_Image_Table[W * H] = {...};\n"
    "  ZR_Image Emo2_Image = {Emo2_Image_Table, W, H};\n"
    "STEM must start with a letter and hold only letters, digits and single\n"
    "underscores, not ending in one.\n"
    "\n"
    "options:\n"
    "  --crop X,Y,W,H        use only this rectangle of the input (applied first)\n"
    "  --size WxH            cut the centre of the picture to the aspect ratio\n"
    "                        of WxH, then area-average (box filter) it to WxH;\n"
    "                        without it the picture keeps its own size\n"
    "  --background RRGGBB   colour under transparent pixels (default FFFFFF)\n"
    "  --source-note TEXT    origin and licence of the image, written into the\n"
    "                        header of OUTPUT.cpp\n"
    "  -h, --help            show this help\n"
    "\n"
    "The result must fit the 240 x 320 display (at most 240 wide, 320 high).\n"
    "Palette, grey, grey+alpha, RGB and RGBA images of any bit depth are read.\n";

[[noreturn]] void fail(int status, const std::string& message) {
  std::fprintf(stderr, "png2kova: error: %s\n", message.c_str());
  std::exit(status);
}

[[noreturn]] void usage_error(const std::string& message) { fail(2, message); }

// Decimal number of at most 6 digits, nothing else.
bool parse_uint(const std::string& text, unsigned* value) {
  if (text.empty() || text.size() > 6) return false;
  unsigned v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + static_cast<unsigned>(c - '0');
  }
  *value = v;
  return true;
}

std::vector<std::string> split(const std::string& text, char sep) {
  std::vector<std::string> parts;
  std::string::size_type start = 0;
  for (;;) {
    std::string::size_type pos = text.find(sep, start);
    parts.push_back(text.substr(start, pos == std::string::npos ? std::string::npos : pos - start));
    if (pos == std::string::npos) return parts;
    start = pos + 1;
  }
}

bool is_valid_stem(const std::string& s) {
  if (s.empty() || s.size() > 64) return false;
  auto is_alpha = [](char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); };
  auto is_digit = [](char c) { return c >= '0' && c <= '9'; };
  if (!is_alpha(s[0])) return false;
  for (char c : s) {
    if (!is_alpha(c) && !is_digit(c) && c != '_') return false;
  }
  // Names with "__" are reserved to the implementation; a trailing '_'
  // would produce one in STEM__Image.
  return s.find("__") == std::string::npos && s.back() != '_';
}

struct Options {
  std::string input, output, stem;
  bool have_crop = false;
  Rect crop;
  bool have_size = false;
  unsigned width = 0, height = 0;
  uint8_t bg[3] = {0xFF, 0xFF, 0xFF};
  bool have_note = false;
  std::string note;
};

Options parse_args(int argc, char** argv) {
  Options opt;
  std::vector<std::string> positional;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      std::fputs(kUsage, stdout);
      std::exit(0);
    }
    if (arg.size() < 2 || arg.compare(0, 2, "--") != 0) {
      positional.push_back(arg);
      continue;
    }
    if (arg != "--crop" && arg != "--size" && arg != "--background" && arg != "--source-note")
      usage_error("unknown option '" + arg + "' (see png2kova --help)");
    if (i + 1 >= argc) usage_error("option " + arg + " needs a value");
    std::string value = argv[++i];
    if (arg == "--crop") {
      std::vector<std::string> p = split(value, ',');
      unsigned v[4];
      if (p.size() != 4 || !parse_uint(p[0], &v[0]) || !parse_uint(p[1], &v[1]) ||
          !parse_uint(p[2], &v[2]) || !parse_uint(p[3], &v[3]) || v[2] == 0 || v[3] == 0)
        usage_error("bad --crop '" + value + "' (expected X,Y,W,H with W and H at least 1, e.g. 56,0,400,300)");
      opt.have_crop = true;
      opt.crop = Rect{v[0], v[1], v[2], v[3]};
    } else if (arg == "--size") {
      std::string::size_type x = value.find_first_of("xX");
      unsigned w = 0, h = 0;
      if (x == std::string::npos || !parse_uint(value.substr(0, x), &w) ||
          !parse_uint(value.substr(x + 1), &h) || w == 0 || h == 0)
        usage_error("bad --size '" + value + "' (expected WxH with W and H at least 1, e.g. 160x120)");
      if (w > kMaxWidth || h > kMaxHeight)
        usage_error("--size " + value + " is larger than the 240 x 320 display");
      opt.have_size = true;
      opt.width = w;
      opt.height = h;
    } else if (arg == "--background") {
      std::string hex = (!value.empty() && value[0] == '#') ? value.substr(1) : value;
      bool ok = hex.size() == 6;
      for (char c : hex) ok = ok && std::isxdigit(static_cast<unsigned char>(c));
      if (!ok) usage_error("bad --background '" + value + "' (expected six hex digits RRGGBB, e.g. D0D0D0)");
      unsigned long rgb = std::strtoul(hex.c_str(), nullptr, 16);
      opt.bg[0] = static_cast<uint8_t>(rgb >> 16);
      opt.bg[1] = static_cast<uint8_t>(rgb >> 8);
      opt.bg[2] = static_cast<uint8_t>(rgb);
    } else {
      opt.have_note = true;
      opt.note = value;
    }
  }
  if (positional.size() != 3)
    usage_error("expected INPUT.png OUTPUT.cpp STEM, got " + std::to_string(positional.size()) +
                " argument(s) (see png2kova --help)");
  opt.input = positional[0];
  opt.output = positional[1];
  opt.stem = positional[2];
  if (!is_valid_stem(opt.stem))
    usage_error("bad STEM '" + opt.stem +
                "' (must be a C identifier starting with a letter, without '__' or a trailing '_')");
  return opt;
}

png2kova::Rgba load_png(const std::string& path) {
  FILE* fp = std::fopen(path.c_str(), "rb");
  if (fp == nullptr) fail(1, "cannot open '" + path + "': " + std::strerror(errno));
  struct stat st;
  if (fstat(fileno(fp), &st) == 0 && S_ISDIR(st.st_mode)) {
    std::fclose(fp);
    fail(1, "'" + path + "' is a directory, not a PNG file");
  }
  png2kova::Rgba img;
  std::string message;
  bool not_png = false;
  const bool ok = png2kova::read_png(fp, png2kova::kMaxInputPixels, &img, &message, &not_png);
  std::fclose(fp);
  if (not_png) fail(1, "'" + path + "' is not a PNG file (no PNG signature)");
  if (!ok) fail(1, "cannot decode '" + path + "': " + message);
  return img;
}

// ---- Output --------------------------------------------------------------

// Quotes an argument for the command line recorded in the header, so that
// it can be pasted back into a shell.
std::string shell_quote(const std::string& arg) {
  bool plain = !arg.empty();
  for (char c : arg) {
    bool ok = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
              std::strchr("_-./,:=+@%", c) != nullptr;
    plain = plain && ok;
  }
  if (plain) return arg;
  std::string q = "'";
  for (char c : arg) {
    if (c == '\'') q += "'\\''";
    else q += c;
  }
  return q + "'";
}

// One line of a // comment: control characters become spaces, and a line
// must not end in a backslash (or the ??/ trigraph), which would join the
// next source line to the comment.
std::string comment_line(const std::string& text) {
  std::string s;
  for (char c : text) s += (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) ? ' ' : c;
  while (!s.empty() && s.back() == ' ') s.pop_back();
  if (!s.empty() && (s.back() == '\\' || (s.size() >= 3 && s.compare(s.size() - 3, 3, "?\?/") == 0)))
    s += " .";
  return "// " + s + "\n";
}

std::string render(const Options& opt, int argc, char** argv, const Rgba& img, const Rect& region,
                   unsigned w, unsigned h, const std::vector<uint16_t>& table) {
  std::string command = "png2kova";
  for (int i = 1; i < argc; ++i) command += " " + shell_quote(argv[i]);
  char buf[256];
  std::string s;
  s += "// Generated by png2kova; do not edit, change the source image or the command and regenerate.\n";
  s += comment_line("Source image: " + opt.input);
  if (opt.have_note) s += comment_line("Source note: " + opt.note);
  s += comment_line("Command: " + command);
  std::snprintf(buf, sizeof buf, "Input %u x %u; used x %u, y %u, %u x %u; output %u x %u", img.width,
                img.height, region.x, region.y, region.w, region.h, w, h);
  s += comment_line(buf);
  std::snprintf(buf, sizeof buf, "%s; transparency composited over RRGGBB %02X%02X%02X.",
                region.w == w && region.h == h ? "Pixels copied" : "Area-averaged (box filter)", opt.bg[0],
                opt.bg[1], opt.bg[2]);
  s += comment_line(buf);
  s += "// RGB565 = (r >> 3) << 11 | (g >> 2) << 5 | (b >> 3); row by row, top row first.\n";
  s += "#include \"zr_image.h\"\n\n";
  const std::string table_name = opt.stem + "_Image_Table";
  const size_t n = static_cast<size_t>(w) * h;
  std::snprintf(buf, sizeof buf, "[%zu]", n);
  // The extern declaration gives the const table external linkage.
  s += "extern const uint16_t " + table_name + buf + ";\n";
  s += "const uint16_t " + table_name + buf + " = {\n";
  for (unsigned y = 0; y < h; ++y) {
    std::snprintf(buf, sizeof buf, "    // row %u\n", y);
    s += buf;
    for (unsigned x = 0; x < w; x += kValuesPerLine) {
      s += "   ";
      for (unsigned k = x; k < w && k < x + kValuesPerLine; ++k) {
        std::snprintf(buf, sizeof buf, " 0x%04X,", table[static_cast<size_t>(y) * w + k]);
        s += buf;
      }
      s += "\n";
    }
  }
  s += "};\n\n";
  std::snprintf(buf, sizeof buf, ", %u, %u};\n", w, h);
  s += "ZR_Image " + opt.stem + "_Image = {" + table_name + buf;
  return s;
}

// Removes what a failed write left behind; only regular files, so that a
// device given as OUTPUT (for instance /dev/full) is never unlinked.
void remove_partial(const std::string& path) {
  struct stat st;
  if (stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode)) std::remove(path.c_str());
}

void write_file(const std::string& path, const std::string& text) {
  FILE* fp = std::fopen(path.c_str(), "wb");
  if (fp == nullptr) fail(1, "cannot create '" + path + "': " + std::strerror(errno));
  bool ok = std::fwrite(text.data(), 1, text.size(), fp) == text.size();
  int err = errno;
  if (std::fclose(fp) != 0 && ok) {
    ok = false;
    err = errno;
  }
  if (!ok) {
    remove_partial(path);
    fail(1, "cannot write '" + path + "': " + std::strerror(err));
  }
}

}  // namespace

int main(int argc, char** argv) {
  const Options opt = parse_args(argc, argv);

  // Writing the table over the source image would destroy it.
  struct stat in_st, out_st;
  if (stat(opt.input.c_str(), &in_st) == 0 && stat(opt.output.c_str(), &out_st) == 0 &&
      in_st.st_dev == out_st.st_dev && in_st.st_ino == out_st.st_ino)
    usage_error("OUTPUT '" + opt.output + "' is the input file");

  const Rgba img = load_png(opt.input);

  Rect region{0, 0, img.width, img.height};
  if (opt.have_crop) {
    const Rect& c = opt.crop;
    if (static_cast<uint64_t>(c.x) + c.w > img.width || static_cast<uint64_t>(c.y) + c.h > img.height) {
      char buf[200];
      std::snprintf(buf, sizeof buf, "--crop %u,%u,%u,%u reaches outside the %u x %u image", c.x, c.y, c.w,
                    c.h, img.width, img.height);
      fail(1, buf);
    }
    region = c;
  }
  unsigned w = region.w, h = region.h;
  if (opt.have_size) {
    region = png2kova::centre_to_aspect(region, opt.width, opt.height);
    w = opt.width;
    h = opt.height;
  }
  if (w > kMaxWidth || h > kMaxHeight) {
    char buf[200];
    std::snprintf(buf, sizeof buf,
                  "picture is %u x %u, larger than the 240 x 320 display; use --size or --crop", w, h);
    fail(1, buf);
  }

  const std::vector<uint16_t> table = png2kova::convert(img, region, w, h, opt.bg);
  write_file(opt.output, render(opt, argc, argv, img, region, w, h, table));
  return 0;
}
