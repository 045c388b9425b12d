#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tests of the image tools: png2kova must refuse bad input with a one-line
# message, no crash and no output file, and must turn every kind of PNG into
# the exact RGB565 values; btnface must produce a face that png2kova converts
# into a table that compiles.
#
#   tests/tools/png2kova_test.sh PATH/TO/png2kova PATH/TO/btnface
set -u

if [ $# -ne 2 ]; then
  echo "usage: $0 PNG2KOVA BTNFACE" >&2
  exit 2
fi
png2kova=$1
btnface=$2
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
cxx=${CXX:-g++}
cxxflags=(-std=c++17 -Wall -Wextra -Werror)

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

source "$repo/tests/test_lib.sh"

# ---- Test inputs -----------------------------------------------------------

# mkpng OUT KIND [W H]: writes small PNGs of every colour type with known
# pixels (see the expected values of the good cases below).
cat > "$tmp/mkpng.cpp" <<'CPP'
#include <png.h>
#include <csetjmp>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

static bool write_png(const char* path, unsigned w, unsigned h, int depth, int type, bool interlace,
                      const std::vector<unsigned char>& data, const std::vector<png_color>& palette,
                      const std::vector<unsigned char>& trns, const png_color_16* key = nullptr) {
  FILE* fp = std::fopen(path, "wb");
  if (!fp) return false;
  png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
  png_infop info = png_create_info_struct(png);
  std::vector<png_bytep> rows(h);
  const size_t stride = data.size() / h;
  for (unsigned y = 0; y < h; ++y) rows[y] = const_cast<png_bytep>(data.data()) + y * stride;
  if (setjmp(png_jmpbuf(png))) return false;
  png_init_io(png, fp);
  png_set_IHDR(png, info, w, h, depth, type, interlace ? PNG_INTERLACE_ADAM7 : PNG_INTERLACE_NONE,
               PNG_COMPRESSION_TYPE_DEFAULT, PNG_FILTER_TYPE_DEFAULT);
  if (!palette.empty()) png_set_PLTE(png, info, palette.data(), static_cast<int>(palette.size()));
  if (!trns.empty()) png_set_tRNS(png, info, trns.data(), static_cast<int>(trns.size()), nullptr);
  if (key) png_set_tRNS(png, info, nullptr, 0, key);
  png_write_info(png, info);
  png_write_image(png, rows.data());
  png_write_end(png, nullptr);
  png_destroy_write_struct(&png, &info);
  return std::fclose(fp) == 0;
}

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  const std::string kind = argv[2];
  const std::vector<png_color> none;
  const std::vector<unsigned char> no_trns;
  bool ok = false;
  if (kind == "rgb" || kind == "rgb-interlaced")  // red green / blue 804020
    ok = write_png(argv[1], 2, 2, 8, PNG_COLOR_TYPE_RGB, kind != "rgb",
                   {255, 0, 0, 0, 255, 0, 0, 0, 255, 0x80, 0x40, 0x20}, none, no_trns);
  else if (kind == "rgba")  // opaque red, clear green / half black, opaque 102040
    ok = write_png(argv[1], 2, 2, 8, PNG_COLOR_TYPE_RGB_ALPHA, false,
                   {255, 0, 0, 255, 0, 255, 0, 0, 0, 0, 0, 128, 16, 32, 64, 255}, none, no_trns);
  else if (kind == "rgb16")  // (FFFF,0000,8800) (0000,FFFF,0000)
    ok = write_png(argv[1], 2, 1, 16, PNG_COLOR_TYPE_RGB, false,
                   {0xFF, 0xFF, 0, 0, 0x88, 0x00, 0, 0, 0xFF, 0xFF, 0, 0}, none, no_trns);
  else if (kind == "rgb-key") {  // red, green; green is the transparent colour key
    const png_color_16 key = {0, 0, 255, 0, 0};
    ok = write_png(argv[1], 2, 1, 8, PNG_COLOR_TYPE_RGB, false, {255, 0, 0, 0, 255, 0}, none, no_trns, &key);
  }
  else if (kind == "grey4")  // 4-bit grey 15 8 / 5 0
    ok = write_png(argv[1], 2, 2, 4, PNG_COLOR_TYPE_GRAY, false, {0xF8, 0x50}, none, no_trns);
  else if (kind == "palette")  // 2-bit indices 0 1 2: red, transparent blue, green
    ok = write_png(argv[1], 3, 1, 2, PNG_COLOR_TYPE_PALETTE, false, {0x18},
                   {{255, 0, 0}, {0, 0, 255}, {0, 255, 0}}, {255, 0});
  else if (kind == "grey-alpha")  // opaque black, clear black
    ok = write_png(argv[1], 2, 1, 8, PNG_COLOR_TYPE_GRAY_ALPHA, false, {0, 255, 0, 0}, none, no_trns);
  else if (kind == "strip")  // 6x2: green | 0 0 / 0 200 | red red / red red | green
    ok = write_png(argv[1], 6, 2, 8, PNG_COLOR_TYPE_RGB, false,
                   {0, 255, 0, 0, 0, 0,     0, 0, 0,       255, 0, 0, 255, 0, 0, 0, 255, 0,
                    0, 255, 0, 0, 0, 0,     200, 200, 200, 255, 0, 0, 255, 0, 0, 0, 255, 0},
                   none, no_trns);
  else if (kind == "dot")  // 3x3 grey, 225 in the centre, 0 around
    ok = write_png(argv[1], 3, 3, 8, PNG_COLOR_TYPE_GRAY, false, {0, 0, 0, 0, 225, 0, 0, 0, 0}, none, no_trns);
  else if (kind == "blank" && argc == 5) {
    unsigned w = std::atoi(argv[3]), h = std::atoi(argv[4]);
    ok = write_png(argv[1], w, h, 8, PNG_COLOR_TYPE_GRAY, false, std::vector<unsigned char>(w * h, 128), none,
                   no_trns);
  }
  return ok ? 0 : 1;
}
CPP
if ! "$cxx" "${cxxflags[@]}" $(pkg-config --cflags libpng 2>/dev/null) "$tmp/mkpng.cpp" -o "$tmp/mkpng" \
     $(pkg-config --libs libpng 2>/dev/null || echo -lpng); then
  echo "cannot build the PNG writer of the test"
  echo "0 passed, 1 failed"
  exit 1
