# Shared by the shell tests (sourced): a scratch directory removed on exit,
# PASS and FAIL lines with their counts, and the closing summary.
#
#   source "$(dirname "${BASH_SOURCE[0]}")/../shell_test.sh"
#   pass NAME; fail NAME REASON; ...; finish

tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

passed=0
failed=0
pass() { echo "PASS $1"; passed=$((passed + 1)); }
fail() { echo "FAIL $1: $2"; failed=$((failed + 1)); }

# Prints the counts and exits non-zero when anything failed.
finish() {
  echo "$passed passed, $failed failed"
  [ "$failed" -eq 0 ]
  exit
}
