#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Measures the firmware and the simulated board and writes the figures,
# each with the command that gives it, into docs/measurements.md.
#
#   tools/measurements.sh [--long] [--out FILE]
#       builds what is missing (build/fw, build/sim, the sanitized tests in
#       build/test), measures and writes FILE (default docs/measurements.md).
#       --long also runs the fuzz targets for 60 s each, the allocation
#       sweep, the whole ctest and make test of a fresh clone on two cores
#       (0 and 1), timed; without it those figures are carried over
#       unchanged from the page as it stands.
#   tools/measurements.sh --check PAGE --sim-dir DIR --fw-dir DIR --out FILE
#       measures only the figures that cannot vary between runs (footprint,
#       bus cost, the emulated chip's counts and screens) with the programs
#       of DIR (DIR/sim/kova_sim, DIR/emu/kova_emu) and the images of the
#       firmware build DIR, writes them to FILE and compares them with
#       PAGE's; any difference is printed and the status is 1. With
#       --emu-tours TOURS the demo's tours on the emulated chip are not run
#       again: TOURS/BOARD.txt holds what kova_emu printed for the tour of
#       each board (the emulator's tests write them, under ctest).
#
# The page's checked part lies between the two "checked" markers; the
# figures of --long between the two "long" markers.
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
cd "$repo"
long=0
check=""
sim_dir=build/sim
fw_dir=build/fw
out=docs/measurements.md
emu_tours=""
jobs=${JOBS:-3}
while [ $# -gt 0 ]; do
  case $1 in
    --long) long=1 ;;
    --check) check=$2; shift ;;
    --sim-dir) sim_dir=$2; shift ;;
    --fw-dir) fw_dir=$2; shift ;;
    --emu-tours) emu_tours=$2; shift ;;
    --out) out=$2; shift ;;
    *) echo "measurements.sh: unknown option '$1' (see the top of $0)" >&2; exit 2 ;;
  esac
  shift
done

