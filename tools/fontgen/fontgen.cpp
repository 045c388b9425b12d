// SPDX-License-Identifier: MIT
// fontgen: rasterises a scalable font into KOVA's fixed-cell 1-bit bitmap
// fonts and writes them as C++ tables in the layout described in
// lib/zr_font.h. Optionally writes a magnified PNG sheet of every glyph at
// every size for visual review.
//
// With --out-dir it writes the library's three built-in fonts (7x10,
// 10x15, 13x19), each with its own size and hinting, and the hand-drawn
// glyphs of tools/fontgen/glyph_fixes.txt in place of the few that the
// rasteriser cannot keep legible.
// The tables are named Arial_* for API stability; the glyphs come from
// whatever font is passed with --font (normally Liberation Sans Regular,
// a metric-compatible sans-serif under the SIL Open Font License 1.1).
//
// With --cell, --name and --out it writes one font of any cell size from
// any TrueType or OpenType file, for an application to link: the largest
// size at which every glyph fits the cell is taken.
//
// --range LIST names the code points of a font beyond ASCII: with
// --out-dir and --range-name the built-in fonts' extensions (their ASCII
// glyphs are the existing tables, the range a table of its own), with
// --cell a font that holds the listed code points alone. Cells wider than
// 16 pixels have 32-bit row words, written as two uint16 words each.
//
// Output depends only on the font file, the glyph fixes, the FreeType
// version and the command line, so repeated runs give byte-identical files.

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_DRIVER_H
#include FT_MODULE_H
#include FT_SFNT_NAMES_H
#include FT_TRUETYPE_IDS_H

#include <png.h>
#include <sys/stat.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

