#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Runs every command block (```sh) of docs/getting-started.md, in order, in
# a copy of the source tree, so that the guide's commands keep working.
#
#   tests/docs/guide_test.sh SOURCE_DIR
set -u
source "$(dirname "${BASH_SOURCE[0]}")/../test_lib.sh"
usage 1 "SOURCE_DIR" "$@"
src=$(cd "$1" && pwd)

# The tree as a user has it: the tracked files, without any build output.
mkdir -p "$tmp/kova"
(cd "$src" && git ls-files -z | xargs -0 cp --parents -t "$tmp/kova") || {
  fail "copy of the tree" "git ls-files in $src"
  finish
  exit
}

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
done < "$src/docs/getting-started.md"

[ "$block" -ge 6 ] && pass "the guide has its command blocks ($block)" || fail "command blocks" "only $block found"
finish
