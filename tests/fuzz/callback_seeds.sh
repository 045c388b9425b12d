#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the written inputs of the fuzz target kova_callbacks to
# tests/fuzz/kept/kova_callbacks/: short scenarios in which taps fire the
# acting callbacks, and the callbacks create objects, change items, switch
# windows and run the main loop. The replay in ctest runs them.
#
#   tests/fuzz/callback_seeds.sh
#
# An input is the byte stream that fuzz_kova.cpp reads: an operation
# number and a type number, then what that operation reads. Every number
# argument here is given raw (0xC0 and two bytes, four for an int32), every text as 0xC0, its
# length and its bytes. A callback that fires reads one byte first, the
# number of operations it runs (`calls N`), then those operations.
set -eu

out=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)/kept/kova_callbacks
mkdir -p "$out"

# Type numbers: the order of the table of types (the painting order).
PANEL=0 TEXT=1 BUTTON=2 LED=3 LABEL=4 CHECKBOX=5 GAUGE=6 RBTN=7 LISTBOX=8 SLIDER=9 DROPDOWN=10 SELECTBTN=11
INTEDIT=12 FLOATEDIT=13 PICTURE=14 GRAPH=15

bytes=""
b() { for v in "$@"; do bytes+=$(printf '\\x%02x' $((v))); done; }
num() { for v in "$@"; do b 0xC0 $((v & 255)) $(((v >> 8) & 255)); done; }
num32() { for v in "$@"; do b 0xC0 $((v & 255)) $(((v >> 8) & 255)) $(((v >> 16) & 255)) $(((v >> 24) & 255)); done; }
text() {
  b 0xC0 ${#1}
  local i
  for ((i = 0; i < ${#1}; i++)); do b "$(printf '%d' "'${1:i:1}")"; done
}

# Operations (the number is the operation's code in the switch of Operation).
main_window() { b 5 0 0; num "$1"; }                 # window number
child_window() { b 5 0 1; num "$@"; }                # number, x, y, w, h
create() { local t=$1; shift; b 0 "$t"; num "$@"; }  # type, then x, y, w, h (or x, y, size)
set_row() { b 2 "$1" "$2" "$3"; }                    # type, object, row of the type's setters; its arguments follow
show() { b 7 0 0; num "$1"; }
show_prev() { b 7 0 1; }
tap() { b 12 "$1" "$2" "$3" "$4"; }                  # type, object, place across and down (0..255)
wait_ms() { b 11 0 $(($1 - 1)); }                    # 1..240 ms of the main loop
main_loop() { b 8 0 0; }                             # KOVA_Do called once
press() { b 9 0 0 $(($1 & 255)) $(($1 >> 8)) $(($2 & 255)) $(($2 >> 8)); }  # the finger down at x, y
release() { b 9 0 2 0 0 0 0; }
calls() { b "$1"; }                                  # a callback fires and runs the next N (0..3) operations

# Rows of the setters used (tests/reliability/kova_api_table.cpp).
LISTBOX_ADD=9 LISTBOX_DELETE=10 LISTBOX_INSERT=11 LISTBOX_SET=12
DROPDOWN_ADD=5 DROPDOWN_DELETE=6 DROPDOWN_SET=8
SELECTBTN_ADD=6 SELECTBTN_INSERT=8
SLIDER_VALUE=7 LABEL_INT=5

write() {
  printf "$bytes" > "$out/$1"
  bytes=""
}

# A listbox item opens a child window that the callback creates and fills;
# the button there deletes the tapped item and goes back, where the next
# tap inserts an item.
main_window 1
create $LISTBOX 10 20 150 120
for item in Alpha Beta Gamma; do set_row $LISTBOX 0 $LISTBOX_ADD; text $item; done
wait_ms 100
tap $LISTBOX 0 60 20
calls 3
child_window 2 20 60 200 150
create $BUTTON 10 10 120 40
show 2
wait_ms 100
tap $BUTTON 0 128 128
calls 2
set_row $LISTBOX 0 $LISTBOX_DELETE; num 0
show 1
wait_ms 200
tap $LISTBOX 0 60 20
calls 1
set_row $LISTBOX 0 $LISTBOX_INSERT; num 0; text Delta
wait_ms 100
write listbox_opens_a_child_window_that_deletes_the_item

# A button whose callback runs the main loop, as a wait-for-confirm loop
# does: the finger lifts inside that loop, which releases the button (its
# callback fires one level deeper), and a tap there on a checkbox calls
# back one level deeper too; that callback creates a label.
main_window 1
create $BUTTON 10 10 100 40
create $CHECKBOX 150 10 30
wait_ms 100
tap $BUTTON 0 128 128
calls 3
release
wait_ms 120
calls 0
tap $CHECKBOX 0 128 128
calls 1
create $LABEL 10 100 200 30
main_loop
wait_ms 100
write button_runs_the_main_loop_and_a_checkbox_inside_it

# A dropdown's item, chosen from its open list, changes the dropdown's own
# items: deletes the chosen one, adds one, renames the first.
main_window 1
create $DROPDOWN 20 20 160 25
for item in One Two Three Four; do set_row $DROPDOWN 0 $DROPDOWN_ADD; text $item; done
wait_ms 100
tap $DROPDOWN 0 128 128
wait_ms 100
press 100 67  # the second row of the open list below the head
wait_ms 110
calls 3
set_row $DROPDOWN 0 $DROPDOWN_DELETE; num 1
set_row $DROPDOWN 0 $DROPDOWN_ADD; text Five
set_row $DROPDOWN 0 $DROPDOWN_SET; num 0; text First
release
wait_ms 200
write dropdown_item_changes_the_dropdowns_items

# A slider and a select button whose callbacks set values and insert
# items into the other, then switch to a window that does not exist and
# back.
main_window 1
create $SLIDER 20 40 200 30
create $SELECTBTN 20 120 200 30
create $LABEL 20 200 200 30
for item in Red Green; do set_row $SELECTBTN 0 $SELECTBTN_ADD; text $item; done
wait_ms 100
tap $SLIDER 0 230 128
calls 3
set_row $SELECTBTN 0 $SELECTBTN_INSERT; num 1; text Blue
set_row $LABEL 0 $LABEL_INT; num32 42
show 7
wait_ms 100
show 1
wait_ms 100
tap $SELECTBTN 0 250 128
calls 2
set_row $SLIDER 0 $SLIDER_VALUE; num32 10
show_prev
wait_ms 200
write slider_and_select_button_change_each_other
