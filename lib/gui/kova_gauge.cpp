// SPDX-License-Identifier: MIT
// Gauge widget.
#include "kova_gauge.h"

KOVA_GAUGE_t KOVA_GAUGE;

namespace {

// A new gauge: the lowered box look, the bar from the left, range 0 to 100
// at 0.
constexpr SGAUGE_t P_KOVA_GaugeDefaults(void) {
  SGAUGE_t g = P_KOVA_WidgetBoxLook<SGAUGE_t>(STYLE_LOWERED);
  g.typ = SGAUGE_RL;
  g.min_value = 0;
  g.max_value = 100;
  g.akt_value = 0;
  return g;
}
constexpr SGAUGE_t KOVA_GAUGE_NEW = P_KOVA_GaugeDefaults();

}  // namespace

const KOVA_WIDGET_TYPE_t KOVA_GAUGE_TYPE = {&KOVA_GAUGE.update, KOVA_GaugeInit, nullptr, nullptr,
                                            KOVA_WIDGET_COVERS_RECT(KOVA_GAUGE, P_KOVA_GaugeDraw),
                                            KOVA_WIDGET_NEW(SGAUGE_t, KOVA_GAUGE_NEW, KOVA_GAUGE_RAM)};

KOVA_RECORD_SIZE(SGAUGE_t, KOVA_GAUGE_RAM);

SGAUGE_t* KOVA_GaugeCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
  return (SGAUGE_t*)P_KOVA_WidgetCreateRect(KOVA_GAUGE_TYPE, x, y, w, h);
}

void KOVA_GaugeSetTyp(SGAUGE_t* ptr, SGAUGE_TYP_t typ) { P_KOVA_WidgetSet(KOVA_GAUGE_TYPE, ptr, &SGAUGE_t::typ, typ); }

void KOVA_GaugeSetStyle(SGAUGE_t* ptr, STYLE_TYP_t style) {
  P_KOVA_WidgetSet(KOVA_GAUGE_TYPE, ptr, &SGAUGE_t::style, style);
}

void KOVA_GaugeSetFrameSize(SGAUGE_t* ptr, uint8_t px) { P_KOVA_WidgetSet(KOVA_GAUGE_TYPE, ptr, &SGAUGE_t::frame_size, px); }

void KOVA_GaugeSetColor(SGAUGE_t* ptr, uint16_t c1, uint16_t c2) {
  P_KOVA_WidgetSet(KOVA_GAUGE_TYPE, ptr, &SGAUGE_t::col_frame, c1);
  P_KOVA_WidgetSet(KOVA_GAUGE_TYPE, ptr, &SGAUGE_t::col_back, c2);
}

void KOVA_GaugeSetMinMax(SGAUGE_t* ptr, int32_t min, int32_t max) {
  P_KOVA_WidgetSetRange(KOVA_GAUGE_TYPE, ptr, &SGAUGE_t::min_value, &SGAUGE_t::max_value, &SGAUGE_t::akt_value, min, max);
}

void KOVA_GaugeSetValue(SGAUGE_t* ptr, int32_t value) {
  P_KOVA_WidgetSetInRange(KOVA_GAUGE_TYPE, ptr, &SGAUGE_t::akt_value, &SGAUGE_t::min_value, &SGAUGE_t::max_value, value);
}

int32_t KOVA_GaugeGetValue(SGAUGE_t* ptr) { return ptr == nullptr ? 0 : ptr->akt_value; }

void KOVA_GaugeInit(void) { P_KOVA_WidgetEmpty(KOVA_GAUGE_TYPE); }

void KOVA_GaugeUpdate(void) { P_KOVA_TypesRedraw(KOVA_GAUGE_TYPE); }

void P_KOVA_GaugeDraw(SGAUGE_t* ptr) {
  if (!P_KOVA_WidgetDrawStart(ptr)) return;
  const uint16_t x = ptr->xpos, y = ptr->ypos, w = ptr->width, h = ptr->height;

  // Every style but flat keeps an inset of 2 for a 3D frame, even a style
  // that draws none.
  const bool flat = ptr->style == STYLE_FLAT;
  const uint8_t frame_size = flat ? ptr->frame_size : 0;
  const uint16_t px = flat ? P_KOVA_ScreenBoxInset(w, h, STYLE_FLAT, frame_size) : 2;
  const uint16_t iw = (uint16_t)(w - 2 * px), ih = (uint16_t)(h - 2 * px);
  const bool across = ptr->typ == SGAUGE_RL || ptr->typ == SGAUGE_LR;
  const uint16_t d = across ? iw : ih;
  const uint16_t d2 = P_KOVA_WidgetBarLength(d, ptr->min_value, ptr->max_value, ptr->akt_value);
  const uint16_t rest = (uint16_t)(d - d2);

  // The inside not covered by the bar is in the background colour; an
  // unknown direction leaves the whole inside in the bar colour.
  const uint16_t ix = (uint16_t)(x + px), iy = (uint16_t)(y + px);
  KOVA_HOLES_t empty = {0, {}};
  if (ptr->typ <= SGAUGE_BT) {
    // The bar of RL and TB starts at the left or top inner edge, the empty
    // part after it; LR and BT the other way round.
    KOVA_RECT_t e = {ix, iy, iw, ih};
    const uint16_t skip = (ptr->typ == SGAUGE_RL || ptr->typ == SGAUGE_TB) ? d2 : 0;
    if (across) {
      e.x = (uint16_t)(e.x + skip);
      e.w = rest;
    } else {
      e.y = (uint16_t)(e.y + skip);
      e.h = rest;
    }
    P_KOVA_ScreenHoleAdd(&empty, e);
  }
  // The body in the bar colour with its border, around the empty part,
  // then the empty part: each pixel once.
  P_KOVA_ScreenDrawBox(x, y, w, h, ptr->style, frame_size, ptr->col_frame, ptr->col_frame, &empty);
  if (empty.n != 0) {
    const KOVA_RECT_t& e = empty.r[0];
    KOVA_ScreenDrawFullRect(e.x, e.y, e.w, e.h, ptr->col_back);
  }
}
