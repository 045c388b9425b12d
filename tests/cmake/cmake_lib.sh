# SPDX-License-Identifier: MIT
# Shared by the tests that build an application on KOVA (sourced after
# test_lib.sh, with $cmake, $repo, $jobs and $tmp set): configure and
# build, run a touch script headless, check a firmware image.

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


# refused NAME DIR TEXT ARGS...: configuring with ARGS into DIR (emptied
# first) fails, with TEXT in its messages (which CMake wraps into lines).
refused() {
  local name=$1 dir=$2 text=$3
  shift 3
  rm -rf "$dir"
  local out
  out=$("$cmake" "$@" -B "$dir" 2>&1)
  if [ $? -ne 0 ] && tr '\n' ' ' <<<"$out" | tr -s ' ' | grep -qF "$text"; then
    pass "$name is refused by name"
  else
    fail "$name is refused by name" "$(grep -A6 'CMake Error' <<<"$out" | head -12)"
  fi
}

# designer NAME PROGRAM: examples/designer's program, whose builders
# kovagen wrote at build time from main_window.json, runs its script
# headless: its first screen is the demo's main window
# (docs/gallery/00_main.png), and a picked item reaches its handler.
designer() {
  local name=$1 prog=$2 shots
  shots=$(mktemp -d "$tmp/designer.XXXXXX")
  script "$name" "$prog" "$repo/examples/designer/pick.txt" --save-dir "$shots"
  if cmp -s "$shots/designer.png" "$repo/docs/gallery/00_main.png"; then
    pass "$name shows the demo's main window from its description"
  else
    cp "$shots/designer.png" "$(dirname "$prog")/designer_actual.png" 2>/dev/null
    fail "$name shows the demo's main window from its description" \
      "actual screen in $(dirname "$prog")/designer_actual.png"
  fi
}