namespace {

const int kFirstCode = 32;
const int kLastCode = 126;

// Which hinter snaps the outline to the pixel grid before rasterising.
enum Hinting {
  kHintNative,  // the font's own TrueType instructions
  kHintAuto,    // FreeType's auto-hinter in monochrome mode
};

// How one cell size is produced. All distances are in output pixels.
struct CellLayout {
  std::string name;       // descriptor name, e.g. "Arial_7x10"
  std::string file_name;  // generated source file in --out-dir
  int width;              // cell width, 1..16
  int height;             // cell height (rows per glyph)
  int ascent;             // rows above the baseline; the rest hold descenders
  double pixel_size;      // em size in pixels handed to FreeType
  int max_ink;            // widest allowed glyph; wider ones are condensed
  Hinting hinting;
  int stroke;             // normal stem width in pixels at this size
};

// Cell geometry and per-size choices. Every glyph is rendered with
// FreeType's hinted monochrome rasteriser (no grey levels, no threshold).
//  - pixel_size puts the cap height at 7, 10 and 13 rows, leaving at least
//    one blank row on top (for '$', brackets and a gap between text lines)
//    and room below the baseline for the descenders of g j p q y.
//  - 7x10 uses the font's own hinting: at 10 px it gives a 7-row cap height
//    and 5-row x-height, where the auto-hinter jumps between 6 and 8 rows.
//    The larger sizes use the auto-hinter, whose stems come out evenly
//    (1 px at 14 px, 2 px at 18 px); the native hinting mixes 1 and 2 px
//    stems there.
//  - max_ink is one less than the cell width so neighbouring characters
//    always keep at least one blank column between them. Glyphs wider than
//    that are condensed (see MakeGlyph) instead of being clipped.
const CellLayout kCells[] = {
    {"Arial_7x10", "arial_7x10.cpp", 7, 10, 8, 10.0, 6, kHintNative, 1},
    {"Arial_10x15", "arial_10x15.cpp", 10, 15, 12, 14.0, 9, kHintAuto, 1},
    {"Arial_13x19", "arial_13x19.cpp", 13, 19, 15, 18.0, 12, kHintAuto, 2},
};

// Glyphs wider than a cell allows are condensed down to this width at the most.
const int kMinCondensePct = 55;

// A rasterised cell: width * height booleans, row-major, top row first.
struct Glyph {
  std::vector<uint8_t> px;
  int clipped = 0;         // set pixels that fell outside the cell
  double x_scale = 1.0;    // horizontal condensing applied (1 = none)
  bool hand_drawn = false; // taken from the glyph fixes
  bool Get(int w, int x, int y) const { return px[y * w + x] != 0; }
};

struct Options {
  std::string font_path;
  std::string out_dir;   // the built-in fonts
  std::string out_path;  // one font of the cell --cell, named --name
  std::string name;
  int cell_width = 0;  // 0: no --cell given
  int cell_height = 0;
  Hinting hinting = kHintAuto;
  std::string sheet_path;
  int sheet_scale = 4;
  bool verbose = false;
  std::string fixes_path;  // glyph fixes as given with --fixes; "" for the default
  std::vector<int> codes;  // --range: the code points, ascending; empty: 32..126
  std::string range_name;  // --range-name: what the built-in fonts' extension is called
};

// The glyph fixes of the built-in fonts, read when --fixes names no other
// file: the copy in the source tree this fontgen was built from. The
// generated files name it by its place in the repository.
#ifndef FONTGEN_FIXES_FILE
#error "FONTGEN_FIXES_FILE: the path of tools/fontgen/glyph_fixes.txt, set by tools/fontgen/CMakeLists.txt"
#endif
const char* const kDefaultFixes = FONTGEN_FIXES_FILE;
const char* const kDefaultFixesName = "tools/fontgen/glyph_fixes.txt";

// Limits of a cell given with --cell: the font format holds rows of at
// most 32 pixels; taller cells than 64 rows are not useful on the panel.
const int kMaxCellWidth = 32;
// The last Unicode code point, and how many a --range may list.
const int kMaxCodePoint = 0x10FFFF;
const size_t kMaxRangeCodes = 4096;
const int kMaxCellHeight = 64;
const int kMaxScale = 16;

void PrintUsage(FILE* f) {
  std::fprintf(f,
               "usage: fontgen --font FILE.ttf --out-dir DIR [--fixes FILE|none]\n"
               "               [--range LIST --range-name NAME]\n"
               "               [--sheet FILE.png] [--scale N] [--verbose]\n"
               "       fontgen --font FILE.ttf --cell WxH --name NAME --out FILE.cpp\n"
               "               [--range LIST] [--hinting auto|native] [--fixes FILE]\n"
               "               [--sheet FILE.png] [--scale N] [--verbose]\n"
               "\n"
               "Rasterises FILE.ttf into KOVA's fixed-cell bitmap fonts. With --out-dir it\n"
               "writes the library's built-in fonts DIR/arial_7x10.cpp, DIR/arial_10x15.cpp\n"
               "and DIR/arial_13x19.cpp; with --cell it writes one font of that cell, at\n"
               "the largest size whose glyphs all fit, as the table NAME_Table and the\n"
               "descriptor ZR_Font NAME in FILE.cpp, for an application to link.\n"
               "With --range the built-in fonts get the code points of LIST in tables of\n"
               "their own, DIR/arial_WxH_NAME.cpp with the descriptors Arial_WxH_NAME\n"
               "(their ASCII glyphs and LIST), and a --cell font holds LIST alone.\n"
               "\n"
               "  --font FILE     scalable font to rasterise (TrueType/OpenType)\n"
               "  --out-dir DIR   existing directory for the built-in fonts\n"
               "  --cell WxH      cell of one font: W 1..32, H 1..64 pixels\n"
               "  --name NAME     its C++ name (letters, digits and _, not a digit first)\n"
               "  --out FILE.cpp  where its table goes\n"
               "  --range LIST    code points, e.g. 0xA0-0xFF or 0x30-0x39,0x2E,0xB0\n"
               "                  (ascending, hex, 0x20..0x10FFFF)\n"
               "  --range-name NAME  the built-in fonts' extension name, e.g. Latin1\n"
               "  --hinting MODE  auto (FreeType's auto-hinter, the default) or native\n"
               "                  (the font's own instructions) for the --cell font\n"
               "  --fixes FILE    hand-drawn glyphs to use in place of rasterised ones\n"
               "                  (with --out-dir the default is tools/fontgen/glyph_fixes.txt,\n"
               "                  with --cell none); --fixes none uses none\n"
               "  --sheet FILE    also write a PNG review sheet of all glyphs\n"
               "  --scale N       magnification of the review sheet, 1..16 (default 4)\n"
               "  --verbose       list hand-drawn and condensed glyphs\n"
               "  --help          show this text\n");
}

[[noreturn]] void Fail(const std::string& msg) {
  std::fprintf(stderr, "fontgen: error: %s\n", msg.c_str());
  std::exit(1);
}

// A bad value of an option: one line, usage status.
[[noreturn]] void ArgError(const std::string& msg) {
  std::fprintf(stderr, "fontgen: error: %s\n", msg.c_str());
  std::exit(2);
}

// Reads a whole number written in digits only: no sign, no blanks, no
// other base. A value above `max` reads as max + 1, so the range check
// refuses it instead of an overflow wrapping it into range. False when `s`
// is not all digits.
bool ReadNumber(const std::string& s, int max, int* n) {
  if (s.empty() || s.find_first_not_of("0123456789") != std::string::npos) return false;
  long v = 0;
  for (char c : s) v = std::min<long>(v * 10 + (c - '0'), max + 1L);
  *n = static_cast<int>(v);
  return true;
}

// WxH with W 1..kMaxCellWidth and H 1..kMaxCellHeight.
void ParseCell(const std::string& v, Options* o) {
  const size_t x = v.find('x');
  int w = 0, h = 0;
  if (x == std::string::npos || !ReadNumber(v.substr(0, x), kMaxCellWidth, &w) ||
      !ReadNumber(v.substr(x + 1), kMaxCellHeight, &h))
    ArgError("--cell '" + v + "': give the cell as WIDTHxHEIGHT in pixels, e.g. 8x12");
  if (w < 1 || w > kMaxCellWidth)
    ArgError("--cell '" + v + "': the width must be 1 to 32 pixels (a font row holds at most 32)");
  if (h < 1 || h > kMaxCellHeight) ArgError("--cell '" + v + "': the height must be 1 to 64 pixels");
  o->cell_width = w;
  o->cell_height = h;
}

// The reserved words of C++, which cannot name a table.
bool IsKeyword(const std::string& s) {
  static const char* const kWords[] = {
      "alignas",     "alignof",   "and",        "and_eq",    "asm",      "auto",         "bitand",
      "bitor",       "bool",      "break",      "case",      "catch",    "char",         "char8_t",
      "char16_t",    "char32_t",  "class",      "compl",     "concept",  "const",        "consteval",
      "constexpr",   "constinit", "const_cast", "continue",  "co_await", "co_return",    "co_yield",
      "decltype",    "default",   "delete",     "do",        "double",   "dynamic_cast", "else",
      "enum",        "explicit",  "export",     "extern",    "false",    "float",        "for",
      "friend",      "goto",      "if",         "inline",    "int",      "long",         "mutable",
      "namespace",   "new",       "noexcept",   "not",       "not_eq",   "nullptr",      "operator",
      "or",          "or_eq",     "private",    "protected", "public",   "register",     "reinterpret_cast",
      "requires",    "return",    "short",      "signed",    "sizeof",   "static",       "static_assert",
      "static_cast", "struct",    "switch",     "template",  "this",     "thread_local", "throw",
      "true",        "try",       "typedef",    "typeid",    "typename", "union",        "unsigned",
      "using",       "virtual",   "void",       "volatile",  "wchar_t",  "while",        "xor",
      "xor_eq"};
  for (const char* w : kWords)
    if (s == w) return true;
  return false;
}

void CheckName(const std::string& v, const char* opt = "--name") {
  bool ok = !v.empty() && !std::isdigit(static_cast<unsigned char>(v[0]));
  for (char c : v) ok = ok && (std::isalnum(static_cast<unsigned char>(c)) || c == '_');
  if (!ok) ArgError(std::string(opt) + " '" + v + "' is not a C++ identifier (letters, digits and _, not starting with a digit)");
  if (IsKeyword(v)) ArgError(std::string(opt) + " '" + v + "' is a C++ keyword");
}

// A code point written 0x and hex digits, 0x20..0x10FFFF; -1 otherwise.
int ParseCodePoint(const std::string& s) {
  if (s.size() < 3 || s.size() > 8 || s[0] != '0' || s[1] != 'x' ||
      s.find_first_not_of("0123456789abcdefABCDEF", 2) != std::string::npos)
    return -1;
  const long v = std::strtol(s.c_str() + 2, nullptr, 16);
  return v >= kFirstCode && v <= kMaxCodePoint ? static_cast<int>(v) : -1;
}

// LIST: code points and FIRST-LAST spans, comma-separated, ascending.
std::vector<int> ParseRange(const std::string& v) {
  std::vector<int> codes;
  const std::string bad = "--range '" + v + "': ";
  for (size_t i = 0; i <= v.size();) {
    size_t end = v.find(',', i);
    if (end == std::string::npos) end = v.size();
    const std::string item = v.substr(i, end - i);
    const size_t dash = item.find('-');
    const int first = ParseCodePoint(item.substr(0, dash));
    const int last = dash == std::string::npos ? first : ParseCodePoint(item.substr(dash + 1));
    if (first < 0 || last < 0)
      ArgError(bad + "give code points 0x20 to 0x10FFFF as 0x and hex digits, spans as FIRST-LAST, e.g. 0xA0-0xFF");
    if (last < first || (!codes.empty() && first <= codes.back()))
      ArgError(bad + "the code points must ascend and not repeat");
    if (codes.size() + (last - first + 1) > kMaxRangeCodes) ArgError(bad + "at most 4096 code points");
    for (int c = first; c <= last; ++c) codes.push_back(c);
    i = end + 1;
  }
  return codes;
}

[[noreturn]] void UsageError(const std::string& msg) {
  std::fprintf(stderr, "fontgen: error: %s\n", msg.c_str());
  PrintUsage(stderr);
  std::exit(2);
}

Options ParseArgs(int argc, char** argv) {
  Options o;
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto value = [&](const char* opt) -> std::string {
      if (i + 1 >= argc) UsageError(std::string("option ") + opt + " needs a value");
      return argv[++i];
    };
    if (a == "--help" || a == "-h") {
      PrintUsage(stdout);
      std::exit(0);
    } else if (a == "--font") {
      o.font_path = value("--font");
    } else if (a == "--out-dir") {
      o.out_dir = value("--out-dir");
    } else if (a == "--out") {
      o.out_path = value("--out");
    } else if (a == "--cell") {
      ParseCell(value("--cell"), &o);
    } else if (a == "--name") {
      o.name = value("--name");
      CheckName(o.name);
    } else if (a == "--hinting") {
      std::string v = value("--hinting");
      if (v != "auto" && v != "native") ArgError("--hinting '" + v + "': give auto or native");
      o.hinting = v == "auto" ? kHintAuto : kHintNative;
    } else if (a == "--sheet") {
      o.sheet_path = value("--sheet");
    } else if (a == "--scale") {
      std::string v = value("--scale");
      if (!ReadNumber(v, kMaxScale, &o.sheet_scale) || o.sheet_scale < 1 || o.sheet_scale > kMaxScale)
        ArgError("--scale must be a whole number from 1 to 16, got '" + v + "'");
    } else if (a == "--fixes") {
      o.fixes_path = value("--fixes");
      if (o.fixes_path.empty()) ArgError("--fixes needs a file name, or none");
    } else if (a == "--range") {
      o.codes = ParseRange(value("--range"));
    } else if (a == "--range-name") {
      o.range_name = value("--range-name");
      CheckName(o.range_name, "--range-name");
    } else if (a == "--verbose") {
      o.verbose = true;
    } else {
      UsageError("unknown argument '" + a + "'");
    }
  }
  if (o.font_path.empty()) UsageError("missing --font FILE");
  const bool one = o.cell_width != 0 || !o.name.empty() || !o.out_path.empty();
  if (one && !o.out_dir.empty()) UsageError("--out-dir writes the built-in fonts; --cell, --name and --out one font");
  if (!one && o.out_dir.empty()) UsageError("missing --out-dir DIR, or --cell WxH --name NAME --out FILE.cpp");
  if (one && (o.cell_width == 0 || o.name.empty() || o.out_path.empty()))
    UsageError("one font needs all of --cell WxH, --name NAME and --out FILE.cpp");
  if (!one && o.codes.empty() != o.range_name.empty())
    UsageError("the built-in fonts' extension needs both --range LIST and --range-name NAME");
  if (one && !o.range_name.empty()) UsageError("--range-name names the built-in fonts' extension; a --cell font is --name");
  return o;
}

