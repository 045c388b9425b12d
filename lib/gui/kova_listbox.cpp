// SPDX-License-Identifier: MIT
// Listbox widget.
#include "kova_listbox.h"

KOVA_LISTBOX_t KOVA_LISTBOX;
namespace {

// A new listbox: no items, none selected, 3D with its slider 20 pixels
// wide, black items on the default background.
constexpr SLISTBOX_t P_KOVA_ListboxDefaults(void) {
  SLISTBOX_t l{};
  l.frame_size = 1;
  l.col_text = KOVA_COL_BLACK;
  l.col_frame = KOVA_COL_BLACK;
  l.col_back = KOVA_COL_BACK;
  l.strlist = nullptr;
  l.item_cnt = 0;
  l.item_aktiv = -1;
  l.slider_size = 20;
  l.item_first = -1;
  l.font = &Arial_10x15;
  l.status = KOVA_STATUS_REDRAW | SLISTBOX_SLIDER | SLISTBOX_3D;
  return l;
}
constexpr SLISTBOX_t KOVA_LISTBOX_NEW = P_KOVA_ListboxDefaults();

}  // namespace

KOVA_RECORD_SIZE(SLISTBOX_t, KOVA_LISTBOX_RAM);

namespace {

bool old_status = false;  // the panel was pressed at the previous poll

const uint16_t KOVA_LISTBOX_INSET_3D = 2;  // the 3D frame's two pixels

bool P_KOVA_ListboxIs3D(const SLISTBOX_t* ptr) { return (ptr->status & SLISTBOX_3D) != 0; }

// The item of the top row: none without items; the first item while the
// stored one is not an item (never scrolled yet, or items were deleted).
void P_KOVA_ListboxFirstInRange(SLISTBOX_t* ptr) {
  if (ptr->item_cnt == 0) {
    ptr->item_first = -1;
  } else if (ptr->item_first < 0 || ptr->item_first >= (int16_t)ptr->item_cnt) {
    ptr->item_first = 0;
  }
}

// Left edge of a column that begins `back` pixels before the right end of
// the box; a column wider than the box begins at its left edge instead of
// outside it (or, wrapped, at the far edge of the screen).
uint16_t P_KOVA_ListboxColumn(uint16_t x, uint16_t w, uint16_t back) {
  return back <= w ? (uint16_t)(x + w - back) : x;
}

// Only a listbox with items takes a touch.
bool P_KOVA_ListboxHit(SLISTBOX_t* ptr, uint16_t x, uint16_t y) {
  return ptr->item_cnt > 0 && P_KOVA_HitRect(ptr, x, y);
}

// The slider column is the rightmost slider_size columns while it is
// shown, whether or not its buttons fit.
bool P_KOVA_ListboxInSlider(const SLISTBOX_t* ptr, uint16_t x) {
  return (ptr->status & SLISTBOX_SLIDER) != 0 && (int32_t)x > (int32_t)ptr->xpos + ptr->width - ptr->slider_size;
}

// One item further down or up; scrolling down stops with the last item in
// the top row. Redrawn at once when it moved.
void P_KOVA_ListboxScroll(SLISTBOX_t* ptr, bool down) {
  if (down) {
    if (ptr->item_first >= (int16_t)ptr->item_cnt - 1) return;
    ptr->item_first++;
  } else {
    if (ptr->item_first <= 0) return;
    ptr->item_first--;
  }
  P_KOVA_ListboxDraw(ptr);
}

// Selects the item of the tapped row: the row offset below the top inset
// in whole font heights, from the item of the top row. Neither the top
// frame nor the rows before the first item select anything, and the
// selected item stays as it is.
void P_KOVA_ListboxSelect(SLISTBOX_t* ptr, uint16_t y) {
  const int32_t inset = P_KOVA_ListboxIs3D(ptr) ? KOVA_LISTBOX_INSET_3D : ptr->frame_size;
  const int32_t offset = (int32_t)y - ptr->ypos - inset;
  if (offset < 0) return;
  P_KOVA_ItemChoose(ptr, offset / ptr->font->height + ptr->item_first, P_KOVA_ListboxDraw);
}

// A new press on a listbox scrolls in the slider column (lower half down,
// upper half and middle row up) and selects anywhere else.
void P_KOVA_ListboxPress(SLISTBOX_t* ptr, uint16_t x, uint16_t y) {
  if (P_KOVA_ListboxInSlider(ptr, x)) {
    P_KOVA_ListboxScroll(ptr, P_KOVA_WidgetSecondHalf(ptr, x, y, true));
  } else {
    P_KOVA_ListboxSelect(ptr, y);
  }
}

// The rows from the top row's item on, each one font height below the
// last, as long as a whole row fits above the bottom inset; the first row
// is drawn even when it does not fit. The selected item is inverted over
// its characters only; texts are not cut at the right edge.
void P_KOVA_ListboxDrawRows(const SLISTBOX_t* ptr, uint16_t d) {
  const uint16_t fh = ptr->font->height;
  const uint16_t bottom = (uint16_t)(ptr->ypos + ptr->height - d);
  uint16_t fy = (uint16_t)(ptr->ypos + d);
  for (int16_t n = ptr->item_first; n >= 0 && n < (int16_t)ptr->item_cnt; n++) {
    const bool selected = n == ptr->item_aktiv;
    KOVA_ScreenDrawString((uint16_t)(ptr->xpos + d), fy, ptr->strlist[n], ptr->font,
                          selected ? ptr->col_back : ptr->col_text, selected ? ptr->col_text : ptr->col_back);
    fy = (uint16_t)(fy + fh);
    if (fy + fh > bottom) break;
  }
}

// The slider column over the rows: in 3D a lowered channel over the full
// height with raised arrow buttons inside the box's frame, flat a
// separator line with plain arrow buttons. The buttons are left out when
// they do not fit the box.
void P_KOVA_ListboxDrawSlider(const SLISTBOX_t* ptr, uint16_t d, bool look3d) {
  const uint16_t x = ptr->xpos, y = ptr->ypos, w = ptr->width, h = ptr->height, sl = ptr->slider_size;
  uint16_t btn;
  if (look3d) {
    KOVA_ScreenDraw3DFrame(P_KOVA_ListboxColumn(x, w, sl), y, sl < w ? sl : w, h, STYLE_LOWERED);
    btn = (uint16_t)(sl - d);
  } else {
    const uint16_t sx = P_KOVA_ListboxColumn(x, w, (uint16_t)(sl + d - 1));
    KOVA_ScreenDrawLine(sx, y, sx, (uint16_t)(y + h - 1), ptr->col_frame);
    btn = sl;
  }
  if (btn + 2 * d >= w || 2 * (btn + d) >= h) return;

  // From an inset of 2 on, the buttons overlap the innermost frame pixel;
  // a thinner frame puts them on the box's edge.
  uint16_t bx, up, down;
  if (d >= 2) {
    bx = (uint16_t)(x + w - d - btn + 1);
    up = (uint16_t)(y + d - 1);
    down = (uint16_t)(y + h - d - btn + 1);
  } else {
    bx = (uint16_t)(x + w - btn);
    up = y;
    down = (uint16_t)(y + h - btn);
  }
  P_KOVA_WidgetArrowBtn(bx, up, btn, SARROW_UP, ptr->col_frame, ptr->col_back, look3d);
  P_KOVA_WidgetArrowBtn(bx, down, btn, SARROW_DOWN, ptr->col_frame, ptr->col_back, look3d);
}

}  // namespace

