#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The round trip of a description written at run time: kovagen turns it
# into builders, the build compiles them into a host program on the
# simulated board, and the program writes window N's screen as a PNG.
#
#   tools/kovagen/screen_shot.sh BUILD_DIR DESC.json N OUT.png
#
# BUILD_DIR is a configured KOVA build (build/test, build/sim, ...). The
# description is copied to BUILD_DIR/kovagen/any/screen.json, the target
# kovagen_any_shot is built there (only what changed is compiled again)
# and run. A bad description ends with kovagen's error line and status 1;
# runs on one build directory wait for each other.
set -euo pipefail
if [ $# -ne 4 ]; then
  echo "usage: $0 BUILD_DIR DESC.json N OUT.png" >&2
  exit 2
fi
build=$(cd "$1" && pwd)
desc=$2 window=$3 out=$4
any=$build/kovagen/any
mkdir -p "$any"
exec 9> "$any/.lock"
flock 9

# The checks first, for kovagen's own error line rather than the build's.
cmake --build "$build" --target kovagen > "$any/build.log" 2>&1 || {
  cat "$any/build.log" >&2
  exit 1
}
check=$(mktemp -d)
trap 'rm -rf "$check"' EXIT
"$build/tools/kovagen/kovagen" "$desc" --out-dir "$check" --stem screen || exit 1

cmp -s "$desc" "$any/screen.json" || cp "$desc" "$any/screen.json"
cmake --build "$build" --target kovagen_any_shot > "$any/build.log" 2>&1 || {
  cat "$any/build.log" >&2
  exit 1
}
"$build/tools/kovagen/kovagen_any_shot" --window "$window" --out "$out"
