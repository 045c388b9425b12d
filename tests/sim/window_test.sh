#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Test of the simulator's window under a virtual X server, with the demo:
# the mouse, moved and clicked with xdotool, is the finger, so a click on a
# listbox row opens that row's demo window and a click on OK closes it; S
# saves the screen; closing the window ends the program with status 0; the
# window shows the screen at its scale; the recorded session replays
# headless to the same screen; the window is titled with the program's
# name and opens at a scale that fits the screen (a --scale too large is
# lowered, with a message). The pixels come from the demo's documented
# geometry (main/demo.cpp): the listbox at (10, 80) with rows of 15 pixels
# from y = 82, every child window at (20, 20), 200 x 200, with a black
# frame, its OK button at (30, 190), 50 x 25.
#
#   tests/sim/window_test.sh PROGRAM PNG_PIXEL X_WINDOW
# Exits 77 (skipped) when xvfb-run or xdotool is missing.
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../test_lib.sh"

usage 3 "PROGRAM PNG_PIXEL X_WINDOW" "$@"
for tool in xvfb-run xdotool; do
  if ! command -v "$tool" > /dev/null; then
    echo "SKIPPED: $tool is missing (tools/install_deps.sh installs xvfb, xauth and xdotool)"
    exit 77
  fi
done

if [ -z "${KOVA_WINDOW_TEST_INNER:-}" ]; then
  export KOVA_WINDOW_TEST_INNER=1
  exec xvfb-run -a -s "-screen 0 800x800x24" bash "$0" "$@"
fi

prog=$(cd "$(dirname "$1")" && pwd)/$(basename "$1")
png_pixel=$2
x_window=$3
scale=2
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"; [ -n "${pid:-}" ] && kill "$pid" 2> /dev/null' EXIT


"$prog" --scale "$scale" --save-dir "$tmp" --record "$tmp/session.txt" > "$tmp/out.txt" 2> "$tmp/err.txt" &
pid=$!

title=$(basename "$prog")
wid=$(timeout 30 xdotool search --sync --name "^$title\$" | head -1)
if [ -z "$wid" ]; then
  echo "FAIL the window opens, titled $title: $(cat "$tmp/err.txt")"
  exit 1
fi
pass "the window opens, titled $title"
timeout 5 xdotool windowfocus --sync "$wid" 2> /dev/null || xdotool windowfocus "$wid"

# shot [KEY]: presses S (or KEY) and leaves the path of the screen it saved
# in $screen.
shots=0
shot() {
  xdotool key "${1:-s}"
  shots=$((shots + 1))
  for _ in $(seq 200); do
    screen=$(grep '^screen saved to ' "$tmp/out.txt" | sed -n "${shots}s/^screen saved to //p")
    [ -n "$screen" ] && return 0
    sleep 0.05
  done
  return 1
}

