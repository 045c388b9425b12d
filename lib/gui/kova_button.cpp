// SPDX-License-Identifier: MIT
// Button widget.
#include "kova_button.h"

KOVA_BUTTON_t KOVA_BUTTON;

namespace {

// A new button: an inactive 3D push button, black on the default
// background, with its caption in the large font.
constexpr SBUTTON_t P_KOVA_ButtonDefaults(void) {
  SBUTTON_t b{};
  b.mode = SBUTTON_PUSH;
  b.frame_size = 1;
  b.col_frame = KOVA_COL_BLACK;
  b.col_back = KOVA_COL_BACK;
  b.font = &Arial_13x19;
  b.status = SBUTTON_3D | KOVA_STATUS_REDRAW;
  return b;
}
constexpr SBUTTON_t KOVA_BUTTON_NEW = P_KOVA_ButtonDefaults();

}  // namespace

// With 4-byte pointers the fields end at byte 33 and alignment rounds the record up to 36, the
// figure KOVA_ButtonCreate also passes on; a changed field can change it.
KOVA_RECORD_SIZE(SBUTTON_t, KOVA_BUTTON_RAM);

namespace {

bool old_status = false;  // the panel was pressed at the previous poll

// A new press on a button: a push button becomes active, a push-pull
// button toggles; any other mode takes the press and does nothing.
void P_KOVA_ButtonPress(SBUTTON_t* ptr) {
  P_KOVA_WidgetPushPress(KOVA_BUTTON_TYPE, ptr, SBUTTON_AKTIV, SBUTTON_PUSH, SBUTTON_PUSHPULL);
}

// The panel is released: every active push button of the active window
// is released, wherever the finger lifted.
void P_KOVA_ButtonRelease(void) {
  P_KOVA_WidgetPushRelease<SBUTTON_t>(KOVA_BUTTON_TYPE, SBUTTON_AKTIV, SBUTTON_PUSH);
}

}  // namespace

SBUTTON_t* KOVA_ButtonCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
  return (SBUTTON_t*)P_KOVA_WidgetCreateRect(KOVA_BUTTON_TYPE, x, y, w, h);
}

void KOVA_ButtonSetMode(SBUTTON_t* ptr, SBUTTON_MODE_t mode) {
  P_KOVA_WidgetSet(KOVA_BUTTON_TYPE, ptr, &SBUTTON_t::mode, mode);
}

void KOVA_ButtonSetStyle(SBUTTON_t* ptr, STYLE_TYP_t style) {
  P_KOVA_WidgetSetFlag(KOVA_BUTTON_TYPE, ptr, SBUTTON_3D, style != STYLE_FLAT);
}

void KOVA_ButtonSetFrameSize(SBUTTON_t* ptr, uint8_t px) {
  P_KOVA_WidgetSet(KOVA_BUTTON_TYPE, ptr, &SBUTTON_t::frame_size, px);
}

void KOVA_ButtonSetColor(SBUTTON_t* ptr, uint16_t c1, uint16_t c2) {
  P_KOVA_WidgetSet(KOVA_BUTTON_TYPE, ptr, &SBUTTON_t::col_frame, c1);
  P_KOVA_WidgetSet(KOVA_BUTTON_TYPE, ptr, &SBUTTON_t::col_back, c2);
}

void KOVA_ButtonSetText(SBUTTON_t* ptr, const char* txt) { P_KOVA_WidgetSet(KOVA_BUTTON_TYPE, ptr, &SBUTTON_t::txt_ptr, txt); }

void KOVA_ButtonSetFont(SBUTTON_t* ptr, ZR_Font* font) { P_KOVA_WidgetSetFont(KOVA_BUTTON_TYPE, ptr, font); }

void KOVA_ButtonSetAktiv(SBUTTON_t* ptr, bool aktiv) {
  P_KOVA_WidgetSetFlag(KOVA_BUTTON_TYPE, ptr, SBUTTON_AKTIV, aktiv);
}

void KOVA_ButtonSetHandler(SBUTTON_t* ptr, void* fkt_ptr) { P_KOVA_WidgetSetHandler(ptr, fkt_ptr); }

bool KOVA_ButtonIsAktiv(SBUTTON_t* ptr) { return P_KOVA_WidgetFlag(ptr, SBUTTON_AKTIV); }

namespace {

constexpr KOVA_WIDGET_TOUCH_t KOVA_BUTTON_TOUCH = P_KOVA_WidgetTouchOf<P_KOVA_WidgetHitRectAt, P_KOVA_ButtonPress>(KOVA_BUTTON_TYPE, old_status, P_KOVA_ButtonRelease);

}  // namespace

const KOVA_WIDGET_TYPE_t KOVA_BUTTON_TYPE = {&KOVA_BUTTON.update, KOVA_ButtonInit, &KOVA_BUTTON_TOUCH,
                                             nullptr, KOVA_WIDGET_COVERS_RECT(KOVA_BUTTON, P_KOVA_ButtonDraw),
                                             KOVA_WIDGET_NEW(SBUTTON_t, KOVA_BUTTON_NEW, KOVA_BUTTON_RAM)};

void KOVA_ButtonInit(void) { P_KOVA_WidgetEmptyTouch(KOVA_BUTTON_TOUCH); }

void KOVA_ButtonUpdate(void) { P_KOVA_TypesRedraw(KOVA_BUTTON_TYPE); }

bool KOVA_ButtonTouch(bool pressed, uint16_t x, uint16_t y, bool blocked) {
  return P_KOVA_WidgetTouchFrame(pressed, x, y, blocked, KOVA_BUTTON_TOUCH);
}

void P_KOVA_ButtonDraw(SBUTTON_t* ptr) {
  if (!P_KOVA_WidgetDrawStart(ptr)) return;

  // An active button swaps its two colours.
  const bool aktiv = (ptr->status & SBUTTON_AKTIV) != 0;
  const uint16_t edge = aktiv ? ptr->col_back : ptr->col_frame;
  const uint16_t face = aktiv ? ptr->col_frame : ptr->col_back;
  STYLE_TYP_t style = STYLE_FLAT;
  if ((ptr->status & SBUTTON_3D) != 0) style = aktiv ? STYLE_LOWERED : STYLE_RAISED;
  P_KOVA_WidgetDrawBox(ptr->xpos, ptr->ypos, ptr->width, ptr->height, style, ptr->frame_size, edge, face);

  if (ptr->txt_ptr == nullptr || ptr->txt_ptr[0] == 0) return;
  const uint16_t fw = ptr->font->width, fh = ptr->font->height;
  const uint16_t tw = (uint16_t)(P_KOVA_WidgetTextLength(ptr->txt_ptr) * fw);
  KOVA_ScreenDrawString(P_KOVA_WidgetCentre(ptr->xpos, ptr->width, tw), P_KOVA_WidgetCentre(ptr->ypos, ptr->height, fh),
                        ptr->txt_ptr, ptr->font, edge, face);
}
