#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# tools/kovagen/screen_shot.sh: a description copied in at run time gives
# the screen of its compiled builders (equal to the reference), and a bad
# one ends with kovagen's error line and status 1.
#
#   tests/tools/kovagen_screen_shot_test.sh SCREEN_SHOT_SH BUILD_DIR PNG_DIFF DESC.json REFERENCE.png
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../test_lib.sh"
usage 5 "SCREEN_SHOT_SH BUILD_DIR PNG_DIFF DESC.json REFERENCE.png" "$@"
script=$1 build=$2 png_diff=$3 desc=$4 reference=$5

cp "$desc" "$tmp/written_now.json"
if bash "$script" "$build" "$tmp/written_now.json" 1 "$tmp/shot.png" > "$tmp/log" 2>&1; then
  pass "the description is built and shown"
  "$png_diff" "$reference" "$tmp/shot.png" "$tmp/diff.png" > "$tmp/diff.txt" && pass "its screen equals the reference" ||
    fail "screen" "$(cat "$tmp/diff.txt")"
else
  fail "round trip" "$(tail -5 "$tmp/log")"
fi

sed 's/"nr": 1/"nr": 0/' "$desc" > "$tmp/bad.json"
bash "$script" "$build" "$tmp/bad.json" 1 "$tmp/bad.png" > /dev/null 2> "$tmp/err"
status=$?
[ $status -eq 1 ] && grep -q 'bad.json: window "MainWindow_01": field nr: 0 is out of range' "$tmp/err" &&
  pass "a bad description gives kovagen's error line" || fail "bad description" "status $status: $(cat "$tmp/err")"
[ ! -e "$tmp/bad.png" ] && pass "no screen for a bad description" || fail "bad description" "a screen was written"
finish
