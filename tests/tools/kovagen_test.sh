#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# kovagen's command line: a description becomes NAME.cpp and NAME.h (and
# NAME_stubs.cpp with --stubs), whose builders also compile for the chip;
# a bad one writes nothing, exits 1 and names the place in one
# line on stderr; a bad command line exits 2.
#
#   tests/tools/kovagen_test.sh PATH/TO/kovagen DESCRIPTIONS_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../test_lib.sh"
usage 2 "KOVAGEN DESCRIPTIONS_DIR" "$@"
kovagen=$1
descs=$2

mkdir -p "$tmp/out"
if "$kovagen" "$descs/all_widgets.json" --out-dir "$tmp/out" --stem screen --stubs 2> "$tmp/err"; then
  pass "a good description is accepted"
else
  fail "good description" "$(cat "$tmp/err")"
fi
for f in screen.cpp screen.h screen_stubs.cpp; do
  [ -s "$tmp/out/$f" ] && pass "$f written" || fail "$f" "not written"
done
grep -q '^void create_AllMain(void);$' "$tmp/out/screen.h" && grep -q '^void on_pick(uint16_t value);$' "$tmp/out/screen.h" &&
  pass "the header declares the builders and the handlers with their types" || fail "header" "$(cat "$tmp/out/screen.h")"
grep -q 'KOVA_ListboxSetHandler(list, on_pick);' "$tmp/out/screen.cpp" && pass "the builder sets the handler" ||
  fail "builder" "no handler call"

# The same builders compile for the chip, with the firmware's flags.
repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)
if command -v arm-none-eabi-g++ > /dev/null; then
  if arm-none-eabi-g++ -std=c++17 -mcpu=cortex-m4 -mthumb -mfloat-abi=soft -Os -fno-exceptions -fno-rtti -Wall -Wextra \
       -Werror -I"$repo/lib" -I"$repo/lib/gui" -I"$repo/platform/include" -I"$repo/platform/chip" -I"$tmp/out" \
       -c "$tmp/out/screen.cpp" -o "$tmp/screen_fw.o" 2> "$tmp/err"; then
    pass "the builders compile for the Cortex-M4"
  else
    fail "firmware compile" "$(head -5 "$tmp/err")"
  fi
fi

# The default stem is the file name.
"$kovagen" "$descs/all_widgets.json" --out-dir "$tmp/out" && [ -s "$tmp/out/all_widgets.cpp" ] &&
  pass "the stem defaults to the file name" || fail "default stem" "no all_widgets.cpp"

# A bad description: a value out of range in a widget of the child window.
sed 's/"SliderSize": 15/"SliderSize": 3/' "$descs/all_widgets.json" > "$tmp/bad.json"
mkdir -p "$tmp/bad_out"
"$kovagen" "$tmp/bad.json" --out-dir "$tmp/bad_out" 2> "$tmp/err"
status=$?
[ $status -eq 1 ] && pass "a bad description exits 1" || fail "bad description" "exit status $status"
expected="$tmp/bad.json: window \"AllChild\": widget \"list\": field set.SliderSize: 3 is out of range (5 to 255)"
[ "$(cat "$tmp/err")" = "$expected" ] && pass "one line names the place" || fail "error line" "$(cat "$tmp/err")"
[ -z "$(ls "$tmp/bad_out")" ] && pass "nothing written for a bad description" || fail "bad output" "$(ls "$tmp/bad_out")"

"$kovagen" "$descs/all_widgets.json" 2> /dev/null
[ $? -eq 2 ] && pass "no --out-dir exits 2" || fail "usage" "no --out-dir accepted"
"$kovagen" "$descs/all_widgets.json" --out-dir "$tmp/out" --stem 9lives 2> /dev/null
[ $? -eq 2 ] && pass "a stem that is no C name exits 2" || fail "usage" "stem 9lives accepted"
finish
