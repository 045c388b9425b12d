#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tests of the font generator: the three built-in fonts regenerate byte for
# byte from Liberation Sans and tools/fontgen/glyph_fixes.txt (when this
# FreeType is the one that made them); a font of any cell is written from a
# Debian font, the same on every run, with hand-drawn glyphs from a file
# when one is given; bad input (options, glyph fixes, an output that is an
# input) gets a one-line message, a non-zero status and no output file.
#
#   tests/tools/fontgen_test.sh PATH/TO/fontgen
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../test_lib.sh"

usage 1 "FONTGEN" "$@"
fontgen=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
repo=$(cd "$here/../.." && pwd)
liberation=/usr/share/fonts/truetype/liberation2/LiberationSans-Regular.ttf
dejavu=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf

# ---- The built-in fonts ------------------------------------------------------

# The command recorded in the tables, run from a tree of the same shape.
mkdir -p "$tmp/builtin/lib/font"
if ! (cd "$tmp/builtin" && "$fontgen" --font "$liberation" --out-dir lib/font 2>"$tmp/builtin.err"); then
  fail "built-in fonts are generated" "$(cat "$tmp/builtin.err")"
elif [ -s "$tmp/builtin.err" ]; then
  fail "built-in fonts are generated without warnings" "$(cat "$tmp/builtin.err")"
else
  for f in arial_7x10.cpp arial_10x15.cpp arial_13x19.cpp; do
    committed=$repo/lib/font/$f
    made=$tmp/builtin/lib/font/$f
    grep -qxF "// Command: fontgen --font $liberation --out-dir lib/font" "$committed" ||
      fail "$f records its command" "$(grep '^// Command' "$committed")"
    if ! grep -qxF "$(grep '^// Rasterised with' "$made")" "$committed"; then
      echo "SKIP $f: made with $(grep -o 'FreeType [0-9.]*' "$committed"), this is $(grep -o 'FreeType [0-9.]*' "$made")"
    elif cmp -s "$committed" "$made"; then
      pass "$f regenerates byte for byte, hand-drawn glyphs and all"
    else
      fail "$f regenerates byte for byte" "$(diff "$committed" "$made" | head -5)"
    fi
  done
fi
# The Latin-1 extensions and the large digits regenerate from the commands
# they record, run from a tree of the same shape.
mkdir -p "$tmp/ranges/lib/font"
for f in arial_7x10_latin1.cpp arial_10x15_latin1.cpp arial_13x19_latin1.cpp digits_24x40.cpp; do
  committed=$repo/lib/font/$f
  cmd=$(sed -n 's|^// Command: fontgen ||p' "$committed")
  if ! (cd "$tmp/ranges" && eval "\"\$fontgen\" $cmd" 2>"$tmp/ranges.err"); then
    fail "$f is generated" "$(cat "$tmp/ranges.err")"
  elif [ -s "$tmp/ranges.err" ]; then
    fail "$f is generated without warnings" "$(cat "$tmp/ranges.err")"
  elif ! grep -qxF "$(grep '^// Rasterised with' "$tmp/ranges/lib/font/$f")" "$committed"; then
    echo "SKIP $f: made with another FreeType"
  elif cmp -s "$committed" "$tmp/ranges/lib/font/$f"; then
    pass "$f regenerates byte for byte"
  else
    fail "$f regenerates byte for byte" "$(diff "$committed" "$tmp/ranges/lib/font/$f" | head -5)"
  fi
done
# A range font 20 pixels wide: two words per row, the ink in bits 31..12 only.
if (cd "$tmp" && "$fontgen" --font "$dejavu" --cell 20x24 --name W --range 0x30-0x39 --out wide.cpp 2>wide.err); then
  words=$(awk '/^  \/\/ 0x30/{on=1; next} /^  \/\//{on=0} on' "$tmp/wide.cpp" | grep -o '0x[0-9A-F]*' | wc -l)
  low=$(awk '/^  \/\/ 0x/{on=1; n=0; next} /^};/{on=0} on' "$tmp/wide.cpp" | grep -o '0x[0-9A-F]*' |
        awk 'NR % 2 == 0' | grep -v '^0x[0-9A-F]000$' | head -1)
  [ "$words" -eq 48 ] && [ -z "$low" ] && grep -qxF "ZR_Font W = {nullptr, 20, 24, W_Ranges};" "$tmp/wide.cpp" &&
    grep -qF "{0x0030, 10, W_Table + 0}," "$tmp/wide.cpp" &&
    pass "a 20-pixel font stores its rows in two words, ink in the top 20 bits" ||
    fail "a 20-pixel font stores its rows in two words, ink in the top 20 bits" "$words words, stray low word $low"