// FreeType's own error texts, expanded from its error list (FT_Error_String
// only works when the library was built with error strings).
std::string FtErrorText(FT_Error err) {
#undef FTERRORS_H_
#define FT_ERRORDEF(e, v, s) {v, s},
#define FT_ERROR_START_LIST {
#define FT_ERROR_END_LIST {0, nullptr}};
  static const struct {
    int code;
    const char* text;
  } kErrors[] =
#include FT_ERRORS_H
  for (int i = 0; kErrors[i].text; ++i)
    if (kErrors[i].code == err) return kErrors[i].text;
  return "FreeType error " + std::to_string(err);
}

// Reads an English name-table entry (family, version, licence ...) as ASCII.
std::string SfntName(FT_Face face, FT_UShort name_id) {
  FT_UInt count = FT_Get_Sfnt_Name_Count(face);
  std::string mac;
  for (FT_UInt i = 0; i < count; ++i) {
    FT_SfntName n;
    if (FT_Get_Sfnt_Name(face, i, &n) != 0 || n.name_id != name_id) continue;
    if (n.platform_id == TT_PLATFORM_MICROSOFT && n.language_id == TT_MS_LANGID_ENGLISH_UNITED_STATES) {
      // UTF-16BE; keep printable ASCII only.
      std::string s;
      for (FT_UInt k = 0; k + 1 < n.string_len; k += 2) {
        unsigned c = (n.string[k] << 8) | n.string[k + 1];
        if (c >= 32 && c < 127) s += static_cast<char>(c);
      }
      return s;
    }
    if (n.platform_id == TT_PLATFORM_MACINTOSH && mac.empty()) {
      for (FT_UInt k = 0; k < n.string_len; ++k) {
        unsigned c = n.string[k];
        if (c >= 32 && c < 127) mac += static_cast<char>(c);
      }
    }
  }
  return mac;
}

// Short licence name for the generated header, taken from the font itself.
std::string LicenceName(FT_Face face) {
  std::string text = SfntName(face, 13) + " " + SfntName(face, 14);
  if (text.find("Open Font License") != std::string::npos ||
      text.find("OFL") != std::string::npos) {
    if (text.find("1.1") != std::string::npos) return "SIL Open Font License 1.1";
    return "SIL Open Font License";
  }
  std::string first = SfntName(face, 13);
  if (first.empty()) return "not stated in the font file";
  size_t dot = first.find(". ");
  if (dot != std::string::npos) first = first.substr(0, dot + 1);
  return first;
}

std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// A glyph bitmap before placement in the cell: rows * cols, 1 = ink.
struct RawBitmap {
  int cols = 0, rows = 0;
  int top = 0;  // rows from the top of the bitmap down to the baseline
  std::vector<uint8_t> bits;
  int InkMinX() const {
    for (int x = 0; x < cols; ++x)
      for (int y = 0; y < rows; ++y)
        if (bits[y * cols + x]) return x;
    return -1;
  }
  int InkMaxX() const {
    for (int x = cols - 1; x >= 0; --x)
      for (int y = 0; y < rows; ++y)
        if (bits[y * cols + x]) return x;
    return -1;
  }
};

// Rasterises `code` with the given horizontal and vertical em sizes in
// pixels, hinted for monochrome output.
RawBitmap Rasterise(FT_Face face, const CellLayout& layout, int code, double x_size, double y_size) {
  FT_Error err = FT_Set_Char_Size(face, static_cast<FT_F26Dot6>(x_size * 64.0 + 0.5),
                                  static_cast<FT_F26Dot6>(y_size * 64.0 + 0.5), 72, 72);
  if (err) Fail("cannot set size " + std::to_string(y_size) + ": " + FtErrorText(err));
  FT_UInt index = FT_Get_Char_Index(face, static_cast<FT_ULong>(code));
  if (index == 0) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "font has no glyph for code 0x%02X", code);
    Fail(buf);
  }
  FT_Int32 flags = FT_LOAD_NO_BITMAP | FT_LOAD_TARGET_MONO;
  if (layout.hinting == kHintAuto) flags |= FT_LOAD_FORCE_AUTOHINT;
  err = FT_Load_Glyph(face, index, flags);
  if (err) Fail("cannot load glyph " + std::to_string(code) + ": " + FtErrorText(err));
  FT_GlyphSlot slot = face->glyph;
  err = FT_Render_Glyph(slot, FT_RENDER_MODE_MONO);
  if (err) Fail("cannot render glyph " + std::to_string(code) + ": " + FtErrorText(err));
  if (slot->bitmap.pixel_mode != FT_PIXEL_MODE_MONO && slot->bitmap.rows > 0)
    Fail("FreeType did not return a monochrome bitmap for code " + std::to_string(code));

  RawBitmap r;
  const FT_Bitmap& bm = slot->bitmap;
  r.cols = static_cast<int>(bm.width);
  r.rows = static_cast<int>(bm.rows);
  r.top = slot->bitmap_top;
  r.bits.assign(static_cast<size_t>(r.cols) * r.rows, 0);
  for (int y = 0; y < r.rows; ++y) {
    const unsigned char* row = bm.buffer + static_cast<long>(y) * bm.pitch;
    for (int x = 0; x < r.cols; ++x) {
      r.bits[y * r.cols + x] = static_cast<uint8_t>((row[x >> 3] >> (7 - (x & 7))) & 1);
    }
  }
  return r;
}

