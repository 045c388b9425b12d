#!/usr/bin/env bash
# Tests of the font generator: the three built-in fonts regenerate byte for
# byte from Liberation Sans (when this FreeType is the one that made them);
# a font of any cell is written from a Debian font, the same on every run;
# bad input gets a one-line message, a non-zero status and no output file.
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
refuse "a cell wider than a row word" 2 "--cell '17x20': the width must be 1 to 16 pixels (a font row holds at most 16)" \
  --font "$dejavu" --cell 17x20 "${one[@]}"
refuse "a cell of no height" 2 "--cell '8x0': the height must be 1 to 64 pixels" --font "$dejavu" --cell 8x0 "${one[@]}"
for cell in 8 8x 8x12x x12 +8x12 8*12; do
  refuse "cell '$cell'" 2 "--cell '$cell': give the cell as WIDTHxHEIGHT in pixels, e.g. 8x12" \
    --font "$dejavu" --cell "$cell" "${one[@]}"
done
for name in 3font my-font "my font" ""; do
  refuse "name '$name'" 2 \
    "--name '$name' is not a C++ identifier (letters, digits and _, not starting with a digit)" \
    --font "$dejavu" --cell 8x12 --name "$name" --out out.cpp
done
refuse "a keyword as name" 2 "--name 'int' is a C++ keyword" --font "$dejavu" --cell 8x12 --name int --out out.cpp
refuse "an output that cannot be written" 1 "cannot write '/nonexistent/out.cpp': No such file or directory" \
  --font "$dejavu" --cell 8x12 --name F --out /nonexistent/out.cpp

finish
