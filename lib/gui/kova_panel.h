// SPDX-License-Identifier: MIT
// Panel: a passive filled rectangle with a 3D frame, a flat frame or no
// frame, used as a backdrop that groups other widgets. Panels are first in
// the update chain, so the widgets on a panel are painted over it when the
// window is repainted; a panel redrawn alone covers them until they are
// redrawn themselves. It takes no touch.
#ifndef KOVA_PANEL_H
#define KOVA_PANEL_H

#include <stdint.h>

#include "kova_widget.h"

#define KOVA_PANEL_RAM 20

typedef struct {
  uint16_t window_nr;
  STYLE_TYP_t style;  // 3D frame, or flat with frame_size
  uint16_t xpos, ypos;
  uint16_t width, height;
  uint8_t frame_size;
  uint16_t col_frame;
  uint16_t col_back;  // fill
  uint8_t status;
} SPANEL_t;

typedef KOVA_REGISTRY_t<SPANEL_t> KOVA_PANEL_t;
extern KOVA_PANEL_t KOVA_PANEL;
extern const KOVA_WIDGET_TYPE_t KOVA_PANEL_TYPE;

// New lowered light-grey panel in the active window; null if it cannot be
// placed (see the widget framework) or the heap is exhausted.
SPANEL_t* KOVA_PanelCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h);
// Setters ignore a null panel and redraw (at the next KOVA_Do) only on change.
void KOVA_PanelSetStyle(SPANEL_t* ptr, STYLE_TYP_t style);
void KOVA_PanelSetFrameSize(SPANEL_t* ptr, uint8_t px);
void KOVA_PanelSetColor(SPANEL_t* ptr, uint16_t c1, uint16_t c2);  // frame, fill

void KOVA_PanelInit(void);
void KOVA_PanelUpdate(void);
void P_KOVA_PanelDraw(SPANEL_t* ptr);

#endif