int InkWidth(const RawBitmap& r) {
  int minx = r.InkMinX();
  return minx < 0 ? 0 : r.InkMaxX() - minx + 1;
}

// Counts (stroke+1) x (stroke+1) squares that are solid ink: places where
// strokes that should be `stroke` pixels wide have run into each other.
int Blobs(const RawBitmap& r, int stroke) {
  int n = 0, k = stroke + 1;
  for (int y = 0; y + k <= r.rows; ++y)
    for (int x = 0; x + k <= r.cols; ++x) {
      bool solid = true;
      for (int j = 0; j < k && solid; ++j)
        for (int i = 0; i < k && solid; ++i) solid = r.bits[(y + j) * r.cols + x + i] != 0;
      n += solid;
    }
  return n;
}

// A hand-drawn glyph from a glyph fixes file: it replaces the rasterised
// glyph `code` of the font named `font`. The picture covers the full cell
// height, top row first ('#' ink, '.' paper); it may be narrower than the
// cell and is centred like a rasterised glyph. The format is described at
// the top of tools/fontgen/glyph_fixes.txt.
struct GlyphFix {
  std::string font;
  int code = 0;
  int line = 0;  // line of its "glyph" line in the file
  std::vector<std::string> rows;
};

const GlyphFix* FindFix(const std::vector<GlyphFix>& fixes, const std::string& font, int code) {
  for (const GlyphFix& f : fixes)
    if (f.font == font && f.code == code) return &f;
  return nullptr;
}

// Turns a picture into a bitmap positioned like a rasterised glyph whose
// top row is the cell's top row.
RawBitmap FixBitmap(const GlyphFix& fix, const CellLayout& layout) {
  RawBitmap r;
  r.cols = fix.rows.empty() ? 0 : static_cast<int>(fix.rows[0].size());
  r.rows = static_cast<int>(fix.rows.size());
  r.top = layout.ascent;
  r.bits.assign(static_cast<size_t>(r.cols) * r.rows, 0);
  for (int y = 0; y < r.rows; ++y)
    for (int x = 0; x < r.cols; ++x) r.bits[y * r.cols + x] = fix.rows[y][x] == '#';
  return r;
}

// Splits a line into words at blanks, dropping a "//" comment.
std::vector<std::string> Words(std::string line) {
  line = line.substr(0, line.find("//"));
  std::vector<std::string> words;
  const char* const kBlank = " \t\r";
  for (size_t i = line.find_first_not_of(kBlank); i != std::string::npos; i = line.find_first_not_of(kBlank, i)) {
    const size_t end = std::min(line.find_first_of(kBlank, i), line.size());
    words.push_back(line.substr(i, end - i));
    i = end;
  }
  return words;
}

// A character code written 0xHH, from 0x21 to 0x7E; -1 for anything else.
int ParseCode(const std::string& s) {
  if (s.size() != 4 || s[0] != '0' || s[1] != 'x' || !std::isxdigit(static_cast<unsigned char>(s[2])) ||
      !std::isxdigit(static_cast<unsigned char>(s[3])))
    return -1;
  int code = static_cast<int>(std::strtol(s.c_str() + 2, nullptr, 16));
  return code > kFirstCode && code <= kLastCode ? code : -1;
}

// A fault in a data file, at one of its lines.
[[noreturn]] void FailAt(const std::string& path, int line, const std::string& msg) {
  Fail(path + ":" + std::to_string(line) + ": " + msg);
}

// Reads the glyph fixes in `path` for the fonts in `layouts`. Every
// picture is checked against the cell of the font it names, so a typo
// cannot silently shift or drop a glyph: any fault ends the run with the
// file and line.
std::vector<GlyphFix> ReadFixes(const std::string& path, const std::vector<CellLayout>& layouts) {
  FILE* f = std::fopen(path.c_str(), "rb");
  if (!f) Fail("cannot open glyph fixes '" + path + "': " + std::strerror(errno));
  std::string text;
  char buf[4096];
  for (size_t n; (n = std::fread(buf, 1, sizeof buf, f)) > 0;) text.append(buf, n);
  const bool read_error = std::ferror(f) != 0;
  std::fclose(f);
  if (read_error) Fail("cannot read glyph fixes '" + path + "'");

  auto layout_of = [&](const GlyphFix& fix) -> const CellLayout& {
    for (const CellLayout& l : layouts)
      if (l.name == fix.font) return l;
    std::string names;
    for (const CellLayout& l : layouts) names += (names.empty() ? "" : ", ") + l.name;
    FailAt(path, fix.line, "no font '" + fix.font + "' is made by this run (" + names + ")");
  };
  auto name_of = [](const GlyphFix& fix) {
    char buf[96];
    std::snprintf(buf, sizeof buf, "%s 0x%02X", fix.font.c_str(), fix.code);
    return std::string(buf);
  };
  // The checks that need the whole picture, made when the next one starts.
  auto finish = [&](const GlyphFix& fix) {
    const CellLayout& layout = layout_of(fix);
    if (static_cast<int>(fix.rows.size()) != layout.height)
      FailAt(path, fix.line,
             name_of(fix) + " has " + std::to_string(fix.rows.size()) + " rows; its cell has " +
                 std::to_string(layout.height));
    const int ink = InkWidth(FixBitmap(fix, layout));
    if (ink > layout.max_ink)
      FailAt(path, fix.line,
             name_of(fix) + " is " + std::to_string(ink) + " pixels wide; at most " + std::to_string(layout.max_ink) +
                 " leave a blank column to the next character");
  };

  std::vector<GlyphFix> fixes;
  int line = 0;
  for (size_t pos = 0; pos < text.size();) {
    size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    const std::vector<std::string> words = Words(text.substr(pos, end - pos));
    pos = end + 1;
    ++line;
    if (words.empty()) continue;
    if (words[0] == "glyph") {
      if (words.size() != 3) FailAt(path, line, "expected 'glyph FONT CODE', e.g. 'glyph Arial_7x10 0x41'");
      if (!fixes.empty()) finish(fixes.back());
      GlyphFix fix;
      fix.font = words[1];
      fix.code = ParseCode(words[2]);
      fix.line = line;
      layout_of(fix);
      if (fix.code < 0) FailAt(path, line, "code '" + words[2] + "': give 0x21 to 0x7E as 0x and two hex digits");
      if (const GlyphFix* first = FindFix(fixes, fix.font, fix.code))
        FailAt(path, line, name_of(fix) + " is drawn twice (first at line " + std::to_string(first->line) + ")");
      fixes.push_back(fix);
      continue;
    }
    const std::string& row = words[0];
    if (words.size() != 1 || row.find_first_not_of("#.") != std::string::npos)
      FailAt(path, line, "expected a 'glyph FONT CODE' line, a row of '#' and '.', or a // comment");
    if (fixes.empty()) FailAt(path, line, "a row before the first 'glyph FONT CODE' line");
    GlyphFix& fix = fixes.back();
    const CellLayout& layout = layout_of(fix);
    if (static_cast<int>(row.size()) > layout.width)
      FailAt(path, line,
             "a row of " + std::to_string(row.size()) + " pixels is wider than the cell of " + fix.font + " (" +
                 std::to_string(layout.width) + ")");
    if (!fix.rows.empty() && row.size() != fix.rows[0].size())
      FailAt(path, line, "the rows of a glyph must be equally long");
    fix.rows.push_back(row);
  }
  if (!fixes.empty()) finish(fixes.back());
  return fixes;
}

