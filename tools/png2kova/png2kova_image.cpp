// SPDX-License-Identifier: MIT
// png2kova's picture handling: PNG decoding and resampling.
#include "png2kova_image.h"

#include <png.h>

#include <cmath>
#include <csetjmp>
#include <cstdlib>
#include <cstring>

namespace png2kova {

namespace {

// The most a single chunk may make libpng allocate. The chunks read here
// are the header, the palette (768 bytes) and the transparency (256); the
// image data is read in small pieces whatever its size.
constexpr png_alloc_size_t kMaxChunkBytes = 64 * 1024;

// The most libpng may allocate at once, whatever a chunk declares: its
// largest need is a row of the widest picture read (kMaxSide pixels of
// 16-bit RGBA, 8 bytes each), the rest is small. libpng does not hold
// every chunk to kMaxChunkBytes, so its allocator holds it to this.
constexpr png_uint_32 kMaxSide = 100000;
constexpr png_alloc_size_t kMaxLibpngBytes = 8 * kMaxSide + 64 * 1024;

// Chunks libpng keeps in memory (text, palette suggestions, unknown ones)
// are all skipped; this bounds their count should one ever be kept.
constexpr png_uint_32 kMaxCachedChunks = 16;

// ---- PNG decoding --------------------------------------------------------
//
// libpng reports errors by calling the error handler, which longjmps back to
// the setjmp in decode_png(). Everything that must survive the jump lives
// in PngInput (not in automatic variables of decode_png), and no C++ object
// with a destructor is alive between setjmp and any libpng call.

struct PngInput {
  FILE* fp;
  png_structp png;
  png_infop info;
  unsigned char* pixels;  // width * height * 4 bytes, RGBA
  png_bytep* rows;
  png_uint_32 width, height;
  png_alloc_size_t refused;  // size of an allocation refused; 0: none
  char message[256];
};

png_voidp bounded_malloc(png_structp png, png_alloc_size_t size) {
  PngInput* in = static_cast<PngInput*>(png_get_mem_ptr(png));
  if (size > kMaxLibpngBytes) {
    if (in->refused == 0) in->refused = size;
    return nullptr;
  }
  return std::malloc(size);
}

void bounded_free(png_structp, png_voidp p) { std::free(p); }

void on_png_error(png_structp png, png_const_charp msg) {
  PngInput* in = static_cast<PngInput*>(png_get_error_ptr(png));
  if (in->refused != 0)
    std::snprintf(in->message, sizeof in->message, "a chunk asks for %llu bytes at once, more than the %llu allowed",
                  static_cast<unsigned long long>(in->refused), static_cast<unsigned long long>(kMaxLibpngBytes));
  else
    std::snprintf(in->message, sizeof in->message, "%s", msg);
  png_longjmp(png, 1);
}

// Warnings (for instance about odd colour profiles) do not affect the
// pixels we use; they are not shown.
void on_png_warning(png_structp, png_const_charp) {}

void read_bytes(png_structp png, png_bytep data, size_t length) {
  PngInput* in = static_cast<PngInput*>(png_get_io_ptr(png));
  if (std::fread(data, 1, length, in->fp) != length)
    png_error(png, std::ferror(in->fp) ? "read error" : "unexpected end of file, the PNG is truncated");
}

bool decode_png(PngInput* in, uint64_t max_pixels) {
  if (setjmp(png_jmpbuf(in->png))) return false;
  png_set_read_fn(in->png, in, read_bytes);
  png_set_sig_bytes(in->png, 8);
  png_set_user_limits(in->png, kMaxSide, kMaxSide);
  // Of the ancillary chunks only the transparency plays a part in the
  // pixels. libpng reads most of the others whole into memory (a file of
  // a hundred bytes that declares a 2 GB text or calibration chunk would
  // take as much), so all of them, and every chunk libpng does not know,
  // are skipped unread: a count below zero names every ancillary chunk
  // libpng knows except tRNS. Whatever is still read is held to
  // kMaxChunkBytes a chunk, and every allocation to kMaxLibpngBytes.
  png_set_keep_unknown_chunks(in->png, PNG_HANDLE_CHUNK_NEVER, nullptr, -1);
  png_set_chunk_malloc_max(in->png, kMaxChunkBytes);
  png_set_chunk_cache_max(in->png, kMaxCachedChunks);
  png_read_info(in->png, in->info);

  png_uint_32 w = 0, h = 0;
  int depth = 0, type = 0, interlace = 0;
  png_get_IHDR(in->png, in->info, &w, &h, &depth, &type, &interlace, nullptr, nullptr);
  if (static_cast<uint64_t>(w) * h > max_pixels) png_error(in->png, "image has too many pixels to process");

  // Expand everything to 8-bit RGBA.
  if (type == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(in->png);
  if (type == PNG_COLOR_TYPE_GRAY && depth < 8) png_set_expand_gray_1_2_4_to_8(in->png);
  if (png_get_valid(in->png, in->info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(in->png);
  if (depth == 16) {
#ifdef PNG_READ_SCALE_16_TO_8_SUPPORTED
    png_set_scale_16(in->png);
#else
    png_set_strip_16(in->png);
#endif
  }
  if (type == PNG_COLOR_TYPE_GRAY || type == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(in->png);
  png_set_add_alpha(in->png, 0xFF, PNG_FILLER_AFTER);  // no effect when alpha is present
  png_set_interlace_handling(in->png);
  png_read_update_info(in->png, in->info);
  if (png_get_rowbytes(in->png, in->info) != static_cast<size_t>(w) * 4 || png_get_bit_depth(in->png, in->info) != 8)
    png_error(in->png, "unsupported pixel layout");

  in->pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(w) * h * 4));
  in->rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * h));
  if (in->pixels == nullptr || in->rows == nullptr) png_error(in->png, "out of memory");
  for (png_uint_32 r = 0; r < h; ++r) in->rows[r] = in->pixels + static_cast<size_t>(r) * w * 4;
  png_read_image(in->png, in->rows);
  png_read_end(in->png, nullptr);
  in->width = w;
  in->height = h;
  return true;
}

// ---- Resampling ----------------------------------------------------------

// For each output index along one axis: the source pixels it covers and
// how much of each (area-average weights summing to 1).
struct Tap {
  unsigned first = 0;
  std::vector<double> weights;
};

std::vector<Tap> box_taps(unsigned src, unsigned dst) {
  std::vector<Tap> taps(dst);
  const double scale = static_cast<double>(src) / dst;
  for (unsigned o = 0; o < dst; ++o) {
    const double x0 = o * scale, x1 = (o + 1) * scale;
    unsigned first = static_cast<unsigned>(std::floor(x0));
    unsigned last = static_cast<unsigned>(std::ceil(x1));
    if (last > src) last = src;
    if (last <= first) last = first + 1;
    Tap& t = taps[o];
    t.first = first;
    for (unsigned i = first; i < last; ++i) {
      double cover = std::fmin(x1, i + 1.0) - std::fmax(x0, static_cast<double>(i));
      t.weights.push_back(cover > 0 ? cover / (x1 - x0) : 0.0);
    }
  }
  return taps;
}

}  // namespace

bool read_png(FILE* fp, uint64_t max_pixels, Rgba* img, std::string* error, bool* not_png) {
  *not_png = false;
  unsigned char sig[8];
  size_t got = std::fread(sig, 1, sizeof sig, fp);
  if (got != sizeof sig || png_sig_cmp(sig, 0, sizeof sig) != 0) {
    *not_png = true;
    *error = "no PNG signature";
    return false;
  }

  PngInput in;
  std::memset(&in, 0, sizeof in);
  in.fp = fp;
  in.png = png_create_read_struct_2(PNG_LIBPNG_VER_STRING, &in, on_png_error, on_png_warning, &in, bounded_malloc,
                                    bounded_free);
  if (in.png != nullptr) in.info = png_create_info_struct(in.png);
  bool ok = in.png != nullptr && in.info != nullptr && decode_png(&in, max_pixels);
  if (in.png == nullptr || in.info == nullptr) std::snprintf(in.message, sizeof in.message, "out of memory");

  if (ok) {
    img->width = in.width;
    img->height = in.height;
    img->pixels.assign(in.pixels, in.pixels + static_cast<size_t>(in.width) * in.height * 4);
  }
  png_destroy_read_struct(&in.png, in.info != nullptr ? &in.info : nullptr, nullptr);
  std::free(in.rows);
  std::free(in.pixels);
  if (!ok) *error = in.message;
  return ok;
}

Rect centre_to_aspect(Rect r, unsigned w, unsigned h) {
  const uint64_t lhs = static_cast<uint64_t>(r.w) * h, rhs = static_cast<uint64_t>(w) * r.h;
  if (lhs > rhs) {
    unsigned nw = static_cast<unsigned>((static_cast<uint64_t>(r.h) * w + h / 2) / h);
    if (nw < 1) nw = 1;
    r.x += (r.w - nw) / 2;
    r.w = nw;
  } else if (lhs < rhs) {
    unsigned nh = static_cast<unsigned>((static_cast<uint64_t>(r.w) * h + w / 2) / w);
    if (nh < 1) nh = 1;
    r.y += (r.h - nh) / 2;
    r.h = nh;
  }
  return r;
}

std::vector<uint16_t> convert(const Rgba& img, Rect r, unsigned w, unsigned h, const uint8_t bg[3]) {
  const std::vector<Tap> tx = box_taps(r.w, w), ty = box_taps(r.h, h);
  // Horizontal pass over every row of the region: r.h rows of w RGB values.
  std::vector<double> mid(static_cast<size_t>(r.h) * w * 3, 0.0);
  for (unsigned y = 0; y < r.h; ++y) {
    const unsigned char* row = img.pixels.data() + (static_cast<size_t>(r.y + y) * img.width + r.x) * 4;
    for (unsigned o = 0; o < w; ++o) {
      double acc[3] = {0, 0, 0};
      for (size_t k = 0; k < tx[o].weights.size(); ++k) {
        const unsigned char* p = row + (tx[o].first + k) * 4;
        const double wt = tx[o].weights[k], a = p[3];
        for (int c = 0; c < 3; ++c) acc[c] += wt * (p[c] * a + bg[c] * (255.0 - a)) / 255.0;
      }
      for (int c = 0; c < 3; ++c) mid[(static_cast<size_t>(y) * w + o) * 3 + c] = acc[c];
    }
  }
  std::vector<uint16_t> out(static_cast<size_t>(w) * h);
  for (unsigned o = 0; o < h; ++o) {
    for (unsigned x = 0; x < w; ++x) {
      int v[3];
      for (int c = 0; c < 3; ++c) {
        double acc = 0;
        for (size_t k = 0; k < ty[o].weights.size(); ++k)
          acc += ty[o].weights[k] * mid[((ty[o].first + k) * w + x) * 3 + c];
        long q = std::lround(acc);
        v[c] = q < 0 ? 0 : q > 255 ? 255 : static_cast<int>(q);
      }
      out[static_cast<size_t>(o) * w + x] =
          static_cast<uint16_t>(((v[0] >> 3) << 11) | ((v[1] >> 2) << 5) | (v[2] >> 3));
    }
  }
  return out;
}

}  // namespace png2kova
