// SPDX-License-Identifier: MIT
// Label: a passive rectangle showing one line of text, which is a caller's
// string, a 32-bit integer or a float, optionally on a panel (a filled
// background with a flat or a 3D frame). Numbers are formatted at every
// draw with the label's digit count and padding flag. The text is centred
// vertically and aligned left, centred or right; it is not clipped to the
// label. Without the panel only the character cells are painted. Labels
// take no touch.
#ifndef KOVA_LABEL_H
#define KOVA_LABEL_H

#include <stdint.h>

#include "kova_widget.h"

#define KOVA_LABEL_RAM 44

enum SLABEL_TYP_t : uint8_t { SLABEL_ASCII = 0, SLABEL_I32 = 1, SLABEL_FLOAT = 2 };
enum SLABEL_ALIGN_t : uint8_t { SLABEL_ALIGN_CENTER = 0, SLABEL_ALIGN_LEFT = 1, SLABEL_ALIGN_RIGHT = 2 };

#define SLABEL_PANEL 0x40    // status: background and frame are painted
#define SLABEL_PADDING 0x20  // status: zero padding of the number format

typedef struct {
  uint16_t window_nr;
  STYLE_TYP_t style;  // look of the panel
  SLABEL_TYP_t typ;   // what is shown
  uint16_t xpos, ypos;
  uint16_t width, height;
  uint8_t frame_size;  // flat frame
  uint16_t col_frame;
  uint16_t col_text;
  uint16_t col_back;  // panel and character cells
  const char* txt_ptr;      // caller's string, not copied; null = none
  int32_t i32_value;
  float f_value;
  uint8_t digits;  // minimum width of the integer part
  ZR_Font* font;
  SLABEL_ALIGN_t align;
  uint8_t status;
} SLABEL_t;

typedef KOVA_REGISTRY_t<SLABEL_t> KOVA_LABEL_t;
extern KOVA_LABEL_t KOVA_LABEL;
extern const KOVA_WIDGET_TYPE_t KOVA_LABEL_TYPE;

// New label in the active window: no text yet, centred, black
// Arial_13x19 on a light-grey lowered panel; null if it cannot be placed
// (see the widget framework) or the heap is exhausted.
SLABEL_t* KOVA_LabelCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h);
// Setters ignore a null label and redraw (at the next KOVA_Do) only on change.
void KOVA_LabelSetStyle(SLABEL_t* ptr, STYLE_TYP_t style);
void KOVA_LabelSetPanelVisible(SLABEL_t* ptr, bool visible);
void KOVA_LabelSetFrameSize(SLABEL_t* ptr, uint8_t px);
void KOVA_LabelSetColor(SLABEL_t* ptr, uint16_t c1, uint16_t c2, uint16_t c3);  // text, frame, back
// The value setters switch what is shown first, then store the value; a
// change of kind alone redraws.
void KOVA_LabelSetText(SLABEL_t* ptr, const char* txt);  // compared by address
void KOVA_LabelSetInt(SLABEL_t* ptr, int32_t value);
void KOVA_LabelSetFloat(SLABEL_t* ptr, float value);  // compared as values
void KOVA_LabelSetNumFormat(SLABEL_t* ptr, uint8_t digits, bool padding);
void KOVA_LabelSetFont(SLABEL_t* ptr, ZR_Font* font);  // a null or empty (0 wide or high) font is ignored
void KOVA_LabelSetAlignment(SLABEL_t* ptr, SLABEL_ALIGN_t align);

void KOVA_LabelInit(void);
void KOVA_LabelUpdate(void);
void P_KOVA_LabelDraw(SLABEL_t* ptr);

#endif
