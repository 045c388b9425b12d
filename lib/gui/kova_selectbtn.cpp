// SPDX-License-Identifier: MIT
// Select button widget.
#include "kova_selectbtn.h"

KOVA_SELECTBTN_t KOVA_SELECTBTN;
namespace {

// A new select button: horizontal, no items, none shown, 3D with arrows,
// black text on the default background.
constexpr SSELECTBTN_t P_KOVA_SelectButtonDefaults(void) {
  SSELECTBTN_t b{};
  b.typ = SSELECTBTN_H;
  b.frame_size = 1;
  b.col_text = KOVA_COL_BLACK;
  b.col_frame = KOVA_COL_BLACK;
  b.col_back = KOVA_COL_BACK;
  b.item_aktiv = -1;
  b.font = &Arial_10x15;
  b.status = KOVA_STATUS_REDRAW | SSELECTBTN_ARROWS | SSELECTBTN_3D;
  return b;
}
constexpr SSELECTBTN_t KOVA_SELECTBTN_NEW = P_KOVA_SelectButtonDefaults();

}  // namespace

KOVA_RECORD_SIZE(SSELECTBTN_t, KOVA_SELECTBTN_RAM);

namespace {

bool old_status = false;  // the panel was pressed at the previous poll

// Any value but SSELECTBTN_V counts as horizontal. Drawing and pressing both ask here, so the
// arrows shown and the halves that react stay in agreement.
bool P_KOVA_SelectButtonVertical(const SSELECTBTN_t* ptr) { return ptr->typ == SSELECTBTN_V; }

bool P_KOVA_SelectButtonHit(SSELECTBTN_t* ptr, uint16_t x, uint16_t y) {
  return P_KOVA_ItemsHit(ptr, x, y, ptr->height);
}

// A new press steps one item forward on the second half and back on the
// first, and stops at either end. Whether the arrows are shown plays no
// part; at an end the press is taken and nothing happens.
void P_KOVA_SelectButtonPress(SSELECTBTN_t* ptr, uint16_t x, uint16_t y) {
  // Signed, because -1 stands for no shown item. With 3 items the forward half goes 0, 1, 2 and
  // then stays, as 2 < 2 fails; from -1 it leads to 0, while the back half leaves -1 alone.
  int32_t index = ptr->item_aktiv;
  if (P_KOVA_WidgetSecondHalf(ptr, x, y, P_KOVA_SelectButtonVertical(ptr))) {
    if (index < (int32_t)ptr->item_cnt - 1) index++;
  } else if (index > 0) {
    index--;
  }
  // Called with an unchanged index too; telling that case apart is left to P_KOVA_ItemChoose.
  P_KOVA_ItemChoose(ptr, index, P_KOVA_SelectButtonDraw);
}

// The two arrow buttons at the ends of a box with inset d, and whether
// they fit; when not, nothing is drawn inside the box.
KOVA_BTN_PAIR_t P_KOVA_SelectButtonPair(const SSELECTBTN_t* ptr, uint16_t d, bool* fit) {
  const bool vertical = P_KOVA_SelectButtonVertical(ptr);
  const KOVA_BTN_PAIR_t btn = P_KOVA_WidgetButtonPair(ptr->xpos, ptr->ypos, ptr->width, ptr->height, d, vertical);
  *fit = 2 * (btn.size + d) < (vertical ? ptr->height : ptr->width);
  return btn;
}

void P_KOVA_SelectButtonDrawArrows(const SSELECTBTN_t* ptr, const KOVA_BTN_PAIR_t& btn, bool look3d) {
  const bool vertical = P_KOVA_SelectButtonVertical(ptr);
  const uint16_t c1 = ptr->col_back, c2 = ptr->col_frame;
  P_KOVA_WidgetArrowBtn(btn.x1, btn.y1, btn.size, vertical ? SARROW_UP : SARROW_LEFT, c2, c1, look3d);
  P_KOVA_WidgetArrowBtn(btn.x2, btn.y2, btn.size, vertical ? SARROW_DOWN : SARROW_RIGHT, c2, c1, look3d);
}

}  // namespace

SSELECTBTN_t* KOVA_SelectButtonCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
  return (SSELECTBTN_t*)P_KOVA_WidgetCreateRect(KOVA_SELECTBTN_TYPE, x, y, w, h);
}

void KOVA_SelectButtonSetTyp(SSELECTBTN_t* ptr, SSELECTBTN_TYP_t typ) {
  P_KOVA_WidgetSet(KOVA_SELECTBTN_TYPE, ptr, &SSELECTBTN_t::typ, typ);
}

void KOVA_SelectButtonSetStyle(SSELECTBTN_t* ptr, STYLE_TYP_t style) {
  P_KOVA_WidgetSetFlag(KOVA_SELECTBTN_TYPE, ptr, SSELECTBTN_3D, style != STYLE_FLAT);
}

void KOVA_SelectButtonSetArrowVisible(SSELECTBTN_t* ptr, bool visible) {
  P_KOVA_WidgetSetFlag(KOVA_SELECTBTN_TYPE, ptr, SSELECTBTN_ARROWS, visible);
}

void KOVA_SelectButtonSetFrameSize(SSELECTBTN_t* ptr, uint8_t px) {
  P_KOVA_WidgetSet(KOVA_SELECTBTN_TYPE, ptr, &SSELECTBTN_t::frame_size, px);
}

