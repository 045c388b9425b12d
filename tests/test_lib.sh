# SPDX-License-Identifier: MIT
# Shared by the shell tests (sourced): a scratch directory $tmp removed on
# exit, one PASS or FAIL line per check and the closing count, which also
# gives the script's exit status.
#
#   source "$(dirname "${BASH_SOURCE[0]}")/../test_lib.sh"
#   pass NAME; fail NAME REASON; ...; finish
: "${tmp:=$(mktemp -d)}"
trap 'rm -rf "$tmp"' EXIT

passed=0
failed=0
pass() { echo "PASS $1"; passed=$((passed + 1)); }
fail() { echo "FAIL $1: $2"; failed=$((failed + 1)); }
# usage COUNT "ARG NAMES" "$@": stops with the usage line unless the
# script was given COUNT arguments.
usage() {
  local count=$1 names=$2
  shift 2
  if [ $# -ne "$count" ]; then
    echo "usage: $0 $names" >&2
    exit 2
  fi
}
# Prints the counts; its status is the script's when it ends the script.
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
}
