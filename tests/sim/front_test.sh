#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Tests of the simulator program without a window: the command line, the
# messages for bad scripts, headless script runs of the demo (pixels from
# its documented geometry, see main/demo.cpp), saves into --save-dir,
# failed expects, the bus-cost report, the determinism of a run, and the
# built-in default script (the tour; a demo built without one, and one
# built with a script that does not parse).
#
#   tests/sim/front_test.sh KOVA_SIM KOVA_SIM_NO_TOUR KOVA_SIM_BAD_TOUR
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../test_lib.sh"

usage 3 "KOVA_SIM KOVA_SIM_NO_TOUR KOVA_SIM_BAD_TOUR" "$@"
absolute() { echo "$(cd "$(dirname "$1")" && pwd)/$(basename "$1")"; }
prog=$(absolute "$1")
no_tour=$(absolute "$2")
bad_tour=$(absolute "$3")
name=$(basename "$prog")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1

# run [-p PROGRAM] ARGS...: runs the program (kova_sim unless given)
# headless (no display in its environment), leaves the exit status in
# $status and the output in out.txt / err.txt.
run() {
  local p=$prog
  if [ "$1" = "-p" ]; then
    p=$2
    shift 2
  fi
  env -u DISPLAY -u WAYLAND_DISPLAY "$p" "$@" > out.txt 2> err.txt
  status=$?
}

# check NAME EXPECTED_STATUS FILE TEXT: status and a line of FILE as given.
check() {
  if [ "$status" -ne "$2" ]; then
    fail "$1" "exit status $status, expected $2; stderr: $(cat err.txt)"
  elif ! grep -qxF -- "$4" "$3"; then
    fail "$1" "no line '$4' in $3: $(cat "$3")"
  else
    pass "$1"
  fi
}

# ---- Command line ------------------------------------------------------------

run --help
check "--help succeeds" 0 out.txt "usage: $name [OPTIONS] [SCRIPT]"
check "--help gives the script's limits" 0 out.txt \
  "A script has at most 1048576 bytes (1 MiB) and a line at most 256 characters;"
missing=""
for option in --headless "--scale N" "--record FILE" "--save-dir DIR" --bus-cost "--panel-skew DEG,SX,SY,DX,DY" --help; do
  grep -qF -- "  $option" out.txt || missing="$missing $option"
done
if [ -z "$missing" ]; then pass "--help lists every option"; else fail "--help lists every option" "missing:$missing"; fi

run --bogus
check "unknown option" 2 err.txt "$name: unknown option --bogus"
grep -qxF "(see $name --help)" err.txt && pass "unknown option points to --help" ||
  fail "unknown option points to --help" "$(cat err.txt)"

run --scale 0 x.txt
check "scale out of range" 2 err.txt "$name: --scale 0: give a whole number from 1 to 8"

run --headless /nonexistent/touch.txt
check "missing script file" 2 err.txt "cannot read script /nonexistent/touch.txt: No such file or directory"

# A directory is no script, and an endless file is held to the size limit.
mkdir -p adir
run --headless adir
check "a directory as script" 2 err.txt "cannot read script adir: Is a directory"
run --headless /dev/zero
check "an endless script" 2 err.txt "cannot read script /dev/zero: larger than the 1048576 bytes a script may have"

run -p "$no_tour" --headless
check "headless without a script or a built-in one" 2 err.txt \
  "$(basename "$no_tour"): --headless needs a SCRIPT to run"

echo "wait 10" > ok.txt
run --headless --record rec.txt ok.txt
check "--record with --headless" 2 err.txt \
  "$name: --record records the touches of a window session; it cannot be used with --headless or a SCRIPT"

run --headless --save-dir /nonexistent ok.txt
check "missing save directory" 2 err.txt "$name: --save-dir /nonexistent: no such directory"

run -p "$no_tour"
check "no display and no script" 2 err.txt \
  "$(basename "$no_tour"): no display (DISPLAY and WAYLAND_DISPLAY are unset); without a window give a SCRIPT to run"

run ok.txt
check "no display runs the script headless" 0 err.txt \
  "$name: no display (DISPLAY and WAYLAND_DISPLAY are unset), running headless"

# A display that does not answer: SDL finds only drivers that show nothing.
# (Leak checking is off: SDL keeps what its failed display probes took.)
DISPLAY=:987 ASAN_OPTIONS=detect_leaks=0 "$prog" ok.txt > out.txt 2> err.txt
status=$?
if [ $status -eq 0 ] && grep -q "^$name: cannot open a window: .*, running headless$" err.txt; then
  pass "a display that does not answer runs the script headless"
else
  fail "a display that does not answer runs the script headless" "status $status: $(cat err.txt)"
fi

# ---- The built-in tour ---------------------------------------------------------

run --help
grep -qF "the built-in" out.txt && grep -q "^tour.txt, runs as fast as the host allows.$" out.txt &&
  pass "--help names the built-in tour" || fail "--help names the built-in tour" "$(cat out.txt)"