# wait_screen NAME X Y COLOUR [X Y COLOUR ...]: saves screens until one shows
# every pixel as given (at most 30 s); leaves the last screen in $screen.
wait_screen() {
  local what=$1
  shift
  local deadline=$((SECONDS + 30))
  while [ $SECONDS -lt $deadline ]; do
    shot || break
    local args=() want=()
    local rest=("$@")
    while [ ${#rest[@]} -gt 0 ]; do
      args+=("${rest[0]}" "${rest[1]}")
      want+=("${rest[2]}")
      rest=("${rest[@]:3}")
    done
    local got
    got=$("$png_pixel" "$screen" "${args[@]}" | tr '\n' ' ')
    if [ "$got" = "${want[*]} " ]; then
      pass "$what"
      return 0
    fi
    sleep 0.2
  done
  fail "$what" "last screen ${screen:-none} shows ${got:-nothing}"
  return 1
}

click_at() { xdotool mousemove --window "$wid" $(($1 * scale + scale / 2)) $(($2 * scale + scale / 2)); }

# The main window: grey where a child window's frame will be, the
# listbox's lowered frame.
wait_screen "main window shown" 20 219 0xD69A 10 80 0x0000 11 81 0x8410
# The mouse button held on the listbox's fifth row ("Gauge") selects it
# through the touch controller, which opens the Gauge window at once:
# its black frame, the first gauge's bar (value 30: columns 32 to 74) and
# empty part, the main window around it.
click_at 50 149
xdotool mousedown 1
wait_screen "a click on a listbox row opens its demo window" 20 20 0x0000 219 219 0x0000 60 62 0x0000 \
  150 62 0xD69A 220 220 0xD69A
child_screen=$screen
cp "$child_screen" "$tmp/child_from_window.png"
xdotool mouseup 1

# The window shows the screen, each pixel as scale x scale: both window
# pixels of the frame's corner black, of the gauge's bar black, of its
# empty part and of the main window grey (#D6D3D6 is 0xD69A as the
# display shows it).
points=(20 20 "#000000" 60 62 "#000000" 150 62 "#D6D3D6" 220 220 "#D6D3D6")
want=""
for ((i = 0; i < ${#points[@]}; i += 3)); do want="$want ${points[i + 2]} ${points[i + 2]}"; done
for _ in $(seq 50); do
  shown=""
  for ((i = 0; i < ${#points[@]}; i += 3)); do
    wx=$((points[i] * scale))
    wy=$((points[i + 1] * scale))
    shown="$shown $("$x_window" pixel "$wid" $wx $wy) $("$x_window" pixel "$wid" $((wx + scale - 1)) $((wy + scale - 1)))"
  done
  [ "$shown" = "$want" ] && break
  sleep 0.1
done
if [ "$shown" = "$want" ]; then pass "the window shows the screen at scale $scale"
else fail "the window shows the screen at scale $scale" "shows$shown, expected$want"; fi

# OK: held, it is drawn pressed (face in the frame colour, lowered frame);
# released, the main window is back.
click_at 55 202
xdotool mousedown 1
wait_screen "mouse press presses OK" 33 195 0x0000 30 190 0x0000
xdotool mouseup 1
wait_screen "release on OK returns to the main window" 20 219 0xD69A 219 219 0xD69A 11 81 0x8410

# A plain click, press and release with no hold between them, is a tap:
# the front end keeps the finger down until the touch poll has seen it.
click_at 50 149
xdotool click 1
wait_screen "a click with no hold on a listbox row opens its demo window" 20 20 0x0000 219 219 0x0000 \
  60 62 0x0000 150 62 0xD69A
click_at 55 202
xdotool click 1
wait_screen "a click with no hold on OK returns to the main window" 20 219 0xD69A 219 219 0xD69A 11 81 0x8410

if shot F12 && [ "$screen" = "$tmp/kova_screen_$(printf %03d $shots).png" ] && [ -s "$screen" ]; then
  pass "F12 saves the screen too"
else
  fail "F12 saves the screen too" "$(tail -1 "$tmp/out.txt")"
fi

"$x_window" close "$wid"
status=
for _ in $(seq 300); do
  if ! kill -0 "$pid" 2> /dev/null; then
    wait "$pid"
    status=$?
    break
  fi
  sleep 0.1
done
pid=
if [ "$status" = 0 ]; then pass "closing the window ends the program with status 0"
else fail "closing the window ends the program with status 0" "status '${status:-still running}': $(cat "$tmp/err.txt")"; fi

# The recorded session, replayed without a window, saves the same screens
# (the saves are recorded by name, into the replay's --save-dir); the
# expects after the child window's save check the replay at that moment.
child_name=$(basename "$child_screen")
if grep -qx 'press 50 149' "$tmp/session.txt" && grep -qx 'release' "$tmp/session.txt" &&
   grep -qx "save $child_name" "$tmp/session.txt"; then
  pass "the session is recorded"
else
  fail "the session is recorded" "$(cat "$tmp/session.txt")"
fi
awk -v save="save $child_name" '{ print } $0 == save { print "expect 20 20 0x0000"; print "expect 60 62 0x0000" }' \
  "$tmp/session.txt" > "$tmp/replay.txt"
mkdir "$tmp/replay"
if env -u DISPLAY -u WAYLAND_DISPLAY "$prog" --headless --save-dir "$tmp/replay" "$tmp/replay.txt" > "$tmp/replay_out.txt" 2>&1 &&
   grep -q ', 0 of 2 expects failed$' "$tmp/replay_out.txt" && cmp -s "$tmp/replay/$child_name" "$tmp/child_from_window.png"; then
  pass "the recording replays to the same screen"
else
  fail "the recording replays to the same screen" "$(cat "$tmp/replay_out.txt")"
fi

# A script in the window runs paced: its virtual time never runs ahead of
# the wall clock.
printf 'wait 2000\nexpect 20 219 0xD69A\n' > "$tmp/paced.txt"
start=$(date +%s%N)
"$prog" "$tmp/paced.txt" > "$tmp/paced_out.txt" 2>&1
status=$?
elapsed_ms=$((($(date +%s%N) - start) / 1000000))
if [ $status -eq 0 ] && [ $elapsed_ms -ge 2000 ] && grep -qx "$tmp/paced.txt: done at 2000 ms, 0 of 1 expects failed" "$tmp/paced_out.txt"; then
  pass "a script in the window keeps to the wall clock"
else
  fail "a script in the window keeps to the wall clock" "status $status after $elapsed_ms ms: $(cat "$tmp/paced_out.txt")"
fi

# The window's size at a scale, on a screen of a size: the program runs
# with OPTIONS until its window has opened, then is closed.
#   window_size SCREEN OPTIONS...  leaves "WIDTHxHEIGHT" in $size, stderr in $tmp/size_err.txt
window_size() {
  local screen=$1
  shift
  size=$(xvfb-run -a -s "-screen 0 ${screen}x24" bash -c '
    "$0" "$@" > /dev/null 2> "'"$tmp"'/size_err.txt" &
    pid=$!
    wid=$(timeout 30 xdotool search --sync --name "^'"$title"'\$" | head -1)
    [ -n "$wid" ] && eval "$(xdotool getwindowgeometry --shell "$wid")" && echo "${WIDTH}x${HEIGHT}"
    kill $pid 2> /dev/null
    wait $pid 2> /dev/null
    true' "$prog" "$@")
}
# Scale 2 is 480 x 640 window pixels; 3 would need 720 x 960.
window_size 800x800 --scale 8
if [ "$size" = 480x640 ] && grep -qx "$title: --scale 8 does not fit the 800 x 800 screen: the window opens at scale 2" \
     "$tmp/size_err.txt"; then
  pass "a --scale too large for the screen is lowered to the largest that fits, with a message"
else
  fail "a --scale too large for the screen is lowered to the largest that fits, with a message" \
    "window ${size:-not opened}: $(cat "$tmp/size_err.txt")"
fi
window_size 400x500
if [ "$size" = 240x320 ] && [ ! -s "$tmp/size_err.txt" ]; then
  pass "on a screen smaller than the default scale's window the default is what fits, quietly"
else
  fail "on a screen smaller than the default scale's window the default is what fits, quietly" \
    "window ${size:-not opened}: $(cat "$tmp/size_err.txt")"
fi

finish