sim=$sim_dir/sim/kova_sim
emu=$sim_dir/emu/kova_emu
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
# The board configurations: the folders of lib/boards with a board.cmake.
boards=$(for d in lib/boards/*/; do [ -f "$d/board.cmake" ] && basename "$d"; done)

# 1234567 -> 1,234,567 for each word that is a whole number, bracketed or not.
commas() {
  awk '{ for (i = 1; i <= NF; i++) if ($i ~ /^\(?[0-9]+\)?$/) {
           n = $i; pre = ""; post = ""
           if (n ~ /^\(/) { pre = "("; n = substr(n, 2) }
           if (n ~ /\)$/) { post = ")"; n = substr(n, 1, length(n) - 1) }
           for (j = length(n) - 3; j > 0; j -= 3) n = substr(n, 1, j) "," substr(n, j + 1)
           $i = pre n post }
         print }'
}
# Seconds since START (a date +%s.%N), to a tenth.
since() { awk -v a="$1" -v b="$(date +%s.%N)" 'BEGIN { printf "%.1f", b - a }'; }

# ---- Builds ------------------------------------------------------------------

if [ -z "$check" ]; then
  [ -f build/fw/Makefile ] || make --no-print-directory build/fw/Makefile > /dev/null
  [ -f build/sim/Makefile ] || make --no-print-directory build/sim/Makefile > /dev/null
  [ -f build/test/Makefile ] || make --no-print-directory build/test/Makefile > /dev/null
  echo "measurements: building build/fw, build/sim and the tests in build/test (-j $jobs)" >&2
  cmake --build build/fw -j "$jobs" > "$tmp/build.log" 2>&1 &&
    cmake --build build/sim -j "$jobs" >> "$tmp/build.log" 2>&1 &&
    cmake --build build/test -j "$jobs" --target kova_tests >> "$tmp/build.log" 2>&1 ||
    { tail -30 "$tmp/build.log" >&2; echo "measurements: the build failed" >&2; exit 1; }
fi
for f in "$sim" "$emu" "$fw_dir/kova_demo.elf"; do
  [ -e "$f" ] || { echo "measurements: $f is missing" >&2; exit 1; }
done

# ---- The checked figures -----------------------------------------------------

# The firmware images: the demo of each board and the test images that hold
# the library (the bare ones hold none of it).
images() {
  ls "$fw_dir"/kova_demo*.elf
  ls "$fw_dir"/tests/emu/image/*_image.elf 2>/dev/null || true
}

footprint_section() {
  echo "## Footprint of the firmware images"
  echo
  echo "\`tools/footprint.sh IMAGE.elf\` for each image of \`build/fw\` (the demo of each board and the"
  echo "test images), in bytes. Flash is code and constants, fonts, images and the initial values of"
  echo "\`.data\`; the heap left is what lies between the stack's top and the end of RAM."
  echo
  echo "| image | flash | code and constants | fonts | images | initial data | static RAM (.data + .bss) | stack | heap left |"
  echo "| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
  local elf name
  for elf in $(images); do
    name=${elf#"$fw_dir"/}
    bash tools/footprint.sh "$elf" | awk -v name="build/fw/$name" '
      /^flash/ { flash = $2; code = $9; gsub(",", "", code); fonts = $11; gsub(",", "", fonts)
                 img = $13; gsub(",", "", img); init = $16 }
      /^RAM/   { ram = $2; data = $6; bss = $9; gsub(",", "", bss); stack = $(NF - 4); gsub(",", "", stack); heap = $(NF - 1) }
      END { printf "| `%s` | %s | %s | %s | %s | %s | %s (%s + %s) | %s | %s |\n",
                   name, flash, code, fonts, img, init, ram, data, bss, stack, heap }' | commas
  done
  echo
  echo "What takes the static RAM of the demo (\`tools/footprint.sh build/fw/kova_demo.elf\`, its largest variables):"
  echo
  echo '```'
  bash tools/footprint.sh "$fw_dir/kova_demo.elf" | sed -n '/^largest/,$p'
  echo '```'
  echo
}

bus_cost_section() {
  echo "## Bus cost of each screen's repaint"
  echo
  echo "For each screen of the tour, the display-bus accesses of the last repaint of the window shown"
  echo "and their time on the board; the pixels written per pixel of the window's area, and the bus"
  echo "time per the time that area takes at one write per pixel."
  local b dir cmd
  for b in $boards; do
    dir=$tmp/tour-$b
    mkdir -p "$dir"
    cmd="build/sim/sim/kova_sim --headless --bus-cost --save-dir DIR"
    [ "$b" = default ] || cmd="build/sim/sim/kova_sim --board $b --headless --bus-cost --save-dir DIR"
    echo
    echo "Board \`$b\`: \`$cmd\`"
    echo
    echo "| screen | window | accesses | index writes | data writes | on the board, ms | pixels written | pixels per pixel of the area | time per one write a pixel |"
    echo "| --- | ---: | ---: | ---: | ---: | ---: | ---: | ---: | ---: |"
    # shellcheck disable=SC2046
    "$sim" $([ "$b" = default ] || echo --board "$b") --headless --bus-cost --save-dir "$dir" |
      sed -nE 's|^bus cost of .*/([^/]+)\.png: repaint of window ([0-9]+): ([0-9]+) accesses \(([0-9]+) index writes, ([0-9]+) data writes, [0-9]+ data reads\), ([0-9.]+) ms on the board, ([0-9]+) pixels, [0-9.]+ accesses per pixel; area [0-9]+ pixels: ([0-9.]+) pixels written per pixel of it, ([0-9.]+) x .*|\| \1 \| \2 \| \3 \| \4 \| \5 \| \6 \| \7 \| \8 \| \9 \||p' |
      commas
  done
  echo
}

