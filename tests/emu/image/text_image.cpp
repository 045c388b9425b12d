// SPDX-License-Identifier: MIT
// A firmware image that uses four widget types: text objects, labels, a
// slider and a listbox, in a main window and a child window. The tests run
// it on the emulated chip and check that its symbol table holds no other
// widget module. What it shows (RGB565):
//
// Main window 1, background 0xD69A:
// - A text at the cursor (10, 10), "KOVA" in Arial_10x15, black on white:
//   the cells x 10..49, y 10..24.
// - A label, x 10..229, y 40..69, flat with a 2-pixel blue (0x001F) frame
//   around a white face.
// - A slider, x 10..229, y 90..119 (0..100, step 10, at 0); its callback
//   paints the marker, x 220..239, y 300..319, green (0x07E0) when the
//   value is 10 (one step up from 0) and red otherwise, and shows the value
//   in a second text, at (60, 10).
// - A listbox, x 10..159, y 140..259, with three items; its callback shows
//   child window 2.
// Child window 2, x 20..219, y 60..259: a 1-pixel black frame around a
// white inside, and a label, x 30..209, y 70..99, flat with a 2-pixel
// red frame.
#include "kova_core.h"
#include "kova_label.h"
#include "kova_listbox.h"
#include "kova_screen.h"
#include "kova_slider.h"
#include "kova_text.h"
#include "kova_window.h"
#include "stm32f4xx.h"

namespace {

const char* const g_title = "KOVA";
const char* const g_label = "Label";
const char* const g_child = "Child";
const char* const g_items[] = {"One", "Two", "Three"};

STEXT_t* g_value;

void OnSlider(int32_t value) {
  KOVA_TextSetInt(g_value, value);
  KOVA_ScreenDrawFullRect(220, 300, 20, 20, value == 10 ? KOVA_COL_GREEN : KOVA_COL_RED);
}

void OnItem(uint16_t) { KOVA_WindowShow(2); }

SLABEL_t* FramedLabel(uint16_t x, uint16_t y, uint16_t w, uint16_t h, const char* txt, uint16_t frame) {
  SLABEL_t* label = KOVA_LabelCreate(x, y, w, h);
  KOVA_LabelSetStyle(label, STYLE_FLAT);
  KOVA_LabelSetFrameSize(label, 2);
  KOVA_LabelSetColor(label, KOVA_COL_BLACK, frame, KOVA_COL_WHITE);
  KOVA_LabelSetText(label, txt);
  return label;
}

}  // namespace

int main(void) {
  SystemInit();
  KOVA_Init();

  KOVA_WindowCreateMain(1);
  KOVA_TextSetDefColor(KOVA_COL_BLACK, KOVA_COL_WHITE);
  KOVA_TextSetCursor(10, 10);
  KOVA_TextCreateString(g_title);
  KOVA_TextSetCursor(60, 10);
  g_value = KOVA_TextCreateInt(0, 3, false);
  FramedLabel(10, 40, 220, 30, g_label, KOVA_COL_BLUE);
  SSLIDER_t* slider = KOVA_SliderCreate(10, 90, 220, 30);
  KOVA_SliderSetHandler(slider, (void*)OnSlider);
  SLISTBOX_t* listbox = KOVA_ListboxCreate(10, 140, 150, 120);
  for (const char* item : g_items) KOVA_ListboxAddItem(listbox, item);
  KOVA_ListboxSetHandler(listbox, (void*)OnItem);

  SWINDOW_t* child = KOVA_WindowCreateChild(2, 20, 60, 200, 200);
  KOVA_WindowSetColor(child, KOVA_COL_BLACK, KOVA_COL_WHITE);
  FramedLabel(10, 10, 180, 30, g_child, KOVA_COL_RED);

  KOVA_WindowShow(1);
  for (;;) KOVA_Do();
}
