#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The designer's round trip: the description that web_designer saved with
# the page's button is turned into builders by the kovagen tool, compiled
# into a host program on the simulated board and run headless
# (tools/kovagen/screen_shot.sh); every window's screen equals, pixel for
# pixel, the designer's preview read back from its canvas. The code the
# page offered for download equals the tool's.
#
#   tests/web/designer_roundtrip.sh SCREEN_SHOT_SH BUILD_DIR KOVAGEN PNG_DIFF DESIGNER_OUT
#
# Without the page's output (the browser tests skipped: no emscripten,
# chromium or node) the test is skipped (77), except in CI.
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../test_lib.sh"
usage 5 "SCREEN_SHOT_SH BUILD_DIR KOVAGEN PNG_DIFF DESIGNER_OUT" "$@"
script=$1 build=$2 kovagen=$3 png_diff=$4 out=$5
desc=$out/designer.json

if [ ! -f "$desc" ] || ! command -v node > /dev/null 2>&1; then
  [ -n "${CI:-}" ] && { echo "no $desc: web_designer did not run"; exit 1; }
  echo "round trip skipped: no $desc (web_designer skipped)"
  exit 77
fi

# The windows, "NR NAME" a line.
windows=$(node -e 'for (const w of JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).windows) console.log(w.nr + " " + w.name)' "$desc")
kinds=$(node -e 'console.log([...new Set(JSON.parse(require("fs").readFileSync(process.argv[1], "utf8")).windows.map((w) => w.kind))].sort().join(" "))' "$desc")
[ "$kinds" = "child main" ] && pass "the description has a main and a child window" || fail "windows" "kinds: $kinds"

while read -r nr name; do
  host=$out/host_$name.png
  rm -f "$host" "$out/host_${name}_err.png"
  if ! bash "$script" "$build" "$desc" "$nr" "$host" > "$tmp/shot.log" 2>&1; then
    fail "$name" "the host program gave no screen: $(tail -5 "$tmp/shot.log")"
    continue
  fi
  if "$png_diff" "$out/designer_$name.png" "$host" "$out/host_${name}_err.png" > "$tmp/diff.txt"; then
    pass "$name on the host equals the designer's preview"
  else
    fail "$name" "$(cat "$tmp/diff.txt") from the designer's preview; see $out/host_${name}_err.png"
  fi
done <<< "$windows"

# The page's download and the tool: the same code.
mkdir -p "$tmp/gen"
if "$kovagen" "$desc" --out-dir "$tmp/gen" --stem designer > "$tmp/gen.log" 2>&1; then
  for f in designer.cpp designer.h; do
    cmp -s "$tmp/gen/$f" "$out/$f" && pass "the page's $f is the tool's" || fail "$f" "the page's differs from the tool's"
  done
else
  fail "kovagen" "$(cat "$tmp/gen.log")"
fi
finish