emu_section() {
  echo "## The demo firmware on the emulated chip"
  echo
  echo "The tour on the emulated chip, per screen for the time since the screen before: the"
  echo "instructions of the main-loop passes that drew and their count, the instructions in"
  echo "interrupt handlers and their runs, the stack's deepest point (bytes of \`pulStack\` written),"
  echo "and whether the screen equals the simulator's. Then the whole tour's totals."
  local b elf dir cmd extra
  for b in $boards; do
    elf=kova_demo.elf
    extra=""
    [ "$b" = default ] || { elf=kova_demo_$b.elf; extra=" --board $b"; }
    dir=$tmp/tour-$b
    mkdir -p "$tmp/emu-$b"
    cmd="build/sim/emu/kova_emu build/fw/$elf sim/tour.txt$extra --save-dir DIR --compare TOUR --stack-margin 1024"
    echo
    echo "Board \`$b\`: \`$cmd\` (TOUR: the simulator's screens of the tour)"
    echo
    echo '```'
    if [ -n "$emu_tours" ]; then
      [ -s "$emu_tours/$b.txt" ] || { echo "measurements: no tour of board $b in $emu_tours" >&2; exit 1; }
      cat "$emu_tours/$b.txt"
    else
      # shellcheck disable=SC2086
      "$emu" "$fw_dir/$elf" sim/tour.txt $extra --save-dir "$tmp/emu-$b" --compare "$dir" --stack-margin 1024
    fi
    echo '```'
    echo
    echo "\`build/sim/emu/kova_emu build/fw/$elf$extra --idle-pass\`, the cycles the simulated board charges a main-loop pass:"
    echo
    echo '```'
    # shellcheck disable=SC2086
    "$emu" "$fw_dir/$elf" $extra --idle-pass
    echo '```'
  done
  echo
  echo "A second with the finger down against one with it up (screen \`b.png\`):"
  echo
  printf 'wait 500\nsave a.png\npress 120 160\nwait 1000\nsave b.png\n' > "$tmp/down.txt"
  printf 'wait 500\nsave a.png\nwait 1000\nsave b.png\n' > "$tmp/up.txt"
  echo '```sh'
  echo "printf 'wait 500\nsave a.png\npress 120 160\nwait 1000\nsave b.png\n' > /tmp/down.txt"
  echo "printf 'wait 500\nsave a.png\nwait 1000\nsave b.png\n' > /tmp/up.txt"
  echo "build/sim/emu/kova_emu build/fw/kova_demo.elf /tmp/down.txt --save-dir /tmp"
  echo "build/sim/emu/kova_emu build/fw/kova_demo.elf /tmp/up.txt --save-dir /tmp"
  echo '```'
  echo
  echo '```'
  local s
  for s in down up; do
    echo "finger $s:"
    "$emu" "$fw_dir/kova_demo.elf" "$tmp/$s.txt" --save-dir "$tmp" | grep '^b\.png'
  done
  echo '```'
  echo
}

checked_part() {
  echo "<!-- checked: begin -->"
  footprint_section
  bus_cost_section
  emu_section
  echo "<!-- checked: end -->"
}

# The lines of PAGE between two markers of the given name.
part_of() { sed -n "/^<!-- $2: begin -->\$/,/^<!-- $2: end -->\$/p" "$1"; }

if [ -n "$check" ]; then
  mkdir -p "$(dirname "$out")"
  checked_part > "$out"
  if ! diff -u <(part_of "$check" checked) "$out" > "$tmp/diff"; then
    cat "$tmp/diff"
    echo "measurements: the figures of $check differ from a new measurement (above);" \
         "regenerate the page with make measurements" >&2
    exit 1
  fi
  # The README's figures (the lines between its "measured" markers) must be the page's.
  for n in $(part_of README.md measured | grep -oE '[0-9]+(,[0-9]{3})+|[0-9]+\.[0-9]+'); do
    grep -qF -- "$n" "$out" || { echo "measurements: README.md quotes $n, which the measurement no longer gives" >&2; exit 1; }
  done
  echo "measurements: $check holds the figures measured now"
  exit 0
fi

# ---- Figures of the runs that take longer --------------------------------------

tests=build/test/tests/kova_tests

