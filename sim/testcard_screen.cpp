// SPDX-License-Identifier: MIT
// Test card of the simulated display: every part of the drawing stack on
// one screen.
#include "testcard_screen.h"

#include "kova_screen.h"

namespace {

const uint16_t BACK = KOVA_COL_BACK;

void P_Text(uint16_t x, uint16_t y, const char* text, ZR_Font* font) {
  KOVA_ScreenDrawString(x, y, text, font, KOVA_COL_BLACK, BACK);
}

}  // namespace

void KOVA_SimDrawTestCard(void) {
  KOVA_ScreenDrawFullRect(0, 0, 240, 320, BACK);

  // Every glyph of the small font, then samples of the two larger ones.
  P_Text(2, 2, " !\"#$%&'()*+,-./0123456789:;<=>?", &Arial_7x10);
  P_Text(2, 12, "@ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_", &Arial_7x10);
  P_Text(2, 22, "`abcdefghijklmnopqrstuvwxyz{|}~", &Arial_7x10);
  P_Text(2, 34, "Arial 10x15 AaBbGgJj", &Arial_10x15);
  P_Text(2, 49, "0123456789 @#%&*?!", &Arial_10x15);
  P_Text(2, 66, "KOVA 13x19 Ag", &Arial_13x19);
  P_Text(2, 85, "qypj 123,45%", &Arial_13x19);

  // Frames: raised, lowered, and a filled raised panel with a caption.
  KOVA_ScreenDraw3DFrame(4, 108, 70, 30, STYLE_RAISED);
  KOVA_ScreenDraw3DFrame(84, 108, 70, 30, STYLE_LOWERED);
  KOVA_ScreenDrawFullRect(164, 108, 72, 30, KOVA_COL_3D_LIGHT);
  KOVA_ScreenDraw3DFrame(164, 108, 72, 30, STYLE_RAISED);
  KOVA_ScreenDrawString(187, 114, "OK", &Arial_13x19, KOVA_COL_BLACK, KOVA_COL_3D_LIGHT);

  // 3D rings, raised and lowered, over filled discs.
  KOVA_ScreenDrawFullCircle(20, 160, 14, BACK);
  KOVA_ScreenDraw3DCircle(20, 160, 14, STYLE_RAISED);
  KOVA_ScreenDrawFullCircle(56, 160, 14, KOVA_COL_GREEN);
  KOVA_ScreenDraw3DCircle(56, 160, 14, STYLE_LOWERED);

  // The four arrow buttons.
  const SSCREEN_ARROW_t arrows[] = {SARROW_UP, SARROW_DOWN, SARROW_LEFT, SARROW_RIGHT};
  for (uint16_t i = 0; i < 4; i++) {
    KOVA_ScreenDrawArrowBtn((uint16_t)(84 + i * 38), 146, 30, arrows[i], KOVA_COL_BLACK, KOVA_COL_WHITE);
  }

  // The images.
  KOVA_ScreenDrawImage(&Emo2_Image, 2, 190, 160, 120);
  KOVA_ScreenDrawImage(&Btn1_Image, 174, 190, 50, 48);
  KOVA_ScreenDrawImage(&Btn2_Image, 174, 250, 50, 48);
}
