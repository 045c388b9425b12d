#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Screen test of the demo: the simulator's built-in tour, run headless into
# a fresh directory, must hold every expect and save exactly the seventeen
# reviewed screens of the gallery (the main window and one screen per demo
# window), each the same pixel for pixel. A screen that differs is kept in
# OUTPUT_DIR with a difference image (the reference faded, the differing
# pixels red), and both are named. After an intended change of the look,
# `make gallery` writes the new screens; look at each before committing.
#
#   tests/sim/tour_test.sh PROGRAM PNG_DIFF REFERENCE_DIR OUTPUT_DIR
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../test_lib.sh"

usage 4 "PROGRAM PNG_DIFF REFERENCE_DIR OUTPUT_DIR" "$@"
prog=$1
png_diff=$2
refs=$3
out=$4
screens_expected=17

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
rm -rf "$out"
mkdir -p "$out" "$tmp/screens"

env -u DISPLAY -u WAYLAND_DISPLAY "$prog" --headless --save-dir "$tmp/screens" > "$tmp/out.txt" 2> "$tmp/err.txt"
status=$?
if [ $status -eq 0 ] && grep -qE '^tour\.txt: done at [0-9]+ ms, 0 of [0-9]+ expects failed$' "$tmp/out.txt"; then
  pass "the tour runs and every expect holds"
else
  fail "the tour runs and every expect holds" "status $status: $(cat "$tmp/err.txt") $(tail -2 "$tmp/out.txt")"
fi

saved=$(sed -n 's|^screen saved to .*/||p' "$tmp/out.txt" | sort)
references=$(cd "$refs" && ls -- *.png 2> /dev/null | sort)
if [ "$(echo "$saved" | grep -c .)" -eq $screens_expected ] && [ "$saved" = "$references" ]; then
  pass "the tour saves the $screens_expected screens of the gallery"
else
  fail "the tour saves the $screens_expected screens of the gallery" \
    "saved: $(echo $saved); references in $refs: $(echo $references)"
fi

for name in $saved; do
  ref="$refs/$name"
  actual="$tmp/screens/$name"
  if [ ! -f "$ref" ]; then
    cp "$actual" "$out/$name"
    fail "screen $name" "no reference $ref; the screen is in $out/$name"
    continue
  fi
  diff_png="$out/${name%.png}_err.png"
  result=$("$png_diff" "$ref" "$actual" "$diff_png" 2>&1)
  case $? in
    0) pass "screen $name" ;;
    1)
      cp "$actual" "$out/$name"
      fail "screen $name" "$result from $ref; actual screen $out/$name, difference $diff_png"
      ;;
    *) fail "screen $name" "$result" ;;
  esac
done

finish