reliability_section() {
  echo "## Reliability runs"
  echo
  echo "Bad input to every public function: \`$tests --gtest_filter='*BadInput*'\`"
  echo
  echo '```'
  "$tests" --gtest_filter='*BadInput*' | grep '^bad-input table'
  echo '```'
  echo
  echo "The soak on the simulated board, the three seeds side by side under ASan and UBSan:"
  echo "\`$tests --gtest_filter='Seeds/DemoSoakTest.*/N'\` for N 0 to 2"
  echo
  echo '```'
  local n
  for n in 0 1 2; do
    ( start=$(date +%s.%N)
      "$tests" --gtest_filter="Seeds/DemoSoakTest.*/$n" | grep -E '^(seed|window showings)'
      echo "wall time $(since "$start") s" ) > "$tmp/soak$n" &
  done
  wait
  cat "$tmp/soak0" "$tmp/soak1" "$tmp/soak2"
  echo '```'
  echo
  echo "The soak on the emulated chip, ten virtual minutes (Release build):"
  echo "\`build/sim/emu/kova_emu build/fw/kova_demo.elf --soak 600000 --seed 1 --stack-margin 1024\` (\`make emu-soak\`)"
  echo
  echo '```'
  local start
  start=$(date +%s.%N)
  "$emu" "$fw_dir/kova_demo.elf" --soak 600000 --seed 1 --stack-margin 1024
  echo "wall time $(since "$start") s"
  echo '```'
  echo
  echo "The fuzz corpora (\`tests/fuzz/corpus/TARGET\`, grown by \`make fuzz\` and \`make fuzz-merge\`):"
  echo
  echo "| target | inputs | bytes |"
  echo "| --- | ---: | ---: |"
  local t
  for t in $(ls tests/fuzz/corpus); do
    echo "| \`$t\` | $(ls "tests/fuzz/corpus/$t" | wc -l) | $(cat "tests/fuzz/corpus/$t"/* | wc -c) |" | commas
  done
  echo
}

