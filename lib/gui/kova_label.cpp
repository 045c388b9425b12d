// SPDX-License-Identifier: MIT
// Label widget.
#include "kova_label.h"

KOVA_LABEL_t KOVA_LABEL;
namespace {

// A label paints its whole rectangle only with its panel.
bool P_KOVA_LabelArea(const SLABEL_t* obj, KOVA_RECT_t* r) {
  if ((obj->status & SLABEL_PANEL) == 0) return false;
  return P_KOVA_WidgetRectArea(obj, r);
}

}  // namespace

namespace {

// A new label: no text yet, centred, black in the large font on a lowered
// panel; numbers with one digit.
constexpr SLABEL_t P_KOVA_LabelDefaults(void) {
  SLABEL_t l = P_KOVA_WidgetBoxLook<SLABEL_t>(STYLE_LOWERED);
  l.typ = SLABEL_ASCII;
  l.col_text = KOVA_COL_BLACK;
  l.digits = 1;
  l.font = &Arial_13x19;
  l.align = SLABEL_ALIGN_CENTER;
  l.status = SLABEL_PANEL | KOVA_STATUS_REDRAW;
  return l;
}
constexpr SLABEL_t KOVA_LABEL_NEW = P_KOVA_LabelDefaults();

}  // namespace

const KOVA_WIDGET_TYPE_t KOVA_LABEL_TYPE = {&KOVA_LABEL.update, KOVA_LabelInit, nullptr, nullptr,
                                            KOVA_WIDGET_COVERAGE(KOVA_LABEL, P_KOVA_LabelDraw, P_KOVA_LabelArea),
                                            KOVA_WIDGET_NEW(SLABEL_t, KOVA_LABEL_NEW, KOVA_LABEL_RAM)};

KOVA_RECORD_SIZE(SLABEL_t, KOVA_LABEL_RAM);
// The shared formatter picks the value field by these numbers, so a reordered enum would show the
// wrong one.
static_assert(SLABEL_ASCII == 0 && SLABEL_I32 == 1 && SLABEL_FLOAT == 2,
              "kinds as P_KOVA_WidgetValueText numbers them");

SLABEL_t* KOVA_LabelCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
  return (SLABEL_t*)P_KOVA_WidgetCreateRect(KOVA_LABEL_TYPE, x, y, w, h);
}

void KOVA_LabelSetStyle(SLABEL_t* ptr, STYLE_TYP_t style) {
  P_KOVA_WidgetSet(KOVA_LABEL_TYPE, ptr, &SLABEL_t::style, style);
}

void KOVA_LabelSetPanelVisible(SLABEL_t* ptr, bool visible) {
  P_KOVA_WidgetSetFlag(KOVA_LABEL_TYPE, ptr, SLABEL_PANEL, visible);
}

void KOVA_LabelSetFrameSize(SLABEL_t* ptr, uint8_t px) { P_KOVA_WidgetSet(KOVA_LABEL_TYPE, ptr, &SLABEL_t::frame_size, px); }

void KOVA_LabelSetColor(SLABEL_t* ptr, uint16_t c1, uint16_t c2, uint16_t c3) {
  P_KOVA_WidgetSetColors(KOVA_LABEL_TYPE, ptr, c1, c2, c3);
}

void KOVA_LabelSetText(SLABEL_t* ptr, const char* txt) {
  P_KOVA_WidgetSet(KOVA_LABEL_TYPE, ptr, &SLABEL_t::typ, SLABEL_ASCII);
  P_KOVA_WidgetSet(KOVA_LABEL_TYPE, ptr, &SLABEL_t::txt_ptr, txt);
}

void KOVA_LabelSetInt(SLABEL_t* ptr, int32_t value) {
  P_KOVA_WidgetSet(KOVA_LABEL_TYPE, ptr, &SLABEL_t::typ, SLABEL_I32);
  P_KOVA_WidgetSet(KOVA_LABEL_TYPE, ptr, &SLABEL_t::i32_value, value);
}

void KOVA_LabelSetFloat(SLABEL_t* ptr, float value) {
  P_KOVA_WidgetSet(KOVA_LABEL_TYPE, ptr, &SLABEL_t::typ, SLABEL_FLOAT);
  P_KOVA_WidgetSet(KOVA_LABEL_TYPE, ptr, &SLABEL_t::f_value, value);
}

void KOVA_LabelSetNumFormat(SLABEL_t* ptr, uint8_t digits, bool padding) {
  P_KOVA_WidgetSet(KOVA_LABEL_TYPE, ptr, &SLABEL_t::digits, digits);
  P_KOVA_WidgetSetFlag(KOVA_LABEL_TYPE, ptr, SLABEL_PADDING, padding);
}

void KOVA_LabelSetFont(SLABEL_t* ptr, ZR_Font* font) { P_KOVA_WidgetSetFont(KOVA_LABEL_TYPE, ptr, font); }

void KOVA_LabelSetAlignment(SLABEL_t* ptr, SLABEL_ALIGN_t align) {
  P_KOVA_WidgetSet(KOVA_LABEL_TYPE, ptr, &SLABEL_t::align, align);
}

void KOVA_LabelInit(void) { P_KOVA_WidgetEmpty(KOVA_LABEL_TYPE); }

void KOVA_LabelUpdate(void) { P_KOVA_TypesRedraw(KOVA_LABEL_TYPE); }

void P_KOVA_LabelDraw(SLABEL_t* ptr) {
  if (!P_KOVA_WidgetDrawStart(ptr)) return;

  // d: how far the panel's border reaches in; left and right alignment
  // keep the text clear of it.
  uint16_t d = 0;
  if ((ptr->status & SLABEL_PANEL) != 0) {
    d = P_KOVA_WidgetDrawBox(ptr->xpos, ptr->ypos, ptr->width, ptr->height, ptr->style, ptr->frame_size, ptr->col_frame,
                             ptr->col_back);
  }

  // Centred vertically without the border inset; horizontally placed only
  // when the text is narrower than the label, otherwise from xpos.
  const char* text = P_KOVA_WidgetValueText(ptr, (ptr->status & SLABEL_PADDING) != 0);
  P_KOVA_WidgetDrawAligned(ptr->xpos, ptr->ypos, ptr->width, ptr->height, text, ptr->font, d, ptr->align,
                           ptr->col_text, ptr->col_back);
}
