// SPDX-License-Identifier: MIT
// Slider widget.
#include "kova_slider.h"

KOVA_SLIDER_t KOVA_SLIDER;

namespace {

// A new slider: horizontal, 3D with arrows, range 0 to 100 at 0, step 10.
constexpr SSLIDER_t P_KOVA_SliderDefaults(void) {
  SSLIDER_t s{};
  s.typ = SSLIDER_H;
  s.frame_size = 1;
  s.col_frame = KOVA_COL_BLACK;
  s.col_back = KOVA_COL_BACK;
  s.min_value = 0;
  s.max_value = 100;
  s.akt_value = 0;
  s.step_value = 10;
  s.status = SSLIDER_3D | SSLIDER_ARROWS | KOVA_STATUS_REDRAW;
  return s;
}
constexpr SSLIDER_t KOVA_SLIDER_NEW = P_KOVA_SliderDefaults();

}  // namespace

KOVA_RECORD_SIZE(SSLIDER_t, KOVA_SLIDER_RAM);

namespace {

bool old_status = false;  // the panel was pressed at the previous poll

bool P_KOVA_SliderKnownTyp(const SSLIDER_t* ptr) { return ptr->typ == SSLIDER_H || ptr->typ == SSLIDER_V; }

// A new press on a slider: the second half raises the value by one step,
// the first half (its middle included) lowers it, each stopping at the
// limit. A change is drawn at once, then reported; a slider already at the
// limit in that direction, or of an unknown kind, only takes the press.
void P_KOVA_SliderPress(SSLIDER_t* ptr, uint16_t x, uint16_t y) {
  if (!P_KOVA_SliderKnownTyp(ptr)) return;
  const bool up = P_KOVA_WidgetSecondHalf(ptr, x, y, ptr->typ == SSLIDER_V);
  if (up ? ptr->akt_value >= ptr->max_value : ptr->akt_value <= ptr->min_value) return;
  ptr->akt_value = P_KOVA_WidgetStepInt(ptr->akt_value, ptr->step_value, up, ptr->min_value, ptr->max_value);
  P_KOVA_SliderDraw(ptr);
  if (ptr->fkt_ptr != nullptr) ptr->fkt_ptr(ptr->akt_value);
}

}  // namespace

SSLIDER_t* KOVA_SliderCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
  return (SSLIDER_t*)P_KOVA_WidgetCreateRect(KOVA_SLIDER_TYPE, x, y, w, h);
}

void KOVA_SliderSetTyp(SSLIDER_t* ptr, SSLIDER_TYP_t typ) { P_KOVA_WidgetSet(KOVA_SLIDER_TYPE, ptr, &SSLIDER_t::typ, typ); }

void KOVA_SliderSetStyle(SSLIDER_t* ptr, STYLE_TYP_t style) {
  P_KOVA_WidgetSetFlag(KOVA_SLIDER_TYPE, ptr, SSLIDER_3D, style != STYLE_FLAT);
}

void KOVA_SliderSetArrowVisible(SSLIDER_t* ptr, bool visible) {
  P_KOVA_WidgetSetFlag(KOVA_SLIDER_TYPE, ptr, SSLIDER_ARROWS, visible);
}

void KOVA_SliderSetFrameSize(SSLIDER_t* ptr, uint8_t px) {
  P_KOVA_WidgetSet(KOVA_SLIDER_TYPE, ptr, &SSLIDER_t::frame_size, px);
}

void KOVA_SliderSetColor(SSLIDER_t* ptr, uint16_t c1, uint16_t c2) {
  P_KOVA_WidgetSet(KOVA_SLIDER_TYPE, ptr, &SSLIDER_t::col_frame, c1);
  P_KOVA_WidgetSet(KOVA_SLIDER_TYPE, ptr, &SSLIDER_t::col_back, c2);
}

void KOVA_SliderSetMinMax(SSLIDER_t* ptr, int32_t min, int32_t max) {
  P_KOVA_WidgetSetRange(KOVA_SLIDER_TYPE, ptr, &SSLIDER_t::min_value, &SSLIDER_t::max_value, &SSLIDER_t::akt_value, min,
                        max);
}

void KOVA_SliderSetStep(SSLIDER_t* ptr, uint16_t step) {
  P_KOVA_WidgetSet(KOVA_SLIDER_TYPE, ptr, &SSLIDER_t::step_value, step == 0 ? (uint16_t)1 : step);
}

void KOVA_SliderSetValue(SSLIDER_t* ptr, int32_t value) {
  P_KOVA_WidgetSetInRange(KOVA_SLIDER_TYPE, ptr, &SSLIDER_t::akt_value, &SSLIDER_t::min_value, &SSLIDER_t::max_value,
                          value);
}