run -p "$no_tour" --help
grep -q "needs SCRIPT$" out.txt && ! grep -q "tour.txt" out.txt &&
  pass "--help without a built-in script" || fail "--help without a built-in script" "$(cat out.txt)"

mkdir tour
run --save-dir tour
check "no display and no script runs the tour" 0 err.txt \
  "$name: no display (DISPLAY and WAYLAND_DISPLAY are unset), running tour.txt headless"
check "the tour says where its screens are" 0 out.txt "17 screens saved in tour"
check "the tour's saves go to --save-dir" 0 out.txt "screen saved to tour/00_main.png"
[ -s tour/25_graph.png ] && pass "the tour's last screen is written" || fail "the tour's last screen is written" "$(ls tour)"

# The messages of a built-in script name it by its file name.
run -p "$bad_tour" --headless
check "a bad built-in script is named by its file name" 2 err.txt "bad_tour.txt:3: tap: X 300 is off the screen (0..239)"
[ ! -s out.txt ] && pass "a bad built-in script runs nothing" || fail "a bad built-in script runs nothing" "$(cat out.txt)"
run -p "$bad_tour" ok.txt
check "a given SCRIPT runs instead of the built-in one" 0 out.txt "ok.txt: done at 10 ms, 0 of 0 expects failed"

# ---- Bad scripts ---------------------------------------------------------------

printf 'wait 100\n\ntapp 1 2\ntap 240 5\nexpect 1 2 grey\nwait\nrelease\n' > bad.txt
run --headless bad.txt
check "bad script: unknown command" 2 err.txt \
  "bad.txt:3: unknown command 'tapp' (commands: tap, press, move, release, wait, save, expect)"
check "bad script: off the screen" 2 err.txt "bad.txt:4: tap: X 240 is off the screen (0..239)"
check "bad script: bad colour" 2 err.txt \
  "bad.txt:5: expect: bad colour 'grey' (write RGB565 as 0x0000..0xFFFF or 24-bit as #RRGGBB)"
check "bad script: missing argument" 2 err.txt "bad.txt:6: wait: missing MS (usage: wait MS)"
check "bad script: finger not down" 2 err.txt "bad.txt:7: release: the finger is not down (press it first)"
[ ! -s out.txt ] && pass "bad script runs nothing" || fail "bad script runs nothing" "$(cat out.txt)"

printf 'wait 10\nsave /nonexistent/screen.png\n' > badsave.txt
run --headless badsave.txt
check "unwritable save" 2 err.txt "badsave.txt:2: save: cannot write /nonexistent/screen.png: No such file or directory"

# ---- The demo, headless -----------------------------------------------------------

cat > open_close.txt <<'EOF'
# Opens the Gauge window from the listbox and closes it with OK.
wait 500                 # start-up and the first paint
expect 20 219 0xD69A     # main window grey where the child window's frame will be
expect 10 80 0x0000      # the listbox's lowered frame: black outer edge
expect 11 81 0x8410      # and grey inner edge
save main.png
press 50 149             # "Gauge", the fifth row of the listbox
wait 300
expect 20 20 0x0000      # the press opens window 14: black frame from (20, 20)
expect 219 219 0x0000    # to (219, 219)
expect 60 62 0x0000      # the first gauge's bar (value 30 of 0..100: columns 32 to 74)
expect 150 62 0xD69A     # and its empty part
expect 220 220 0xD69A    # the main window around it
release
wait 150
expect 30 190 0xFFFF     # OK raised: white outer edge at its corner
save child.png
save child_again.png     # nothing repainted since the last save
press 55 202             # OK at (30, 190), 50 x 25
wait 300
expect 33 195 0x0000     # pressed: the face takes the frame colour
expect 30 190 0x0000     # and the frame is lowered
move 200 300             # slides off before lifting: still a release
wait 300
release
wait 150
expect 20 219 0xD69A     # back on the main window
expect 11 81 0x8410
save main_again.png
EOF
run --headless --bus-cost open_close.txt
check "demo: open and close a window" 0 out.txt "open_close.txt: done at 1700 ms, 0 of 13 expects failed"
check "save names the file" 0 out.txt "screen saved to child.png"
for f in main.png child.png main_again.png; do
  [ -s "$f" ] || fail "screen $f written" "missing"
done
cmp -s main.png main_again.png && pass "main window repainted as first shown" ||
  fail "main window repainted as first shown" "main.png and main_again.png differ"