speed_section() {
  echo "## Speed on this machine"
  echo
  echo "Wall times, so they vary from run to run and machine to machine ($(nproc) cores here)."
  echo
  local start
  start=$(date +%s.%N)
  "$sim" --headless --save-dir "$tmp" > /dev/null
  echo "- the headless tour, \`build/sim/sim/kova_sim --headless\`: $(since "$start") s"
  start=$(date +%s.%N)
  "$emu" "$fw_dir/kova_demo.elf" sim/tour.txt --save-dir "$tmp" > /dev/null
  echo "- the tour on the emulated chip, \`build/sim/emu/kova_emu build/fw/kova_demo.elf sim/tour.txt\`: $(since "$start") s"
  echo
  echo "The simulator's speed, \`build/sim/bench/kova_bench\` (\`make bench\`): the full-screen fill through"
  echo "the display controller's model against a plain array, each demo window's repaint (\`repaint/NN\`"
  echo "by window number) and the main loop with a finger held down (\`finger_down\`, its"
  echo "\`virtual_s_per_wall_s\`):"
  echo
  echo '```'
  build/sim/bench/kova_bench --benchmark_color=false 2> /dev/null | sed 's/\x1b\[[0-9;]*m//g' | grep -vE '^(-+|Run on|CPU Caches|  L[0-9]|Load Average|\*\*\*)'
  echo '```'
  echo
  local web wasm
  web=$(dirname "$(ls build/web/demo.wasm build/test/web-test/*/demo.wasm 2> /dev/null | head -1)")
  if [ "$web" != . ]; then
    echo "The browser build's programs (\`make web\`, then \`ls -l build/web\` and \`gzip -9c NAME.wasm | wc -c\`):"
    echo
    echo "| file | bytes | gzipped |"
    echo "| --- | ---: | ---: |"
    for wasm in "$web"/*.wasm; do
      echo "| \`$(basename "$wasm")\` | $(stat -c %s "$wasm") | $(gzip -9c "$wasm" | wc -c) |" | commas
    done
    echo
  fi
}

long_section() {
  echo "<!-- long: begin -->"
  echo "## Long runs"
  echo
  echo "Measured with \`tools/measurements.sh --long\` on $(date +%Y-%m-%d) at commit $(git rev-parse --short HEAD)."
  echo
  echo "Fuzzing, each target 60 s from its corpus (\`make fuzz\`; executions from"
  echo "libFuzzer's \`stat::number_of_executed_units\`):"
  echo
  echo "| target | executions in 60 s |"
  echo "| --- | ---: |"
  FUZZ_SECONDS=60 JOBS=$jobs bash tools/fuzz.sh build > "$tmp/fuzz.log" 2>&1 ||
    { tail -30 "$tmp/fuzz.log" >&2; echo "measurements: make fuzz failed" >&2; exit 1; }
  local log
  for log in build/fuzz/*.log; do
    echo "| \`$(basename "$log" .log)\` | $(awk '/stat::number_of_executed_units/ { print $2 }' "$log") |" | commas
  done
  echo
  cmake --build build/test -j "$jobs" > "$tmp/build.log" 2>&1 || { tail -30 "$tmp/build.log" >&2; exit 1; }
  local start
  start=$(date +%s)
  (cd build/test && ctest -R DemoAllocSweep -j "$(nproc)" > "$tmp/sweep.log" 2>&1)
  echo "The allocation sweep, \`cd build/test && ctest -R DemoAllocSweep -j $(nproc)\`:" \
       "$(grep -c 'Passed' "$tmp/sweep.log") shards in $(($(date +%s) - start)) s."
  echo
  start=$(date +%s)
  (cd build/test && ctest -j "$jobs" > "$tmp/ctest.log" 2>&1) || true
  echo "All host tests, \`cd build/test && ctest -j $jobs\`: $(grep -E 'tests passed' "$tmp/ctest.log")," \
       "$(($(date +%s) - start)) s."
  echo
  # The whole of make test as a fresh clone runs it on a machine of two cores.
  git clone -q "$repo" "$tmp/clone"
  start=$(date +%s)
  (cd "$tmp/clone" && taskset -c 0,1 make test JOBS=2 > "$tmp/two_cores.log" 2>&1) || true
  echo "From a fresh clone on two cores, \`git clone . /tmp/sw && cd /tmp/sw && time taskset -c 0,1 make test" \
       "JOBS=2\`: $(($(date +%s) - start)) s, $(grep -E 'tests passed' "$tmp/two_cores.log"), ctest" \
       "$(awk '/Total Test time/ { printf "%d", $(NF - 1) }' "$tmp/two_cores.log") s of it."
  echo
  echo "The page in headless chromium, \`cd build/test && ctest -R web_timing -V\`:"
  echo
  echo '```'
  (cd build/test && ctest -R web_timing -V 2>&1 | grep -iE 'load|frame|skip' | sed 's/^[0-9]*: //') || true
  echo '```'
  echo "<!-- long: end -->"
}

commit=$(git rev-parse --short HEAD)
git diff --quiet HEAD -- . ':!docs/measurements.md' || commit="$commit with uncommitted changes"
{
  echo "# Measurements"
  echo
  echo "Generated by \`make measurements\` (\`tools/measurements.sh\`) on $(date +%Y-%m-%d) at commit"
  echo "$commit; do not edit by hand. The first three sections cannot vary"
  echo "between runs: the test \`docs.measurements\` measures them again and fails when this page"
  echo "no longer holds them. Commands are given from the top of the tree, with the Release host"
  echo "build in \`build/sim\` and the firmware in \`build/fw\` (\`make firmware\`)."
  echo
  checked_part
  echo
  reliability_section
  speed_section
  if [ $long -eq 1 ]; then
    long_section
  elif [ -f "$out" ] && part_of "$out" long | grep -q .; then
    part_of "$out" long
  else
    echo "<!-- long: begin -->"
    echo "## Long runs"
    echo
    echo "Not measured yet: \`tools/measurements.sh --long\`."
    echo "<!-- long: end -->"
  fi
} > "$tmp/page.md"
mv "$tmp/page.md" "$out"
echo "measurements: wrote $out" >&2