// `r` placed in the cell: its ink centred across, odd leftovers to the
// right, its baseline on the layout's; `g` gives the other fields.
Glyph Place(const CellLayout& layout, const RawBitmap& r, Glyph g) {
  int minx = r.InkMinX();
  if (minx < 0) return g;  // blank glyph
  int ink = r.InkMaxX() - minx + 1;
  int dx = (layout.width - ink) / 2 - minx;
  int dy = layout.ascent - r.top;
  for (int y = 0; y < r.rows; ++y) {
    for (int x = 0; x < r.cols; ++x) {
      if (!r.bits[y * r.cols + x]) continue;
      int cx = x + dx, cy = y + dy;
      if (cx < 0 || cx >= layout.width || cy < 0 || cy >= layout.height) {
        ++g.clipped;
        continue;
      }
      g.px[cy * layout.width + cx] = 1;
    }
  }
  return g;
}

// The glyph `code` of `layout`: the hand-drawn `fix` when there is one,
// else rasterised.
Glyph MakeGlyph(FT_Face face, const CellLayout& layout, int code, const GlyphFix* fix) {
  Glyph g;
  g.px.assign(static_cast<size_t>(layout.width) * layout.height, 0);
  if (code == ' ') return g;

  RawBitmap r;
  double x_scale = 1.0;
  if (fix) {
    r = FixBitmap(*fix, layout);
    g.hand_drawn = true;
  } else {
    r = Rasterise(face, layout, code, layout.pixel_size, layout.pixel_size);
  }

  // Wide glyphs are condensed by rasterising them with a narrower
  // horizontal em size. Squeezing a hinted outline makes strokes collide at
  // some sizes and not at others, so every narrow-enough size down to 55% is
  // tried and scored: one point per blob plus one per 20% of condensing.
  // The lowest score wins; on a tie the least condensed one.
  if (!g.hand_drawn && InkWidth(r) > layout.max_ink) {
    double best_score = 1e9;
    for (int pct = 99; pct >= kMinCondensePct; --pct) {
      double sc = pct / 100.0;
      RawBitmap t = Rasterise(face, layout, code, layout.pixel_size * sc, layout.pixel_size);
      if (InkWidth(t) > layout.max_ink) continue;
      double score = Blobs(t, layout.stroke) + (1.0 - sc) * 5.0;
      if (score < best_score) {
        best_score = score;
        r = t;
        x_scale = sc;
      }
    }
  }
  g.x_scale = x_scale;

  // Glyphs beyond ASCII that reach out of the cell (the accents of
  // capitals above the cap height) are rasterised lower, down to 55%, on
  // the same baseline, rather than losing pixels.
  Glyph placed = Place(layout, r, g);
  for (int pct = 99; placed.clipped > 0 && code > kLastCode && !g.hand_drawn && pct >= kMinCondensePct; --pct) {
    const Glyph t = Place(layout, Rasterise(face, layout, code, layout.pixel_size * x_scale,
                                            layout.pixel_size * pct / 100.0), g);
    if (t.clipped == 0) placed = t;
  }
  return placed;
}

uint32_t RowWord(const CellLayout& layout, const Glyph& g, int y) {
  int top_bit = layout.width <= 8 ? 7 : layout.width <= 16 ? 15 : 31;
  uint32_t w = 0;
  for (int x = 0; x < layout.width; ++x)
    if (g.Get(layout.width, x, y)) w |= 1u << (top_bit - x);
  return w;
}

// Comment text naming a character; never ends in a backslash, which would
// splice the next source line into the comment.
std::string CharLabel(int code) {
  char buf[48];
  switch (code) {
    case ' ': std::snprintf(buf, sizeof buf, "0x%02X space", code); break;
    case '\'': std::snprintf(buf, sizeof buf, "0x%02X apostrophe", code); break;
    case '\\': std::snprintf(buf, sizeof buf, "0x%02X backslash", code); break;
    default:
      if (code > kLastCode) std::snprintf(buf, sizeof buf, "U+%04X", code);
      else std::snprintf(buf, sizeof buf, "0x%02X '%c'", code, code);
      break;
  }
  return buf;
}

std::string QuoteArg(const std::string& a) {
  bool plain = !a.empty();
  for (char c : a)
    if (!(std::isalnum(static_cast<unsigned char>(c)) || std::strchr("/._-+=:,@", c))) plain = false;
  if (plain) return a;
  std::string q = "'";
  for (char c : a) {
    if (c == '\'') q += "'\"'\"'";
    else q += c;
  }
  return q + "'";
}

struct FontInfo {
  std::string file;     // base name of the font file
  std::string family;   // full font name from the name table
  std::string version;  // version string from the name table
  std::string licence;
  std::string rasteriser;  // FreeType version used
  std::vector<std::string> notes;  // further header lines: size and use of a --cell font
  bool declare_table = false;      // a --cell font: its table is declared here, not in zr_font.h
  std::string command;  // command line that produced the output
  std::string fixes_name;  // the glyph fixes file as the header names it
};

// Runs of consecutive code points in `codes` (ascending): first and count.
std::vector<std::pair<int, int>> Runs(const std::vector<int>& codes) {
  std::vector<std::pair<int, int>> runs;
  for (int c : codes) {
    if (!runs.empty() && runs.back().first + runs.back().second == c) ++runs.back().second;
    else runs.push_back({c, 1});
  }
  return runs;
}

// What a table holds and how its descriptor takes it.
enum TableKind {
  kTableAscii,      // the 95 glyphs of 32..126: the descriptor's own table
  kTableExtension,  // further code points of a built-in font, after its ASCII table
  kTableOnly,       // the only glyphs of the font: its descriptor has no ASCII table
};