fi

mk() { "$tmp/mkpng" "$tmp/$1.png" "${@:2}" || { echo "cannot write $1.png"; exit 1; }; }
for kind in rgb rgb-interlaced rgba rgb-key rgb16 grey4 palette grey-alpha strip dot; do mk "$kind" "$kind"; done
mk wide blank 241 1
mk tall blank 1 321
mk display blank 240 320
"$btnface" "$tmp/face.png" D02020 || { echo "btnface failed"; exit 1; }
echo "this is not a picture" > "$tmp/text.png"
: > "$tmp/empty.png"
head -c 300 "$tmp/face.png" > "$tmp/half.png"
head -c 33 "$tmp/face.png" > "$tmp/header_only.png"
head -c -12 "$tmp/face.png" > "$tmp/no_end.png"  # without the IEND chunk
cp "$tmp/face.png" "$tmp/corrupt.png"
printf '\x55\xAA\x55' | dd of="$tmp/corrupt.png" bs=1 seek=50 conv=notrunc status=none
# The header of rgb.png, then a text chunk that declares 1.9 GB and ends
# after a few bytes.
head -c 33 "$tmp/rgb.png" > "$tmp/huge_text.png"
printf '\x73\x42\x49\x54iTXtIITiTXt' >> "$tmp/huge_text.png"
# Every ancillary chunk type of the PNG standard, one not in it, and the
# palette, each declaring 2 GB after the header of rgb.png and ending after
# 16 bytes: 61-byte files that must be refused without the memory they
# declare.
ancillary="bKGD cHRM cICP cLLI eXIf gAMA hIST iCCP iTXt mDCV pCAL pHYs sBIT sCAL sPLT sRGB sTER tEXt tIME tRNS zTXt
           acTL fcTL fdAT prVt PLTE"
for type in $ancillary; do
  head -c 33 "$tmp/rgb.png" > "$tmp/huge_$type.png"
  printf '\x7f\xff\xff\x00%s0123456789abcdef' "$type" >> "$tmp/huge_$type.png"
done

# ---- Bad input ---------------------------------------------------------------

