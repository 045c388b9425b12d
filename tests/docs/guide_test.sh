#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every command block (```sh) of a guide (docs/getting-started.md
# unless named), in order, in a copy of the source tree, so that the
# guide's commands keep working; it must have at least MIN_BLOCKS of them
# (6 unless given).
#
#   tests/docs/guide_test.sh SOURCE_DIR [GUIDE MIN_BLOCKS]
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../test_lib.sh"
if [ $# -ne 1 ] && [ $# -ne 3 ]; then
  echo "usage: $0 SOURCE_DIR [GUIDE MIN_BLOCKS]" >&2
  exit 2
fi
src=$(cd "$1" && pwd)
guide=${2:-docs/getting-started.md}
min_blocks=${3:-6}

# The tree as a user has it: the tracked files, without any build output.
mkdir -p "$tmp/kova"
(cd "$src" && git ls-files -z | xargs -0 cp --parents -t "$tmp/kova") || {
  fail "copy of the tree" "git ls-files in $src"
  finish
  exit
}

# A compiler cache, where the environment names one (CMAKE_CXX_COMPILER_LAUNCHER),
# takes paths relative to the copy.
export CCACHE_BASEDIR=$tmp/kova

block=0
in_block=false
script=""
while IFS= read -r line; do
  if [ "$line" = '```sh' ]; then
    in_block=true
    script=""
  elif $in_block && [ "$line" = '```' ]; then
    in_block=false
    block=$((block + 1))
    if (cd "$tmp/kova" && bash -e -c "$script") > "$tmp/block_$block.log" 2>&1; then
      pass "block $block: $(echo "$script" | head -1)"
    else
      fail "block $block" "$(echo "$script" | head -1); see the log below"
      tail -20 "$tmp/block_$block.log"
    fi
  elif $in_block; then
    script+="$line"$'\n'
  fi
done < "$src/$guide"

[ "$block" -ge "$min_blocks" ] && pass "the guide has its command blocks ($block)" || fail "command blocks" "only $block found"
finish
