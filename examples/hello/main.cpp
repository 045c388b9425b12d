// SPDX-License-Identifier: MIT
// hello: one main window with a label, an LED and a button. Each press of
// the button switches the LED, and the label says how it stands. The same
// file is the firmware's main on the board and, unchanged, the program on
// the simulated board.
#include "kova_button.h"
#include "kova_core.h"
#include "kova_label.h"
#include "kova_led.h"
#include "kova_window.h"
#include "stm32f4xx.h"

namespace {

// Texts are referenced, not copied: they must stay while they are shown.
char TEXT_OFF[] = "The LED is off";
char TEXT_ON[] = "The LED is on";
char CAPTION[] = "Switch";

SLABEL_t* label;
SLED_t* led;

// The button's callback, from inside KOVA_Do: true when the finger goes
// down on the button, false when it lifts.
void OnSwitch(bool down) {
  if (!down) return;
  KOVA_LedToggle(led);
  KOVA_LabelSetText(label, KOVA_LedIsAktiv(led) ? TEXT_ON : TEXT_OFF);
}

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
  KOVA_ButtonSetHandler(button, (void*)OnSwitch);

  KOVA_WindowShow(1);
  for (;;) KOVA_Do();
}