else
  fail "a 20-pixel range font is generated" "$(cat "$tmp/wide.err")"
fi

# --fixes none: every glyph rasterised, so 7x10's hand-drawn '#' differs.
mkdir -p "$tmp/plain"
if "$fontgen" --font "$liberation" --out-dir "$tmp/plain" --fixes none 2>"$tmp/plain.err"; then
  ! grep -q "Hand-drawn" "$tmp"/plain/*.cpp &&
    [ "$(grep -A1 "// 0x23 '#'" "$tmp/plain/arial_7x10.cpp")" != "$(grep -A1 "// 0x23 '#'" "$repo/lib/font/arial_7x10.cpp")" ] &&
    pass "--fixes none draws no glyph by hand" || fail "--fixes none draws no glyph by hand" "hand-drawn glyphs remain"
else
  fail "--fixes none draws no glyph by hand" "$(cat "$tmp/plain.err")"
fi

# ---- One font of any cell ------------------------------------------------------

cd "$tmp" || exit 1
# gen DIR: the font as DIR/font.cpp, its messages in DIR/err.txt.
gen() {
  mkdir -p "$1"
  (cd "$1" && "$fontgen" --font "$dejavu" --cell 9x14 --name DejaVu_Sans_9x14 --out font.cpp 2>err.txt)
}
if gen first && gen second; then
  cp first/font.cpp one.cpp
  cp first/err.txt one.cpp.err
  pass "a 9x14 font is written from DejaVu Sans"
  cmp -s first/font.cpp second/font.cpp && pass "the same font on every run" ||
    fail "the same font on every run" "the files differ"
  [ -s one.cpp.err ] && fail "no warnings" "$(cat one.cpp.err)" || pass "no warnings"
  grep -q "^// Source font: DejaVuSans.ttf (DejaVu Sans, Version [0-9.]*)$" one.cpp &&
    pass "the table names its source font" || fail "the table names its source font" "$(sed -n 3p one.cpp)"
  for line in "extern const uint16_t DejaVu_Sans_9x14_Table[];" \
              "const uint16_t DejaVu_Sans_9x14_Table[1330] = {" \
              "ZR_Font DejaVu_Sans_9x14 = {DejaVu_Sans_9x14_Table, 9, 14};" \
              "// Use: extern ZR_Font DejaVu_Sans_9x14; then pass &DejaVu_Sans_9x14 where a font is asked for."; do
    grep -qxF -- "$line" one.cpp && pass "the table has: $line" || fail "the table has: $line" "not found"
  done
  words=$(grep -o '0x[0-9A-F]\{4\},' one.cpp | wc -l)
  [ "$words" -eq 1330 ] && pass "95 glyphs of 14 row words" || fail "95 glyphs of 14 row words" "$words words"
  # A cell 9 wide uses bits 15..7 of a row word.
  stray=$(grep -o '0x[0-9A-F]\{4\},' one.cpp | grep -v '0x[0-9A-F][0-9A-F][08]0,' | head -1)
  [ -z "$stray" ] && pass "rows use only the cell's nine bits" || fail "rows use only the cell's nine bits" "$stray"
else
  fail "a 9x14 font is written from DejaVu Sans" "$(cat first/err.txt second/err.txt)"
fi
# Wider than 8 pixels or not: the row word's top bit is 7 or 15.
"$fontgen" --font "$dejavu" --cell 6x9 --name Small --out small.cpp 2>small.err &&
  grep -qxF "// Layout: 9 row words per glyph, top row first; leftmost pixel is bit 7." small.cpp &&
  pass "a 6x9 font has its leftmost pixel in bit 7" ||
  fail "a 6x9 font has its leftmost pixel in bit 7" "$(cat small.err)"

# Hand-drawn glyphs for a --cell font: a 5 pixel wide box for 'A' in an 8x12
# cell, centred with the odd column on the right: columns 1 to 5, bits 6 to 2.
# rows N TEXT: N lines of TEXT.
rows() { local i; for ((i = 0; i < $1; i++)); do echo "$2"; done; }
{
  echo "// A box for A."
  echo
  echo "glyph F 0x41  // 'A'"
  echo "#####"
  rows 10 "#...#"
  echo "#####"
} >box.txt
if "$fontgen" --font "$dejavu" --cell 8x12 --name F --out box.cpp --fixes box.txt 2>box.err; then
  words=$(sed -n "/^  \/\/ 0x41 'A'$/,/^  \/\/ 0x42/p" box.cpp | grep -o '0x[0-9A-F]\{4\}' | tr '\n' ' ')
  want="0x007C $(rows 10 0x0044 | tr '\n' ' ')0x007C "
  [ "$words" = "$want" ] && pass "a glyph from --fixes replaces the rasterised one" ||
    fail "a glyph from --fixes replaces the rasterised one" "rows $words"
  grep -qxF "// Hand-drawn glyphs (box.txt): A" box.cpp && pass "the table names the glyphs drawn by hand" ||
    fail "the table names the glyphs drawn by hand" "$(grep 'Hand-drawn' box.cpp)"
else
  fail "a glyph from --fixes replaces the rasterised one" "$(cat box.err)"
fi

# ---- Bad input ---------------------------------------------------------------------

# refuse NAME STATUS MESSAGE ARGS...: exactly MESSAGE on stderr, STATUS, no out.cpp.
refuse() {
  local name=$1 status=$2 message=$3
  shift 3
  rm -f out.cpp
  "$fontgen" "$@" >out.txt 2>err.txt
  local got=$?
  if [ "$got" -ne "$status" ]; then
    fail "$name" "status $got, expected $status: $(cat err.txt)"
  elif [ "$(cat err.txt)" != "fontgen: error: $message" ]; then
    fail "$name" "message '$(cat err.txt)', expected 'fontgen: error: $message'"
  elif [ -e out.cpp ] || [ -s out.txt ]; then
    fail "$name" "wrote output"
  else
    pass "$name"
  fi
}
one=(--name F --out out.cpp)
refuse "missing font file" 1 "cannot open font file '/nonexistent/font.ttf': No such file or directory" \
  --font /nonexistent/font.ttf --cell 8x12 "${one[@]}"
refuse "a file that is no font" 1 "'$repo/README.md' is not a usable font file: unknown file format" \
  --font "$repo/README.md" --cell 8x12 "${one[@]}"
refuse "a cell too low for the glyphs" 1 \
  "a 8x5 cell cannot hold the glyphs of DejaVuSans.ttf: even at the smallest size, 6 px, they need 7x6 pixels" \
  --font "$dejavu" --cell 8x5 "${one[@]}"
refuse "a cell too narrow for the glyphs" 1 \
  "a 4x20 cell cannot hold the glyphs of DejaVuSans.ttf: even at the smallest size, 6 px, they need 5x6 pixels" \
  --font "$dejavu" --cell 4x20 "${one[@]}"
refuse "a cell wider than a row word" 2 "--cell '33x20': the width must be 1 to 32 pixels (a font row holds at most 32)" \
  --font "$dejavu" --cell 33x20 "${one[@]}"
refuse "a cell of no height" 2 "--cell '8x0': the height must be 1 to 64 pixels" --font "$dejavu" --cell 8x0 "${one[@]}"
refuse "a width past 2^32" 2 "--cell '4294967304x12': the width must be 1 to 32 pixels (a font row holds at most 32)" \
  --font "$dejavu" --cell 4294967304x12 "${one[@]}"
refuse "a height past 2^32" 2 "--cell '8x4294967308': the height must be 1 to 64 pixels" \
  --font "$dejavu" --cell 8x4294967308 "${one[@]}"
for cell in 8 8x 8x12x x12 +8x12 8*12 8x+12 "8x 12"; do
  refuse "cell '$cell'" 2 "--cell '$cell': give the cell as WIDTHxHEIGHT in pixels, e.g. 8x12" \
    --font "$dejavu" --cell "$cell" "${one[@]}"
done
for name in 3font my-font "my font" ""; do
  refuse "name '$name'" 2 \
    "--name '$name' is not a C++ identifier (letters, digits and _, not starting with a digit)" \
    --font "$dejavu" --cell 8x12 --name "$name" --out out.cpp
done
refuse "a keyword as name" 2 "--name 'int' is a C++ keyword" --font "$dejavu" --cell 8x12 --name int --out out.cpp
for scale in +4 " 4" 17; do
  refuse "scale '$scale'" 2 "--scale must be a whole number from 1 to 16, got '$scale'" \
    --font "$dejavu" --cell 8x12 "${one[@]}" --sheet out.png --scale "$scale"
done
refuse "an output that cannot be written" 1 "cannot write '/nonexistent/out.cpp': No such file or directory" \
  --font "$dejavu" --cell 8x12 --name F --out /nonexistent/out.cpp

# An output that is an input, by whatever name: refused, the input untouched.
cp "$dejavu" font.ttf
ln -s font.ttf link.ttf
ln font.ttf hard.ttf
mkdir -p sub od
cp "$dejavu" od/arial_7x10.cpp
# over NAME INPUT MESSAGE ARGS...: refused with MESSAGE, INPUT unchanged
# (and put back if it was not, in place, so its links stay).
over() {
  local name=$1 input=$2 message=$3
  shift 3
  cp "$input" saved.bin
  refuse "$name" 2 "$message" "$@"
  cmp -s "$input" saved.bin || { fail "$name" "$input was overwritten"; cp saved.bin "$input"; }
}
for out in font.ttf ./sub/../font.ttf "$tmp/font.ttf" link.ttf hard.ttf; do
  over "--out '$out' over the font" font.ttf "--out '$out' is the input file 'font.ttf'" \
    --font font.ttf --cell 8x12 --name F --out "$out"
done
over "--sheet over the font" font.ttf "--sheet 'link.ttf' is the input file 'font.ttf'" \
  --font font.ttf "${one[@]}" --cell 8x12 --sheet link.ttf
over "--out over the glyph fixes" box.txt "--out 'box.txt' is the input file 'box.txt'" \
  --font font.ttf --cell 8x12 --name F --out box.txt --fixes box.txt
over "--out-dir over the font" od/arial_7x10.cpp \
  "--out-dir 'od': 'od/arial_7x10.cpp' is the input file 'od/arial_7x10.cpp'" \
  --font od/arial_7x10.cpp --out-dir od

# Faulty glyph fixes, for the 8x12 font F; each names the file and line.
# bad_fixes NAME MESSAGE LINES...: fix.txt of LINES is refused with fix.txt:MESSAGE.
bad_fixes() {
  local name=$1 message=$2
  shift 2
  printf '%s\n' "$@" >fix.txt
  refuse "glyph fixes: $name" 1 "fix.txt:$message" --font "$dejavu" "${one[@]}" --cell 8x12 --fixes fix.txt
}
box_rows=$(rows 12 "#...#")
bad_fixes "a row before any glyph" "1: a row before the first 'glyph FONT CODE' line" "#...#"
bad_fixes "a line that is no row" "3: expected a 'glyph FONT CODE' line, a row of '#' and '.', or a // comment" \
  "glyph F 0x41" "#...#" "#.o.#"
bad_fixes "a glyph line without its code" "1: expected 'glyph FONT CODE', e.g. 'glyph Arial_7x10 0x41'" "glyph F"
bad_fixes "a font this run does not make" "1: no font 'Arial_7x10' is made by this run (F)" \
  "glyph Arial_7x10 0x41" "$box_rows"
for code in 0x20 0x7F 65 0x041 0X41 0x4G; do
  bad_fixes "code '$code'" "1: code '$code': give 0x21 to 0x7E as 0x and two hex digits" "glyph F $code" "$box_rows"
done
bad_fixes "too few rows" "1: F 0x41 has 11 rows; its cell has 12" "glyph F 0x41" "$(rows 11 "#...#")"
bad_fixes "too many rows" "2: F 0x41 has 13 rows; its cell has 12" "" "glyph F 0x41" "$(rows 13 "#...#")"
bad_fixes "rows of two lengths" "3: the rows of a glyph must be equally long" "glyph F 0x41" "#...#" "#..#"
bad_fixes "a row wider than the cell" "2: a row of 9 pixels is wider than the cell of F (8)" "glyph F 0x41" "#.......#"
bad_fixes "ink that touches the next cell" \
  "1: F 0x41 is 8 pixels wide; at most 7 leave a blank column to the next character" \
  "glyph F 0x41" "$(rows 12 "########")"
bad_fixes "a glyph drawn twice" "14: F 0x41 is drawn twice (first at line 1)" \
  "glyph F 0x41" "$box_rows" "glyph F 0x41" "$box_rows"
for range in 0x1F 0x110000 0xA0- 0xFF-0xA0 0x41,0x41 0x42,0x41 A0 0xZZ "" 0x20-0x2000; do
  case $range in
    0xFF-0xA0 | 0x41,0x41 | 0x42,0x41) msg="the code points must ascend and not repeat" ;;
    0x20-0x2000) msg="at most 4096 code points" ;;
    *) msg="give code points 0x20 to 0x10FFFF as 0x and hex digits, spans as FIRST-LAST, e.g. 0xA0-0xFF" ;;
  esac
  refuse "range '$range'" 2 "--range '$range': $msg" --font "$dejavu" --cell 8x12 "${one[@]}" --range "$range"
done
refuse "glyph fixes that do not exist" 1 "cannot open glyph fixes '/nonexistent/fix.txt': No such file or directory" \
  --font "$dejavu" "${one[@]}" --cell 8x12 --fixes /nonexistent/fix.txt

finish