SLISTBOX_t* KOVA_ListboxCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
  return (SLISTBOX_t*)P_KOVA_WidgetCreateRect(KOVA_LISTBOX_TYPE, x, y, w, h);
}

void KOVA_ListboxSetStyle(SLISTBOX_t* ptr, STYLE_TYP_t style) {
  P_KOVA_WidgetSetFlag(KOVA_LISTBOX_TYPE, ptr, SLISTBOX_3D, style != STYLE_FLAT);
}

void KOVA_ListboxSetFrameSize(SLISTBOX_t* ptr, uint8_t px) {
  P_KOVA_WidgetSet(KOVA_LISTBOX_TYPE, ptr, &SLISTBOX_t::frame_size, px);
}

void KOVA_ListboxSetSliderSize(SLISTBOX_t* ptr, uint8_t px) {
  if (px >= SLISTBOX_MIN_SLIDER) P_KOVA_WidgetSet(KOVA_LISTBOX_TYPE, ptr, &SLISTBOX_t::slider_size, px);
}

void KOVA_ListboxSetSliderVisible(SLISTBOX_t* ptr, bool visible) {
  P_KOVA_WidgetSetFlag(KOVA_LISTBOX_TYPE, ptr, SLISTBOX_SLIDER, visible);
}

void KOVA_ListboxSetColor(SLISTBOX_t* ptr, uint16_t c1, uint16_t c2, uint16_t c3) {
  P_KOVA_WidgetSetColors(KOVA_LISTBOX_TYPE, ptr, c1, c2, c3);
}

