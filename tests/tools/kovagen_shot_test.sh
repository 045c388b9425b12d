#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# A screen-shot program built from generated builders shows window N
# equal, pixel for pixel, to a reference screen; on a difference the
# screen and the difference image stay in OUT_DIR.
#
#   tests/tools/kovagen_shot_test.sh SHOT PNG_DIFF N REFERENCE.png OUT_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../test_lib.sh"
usage 5 "SHOT PNG_DIFF N REFERENCE.png OUT_DIR" "$@"
shot=$1 png_diff=$2 window=$3 reference=$4 out=$5
name=$(basename "$shot")
mkdir -p "$out"
if "$shot" --window "$window" --out "$tmp/$name.png"; then
  pass "$name shows window $window"
  if "$png_diff" "$reference" "$tmp/$name.png" "$out/${name}_err.png" > "$tmp/diff.txt"; then
    pass "window $window equals $(basename "$reference")"
  else
    cp "$tmp/$name.png" "$out/$name.png"
    fail "window $window" "$(cat "$tmp/diff.txt") from $reference; see $out/${name}_err.png"
  fi
else
  fail "$name" "exit status $?"
fi
finish
