// SPDX-License-Identifier: MIT
// hello: one main window with a label, an LED and a button. Each press of
// the button switches the LED, and the label says how it stands; a text
// at the bottom counts the seconds since start, run by the library's
// periodic hook (KOVA_SetPeriodic) on its millisecond tick. The same
// file is the firmware's main on the board and, unchanged, the program on
// the simulated board.
#include "kova_button.h"
#include "kova_core.h"
#include "kova_label.h"
#include "kova_led.h"
#include "kova_screen.h"
#include "kova_text.h"
#include "kova_window.h"
#include "stm32f4xx.h"

namespace {

// Texts are referenced, not copied: they must stay while they are shown.
const char* const TEXT_OFF = "The LED is off";
const char* const TEXT_ON = "The LED is on";
const char* const CAPTION = "Switch";
const uint16_t DARK_BLUE = KOVA_RGB565(0, 0, 128);

SLABEL_t* label;
SLED_t* led;
STEXT_t* seconds;

// The button's callback, from inside KOVA_Do: true when the finger goes
// down on the button, false when it lifts.
void OnSwitch(bool down) {
  if (!down) return;
  KOVA_LedToggle(led);
  KOVA_LabelSetText(label, KOVA_LedIsAktiv(led) ? TEXT_ON : TEXT_OFF);
}

// Once a second, from inside KOVA_Do: the library's tick count (about a
// millisecond each) turned into seconds; the text repaints in that pass.
void OnSecond(void) { KOVA_TextSetInt(seconds, (int32_t)(KOVA_GetTicks() / 1000)); }

}  // namespace

int main(void) {
  SystemInit();  // clocks: 168 MHz from the 8 MHz crystal
  KOVA_Init();   // display, touch, tick; a red screen if no touch controller answers

  KOVA_WindowCreateMain(1);  // the widgets that follow belong to window 1
  label = KOVA_LabelCreate(20, 40, 200, 40);
  KOVA_LabelSetText(label, TEXT_OFF);
  led = KOVA_LedCreate(100, 110, 40);
  SBUTTON_t* button = KOVA_ButtonCreate(40, 200, 160, 60);
  KOVA_ButtonSetText(button, CAPTION);
  KOVA_ButtonSetHandler(button, OnSwitch);  // a function of another type would not compile

  KOVA_TextSetDefColor(DARK_BLUE, KOVA_COL_BACK);
  KOVA_TextSetCursor(20, 290);
  KOVA_TextCreateString("Seconds:");
  seconds = KOVA_TextCreateInt(0, 4, false);
  KOVA_SetPeriodic(OnSecond, 1000);

  KOVA_WindowShow(1);
  for (;;) KOVA_Do();
}