int32_t KOVA_SliderGetValue(SSLIDER_t* ptr) { return ptr == nullptr ? 0 : ptr->akt_value; }

void KOVA_SliderSetHandler(SSLIDER_t* ptr, void* fkt_ptr) { P_KOVA_WidgetSetHandler(ptr, fkt_ptr); }

namespace {

constexpr KOVA_WIDGET_TOUCH_t KOVA_SLIDER_TOUCH = P_KOVA_WidgetTouchOf<P_KOVA_WidgetHitRectAt, P_KOVA_SliderPress>(KOVA_SLIDER_TYPE, old_status, nullptr);

}  // namespace

const KOVA_WIDGET_TYPE_t KOVA_SLIDER_TYPE = {&KOVA_SLIDER.update, KOVA_SliderInit, &KOVA_SLIDER_TOUCH,
                                             nullptr, KOVA_WIDGET_COVERS_RECT(KOVA_SLIDER, P_KOVA_SliderDraw),
                                             KOVA_WIDGET_NEW(SSLIDER_t, KOVA_SLIDER_NEW, KOVA_SLIDER_RAM)};

void KOVA_SliderInit(void) { P_KOVA_WidgetEmptyTouch(KOVA_SLIDER_TOUCH); }

void KOVA_SliderUpdate(void) { P_KOVA_TypesRedraw(KOVA_SLIDER_TYPE); }

bool KOVA_SliderTouch(bool pressed, uint16_t x, uint16_t y, bool blocked) {
  return P_KOVA_WidgetTouchFrame(pressed, x, y, blocked, KOVA_SLIDER_TOUCH);
}

// The track lowered in 3D (or flat), then, if the slider is long enough,
// the arrow buttons at both ends and the knob, which lies `offset` pixels
// along the free track: the share of the value in the range.
void P_KOVA_SliderDraw(SSLIDER_t* ptr) {
  if (!P_KOVA_WidgetDrawStart(ptr)) return;

  const bool look3d = (ptr->status & SSLIDER_3D) != 0;
  const uint16_t x = ptr->xpos, y = ptr->ypos, w = ptr->width, h = ptr->height;
  const uint16_t c1 = ptr->col_frame, c2 = ptr->col_back;
  const STYLE_TYP_t style = look3d ? STYLE_LOWERED : STYLE_FLAT;
  const uint16_t d = P_KOVA_ScreenBoxInset(w, h, style, ptr->frame_size);

  // Arrows and knob are squares of one size across the track.
  const bool vertical = ptr->typ == SSLIDER_V;
  const KOVA_BTN_PAIR_t btn = P_KOVA_WidgetButtonPair(x, y, w, h, d, vertical);
  const uint16_t s = btn.size;
  const bool arrows = (ptr->status & SSLIDER_ARROWS) != 0;
  const uint32_t along = vertical ? h : w;
  const uint32_t used = (arrows ? 3u * s : (uint32_t)s) + 2u * d;
  // Without room, or of an unknown type, the background alone.
  const bool room = P_KOVA_SliderKnownTyp(ptr) && used < along;

  uint16_t kx = 0, ky = 0;
  KOVA_HOLES_t squares = {0, {}};
  if (room) {
    const uint16_t track = (uint16_t)(along - used);
    const uint16_t offset = P_KOVA_WidgetBarLength(track, ptr->min_value, ptr->max_value, ptr->akt_value);
    const uint16_t knob = (uint16_t)((vertical ? y : x) + d + (arrows ? s : 0) + offset);
    kx = vertical ? btn.x1 : knob;
    ky = vertical ? knob : btn.y1;
    // The track around the buttons and the knob, which paint their squares wholly.
    if (arrows) P_KOVA_WidgetButtonPairHoles(btn, &squares);
    P_KOVA_ScreenHoleAdd(&squares, KOVA_RECT_t{kx, ky, s, s});
  }
  P_KOVA_ScreenDrawBox(x, y, w, h, style, ptr->frame_size, c1, c2, &squares);
  if (!room) return;
  if (arrows) {
    P_KOVA_WidgetArrowBtn(btn.x1, btn.y1, s, vertical ? SARROW_UP : SARROW_LEFT, c1, c2, look3d);
    P_KOVA_WidgetArrowBtn(btn.x2, btn.y2, s, vertical ? SARROW_DOWN : SARROW_RIGHT, c1, c2, look3d);
  }
  P_KOVA_WidgetDrawBox(kx, ky, s, s, look3d ? STYLE_RAISED : STYLE_FLAT, 0, c1, c1);
}
