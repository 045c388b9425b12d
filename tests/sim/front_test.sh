#!/usr/bin/env bash
# Tests of the simulator program without a window: the command line, the
# messages for bad scripts, headless script runs of the interim
# application (pixels from its documented geometry, see
# sim/interim/interim_app.h), failed expects, the bus-cost report and the
# determinism of a run.
#
#   tests/sim/front_test.sh PATH/TO/kova_interim
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../test_lib.sh"

usage 1 "PROGRAM" "$@"
prog=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
name=$(basename "$prog")

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
cd "$tmp" || exit 1


# run ARGS...: runs the program headless (no display in its environment),
# leaves the exit status in $status and the output in out.txt / err.txt.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY "$prog" "$@" > out.txt 2> err.txt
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
missing=""
for option in --headless "--scale N" "--record FILE" "--save-dir DIR" --bus-cost --help; do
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

run --headless
check "headless without a script" 2 err.txt "$name: --headless needs a SCRIPT to run"

echo "wait 10" > ok.txt
run --headless --record rec.txt ok.txt
check "--record with --headless" 2 err.txt \
  "$name: --record records the touches of a window session; it cannot be used with --headless or a SCRIPT"

run --headless --save-dir /nonexistent ok.txt
check "missing save directory" 2 err.txt "$name: --save-dir /nonexistent: no such directory"

run
check "no display and no script" 2 err.txt \
  "$name: no display (DISPLAY and WAYLAND_DISPLAY are unset); without a window give a SCRIPT to run"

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

# ---- The interim application, headless -------------------------------------------

cat > open_close.txt <<'EOF'
# Opens the child window with the Open button and closes it with OK.
wait 500                 # start-up and the first paint
expect 25 65 0xD69A      # main window grey where the child window will be
expect 70 140 #FFFFFF    # Open button raised: white outer edge at its corner
save main.png
press 120 160
wait 300
expect 75 145 0x0000     # pressed: the face takes the frame colour
expect 70 140 0x0000     # and the frame is lowered
release
wait 150
expect 20 60 0x0000      # child window: black frame from (20, 60)
expect 219 219 0x0000    # to (219, 219)
expect 21 61 0xFFFF      # white inside
expect 220 220 0xD69A    # the main window around it
save child.png
save child_again.png     # nothing changed since the last save
press 54 192             # OK at screen (30, 180), 50 x 25
wait 300
move 200 300             # slides off before lifting: still a release
wait 300
release
wait 150
expect 21 61 0xD69A      # back on the main window
expect 70 140 0xFFFF
save main_again.png
EOF
run --headless --bus-cost open_close.txt
check "interim app: open and close" 0 out.txt "open_close.txt: done at 1700 ms, 0 of 10 expects failed"
check "save names the file" 0 out.txt "screen saved to child.png"
for f in main.png child.png main_again.png; do
  [ -s "$f" ] || fail "screen $f written" "missing"
done
cmp -s main.png main_again.png && pass "main window repainted as first shown" ||
  fail "main window repainted as first shown" "main.png and main_again.png differ"
bus_line() { grep -E "^bus cost of $1: [0-9]+ accesses \([0-9]+ index writes, [0-9]+ data writes, [0-9]+ data reads\), [0-9]+\.[0-9]{3} ms on the board$" out.txt; }
if bus_line child.png > /dev/null && bus_line main_again.png > /dev/null; then pass "bus cost for each save"
else fail "bus cost for each save" "$(grep 'bus cost' out.txt)"; fi
# The board time is the counted accesses' bus time: with the display
# driver's bus timing 17 HCLK cycles (168 MHz) a write, 16 a read.
line=$(bus_line child.png)
expected_ms=$(echo "$line" | sed -E 's/.*\(([0-9]+) index writes, ([0-9]+) data writes, ([0-9]+) data reads\).*/\1 \2 \3/' |
  awk '{ printf "%.3f", (($1 + $2) * 17 + $3 * 16) / 168000 }')
if [ -n "$line" ] && [ "${line##*, }" = "$expected_ms ms on the board" ] && [ "$expected_ms" != "0.000" ]; then
  pass "bus cost time of the child window's repaint"
else
  fail "bus cost time of the child window's repaint" "'$line', expected $expected_ms ms"
fi
check "bus cost of an unchanged screen" 0 out.txt \
  "bus cost of child_again.png: 0 accesses (0 index writes, 0 data writes, 0 data reads), 0.000 ms on the board"

# The same script gives the same screens.
mkdir again && cp open_close.txt again/ && (cd again && env -u DISPLAY "$prog" --headless open_close.txt > /dev/null 2>&1)
if cmp -s child.png again/child.png && cmp -s main_again.png again/main_again.png; then pass "runs are deterministic"
else fail "runs are deterministic" "screens differ between two runs"; fi

cat > tap.txt <<'EOF'
wait 500
tap 120 160
expect 21 61 0xFFFF      # a tap opens the child window
tap 54 192
expect 21 61 0xD69A      # and one on OK closes it
EOF
run --headless tap.txt
check "tap opens and closes" 0 out.txt "tap.txt: done at 1400 ms, 0 of 2 expects failed"

cat > fail.txt <<'EOF'
wait 500
expect 25 65 0xD69A
# the child window is not open
expect 25 65 0xFFFF
expect 0 319 #000000
EOF
run --headless fail.txt
check "failed expect: status and message" 1 err.txt \
  "fail.txt:4: expect failed: pixel (25, 65) is 0xD69A (#D6D3D6), expected 0xFFFF (#FFFFFF)"
check "failed expect: every failure is reported" 1 err.txt \
  "fail.txt:5: expect failed: pixel (0, 319) is 0xD69A (#D6D3D6), expected 0x0000 (#000000)"
check "failed expect: summary" 1 out.txt "fail.txt: done at 500 ms, 2 of 3 expects failed"

finish
