// SPDX-License-Identifier: MIT
// Touch calibration screen: three targets, the averaged resting readings,
// the coefficients from the driver's three-point solution, a check tap.
#include "kova_calibrate.h"

#include "kova_core.h"
#include "kova_screen.h"
#include "kova_widget.h"
#include "kova_window.h"
#include "zr_lcd.h"

const Touch_Pixel_t KOVA_CAL_TARGETS[3] = {{24, 32}, {216, 160}, {120, 288}};
const Touch_Pixel_t KOVA_CAL_CHECK = {120, 160};

namespace {

const uint32_t WAIT_MS = 10;  // between two looks at the touch driver, well under its 50 ms
const uint16_t TITLE_Y = 60;
const uint16_t MESSAGE_Y = 100;
const uint16_t COL_PAPER = KOVA_COL_WHITE;
const uint16_t COL_TEXT = KOVA_COL_BLACK;
const uint16_t COL_PENDING = KOVA_COL_RED;
const uint16_t COL_TAKEN = KOVA_COL_GREEN;
const uint16_t COL_CHECK = KOVA_COL_BLUE;
ZR_Font* const FONT = &Arial_10x15;

// ---- Drawing ---------------------------------------------------------------------

// One line of text centred across the screen, on a cleared band.
void P_KOVA_CalText(uint16_t y, const char* txt) {
  KOVA_ScreenDrawFullRect(0, y, LCD_MAXX, FONT->height, COL_PAPER);
  const uint16_t w = (uint16_t)(P_KOVA_WidgetTextLength(txt) * FONT->width);
  const uint16_t x = w < LCD_MAXX ? (uint16_t)((LCD_MAXX - w) / 2) : 0;
  // The renderer only reads the text.
  KOVA_ScreenDrawString(x, y, txt, FONT, COL_TEXT, COL_PAPER);
}

void P_KOVA_CalCross(const Touch_Pixel_t& p, uint16_t c) {
  KOVA_ScreenDrawLine((uint16_t)(p.xp - KOVA_CAL_CROSS), p.yp, (uint16_t)(p.xp + KOVA_CAL_CROSS), p.yp, c);
  KOVA_ScreenDrawLine(p.xp, (uint16_t)(p.yp - KOVA_CAL_CROSS), p.xp, (uint16_t)(p.yp + KOVA_CAL_CROSS), c);
}

void P_KOVA_CalScreen(const char* message) {
  KOVA_ScreenDrawFullRect(0, 0, LCD_MAXX, LCD_MAXY, COL_PAPER);
  P_KOVA_CalText(TITLE_Y, "Touch calibration");
  P_KOVA_CalText(MESSAGE_Y, message);
}

// ---- Touch -----------------------------------------------------------------------

bool P_KOVA_CalPressed(void) { return Touch_Data.status == TOUCH_PRESSED; }

void P_KOVA_CalWaitRelease(void) {
  while (P_KOVA_CalPressed()) KOVA_Pause_ms(WAIT_MS);
}

void P_KOVA_CalWaitPress(void) {
  while (!P_KOVA_CalPressed()) KOVA_Pause_ms(WAIT_MS);
}

uint16_t P_KOVA_CalDist(uint16_t a, uint16_t b) { return a > b ? (uint16_t)(a - b) : (uint16_t)(b - a); }

// The mean of KOVA_CAL_SAMPLES raw readings of a finger resting on the
// panel. The reading that published the press is left out (the panel may
// still settle); every later one counts if it lies within KOVA_CAL_REST_RAW
// of the first of the run, and one farther away starts a new run. A lift
// before the run is complete starts over at the next press. Returns when
// the finger has lifted.
Touch_Pixel_t P_KOVA_CalTake(void) {
  for (;;) {
    P_KOVA_CalWaitRelease();
    P_KOVA_CalWaitPress();
    Touch_Pixel_t reading = {0, 0};
    Touch_Pixel_t first = {0, 0};
    uint32_t seen = ZR_Touch_GetRaw(&reading);
    uint32_t sum_x = 0, sum_y = 0, n = 0;
    while (P_KOVA_CalPressed()) {
      KOVA_Pause_ms(WAIT_MS);
      const uint32_t count = ZR_Touch_GetRaw(&reading);
      if (count == seen) continue;
      seen = count;
      if (n == 0 || P_KOVA_CalDist(reading.xp, first.xp) > KOVA_CAL_REST_RAW ||
          P_KOVA_CalDist(reading.yp, first.yp) > KOVA_CAL_REST_RAW) {
        first = reading;
        sum_x = sum_y = n = 0;
      }
      sum_x += reading.xp;
      sum_y += reading.yp;
      if (++n == KOVA_CAL_SAMPLES) {
        P_KOVA_CalWaitRelease();
        return Touch_Pixel_t{(uint16_t)((sum_x + n / 2) / n), (uint16_t)((sum_y + n / 2) / n)};
      }
    }
  }
}

// Where the check tap was published, once the finger has lifted.
Touch_Pixel_t P_KOVA_CalCheckTap(void) {
  P_KOVA_CalWaitRelease();
  P_KOVA_CalWaitPress();
  const Touch_Pixel_t pos = {Touch_Data.pos.xp, Touch_Data.pos.yp};
  P_KOVA_CalWaitRelease();
  return pos;
}

// ---- Rounds ----------------------------------------------------------------------

bool P_KOVA_CalFail(const char* message) {
  P_KOVA_CalText(MESSAGE_Y, message);
  KOVA_Pause_ms(KOVA_CAL_MESSAGE_MS);
  return false;
}

// One round: the three targets, the solution, the check. `before` is put
// back when the check tap misses.
bool P_KOVA_CalRound(const Touch_Konstanten_t& before) {
  P_KOVA_CalScreen("Hold the red cross");
  Touch_Pixel_t raw[3];
  for (int i = 0; i < 3; i++) {
    P_KOVA_CalCross(KOVA_CAL_TARGETS[i], COL_PENDING);
    raw[i] = P_KOVA_CalTake();
    P_KOVA_CalCross(KOVA_CAL_TARGETS[i], COL_TAKEN);
  }
  Touch_Konstanten_t k;
  if (ZR_Touch_CalCompute(raw, KOVA_CAL_TARGETS, &k) != TOUCH_CAL_OK) return P_KOVA_CalFail("Unusable - again");
  (void)ZR_Touch_SetCal(&k);

  P_KOVA_CalScreen("Tap the blue cross");
  P_KOVA_CalCross(KOVA_CAL_CHECK, COL_CHECK);
  const Touch_Pixel_t tap = P_KOVA_CalCheckTap();
  if (P_KOVA_CalDist(tap.xp, KOVA_CAL_CHECK.xp) <= KOVA_CAL_CHECK_TOL &&
      P_KOVA_CalDist(tap.yp, KOVA_CAL_CHECK.yp) <= KOVA_CAL_CHECK_TOL) {
    return true;
  }
  (void)ZR_Touch_SetCal(&before);
  return P_KOVA_CalFail("Missed - again");
}

}  // namespace

bool KOVA_CalibrateRun(uint8_t attempts) {
  Touch_Konstanten_t before;
  ZR_Touch_GetCal(&before);
  bool done = false;
  for (uint8_t round = 0; !done && (attempts == 0 || round < attempts); round++) done = P_KOVA_CalRound(before);
  P_KOVA_WindowRequestRepaint();
  return done;
}
