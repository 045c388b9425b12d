// SPDX-License-Identifier: MIT
// Panel widget.
#include "kova_panel.h"

KOVA_PANEL_t KOVA_PANEL;

namespace {

// A new panel: the lowered box look.
constexpr SPANEL_t KOVA_PANEL_NEW = P_KOVA_WidgetBoxLook<SPANEL_t>(STYLE_LOWERED);

}  // namespace

const KOVA_WIDGET_TYPE_t KOVA_PANEL_TYPE = {&KOVA_PANEL.update, KOVA_PanelInit, nullptr, nullptr,
                                            KOVA_WIDGET_COVERS_RECT(KOVA_PANEL, P_KOVA_PanelDraw),
                                            KOVA_WIDGET_NEW(SPANEL_t, KOVA_PANEL_NEW, KOVA_PANEL_RAM)};

// The same constant goes to P_KOVA_WidgetAdd, so it must follow the size of the record.
KOVA_RECORD_SIZE(SPANEL_t, KOVA_PANEL_RAM);

SPANEL_t* KOVA_PanelCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
  return (SPANEL_t*)P_KOVA_WidgetCreateRect(KOVA_PANEL_TYPE, x, y, w, h);
}

void KOVA_PanelSetStyle(SPANEL_t* ptr, STYLE_TYP_t style) {
  P_KOVA_WidgetSet(KOVA_PANEL_TYPE, ptr, &SPANEL_t::style, style);
}

void KOVA_PanelSetFrameSize(SPANEL_t* ptr, uint8_t px) { P_KOVA_WidgetSet(KOVA_PANEL_TYPE, ptr, &SPANEL_t::frame_size, px); }

void KOVA_PanelSetColor(SPANEL_t* ptr, uint16_t c1, uint16_t c2) {
  P_KOVA_WidgetSet(KOVA_PANEL_TYPE, ptr, &SPANEL_t::col_frame, c1);
  P_KOVA_WidgetSet(KOVA_PANEL_TYPE, ptr, &SPANEL_t::col_back, c2);
}

void KOVA_PanelInit(void) { P_KOVA_WidgetEmpty(KOVA_PANEL_TYPE); }

void KOVA_PanelUpdate(void) { P_KOVA_TypesRedraw(KOVA_PANEL_TYPE); }

void P_KOVA_PanelDraw(SPANEL_t* ptr) {
  if (!P_KOVA_WidgetDrawStart(ptr)) return;
  P_KOVA_WidgetDrawBox(ptr->xpos, ptr->ypos, ptr->width, ptr->height, ptr->style, ptr->frame_size, ptr->col_frame,
                       ptr->col_back);
}