// Writes the glyphs of `codes` as one table, with the descriptor that
// names it: `name` for the table and descriptor, `base` the built-in
// font whose ASCII table an extension's descriptor takes.
void WriteTable(const std::string& path, const FontInfo& info, const CellLayout& layout, const std::string& name,
                TableKind kind, const std::vector<int>& codes, const std::vector<Glyph>& glyphs) {
  const int words = layout.width > 16 ? 2 : 1;
  const std::vector<std::pair<int, int>> runs = Runs(codes);
  std::string s;
  char buf[256];
  if (kind == kTableAscii) {
    std::snprintf(buf, sizeof buf, "// %s: %dx%d fixed-cell bitmap font, codes 0x20..0x7E.\n", name.c_str(),
                  layout.width, layout.height);
  } else {
    std::string list;
    for (const auto& r : runs) {
      char one[40];
      if (r.second == 1) std::snprintf(one, sizeof one, "U+%04X", r.first);
      else std::snprintf(one, sizeof one, "U+%04X..U+%04X", r.first, r.first + r.second - 1);
      list += (list.empty() ? "" : ", ") + std::string(one);
    }
    std::snprintf(buf, sizeof buf, "// %s: %dx%d fixed-cell bitmap font, code points %s%s.\n", name.c_str(),
                  layout.width, layout.height, list.c_str(),
                  kind == kTableExtension ? (" after the codes 0x20..0x7E of " + layout.name).c_str() : "");
  }
  s += buf;
  s += "// Generated by tools/fontgen; do not edit, regenerate instead.\n";
  s += "// Source font: " + info.file;
  if (!info.family.empty()) s += " (" + info.family + (info.version.empty() ? "" : ", " + info.version) + ")";
  s += "\n// Font licence: " + info.licence + "\n";
  s += "// Rasterised with " + info.rasteriser + " (hinted monochrome).\n";
  for (const std::string& note : info.notes) s += "// " + note + "\n";
  std::string drawn;
  for (size_t i = 0; i < codes.size(); ++i) {
    if (!glyphs[i].hand_drawn) continue;
    drawn += " ";
    drawn += codes[i] == '\\' ? std::string("backslash") : std::string(1, static_cast<char>(codes[i]));
  }
  if (!drawn.empty()) s += "// Hand-drawn glyphs (" + info.fixes_name + "):" + drawn + "\n";
  s += "// Command: " + info.command + "\n";
  if (words == 1) {
    std::snprintf(buf, sizeof buf, "// Layout: %d row words per glyph, top row first; leftmost pixel is bit %d.\n",
                  layout.height, layout.width <= 8 ? 7 : 15);
  } else {
    std::snprintf(buf, sizeof buf,
                  "// Layout: %d rows per glyph, top row first, each a 32-bit row word as two uint16 words,\n"
                  "// the high half first; leftmost pixel is bit 31.\n",
                  layout.height);
  }
  s += buf;
  s += "\n#include \"zr_font.h\"\n\n";
  // zr_font.h declares the built-in tables; a const definition without a
  // declaration would be local to this file.
  if (info.declare_table) s += "extern const uint16_t " + name + "_Table[];\n";
  std::snprintf(buf, sizeof buf, "const uint16_t %s_Table[%d] = {\n", name.c_str(),
                static_cast<int>(codes.size()) * layout.height * words);
  s += buf;
  const int per_line = words == 1 ? 10 : 8;
  for (size_t i = 0; i < codes.size(); ++i) {
    const Glyph& g = glyphs[i];
    s += "  // " + CharLabel(codes[i]) + "\n";
    const int n = layout.height * words;
    for (int k = 0; k < n; ++k) {
      if (k % per_line == 0) s += " ";
      const uint32_t row = RowWord(layout, g, k / words);
      const uint32_t word = words == 1 ? row : (k % 2 == 0 ? row >> 16 : row & 0xFFFF);
      std::snprintf(buf, sizeof buf, " 0x%04X,", static_cast<unsigned>(word));
      s += buf;
      if (k % per_line == per_line - 1 || k == n - 1) s += "\n";
    }
  }
  s += "};\n\n";
  if (kind == kTableAscii) {
    std::snprintf(buf, sizeof buf, "ZR_Font %s = {%s_Table, %d, %d};\n", name.c_str(), name.c_str(), layout.width,
                  layout.height);
    s += buf;
  } else {
    s += "static const ZR_FontRange " + name + "_Ranges[] = {\n";
    int offset = 0;
    for (const auto& r : runs) {
      std::snprintf(buf, sizeof buf, "    {0x%04X, %d, %s_Table + %d},\n", r.first, r.second, name.c_str(), offset);
      s += buf;
      offset += r.second * layout.height * words;
    }
    s += "    {0, 0, nullptr},\n};\n\n";
    const std::string table = kind == kTableExtension ? layout.name + "_Table" : "nullptr";
    std::snprintf(buf, sizeof buf, "ZR_Font %s = {%s, %d, %d, %s_Ranges};\n", name.c_str(), table.c_str(),
                  layout.width, layout.height, name.c_str());
    s += buf;
  }

  FILE* f = std::fopen(path.c_str(), "wb");
  if (!f) Fail("cannot write '" + path + "': " + std::strerror(errno));
  bool ok = std::fwrite(s.data(), 1, s.size(), f) == s.size();
  ok = (std::fclose(f) == 0) && ok;
  if (!ok) Fail("error writing '" + path + "'");
}

// ---------------------------------------------------------------------------
// Review sheet

struct Image {
  int w, h;
  std::vector<uint8_t> rgb;
  Image(int w_, int h_, uint32_t fill) : w(w_), h(h_), rgb(static_cast<size_t>(w_) * h_ * 3) {
    Rect(0, 0, w, h, fill);
  }
  void Rect(int x0, int y0, int rw, int rh, uint32_t c) {
    for (int y = std::max(0, y0); y < std::min(h, y0 + rh); ++y)
      for (int x = std::max(0, x0); x < std::min(w, x0 + rw); ++x) {
        uint8_t* p = &rgb[(static_cast<size_t>(y) * w + x) * 3];
        p[0] = static_cast<uint8_t>(c >> 16);
        p[1] = static_cast<uint8_t>(c >> 8);
        p[2] = static_cast<uint8_t>(c);
      }
  }
};

const uint32_t kSheetBg = 0x505860;
const uint32_t kCellBg = 0xFFFFFF;
const uint32_t kDescBg = 0xDDE8FF;  // rows below the baseline
const uint32_t kInk = 0x000000;
const uint32_t kGrid = 0xC8C8C8;
const uint32_t kLabelInk = 0xFFFFFF;

// The glyphs of one font as the sheet shows them, with their code points.
struct SheetFont {
  CellLayout layout;
  std::vector<int> codes;
  std::vector<Glyph> glyphs;
};

// Draws an ASCII string with a generated font, each pixel `scale` x
// `scale`; characters the font does not hold are '?' or, without that,
// blank.
int DrawText(Image& img, int x, int y, const std::string& text, const SheetFont& font, int scale, uint32_t ink,
             uint32_t bg) {
  const CellLayout& layout = font.layout;
  auto find = [&](int c) -> const Glyph* {
    for (size_t i = 0; i < font.codes.size(); ++i)
      if (font.codes[i] == c) return &font.glyphs[i];
    return nullptr;
  };
  for (char ch : text) {
    const Glyph* found = find(static_cast<unsigned char>(ch));
    if (found == nullptr) found = find('?');
    Glyph empty;
    empty.px.assign(static_cast<size_t>(layout.width) * layout.height, 0);
    const Glyph& g = found != nullptr ? *found : empty;
    for (int gy = 0; gy < layout.height; ++gy)
      for (int gx = 0; gx < layout.width; ++gx)
        img.Rect(x + gx * scale, y + gy * scale, scale, scale, g.Get(layout.width, gx, gy) ? ink : bg);
    x += layout.width * scale;
  }
  return x;
}