# bus_cost FILE: the figures of FILE's bus-cost line: WINDOW INDEX DATA READS
# AREA PIXELS-PER-AREA TIME-PER-AREA MS.
bus_cost() {
  sed -nE "s/^bus cost of $1: repaint of window ([0-9]+): [0-9]+ accesses \(([0-9]+) index writes, ([0-9]+) data writes, ([0-9]+) data reads\), ([0-9]+\.[0-9]{3}) ms on the board, [0-9]+ pixels, [0-9]+\.[0-9]{3} accesses per pixel; area ([0-9]+) pixels: ([0-9]+\.[0-9]{3}) pixels written per pixel of it, ([0-9]+\.[0-9]{3}) x its time at one write per pixel$/\1 \2 \3 \4 \6 \7 \8 \5/p" out.txt
}
main_cost=$(bus_cost main.png)
child_cost=$(bus_cost child.png)
if [ "${main_cost%% *}" = 1 ] && [ "${child_cost%% *}" = 14 ] && [ -n "$(bus_cost main_again.png)" ]; then
  pass "bus cost of each save names the window repainted"
else
  fail "bus cost of each save names the window repainted" "$(grep 'bus cost' out.txt)"
fi
# The board time is the counted accesses' bus time: with the display
# driver's bus timing 17 HCLK cycles (168 MHz) a write, 16 a read. The
# repaint of a child window fills its 200 x 200 pixels at least once.
expected_ms=$(echo "$child_cost" | awk '{ printf "%.3f", (($2 + $3) * 17 + $4 * 16) / 168000 }')
data_writes=$(echo "$child_cost" | cut -d' ' -f3)
if [ -n "$child_cost" ] && [ "${child_cost##* }" = "$expected_ms" ] && [ "$data_writes" -ge 40000 ]; then
  pass "bus cost time of the child window's repaint"
else
  fail "bus cost time of the child window's repaint" "'$child_cost', expected $expected_ms ms"
fi
# The repainted area is the child window's 200 x 200 pixels and the whole
# screen for the main window; each figure is the repaint's pixels or time
# against that area at one 17-cycle write a pixel.
child_area=$(echo "$child_cost" | cut -d' ' -f5)
main_area=$(echo "$main_cost" | cut -d' ' -f5)
# (The time in ms is rounded: the figure must agree within 0.002.)
child_time=$(echo "$child_cost" | awk '{ t = ($8 * 168000) / ($5 * 17); d = $7 - t; print (d < 0 ? -d : d) <= 0.002 ? "ok" : t }')
if [ "$child_area" = 40000 ] && [ "$main_area" = 76800 ] && [ "$child_time" = ok ]; then
  pass "bus cost against the repainted area"
else
  fail "bus cost against the repainted area" "'$child_cost', '$main_cost', expected time figure $child_time"
fi
if [ "$(bus_cost child_again.png)" = "$child_cost" ] && [ "$(bus_cost main_again.png)" = "$main_cost" ]; then
  pass "bus cost: a save reports the last repaint, the same for the same window"
else
  fail "bus cost: a save reports the last repaint, the same for the same window" "$(grep 'bus cost' out.txt)"
fi

printf 'save early.png\n' > early.txt
run --headless --bus-cost early.txt
check "bus cost before the first repaint" 0 out.txt "bus cost of early.png: no window repainted yet"

# The same script gives the same screens.
mkdir again && cp open_close.txt again/ && (cd again && env -u DISPLAY "$prog" --headless open_close.txt > /dev/null 2>&1)
if cmp -s child.png again/child.png && cmp -s main_again.png again/main_again.png; then pass "runs are deterministic"
else fail "runs are deterministic" "screens differ between two runs"; fi

# A relative save goes to --save-dir, an absolute one where it says.
mkdir shots
printf 'wait 500\nsave main.png\nsave %s/abs.png\n' "$tmp" > dirs.txt
run --headless --save-dir shots dirs.txt
check "a relative save goes to --save-dir" 0 out.txt "screen saved to shots/main.png"
check "an absolute save ignores --save-dir" 0 out.txt "screen saved to $tmp/abs.png"
check "the screens saved in --save-dir are counted" 0 out.txt "1 screen saved in shots"
if cmp -s shots/main.png main.png && [ -s abs.png ]; then pass "saves written where they say"
else fail "saves written where they say" "$(ls shots)"; fi

cat > tap.txt <<'EOF'
wait 500
tap 50 149
expect 20 20 0x0000      # a tap on a listbox row opens its window
tap 55 202
expect 20 219 0xD69A     # and one on OK closes it
EOF
run --headless tap.txt
check "tap opens and closes" 0 out.txt "tap.txt: done at 1400 ms, 0 of 2 expects failed"

cat > fail.txt <<'EOF'
wait 500
expect 20 219 0xD69A
# the child window is not open
expect 20 219 0x0000
expect 0 319 #000000
EOF
run --headless fail.txt
check "failed expect: status and message" 1 err.txt \
  "fail.txt:4: expect failed: pixel (20, 219) is 0xD69A (#D6D3D6), expected 0x0000 (#000000)"
check "failed expect: every failure is reported" 1 err.txt \
  "fail.txt:5: expect failed: pixel (0, 319) is 0xD69A (#D6D3D6), expected 0x0000 (#000000)"
check "failed expect: summary" 1 out.txt "fail.txt: done at 500 ms, 2 of 3 expects failed"

finish
