#!/usr/bin/env bash
# The application templates in examples/ as a user builds them: each is
# configured from a clean build directory for the simulated board and,
# with cmake/arm-none-eabi.cmake, for the board; the simulator program
# runs its touch script headless, and the firmware image (.elf with .bin
# and .hex) passes the image checks of the demo's.
#
#   tests/cmake/examples_test.sh CMAKE C_COMPILER CXX_COMPILER BUILD_DIR
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../test_lib.sh"

usage 4 "CMAKE C_COMPILER CXX_COMPILER BUILD_DIR" "$@"
cmake=$1 cc=$2 cxx=$3 build=$4
repo=$(cd "$here/../.." && pwd)
jobs=$(nproc)

# build NAME DIR ARGS...: configures and builds into DIR (emptied first);
# the logs stay in DIR.
build() {
  local name=$1 dir=$2
  shift 2
  rm -rf "$dir"
  mkdir -p "$dir"
  if ! "$cmake" "$@" -B "$dir" >"$dir/configure.log" 2>&1; then
    fail "$name configures" "$(tail -20 "$dir/configure.log")"
    return 1
  fi
  if ! "$cmake" --build "$dir" -j "$jobs" >"$dir/build.log" 2>&1; then
    fail "$name builds" "$(grep -m5 -E 'error|warning' "$dir/build.log")"
    return 1
  fi
  pass "$name configures and builds from a clean directory"
}

# script NAME PROGRAM SCRIPT ARGS...: runs SCRIPT headless, without a display.
script() {
  local name=$1 prog=$2 file=$3
  shift 3
  local out
  if out=$(cd "$tmp" && env -u DISPLAY -u WAYLAND_DISPLAY "$prog" --headless "$@" "$file" 2>&1); then
    pass "$name runs $(basename "$file")"
  else
    fail "$name runs $(basename "$file")" "$out"
  fi
}

# firmware NAME DIR TYPE...: the image and its two flashing formats; it
# holds the widget types TYPE (registry names without KOVA_) and no other.
firmware() {
  local name=$1 dir=$2 elf=$2/$1.elf
  shift 2
  local missing=""
  for f in "$elf" "$dir/$name.bin" "$dir/$name.hex"; do [ -s "$f" ] || missing="$missing $(basename "$f")"; done
  if [ -n "$missing" ]; then
    fail "$name firmware files" "missing:$missing"
    return
  fi
  pass "$name firmware: .elf, .bin and .hex"
  local out
  if out=$(bash "$repo/tests/cmsis_boot/image_test.sh" "$elf" arm-none-eabi-); then
    pass "$name firmware passes the image checks"
  else
    fail "$name firmware passes the image checks" "$(grep FAIL <<<"$out")"
  fi
  if out=$(bash "$repo/tests/cmsis_boot/widget_types_test.sh" "$elf" arm-none-eabi- "$repo" "$@"); then
    pass "$name firmware holds only the widget types it uses ($*)"
  else
    fail "$name firmware holds only the widget types it uses ($*)" "$(grep FAIL <<<"$out")"
  fi
}

host=(-DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx")
cross=(-DCMAKE_TOOLCHAIN_FILE="$repo/cmake/arm-none-eabi.cmake")

if build hello "$build/hello" -S "$repo/examples/hello" "${host[@]}"; then
  script hello "$build/hello/hello" "$repo/examples/hello/tap.txt"
fi
if build hello-fw "$build/hello-fw" -S "$repo/examples/hello" "${cross[@]}"; then
  firmware hello "$build/hello-fw" LABEL LED BUTTON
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

# The template taken from elsewhere, with the tree named by KOVA_DIR.
cp -r "$repo/examples/hello" "$tmp/myapp"
if build "hello copied out of the tree" "$build/myapp" -S "$tmp/myapp" -DKOVA_DIR="$repo" "${host[@]}"; then
  script "the copy" "$build/myapp/hello" "$tmp/myapp/tap.txt"
fi
rm -rf "$build/myapp-bad"
out=$("$cmake" -S "$tmp/myapp" -B "$build/myapp-bad" -DKOVA_DIR="$tmp/nowhere" 2>&1)
if [ $? -ne 0 ] && grep -qF "KOVA_DIR does not name the KOVA source tree: '$tmp/nowhere'" <<<"$out"; then
  pass "a wrong KOVA_DIR is named"
else
  fail "a wrong KOVA_DIR is named" "$out"
fi

finish
