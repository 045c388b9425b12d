// SPDX-License-Identifier: MIT
// A firmware image that uses one widget type: a main window with one
// push-pull button. The tests run it on the emulated chip and check that
// its symbol table holds no other widget module. What it shows (RGB565):
//
// - The main window's background (0xD69A) everywhere but the button.
// - The button, x 40..199, y 120..199, in the 3D look: its face red
//   (0xF800) while off; each tap toggles it, and on it shows its two
//   colours swapped, the face blue (0x001F).
// - Marker, x 0..19, y 0..19: painted by the button's callback, green
//   (0x07E0) when the button went on, black when it went off; the window
//   background until the first tap.
#include "kova_button.h"
#include "kova_core.h"
#include "kova_screen.h"
#include "kova_window.h"
#include "stm32f4xx.h"

namespace {

void OnToggle(bool on) { KOVA_ScreenDrawFullRect(0, 0, 20, 20, on ? KOVA_COL_GREEN : KOVA_COL_BLACK); }

}  // namespace

int main(void) {
  SystemInit();
  KOVA_Init();

  KOVA_WindowCreateMain(1);
  SBUTTON_t* button = KOVA_ButtonCreate(40, 120, 160, 80);
  KOVA_ButtonSetMode(button, SBUTTON_PUSHPULL);
  KOVA_ButtonSetColor(button, KOVA_COL_BLUE, KOVA_COL_RED);
  KOVA_ButtonSetHandler(button, (void*)OnToggle);

  KOVA_WindowShow(1);
  for (;;) KOVA_Do();
}
