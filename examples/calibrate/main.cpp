// SPDX-License-Identifier: MIT
// calibrate: fits the touch to the panel at start with the calibration
// screen, then shows a window on which every touch leaves a red 3 x 3 dot
// centred on the pixel the driver reports, so that a tap lands within a
// pixel exactly when the tapped pixel turns red. The Calibrate button runs
// the screen again.
//
// An application that keeps the coefficients in its own flash would, at
// start, read them back and hand them to ZR_Touch_SetCal, and calibrate
// only when there are none (or SetCal refuses them, as it does erased
// flash); after a calibration it would store what ZR_Touch_GetCal gives.
#include "kova_button.h"
#include "kova_calibrate.h"
#include "kova_core.h"
#include "kova_label.h"
#include "kova_screen.h"
#include "kova_window.h"
#include "stm32f4xx.h"

namespace {

const char* const TEXT = "Touch anywhere";
const char* const CAPTION = "Calibrate";

Touch_Konstanten_t stored;  // stands in for the application's flash

// Runs on the button's release, so the screen starts with the finger up.
void OnCalibrate(bool down) {
  if (down) return;
  if (KOVA_CalibrateRun(0)) ZR_Touch_GetCal(&stored);
}

// A dot where the core's last touch poll saw the finger, once per place.
void MarkTouch(void) {
  static uint16_t last_x = 0xFFFF, last_y = 0xFFFF;
  if (!KOVA.touch.pressed || (KOVA.touch.xp == last_x && KOVA.touch.yp == last_y)) return;
  last_x = KOVA.touch.xp;
  last_y = KOVA.touch.yp;
  const uint16_t x = last_x > 0 ? (uint16_t)(last_x - 1) : 0;
  const uint16_t y = last_y > 0 ? (uint16_t)(last_y - 1) : 0;
  KOVA_ScreenDrawFullRect(x, y, 3, 3, KOVA_COL_RED);
}

}  // namespace

int main(void) {
  SystemInit();
  KOVA_Init();
  KOVA_CalibrateRun(0);  // until a round's check tap is accepted
  ZR_Touch_GetCal(&stored);

  KOVA_WindowCreateMain(1);
  SLABEL_t* label = KOVA_LabelCreate(20, 130, 200, 40);
  KOVA_LabelSetText(label, TEXT);
  SBUTTON_t* button = KOVA_ButtonCreate(60, 250, 120, 50);
  KOVA_ButtonSetText(button, CAPTION);
  KOVA_ButtonSetHandler(button, OnCalibrate);
  KOVA_WindowShow(1);

  for (;;) {
    KOVA_Do();
    MarkTouch();
  }
}