// The labels are drawn in the second font (the built-in 10x15), or in the
// only one.
void WriteSheet(const Options& opt, const std::vector<SheetFont>& fonts) {
  const int s = opt.sheet_scale;
  const int per_row = 16;
  const int gap = std::max(3, s);
  const int margin = 12;
  const size_t label = fonts.size() > 1 ? 1 : 0;
  const SheetFont& label_font = fonts[label];
  const int label_h = label_font.layout.height + 8;
  const std::string samples[] = {
      "The quick brown fox jumps over the lazy dog.",
      "SPHINX OF BLACK QUARTZ, JUDGE MY VOW! 0123456789",
      "!\"#$%&'()*+,-./:;<=>?@[\\]^_`{|}~ agjpqy MWmw",
  };

  // Size the image.
  int width = 0, height = margin;
  for (size_t f = 0; f < fonts.size(); ++f) {
    const CellLayout& sp = fonts[f].layout;
    const int count = static_cast<int>(fonts[f].codes.size());
    int grid_w = per_row * (sp.width * s + gap) - gap;
    int sample_w = 0;
    for (const std::string& t : samples)
      sample_w = std::max(sample_w, static_cast<int>(t.size()) * sp.width * 2);
    width = std::max(width, std::max(grid_w, sample_w) + 2 * margin);
    int grid_rows = (count + per_row - 1) / per_row;
    height += label_h + grid_rows * (sp.height * s + gap) + 6;
    height += 3 * (sp.height * 2 + 4) + margin;
  }
  Image img(width, height, kSheetBg);

  int y = margin;
  for (size_t f = 0; f < fonts.size(); ++f) {
    const CellLayout& sp = fonts[f].layout;
    const std::vector<Glyph>& glyphs = fonts[f].glyphs;
    const int count = static_cast<int>(glyphs.size());
    DrawText(img, margin, y, sp.name, label_font, 1, kLabelInk, kSheetBg);
    y += label_h;
    for (int i = 0; i < count; ++i) {
      int cx = margin + (i % per_row) * (sp.width * s + gap);
      int cy = y + (i / per_row) * (sp.height * s + gap);
      const Glyph& g = glyphs[i];
      for (int gy = 0; gy < sp.height; ++gy)
        for (int gx = 0; gx < sp.width; ++gx) {
          uint32_t c = g.Get(sp.width, gx, gy) ? kInk : (gy >= sp.ascent ? kDescBg : kCellBg);
          img.Rect(cx + gx * s, cy + gy * s, s, s, c);
          // Pixel grid: a thin line on the right and bottom edge of each pixel.
          if (s >= 4) {
            img.Rect(cx + gx * s + s - 1, cy + gy * s, 1, s, c == kInk ? 0x404040 : kGrid);
            img.Rect(cx + gx * s, cy + gy * s + s - 1, s, 1, c == kInk ? 0x404040 : kGrid);
          }
        }
    }
    int grid_rows = (count + per_row - 1) / per_row;
    y += grid_rows * (sp.height * s + gap) + 6;
    // Running text at x2 without gaps, as it would look on the panel.
    for (const std::string& t : samples) {
      DrawText(img, margin, y, t, fonts[f], 2, kInk, kCellBg);
      y += sp.height * 2 + 4;
    }
    y += margin;
  }

  FILE* fp = std::fopen(opt.sheet_path.c_str(), "wb");
  if (!fp) Fail("cannot write '" + opt.sheet_path + "': " + std::strerror(errno));
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png ? png_create_info_struct(png) : nullptr;
  if (!png || !info) Fail("cannot initialise libpng");
  if (setjmp(png_jmpbuf(png))) {
    std::fclose(fp);
    Fail("error writing '" + opt.sheet_path + "'");
  }
  png_init_io(png, fp);
  png_set_IHDR(png, info, static_cast<png_uint_32>(img.w), static_cast<png_uint_32>(img.h), 8,
               PNG_COLOR_TYPE_RGB, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
               PNG_FILTER_TYPE_DEFAULT);
  png_write_info(png, info);
  for (int r = 0; r < img.h; ++r) png_write_row(png, &img.rgb[static_cast<size_t>(r) * img.w * 3]);
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  if (std::fclose(fp) != 0) Fail("error writing '" + opt.sheet_path + "'");
}

// ---------------------------------------------------------------------------
// Fonts

// The code points 32..126.
std::vector<int> AsciiCodes() {
  std::vector<int> codes;
  for (int c = kFirstCode; c <= kLastCode; ++c) codes.push_back(c);
  return codes;
}

// The glyphs of `codes` in one layout, with its hand-drawn ones from `fixes`.
std::vector<Glyph> RenderFont(FT_Face face, const CellLayout& layout, const std::vector<GlyphFix>& fixes,
                              const std::vector<int>& codes) {
  std::vector<Glyph> glyphs;
  for (int c : codes) glyphs.push_back(MakeGlyph(face, layout, c, FindFix(fixes, layout.name, c)));
  return glyphs;
}

// Warns of clipped glyphs (clipping loses part of a glyph, so it is always
// reported) and, with --verbose, lists the hand-drawn and condensed ones.
void ReportGlyphs(const Options& opt, const CellLayout& layout, const std::vector<int>& codes,
                  const std::vector<Glyph>& glyphs) {
  for (size_t i = 0; i < codes.size(); ++i) {
    const int c = codes[i];
    const Glyph& g = glyphs[i];
    const char* name = layout.name.c_str();
    if (g.clipped)
      std::fprintf(stderr, "fontgen: warning: %s %s: %d pixel(s) outside the cell were dropped\n", name,
                   CharLabel(c).c_str(), g.clipped);
    if (!opt.verbose) continue;
    if (g.hand_drawn) std::printf("%s %s: hand-drawn\n", name, CharLabel(c).c_str());
    if (g.x_scale < 1.0) std::printf("%s %s: condensed to %.0f%%\n", name, CharLabel(c).c_str(), g.x_scale * 100.0);
  }
}

bool AnyClipped(const std::vector<Glyph>& glyphs) {
  for (const Glyph& g : glyphs)
    if (g.clipped) return true;
  return false;
}

// Smallest em size tried for a --cell font; below it glyphs are no longer legible.
const int kMinEm = 6;

// What the glyphs need at one em size: the rows above the baseline of the
// tallest, the rows below it of the deepest, and the widest ink once the
// wide ones are condensed as far as allowed.
struct Extent {
  int above = 0, below = 0, ink = 0;
};

Extent Measure(FT_Face face, const CellLayout& layout, double size, const std::vector<int>& codes) {
  Extent e;
  for (int c : codes) {
    if (c == ' ') continue;
    RawBitmap r = Rasterise(face, layout, c, size, size);
    if (r.InkMinX() < 0) continue;
    e.above = std::max(e.above, r.top);
    e.below = std::max(e.below, r.rows - r.top);
    int ink = InkWidth(r);
    if (ink > layout.max_ink) ink = InkWidth(Rasterise(face, layout, c, size * kMinCondensePct / 100.0, size));
    e.ink = std::max(e.ink, ink);
  }
  return e;
}

// The cell of the --cell font before its size is chosen: what a glyph fix
// for it is checked against.
CellLayout OneCell(const Options& opt) {
  return {opt.name, "", opt.cell_width, opt.cell_height, 0, 0.0, std::max(1, opt.cell_width - 1), opt.hinting, 1};
}

// The layout of a --cell font: the largest em size, in quarter pixels from
// the cell height (at least kMinEm) down to kMinEm, at which every glyph fits the cell (the
// wide ones condensed) and none loses a pixel. The baseline leaves the
// spare rows half above the tallest glyph and half below the deepest
// descender. The glyphs at that size, hand-drawn ones from `fixes`
// included, go to `glyphs`.
CellLayout FitCell(FT_Face face, const Options& opt, const std::vector<GlyphFix>& fixes, const std::vector<int>& codes,
                   std::vector<Glyph>* glyphs) {
  CellLayout layout = OneCell(opt);
  Extent need;
  for (int quarter = 4 * std::max(opt.cell_height, kMinEm); quarter >= 4 * kMinEm; --quarter) {
    const double size = quarter / 4.0;
    layout.pixel_size = size;
    layout.stroke = std::max(1, static_cast<int>(std::lround(size / 10.0)));
    need = Measure(face, layout, size, codes);
    if (need.above + need.below > layout.height || need.ink > layout.max_ink) continue;
    layout.ascent = need.above + (layout.height - need.above - need.below) / 2;
    *glyphs = RenderFont(face, layout, fixes, codes);
    if (!AnyClipped(*glyphs)) return layout;
  }
  char buf[256];
  std::snprintf(buf, sizeof buf,
                "a %dx%d cell cannot hold the glyphs of %s: even at the smallest size, %d px, they need %dx%d pixels",
                opt.cell_width, opt.cell_height, BaseName(opt.font_path).c_str(), kMinEm, need.ink + 1,
                need.above + need.below);
  Fail(buf);
}