void KOVA_ListboxSetFont(SLISTBOX_t* ptr, ZR_Font* font) { P_KOVA_WidgetSetFont(KOVA_LISTBOX_TYPE, ptr, font); }

void KOVA_ListboxSetAktivItemNr(SLISTBOX_t* ptr, int16_t pos) {
  if (ptr == nullptr || pos >= (int32_t)ptr->item_cnt) return;
  P_KOVA_WidgetSet(KOVA_LISTBOX_TYPE, ptr, &SLISTBOX_t::item_aktiv, pos < -1 ? (int16_t)-1 : pos);
}

int16_t KOVA_ListboxGetAktivItemNr(SLISTBOX_t* ptr) { return P_KOVA_ItemGetAktiv(ptr); }

void KOVA_ListboxSetFirstItemNr(SLISTBOX_t* ptr, uint16_t pos) {
  if (ptr == nullptr || pos >= ptr->item_cnt) return;
  P_KOVA_WidgetSet(KOVA_LISTBOX_TYPE, ptr, &SLISTBOX_t::item_first, (int16_t)pos);
}

void KOVA_ListboxSetHandler(SLISTBOX_t* ptr, void* fkt_ptr) { P_KOVA_WidgetSetHandler(ptr, fkt_ptr); }

void KOVA_ListboxAddItem(SLISTBOX_t* ptr, const char* txt) { P_KOVA_ItemAdd(KOVA_LISTBOX, ptr, txt); }

void KOVA_ListboxDeleteItem(SLISTBOX_t* ptr, uint16_t pos) { P_KOVA_ItemDelete(KOVA_LISTBOX, ptr, pos); }

void KOVA_ListboxInsertItem(SLISTBOX_t* ptr, uint16_t pos, const char* txt) {
  P_KOVA_ItemInsert(KOVA_LISTBOX, ptr, pos, txt);
}

void KOVA_ListboxSetItem(SLISTBOX_t* ptr, uint16_t pos, const char* txt) { P_KOVA_ItemSet(KOVA_LISTBOX, ptr, pos, txt); }

char* KOVA_ListboxGetItem(SLISTBOX_t* ptr, uint16_t pos) { return P_KOVA_ItemGet(ptr, pos); }

uint16_t KOVA_ListboxGetItemCnt(SLISTBOX_t* ptr) { return P_KOVA_ItemGetCnt(ptr); }

namespace {

constexpr KOVA_WIDGET_TOUCH_t KOVA_LISTBOX_TOUCH = P_KOVA_WidgetTouchOf<P_KOVA_ListboxHit, P_KOVA_ListboxPress>(KOVA_LISTBOX_TYPE, old_status, nullptr);

}  // namespace

const KOVA_WIDGET_TYPE_t KOVA_LISTBOX_TYPE = {&KOVA_LISTBOX.update, KOVA_ListboxInit, &KOVA_LISTBOX_TOUCH, nullptr, KOVA_WIDGET_COVERS_RECT(KOVA_LISTBOX, P_KOVA_ListboxDraw),
                                              KOVA_WIDGET_NEW(SLISTBOX_t, KOVA_LISTBOX_NEW, KOVA_LISTBOX_RAM)};

void KOVA_ListboxInit(void) { P_KOVA_WidgetEmptyTouch(KOVA_LISTBOX_TOUCH); }

void KOVA_ListboxUpdate(void) { P_KOVA_TypesRedraw(KOVA_LISTBOX_TYPE); }

bool KOVA_ListboxTouch(bool pressed, uint16_t x, uint16_t y, bool blocked) {
  return P_KOVA_WidgetTouchFrame(pressed, x, y, blocked, KOVA_LISTBOX_TOUCH);
}

void P_KOVA_ListboxDraw(SLISTBOX_t* ptr) {
  if (!P_KOVA_WidgetDrawStart(ptr)) return;
  const bool look3d = P_KOVA_ListboxIs3D(ptr);
  const uint16_t d =
      P_KOVA_WidgetDrawBox(ptr->xpos, ptr->ypos, ptr->width, ptr->height, look3d ? STYLE_LOWERED : STYLE_FLAT,
                           ptr->frame_size, ptr->col_frame, ptr->col_back);
  P_KOVA_ListboxFirstInRange(ptr);
  P_KOVA_ListboxDrawRows(ptr, d);
  if ((ptr->status & SLISTBOX_SLIDER) != 0) P_KOVA_ListboxDrawSlider(ptr, d, look3d);
}
