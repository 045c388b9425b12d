#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The application templates in examples/ as a user builds them: each is
# configured from a clean build directory for the simulated board and,
# with cmake/arm-none-eabi.cmake, for the board; the simulator program
# runs its touch script headless, and the firmware image (.elf with .bin
# and .hex) passes the image checks of the demo's. examples/designer's
# builders come from its description, through kova_add_screen.
#
#   tests/cmake/examples_test.sh CMAKE C_COMPILER CXX_COMPILER BUILD_DIR
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../test_lib.sh"

usage 4 "CMAKE C_COMPILER CXX_COMPILER BUILD_DIR" "$@"
cmake=$1 cc=$2 cxx=$3 build=$4
repo=$(cd "$here/../.." && pwd)
jobs=$(nproc)

source "$here/cmake_lib.sh"

host=(-DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx")
cross=(-DCMAKE_TOOLCHAIN_FILE="$repo/cmake/arm-none-eabi.cmake")

if build hello "$build/hello" -S "$repo/examples/hello" "${host[@]}"; then
  script hello "$build/hello/hello" "$repo/examples/hello/tap.txt"
fi
if build hello-fw "$build/hello-fw" -S "$repo/examples/hello" "${cross[@]}"; then
  firmware hello "$build/hello-fw" LABEL LED BUTTON TEXT
fi

if build calibrate "$build/calibrate" -S "$repo/examples/calibrate" "${host[@]}"; then
  script calibrate "$build/calibrate/calibrate" "$repo/examples/calibrate/calibrate.txt" \
    --panel-skew 2,1.04,0.96,60,-40
  # On the fitted panel the same script holds too.
  script "calibrate, fitted panel," "$build/calibrate/calibrate" "$repo/examples/calibrate/calibrate.txt"
fi
if build calibrate-fw "$build/calibrate-fw" -S "$repo/examples/calibrate" "${cross[@]}"; then
  firmware calibrate "$build/calibrate-fw" LABEL BUTTON
fi

# The thermostat's screens: the first as its committed reference, the one
# after + and - as the first again, the one between them not.
if build thermostat "$build/thermostat" -S "$repo/examples/thermostat" "${host[@]}"; then
  mkdir -p "$tmp/thermostat"
  script thermostat "$build/thermostat/thermostat" "$repo/examples/thermostat/screen.txt" --save-dir "$tmp/thermostat"
  shots=$tmp/thermostat
  if cmp -s "$shots/thermostat.png" "$repo/examples/thermostat/thermostat.png"; then
    pass "thermostat shows its reference screen"
  else
    cp "$shots/thermostat.png" "$build/thermostat/thermostat_actual.png" 2>/dev/null
    fail "thermostat shows its reference screen" "actual screen in $build/thermostat/thermostat_actual.png"
  fi
  cmp -s "$shots/thermostat.png" "$shots/thermostat_back.png" && ! cmp -s "$shots/thermostat.png" "$shots/thermostat_up.png" &&
    pass "thermostat: + changes the screen, - brings it back" ||
    fail "thermostat: + changes the screen, - brings it back" "the three screens are not as expected"
fi
if build thermostat-fw "$build/thermostat-fw" -S "$repo/examples/thermostat" "${cross[@]}"; then
  firmware thermostat "$build/thermostat-fw" LABEL BUTTON
fi

# The screen from a description: kovagen is built with KOVA on the host;
# the firmware build runs that one, named by KOVA_KOVAGEN, and without a
# host kovagen it is refused by name.
if build designer "$build/designer" -S "$repo/examples/designer" "${host[@]}"; then
  designer designer "$build/designer/designer"
fi
if build designer-fw "$build/designer-fw" -S "$repo/examples/designer" "${cross[@]}" \
     -DKOVA_KOVAGEN="$build/designer/kova/tools/kovagen/kovagen"; then
  firmware designer "$build/designer-fw" LABEL TEXT LISTBOX
fi
refused "designer firmware without a host kovagen" "$build/designer-nokovagen" \
  "needs kovagen built for the host, and none was found: give -DKOVA_KOVAGEN=PATH" \
  -S "$repo/examples/designer" "${cross[@]}"

# The template taken from elsewhere, with the tree named by KOVA_DIR.
cp -r "$repo/examples/hello" "$tmp/myapp"
if build "hello copied out of the tree" "$build/myapp" -S "$tmp/myapp" -DKOVA_DIR="$repo" "${host[@]}"; then
  script "the copy" "$build/myapp/hello" "$tmp/myapp/tap.txt"
fi
refused "a wrong KOVA_DIR" "$build/myapp-bad" "KOVA_DIR does not name the KOVA source tree: '$tmp/nowhere'" \
  -S "$tmp/myapp" -DKOVA_DIR="$tmp/nowhere"

finish