// The file a built-in font goes to in --out-dir: its ASCII table, or with
// --range its extension named after --range-name in lower case.
std::string OutFile(const Options& opt, const CellLayout& cell) {
  std::string file = cell.file_name;
  if (!opt.codes.empty()) {
    std::string suffix = opt.range_name;
    for (char& c : suffix) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    file = file.substr(0, file.size() - 4) + "_" + suffix + ".cpp";
  }
  return opt.out_dir + "/" + file;
}

// Refuses to write `out` over one of `inputs`, whether it is named by the
// same path or another one, a symbolic or a hard link. `what` starts the
// message: the option that gave `out`.
void CheckNotInput(const std::string& what, const std::string& out, const std::vector<std::string>& inputs) {
  struct stat o, i;
  if (stat(out.c_str(), &o) != 0) return;
  for (const std::string& in : inputs)
    if (stat(in.c_str(), &i) == 0 && i.st_dev == o.st_dev && i.st_ino == o.st_ino)
      ArgError(what + "'" + out + "' is the input file '" + in + "'");
}

}  // namespace

int main(int argc, char** argv) {
  Options opt = ParseArgs(argc, argv);

  // Check the file ourselves first: FreeType's "cannot open resource" is
  // less helpful than the system's reason.
  FILE* probe = std::fopen(opt.font_path.c_str(), "rb");
  if (!probe) Fail("cannot open font file '" + opt.font_path + "': " + std::strerror(errno));
  std::fclose(probe);
  struct stat st;
  if (stat(opt.font_path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
    Fail("font file '" + opt.font_path + "' is not a regular file");
  if (!opt.out_dir.empty() && (stat(opt.out_dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
    Fail("output directory '" + opt.out_dir + "' does not exist");

  // The fonts of this run, before their sizes are chosen, and their glyph fixes.
  std::vector<CellLayout> cells;
  if (!opt.out_dir.empty()) cells.assign(std::begin(kCells), std::end(kCells));
  else cells.push_back(OneCell(opt));
  std::string fixes_path = opt.fixes_path, fixes_name = opt.fixes_path;
  if (fixes_path.empty() && !opt.out_dir.empty()) {
    fixes_path = kDefaultFixes;
    fixes_name = kDefaultFixesName;
  }
  if (fixes_path == "none") fixes_path.clear();

  std::vector<std::string> inputs = {opt.font_path};
  if (!fixes_path.empty()) inputs.push_back(fixes_path);
  if (opt.out_dir.empty()) CheckNotInput("--out ", opt.out_path, inputs);
  for (const CellLayout& cell : cells)
    if (!opt.out_dir.empty())
      CheckNotInput("--out-dir '" + opt.out_dir + "': ", OutFile(opt, cell), inputs);
  if (!opt.sheet_path.empty()) CheckNotInput("--sheet ", opt.sheet_path, inputs);
  const std::vector<GlyphFix> fixes = fixes_path.empty() ? std::vector<GlyphFix>() : ReadFixes(fixes_path, cells);

  FT_Library lib;
  FT_Error err = FT_Init_FreeType(&lib);
  if (err) Fail("cannot initialise FreeType: " + FtErrorText(err));
  // Pin the TrueType interpreter rather than inherit the build's default,
  // so the native-hinted size comes out the same wherever FreeType >= 2.7
  // was configured differently.
  FT_UInt interpreter = TT_INTERPRETER_VERSION_40;
  if (FT_Property_Set(lib, "truetype", "interpreter-version", &interpreter) != 0)
    std::fprintf(stderr, "fontgen: warning: cannot select TrueType interpreter v40\n");
  FT_Int ft_major, ft_minor, ft_patch;
  FT_Library_Version(lib, &ft_major, &ft_minor, &ft_patch);
  FT_Face face;
  err = FT_New_Face(lib, opt.font_path.c_str(), 0, &face);
  if (err) Fail("'" + opt.font_path + "' is not a usable font file: " + FtErrorText(err));
  if (!FT_IS_SCALABLE(face)) Fail("'" + opt.font_path + "' is not a scalable font");

  FontInfo info;
  info.file = BaseName(opt.font_path);
  info.family = SfntName(face, 4);
  info.version = SfntName(face, 5);
  info.licence = LicenceName(face);
  info.rasteriser = "FreeType " + std::to_string(ft_major) + "." + std::to_string(ft_minor) + "." +
                    std::to_string(ft_patch);
  info.command = "fontgen";
  for (int i = 1; i < argc; ++i) info.command += " " + QuoteArg(argv[i]);
  info.fixes_name = fixes_name;

  std::vector<SheetFont> sheet;
  if (!opt.out_dir.empty()) {
    const std::vector<int> ascii = AsciiCodes();
    for (const CellLayout& layout : cells) {
      SheetFont font{layout, ascii, RenderFont(face, layout, fixes, ascii)};
      if (opt.codes.empty()) {
        ReportGlyphs(opt, layout, font.codes, font.glyphs);
        WriteTable(OutFile(opt, layout), info, layout, layout.name, kTableAscii, font.codes, font.glyphs);
      } else {
        const std::vector<Glyph> more = RenderFont(face, layout, fixes, opt.codes);
        ReportGlyphs(opt, layout, opt.codes, more);
        WriteTable(OutFile(opt, layout), info, layout, layout.name + "_" + opt.range_name, kTableExtension,
                   opt.codes, more);
        font.codes.insert(font.codes.end(), opt.codes.begin(), opt.codes.end());
        font.glyphs.insert(font.glyphs.end(), more.begin(), more.end());
      }
      sheet.push_back(font);
    }
  } else {
    const std::vector<int> codes = opt.codes.empty() ? AsciiCodes() : opt.codes;
    std::vector<Glyph> glyphs;
    const CellLayout layout = FitCell(face, opt, fixes, codes, &glyphs);
    ReportGlyphs(opt, layout, codes, glyphs);
    char buf[256];
    std::snprintf(buf, sizeof buf, "Size: %.2f px em, %s; rows 0..%d above the baseline, %d..%d below it.",
                  layout.pixel_size, layout.hinting == kHintAuto ? "auto-hinter" : "the font's own hinting",
                  layout.ascent - 1, layout.ascent, layout.height - 1);
    info.notes.push_back(buf);
    info.notes.push_back("Use: extern ZR_Font " + layout.name + "; then pass &" + layout.name +
                         " where a font is asked for.");
    info.declare_table = true;
    WriteTable(opt.out_path, info, layout, layout.name, opt.codes.empty() ? kTableAscii : kTableOnly, codes, glyphs);
    sheet.push_back({layout, codes, glyphs});
  }
  if (!opt.sheet_path.empty()) WriteSheet(opt, sheet);

  FT_Done_Face(face);
  FT_Done_FreeType(lib);
  return 0;
}
