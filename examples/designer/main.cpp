// SPDX-License-Identifier: MIT
// designer: the demo's main window, built from its description. The
// builders come from main_window.json at build time (kova_add_screen in
// CMakeLists.txt): create_main_window_windows() makes the window and its
// widgets, and main_window.h declares lb_fkt, the listbox's handler that
// the description names and this file defines. Below the window's widgets
// the application adds one text of its own, empty until an item is
// picked. The same file is the firmware's main on the board and, unchanged,
// the program on the simulated board.
#include "kova_core.h"
#include "kova_screen.h"
#include "kova_text.h"
#include "kova_window.h"
#include "main_window.h"
#include "stm32f4xx.h"

namespace {

const uint16_t PICKED_X = 10, PICKED_Y = 240;
const uint16_t PICKED_BACK = 0xFFE0;  // yellow cells: the text shows where it stands

// "item NN" for the picked item's number; texts are referenced, not
// copied, so the buffer stays. Same length each time: a text paints only
// its own cells.
char picked_text[] = "item 00";
STEXT_t* picked;

}  // namespace

// The listbox's callback, from inside KOVA_Do: the number of the item the
// finger picked.
void lb_fkt(uint16_t item) {
  picked_text[5] = (char)('0' + item / 10 % 10);
  picked_text[6] = (char)('0' + item % 10);
  KOVA_TextSetString(picked, picked_text);
}

int main(void) {
  SystemInit();  // clocks: 168 MHz from the 8 MHz crystal
  KOVA_Init();   // display, touch, tick; a red screen if no touch controller answers

  create_main_window_windows();  // window 1, which stays the active one
  KOVA_TextSetDefColor(KOVA_COL_BLACK, PICKED_BACK);
  KOVA_TextSetCursor(PICKED_X, PICKED_Y);
  picked = KOVA_TextCreateString("");

  KOVA_WindowShow(1);
  for (;;) KOVA_Do();
}