# bad NAME ARGS...: png2kova ARGS must fail with status 1..125 (not a
# signal), exactly one line on stderr, and no file at $tmp/out.cpp.
bad() {
  local name=$1
  shift
  rm -f "$tmp/out.cpp"
  "${bound[@]}" "$png2kova" "$@" > "$tmp/stdout" 2> "$tmp/stderr"
  local rc=$?
  local lines
  lines=$(wc -l < "$tmp/stderr")
  if [ $rc -eq 0 ] || [ $rc -gt 125 ]; then fail "$name" "exit status $rc"
  elif [ "$lines" -ne 1 ]; then fail "$name" "$lines lines on stderr"
  elif [ -e "$tmp/out.cpp" ]; then fail "$name" "output file created"
  else pass "$name ($(cat "$tmp/stderr"))"
  fi
}

# bad runs png2kova through "${bound[@]}": nothing, or a memory bound.
bound=()
out=$tmp/out.cpp
bad "no arguments"
bad "missing STEM" "$tmp/rgb.png" "$out"
bad "missing file" "$tmp/nosuch.png" "$out" Img
bad "directory as input" "$tmp" "$out" Img
bad "text file named .png" "$tmp/text.png" "$out" Img
bad "empty file" "$tmp/empty.png" "$out" Img
bad "truncated PNG" "$tmp/half.png" "$out" Img
bad "PNG cut after the header" "$tmp/header_only.png" "$out" Img
bad "PNG without its end chunk" "$tmp/no_end.png" "$out" Img
bad "corrupted image data" "$tmp/corrupt.png" "$out" Img
bad "text chunk larger than the file" "$tmp/huge_text.png" "$out" Img
# 64 MB is far more than a picture of a few pixels needs and far less than
# the chunks declare. A sanitizer build cannot run under ulimit -v: its
# allocator takes the bound, and exceeding it ends the run with status 126.
if ldd "$png2kova" 2> /dev/null | grep -q libasan; then
  bound=(env "ASAN_OPTIONS=${ASAN_OPTIONS:+$ASAN_OPTIONS:}max_allocation_size_mb=64:exitcode=126")
else
  bound=(bash -c 'ulimit -v 65536 && exec "$@"' bound)
fi
for type in $ancillary; do bad "$type chunk of 2 GB in 61 bytes" "$tmp/huge_$type.png" "$out" Img; done
bound=()
bad "size zero" "$tmp/rgb.png" "$out" Img --size 0x10
bad "size without height" "$tmp/rgb.png" "$out" Img --size 10x
bad "size not a number" "$tmp/rgb.png" "$out" Img --size abc
bad "size negative" "$tmp/rgb.png" "$out" Img --size 10x-5
bad "size three numbers" "$tmp/rgb.png" "$out" Img --size 12x12x12
bad "size value missing" "$tmp/rgb.png" "$out" Img --size
bad "size wider than display" "$tmp/display.png" "$out" Img --size 241x100
bad "size taller than display" "$tmp/display.png" "$out" Img --size 100x321
bad "picture wider than display" "$tmp/wide.png" "$out" Img
bad "picture taller than display" "$tmp/tall.png" "$out" Img
bad "stem starts with a digit" "$tmp/rgb.png" "$out" 2abc
bad "stem with a dash" "$tmp/rgb.png" "$out" my-img
bad "stem with double underscore" "$tmp/rgb.png" "$out" a__b
bad "stem ending in underscore" "$tmp/rgb.png" "$out" img_
bad "empty stem" "$tmp/rgb.png" "$out" ""
bad "crop outside the image" "$tmp/face.png" "$out" Img --crop 1,0,50,48
bad "crop with three numbers" "$tmp/face.png" "$out" Img --crop 1,2,3
bad "crop of width zero" "$tmp/face.png" "$out" Img --crop 0,0,0,5
bad "background not hex" "$tmp/rgb.png" "$out" Img --background GGGGGG
bad "background too short" "$tmp/rgb.png" "$out" Img --background 12345
bad "unknown option" "$tmp/rgb.png" "$out" Img --frobnicate
bad "output directory missing" "$tmp/rgb.png" "$tmp/nodir/out.cpp" Img

cp "$tmp/face.png" "$tmp/self.png"
if "$png2kova" "$tmp/self.png" "$tmp/self.png" Img 2> /dev/null || ! cmp -s "$tmp/face.png" "$tmp/self.png"; then
  fail "output over the input" "accepted or input changed"
else
  pass "output over the input"
fi

# ---- Good input --------------------------------------------------------------

