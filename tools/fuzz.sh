#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Fuzzing with clang's libFuzzer. Builds the fuzz targets in BUILD/fuzz
# (clang, ASan, UBSan, -Werror) and then either
#
#   tools/fuzz.sh [BUILD]            runs each target for FUZZ_SECONDS (default 60)
#                                    from its corpus in tests/fuzz/corpus/<target>/ and
#                                    the inputs in tests/fuzz/kept/<target>/; what a run adds
#                                    is kept in BUILD/fuzz/found/<target>/
#   tools/fuzz.sh --merge [BUILD]    merges what runs found into the corpus, minimized
#                                    (-merge=1 on edge coverage: only inputs that reach
#                                    code no other reaches are kept)
#
# The build uses JOBS parallel jobs (default: all cores).
#
# A run stops at the first crash, broken invariant, sanitizer report, leak
# or timeout; the input is saved as BUILD/fuzz/artifacts/<target>-... and
# the script exits non-zero. Each run ends with libFuzzer's statistics
# (stat::number_of_executed_units is the number of executions).
set -euo pipefail

repo=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
merge=0
if [ "${1:-}" = "--merge" ]; then
  merge=1
  shift
fi
build=${1:-$repo/build}
seconds=${FUZZ_SECONDS:-60}
targets=(kova kova_callbacks touch_script png2kova kovagen)
jobs=${JOBS:-$(nproc)}

dir=$build/fuzz
CC=clang CXX=clang++ cmake -S "$repo" -B "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKOVA_FUZZ=ON -DKOVA_TESTS=OFF \
  > /dev/null
cmake --build "$dir" -j "$jobs"

# Longest input per target: a library run reads at most 128 operations,
# scripts, pictures and screen descriptions are small files.
declare -A max_len=([kova]=2048 [kova_callbacks]=2048 [touch_script]=1024 [png2kova]=8192 [kovagen]=8192)
# Largest single allocation per target, in MB: above it libFuzzer reports
# the input. A picture read by the PNG target has at most a million
# pixels (4 MB as RGBA, held twice), and libpng is held to under 1 MB an
# allocation, so any chunk that makes the reader allocate what it
# declares shows up.
declare -A malloc_mb=([kova]=256 [kova_callbacks]=256 [touch_script]=256 [png2kova]=32 [kovagen]=64)

for t in "${targets[@]}"; do
  exe=$dir/tests/fuzz/fuzz_$t
  corpus=$repo/tests/fuzz/corpus/$t
  found=$dir/found/$t
  mkdir -p "$found" "$dir/artifacts"
  dict=()
  [ -f "$repo/tests/fuzz/$t.dict" ] && dict=(-dict="$repo/tests/fuzz/$t.dict")
  seeds=("$corpus")
  [ -d "$repo/tests/fuzz/kept/$t" ] && seeds+=("$repo/tests/fuzz/kept/$t")
  if [ $merge -eq 1 ]; then
    merged=$(mktemp -d)
    "$exe" -merge=1 -use_counters=0 -use_value_profile=0 -timeout=60 -max_len="${max_len[$t]}" "$merged" "$corpus" \
      "$found" 2>&1 | tail -n 1
    rm -f "$corpus"/*
    cp "$merged"/* "$corpus"/
    rm -rf "$merged"
    echo "$t: corpus of $(ls "$corpus" | wc -l) inputs, $(du -sb "$corpus" | cut -f1) bytes"
  else
    echo "== fuzzing $t for $seconds s"
    log=$dir/$t.log
    set +e
    "$exe" -max_total_time="$seconds" -timeout=30 -rss_limit_mb=2048 -malloc_limit_mb="${malloc_mb[$t]}" \
      -max_len="${max_len[$t]}" -print_final_stats=1 -artifact_prefix="$dir/artifacts/$t-" "${dict[@]}" "$found" "${seeds[@]}" > "$log" 2>&1
    status=$?
    set -e
    # The progress lines stay in the log; the rest is shown.
    grep -v -E '^#[0-9]+ +(NEW|REDUCE|pulse)|^[[:space:]]+NEW_FUNC' "$log" || true
    if [ $status -ne 0 ]; then
      echo "fuzz target $t failed (status $status); see $log and $dir/artifacts/" >&2
      exit 1
    fi
  fi
done