void KOVA_SelectButtonSetColor(SSELECTBTN_t* ptr, uint16_t c1, uint16_t c2, uint16_t c3) {
  P_KOVA_WidgetSetColors(KOVA_SELECTBTN_TYPE, ptr, c1, c2, c3);
}

void KOVA_SelectButtonSetFont(SSELECTBTN_t* ptr, ZR_Font* font) { P_KOVA_WidgetSetFont(KOVA_SELECTBTN_TYPE, ptr, font); }

void KOVA_SelectButtonAddItem(SSELECTBTN_t* ptr, const char* txt) { P_KOVA_ItemAdd(KOVA_SELECTBTN, ptr, txt); }

void KOVA_SelectButtonDeleteItem(SSELECTBTN_t* ptr, uint16_t pos) { P_KOVA_ItemDelete(KOVA_SELECTBTN, ptr, pos); }

void KOVA_SelectButtonInsertItem(SSELECTBTN_t* ptr, uint16_t pos, const char* txt) {
  P_KOVA_ItemInsert(KOVA_SELECTBTN, ptr, pos, txt);
}

void KOVA_SelectButtonSetItem(SSELECTBTN_t* ptr, uint16_t pos, const char* txt) {
  P_KOVA_ItemSet(KOVA_SELECTBTN, ptr, pos, txt);
}

char* KOVA_SelectButtonGetItem(SSELECTBTN_t* ptr, uint16_t pos) { return P_KOVA_ItemGet(ptr, pos); }

uint16_t KOVA_SelectButtonGetItemCnt(SSELECTBTN_t* ptr) { return P_KOVA_ItemGetCnt(ptr); }

void KOVA_SelectButtonSetAktivItemNr(SSELECTBTN_t* ptr, uint16_t pos) { P_KOVA_ItemSetAktiv(KOVA_SELECTBTN_TYPE, ptr, pos); }

int16_t KOVA_SelectButtonGetAktivItemNr(SSELECTBTN_t* ptr) { return P_KOVA_ItemGetAktiv(ptr); }

void KOVA_SelectButtonSetHandler(SSELECTBTN_t* ptr, void* fkt_ptr) { P_KOVA_WidgetSetHandler(ptr, fkt_ptr); }

namespace {

constexpr KOVA_WIDGET_TOUCH_t KOVA_SELECTBTN_TOUCH = P_KOVA_WidgetTouchOf<P_KOVA_SelectButtonHit, P_KOVA_SelectButtonPress>(KOVA_SELECTBTN_TYPE, old_status, nullptr);

}  // namespace

const KOVA_WIDGET_TYPE_t KOVA_SELECTBTN_TYPE = {&KOVA_SELECTBTN.update, KOVA_SelectButtonInit, &KOVA_SELECTBTN_TOUCH, nullptr, KOVA_WIDGET_COVERS_RECT(KOVA_SELECTBTN, P_KOVA_SelectButtonDraw),
                                                KOVA_WIDGET_NEW(SSELECTBTN_t, KOVA_SELECTBTN_NEW, KOVA_SELECTBTN_RAM)};

void KOVA_SelectButtonInit(void) { P_KOVA_WidgetEmptyTouch(KOVA_SELECTBTN_TOUCH); }

void KOVA_SelectButtonUpdate(void) { P_KOVA_TypesRedraw(KOVA_SELECTBTN_TYPE); }

bool KOVA_SelectButtonTouch(bool pressed, uint16_t x, uint16_t y, bool blocked) {
  return P_KOVA_WidgetTouchFrame(pressed, x, y, blocked, KOVA_SELECTBTN_TOUCH);
}

void P_KOVA_SelectButtonDraw(SSELECTBTN_t* ptr) {
  if (!P_KOVA_WidgetDrawStart(ptr)) return;

  const uint16_t x = ptr->xpos, y = ptr->ypos, w = ptr->width, h = ptr->height;
  const bool look3d = (ptr->status & SSELECTBTN_3D) != 0;
  const STYLE_TYP_t style = look3d ? STYLE_LOWERED : STYLE_FLAT;
  const uint16_t d = P_KOVA_ScreenBoxInset(w, h, style, ptr->frame_size);
  const bool arrows = (ptr->status & SSELECTBTN_ARROWS) != 0;
  bool fit = false;
  const KOVA_BTN_PAIR_t btn = P_KOVA_SelectButtonPair(ptr, d, &fit);
  // The body around the buttons, which paint their squares wholly.
  KOVA_HOLES_t squares = {0, {}};
  if (arrows && fit) P_KOVA_WidgetButtonPairHoles(btn, &squares);
  P_KOVA_ScreenDrawBox(x, y, w, h, style, ptr->frame_size, ptr->col_frame, ptr->col_back, &squares);
  if (arrows) {
    if (!fit) return;
    P_KOVA_SelectButtonDrawArrows(ptr, btn, look3d);
  }

  P_KOVA_ItemShowFirst(ptr);
  if (ptr->item_aktiv < 0) return;
  const char* txt = P_KOVA_ItemGet(ptr, (uint16_t)ptr->item_aktiv);
  if (txt[0] == 0) return;
  // Centred in the whole box, the buttons included.
  const uint16_t tw = (uint16_t)(P_KOVA_WidgetTextLength(txt) * ptr->font->width);
  KOVA_ScreenDrawString(P_KOVA_WidgetCentre(x, w, tw), P_KOVA_WidgetCentre(y, h, ptr->font->height), txt, ptr->font,
                        ptr->col_text, ptr->col_back);
}
