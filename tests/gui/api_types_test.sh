#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The library's C++ interface catches mistakes at compile time:
# api_types/typed_api.cpp (string literals to every text setter, handlers
# in their own types, null, the untyped form) compiles with warnings as
# errors, and each case below, the same file with one wrong call added,
# does not, with the error on the wrong call's line.
#
#   tests/gui/api_types_test.sh CXX INCLUDE_DIRS   (INCLUDE_DIRS: colon-separated)
set -u
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
source "$here/../test_lib.sh"

usage 2 "CXX INCLUDE_DIRS" "$@"
cxx=$1
includes=()
IFS=: read -ra dirs <<<"$2"
for d in "${dirs[@]}"; do includes+=(-I"$d"); done
src=$here/api_types/typed_api.cpp

compile() { "$cxx" -std=c++17 -fsyntax-only -Wall -Wextra -Werror "${includes[@]}" "$1" 2>&1; }

if out=$(compile "$src"); then
  pass "the typed calls compile"
else
  fail "the typed calls compile" "$(head -20 <<<"$out")"
fi

# name | the function called | the wrong call
cases=(
  "a bool handler on a slider|KOVA_SliderSetHandler|KOVA_SliderSetHandler(s, OnBool);"
  "an int32 handler on a button|KOVA_ButtonSetHandler|KOVA_ButtonSetHandler(b, OnInt);"
  "an int32 handler on a listbox|KOVA_ListboxSetHandler|KOVA_ListboxSetHandler(lb, OnInt);"
  "an index handler on a float edit|KOVA_FloatEditSetHandler|KOVA_FloatEditSetHandler(fe, OnIndex);"
  "a float handler on an integer edit|KOVA_IntEditSetHandler|KOVA_IntEditSetHandler(ie, OnFloat);"
  "a bool handler on a dropdown|KOVA_DropdownSetHandler|KOVA_DropdownSetHandler(dd, OnBool);"
  "a handler that returns a value|KOVA_CheckboxSetHandler|KOVA_CheckboxSetHandler(c, +[](bool) { return 1; });"
  "a handler with two arguments|KOVA_PictureSetHandler|KOVA_PictureSetHandler(p, +[](bool, bool) {});"
  "a button record to the checkbox's setter|KOVA_CheckboxSetHandler|KOVA_CheckboxSetHandler(b, OnBool);"
  "a periodic hook that takes an argument|KOVA_SetPeriodic|KOVA_SetPeriodic(OnBool, 10);"
)
for c in "${cases[@]}"; do
  IFS='|' read -r name fn call <<<"$c"
  bad=$tmp/bad.cpp
  line=$(($(wc -l <"$src") + 5))
  { cat "$src"; printf '\nvoid Wrong(SBUTTON_t* b, SCHECKBOX_t* c, SPICTURE_t* p, SLISTBOX_t* lb, SSLIDER_t* s, SDROPDOWN_t* dd,\n           SINTEDIT_t* ie, SFLOATEDIT_t* fe) {\n  (void)b; (void)c; (void)p; (void)lb; (void)s; (void)dd; (void)ie; (void)fe;\n  %s\n}\n' "$call"; } >"$bad"
  if out=$(compile "$bad"); then
    fail "$name does not compile" "it compiled: $call"
  elif grep -q "^$bad:$line:[0-9]*: error:" <<<"$out" && [ "$(grep -c ' error: ' <<<"$out")" -eq 1 ]; then
    pass "$name does not compile"
  else
    fail "$name does not compile" "not one error at line $line ($fn): $(grep -m3 error: <<<"$out")"
  fi
done

finish