# Prints "W H" and the table of the ZR_Image named by the stem Img.
cat > "$tmp/dump.cpp" <<'CPP'
#include <cstdio>
#include "zr_image.h"
extern ZR_Image Img_Image;
int main() {
  std::printf("%u %u", Img_Image.width, Img_Image.height);
  for (unsigned i = 0; i < 1u * Img_Image.width * Img_Image.height; ++i) std::printf(" %04X", Img_Image.table[i]);
  std::printf("\n");
}
CPP
"$cxx" "${cxxflags[@]}" -I"$repo/lib" -c "$tmp/dump.cpp" -o "$tmp/dump.o" || { echo "cannot build dump"; exit 1; }

# good NAME EXPECTED INPUT [OPTIONS...]: converts $tmp/INPUT.png with stem
# Img and compares "W H values..." of the compiled table with EXPECTED.
good() {
  local name=$1 expected=$2 input=$3
  shift 3
  rm -f "$tmp/img.cpp" "$tmp/dump"
  if ! "$png2kova" "$tmp/$input.png" "$tmp/img.cpp" Img "$@" 2> "$tmp/stderr"; then
    fail "$name" "png2kova failed: $(cat "$tmp/stderr")"
    return
  fi
  if ! "$cxx" "${cxxflags[@]}" -I"$repo/lib" "$tmp/img.cpp" "$tmp/dump.o" -o "$tmp/dump" 2> "$tmp/stderr"; then
    fail "$name" "table does not compile: $(head -1 "$tmp/stderr")"
    return
  fi
  local got
  got=$("$tmp/dump")
  if [ "$got" = "$expected" ]; then pass "$name"; else fail "$name" "got '$got', expected '$expected'"; fi
}

good "RGB, row by row" "2 2 F800 07E0 001F 8204" rgb
good "interlaced RGB" "2 2 F800 07E0 001F 8204" rgb-interlaced
good "RGBA over white" "2 2 F800 FFFF 7BEF 1108" rgba
good "RGBA over --background" "2 2 F800 1106 0883 1108" rgba --background 102030
good "RGB with a transparent colour key" "2 1 F800 FFFF" rgb-key
good "16-bit RGB" "2 1 F810 07E0" rgb16
good "4-bit grey" "2 2 FFFF 8C51 52AA 0000" grey4
good "palette with transparency" "3 1 F800 FFFF 07E0" palette
good "grey with alpha" "2 1 0000 FFFF" grey-alpha
good "--size crops the centre, then averages" "2 1 3186 F800" strip --size 2x1
good "--size averages partial pixels" "2 2 18C3 18C3 18C3 18C3" dot --size 2x2
good "--crop keeps its rectangle" "2 1 F800 07E0" strip --crop 4,0,2,1
good "--crop then --size" "1 1 3186" strip --crop 1,0,2,2 --size 1x1

# The whole display is still accepted.
if "$png2kova" "$tmp/display.png" "$tmp/img.cpp" Img 2> "$tmp/stderr"; then pass "240 x 320 accepted"
else fail "240 x 320 accepted" "$(cat "$tmp/stderr")"; fi

# A btnface face: the table compiles on its own; corner outside the
# rounded square is the white background, the centre is the white plus,
# the middle of the left edge is red.
name="btnface face converts and compiles"
if ! "$png2kova" "$tmp/face.png" "$tmp/face.cpp" Img 2> "$tmp/stderr"; then
  fail "$name" "png2kova failed: $(cat "$tmp/stderr")"
elif ! "$cxx" "${cxxflags[@]}" -I"$repo/lib" -c "$tmp/face.cpp" -o "$tmp/face.o" 2> "$tmp/stderr"; then
  fail "$name" "$(head -1 "$tmp/stderr")"
elif ! "$cxx" "${cxxflags[@]}" "$tmp/face.o" "$tmp/dump.o" -o "$tmp/dump"; then
  fail "$name" "does not link"
else
  read -r -a px <<< "$("$tmp/dump")"
  # px[0], px[1] are the size; pixel (x, y) is px[2 + y * 50 + x].
  left=$((16#${px[2 + 24 * 50 + 2]}))
  if [ "${px[0]} ${px[1]}" != "50 48" ]; then fail "$name" "size ${px[0]} x ${px[1]}"
  elif [ "${px[2]}" != FFFF ]; then fail "$name" "corner is ${px[2]}, not white"
  elif [ "${px[2 + 24 * 50 + 25]}" != FFFF ]; then fail "$name" "centre is not white"
  elif [ $((left >> 11)) -lt 20 ] || [ $(((left >> 5) & 63)) -gt 24 ]; then fail "$name" "left edge $left not red"
  else pass "$name"
  fi
fi

finish
