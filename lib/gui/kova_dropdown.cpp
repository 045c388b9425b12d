// SPDX-License-Identifier: MIT
// Dropdown widget.
#include "kova_dropdown.h"

#include "zr_lcd.h"

KOVA_DROPDOWN_t KOVA_DROPDOWN;
namespace {

// A new dropdown before its window and place: collapsed, no items, none
// selected, 3D with its arrow, black items on the default background.
constexpr SDROPDOWN_t P_KOVA_DropdownDefaults(void) {
  SDROPDOWN_t d{};
  d.frame_size = 1;
  d.col_text = KOVA_COL_BLACK;
  d.col_frame = KOVA_COL_BLACK;
  d.col_back = KOVA_COL_BACK;
  d.item_aktiv = -1;
  d.item_first = -1;
  d.font = &Arial_10x15;
  d.status = KOVA_STATUS_REDRAW | SDROPDOWN_ARROW | SDROPDOWN_3D;
  return d;
}
constexpr SDROPDOWN_t KOVA_DROPDOWN_NEW = P_KOVA_DropdownDefaults();

}  // namespace

KOVA_RECORD_SIZE(SDROPDOWN_t, KOVA_DROPDOWN_RAM);

namespace {

bool old_status = false;  // the panel was pressed at the previous poll

bool P_KOVA_DropdownIs(const SDROPDOWN_t* ptr, uint8_t bit) { return (ptr->status & bit) != 0; }

void P_KOVA_DropdownClear(SDROPDOWN_t* ptr, uint8_t bit) { ptr->status &= (uint8_t)~bit; }

// A closed dropdown takes a touch only with two items to choose from; an
// open one, with its list, always does, so that the tap that closes it
// reaches it however many items are left.
bool P_KOVA_DropdownHit(SDROPDOWN_t* ptr, uint16_t x, uint16_t y) {
  if (!P_KOVA_DropdownIs(ptr, SDROPDOWN_OPEN)) return P_KOVA_ItemsHit(ptr, x, y, ptr->height);
  return P_KOVA_WidgetInRect(x, y, ptr->xpos, ptr->ypos, ptr->width, ptr->exp_height);
}

// The list has just been closed or shortened. It may have covered any
// part of the window, so the whole window is repainted at the next
// KOVA_Do; a list that reached below a child window also painted over the
// window behind, which the core then repaints first.
void P_KOVA_DropdownAskRepaint(SDROPDOWN_t* ptr) {
  if (P_KOVA_DropdownIs(ptr, SDROPDOWN_PARENT)) {
    P_KOVA_DropdownClear(ptr, SDROPDOWN_PARENT);
    P_KOVA_WindowRequestParentRedraw();
  } else {
    P_KOVA_WindowRequestRepaint();
  }
}

// A press in the scroll column: the lower half of the list shows one item
// further on, until the last item is the first row; the upper half one
// item back. Drawn at once; no callback.
void P_KOVA_DropdownScroll(SDROPDOWN_t* ptr, uint16_t y) {
  const int32_t middle = (int32_t)ptr->ypos + ptr->height + (ptr->exp_height - ptr->height) / 2;
  if ((int32_t)y > middle) {
    if (ptr->item_first >= (int32_t)ptr->item_cnt - 1) return;
    ptr->item_first++;
  } else {
    if (ptr->item_first <= 0) return;
    ptr->item_first--;
  }
  P_KOVA_DropdownDraw(ptr);
}

// A new press: a closed dropdown opens at once; on an open one the head
// closes it, the scroll column scrolls and a row is selected.
void P_KOVA_DropdownPress(SDROPDOWN_t* ptr, uint16_t x, uint16_t y) {
  if (!P_KOVA_DropdownIs(ptr, SDROPDOWN_OPEN)) {
    ptr->status |= SDROPDOWN_OPEN;
    P_KOVA_DropdownDraw(ptr);
    return;
  }
  const int32_t top = (int32_t)ptr->ypos + ptr->height;  // first row of the list
  if ((int32_t)y < top) {
    P_KOVA_DropdownClear(ptr, SDROPDOWN_OPEN);
    P_KOVA_DropdownAskRepaint(ptr);
    return;
  }
  const bool scrolls = P_KOVA_DropdownIs(ptr, SDROPDOWN_SCROLL);
  if (scrolls && (int32_t)x > (int32_t)ptr->xpos + ptr->width - ptr->height) {
    P_KOVA_DropdownScroll(ptr, y);
    return;
  }
  int32_t row = ((int32_t)y - top) / ptr->font->height;
  if (scrolls) row += ptr->item_first;
  P_KOVA_ItemChoose(ptr, row, P_KOVA_DropdownDraw);
}

// Rows of the open list below a head ending at row `bottom`, with a
// bottom frame of d rows: all items when they fit above the bottom of the
// screen (the list does not scroll), otherwise as many rows as fit, 0 when
// not one fits. A head that ends within d rows of the bottom of the screen
// leaves no room at all.
uint16_t P_KOVA_DropdownRows(SDROPDOWN_t* ptr, uint16_t bottom, uint16_t d) {
  const uint16_t fh = ptr->font->height;
  if ((uint32_t)bottom + ptr->item_cnt * fh + d <= LCD_MAXY) {
    P_KOVA_DropdownClear(ptr, SDROPDOWN_SCROLL);
    ptr->item_first = 0;
    return ptr->item_cnt;
  }
  const uint16_t room = (uint32_t)bottom + d < LCD_MAXY ? (uint16_t)(LCD_MAXY - bottom - d) : 0;
  const uint16_t cnt = (uint16_t)(room / fh);
  if (cnt == 0) return 0;
  ptr->status |= SDROPDOWN_SCROLL;
  if (ptr->item_first < 0 || ptr->item_first >= (int16_t)ptr->item_cnt) ptr->item_first = 0;
  return cnt;
}

// The scroll column at the right edge of a cut list `px_used` rows high:
// a separator (flat) or a lowered channel (3D), then an up button over the
// head's last row and a down button at the bottom, when both fit.
void P_KOVA_DropdownDrawScroll(const SDROPDOWN_t* ptr, uint16_t d, uint16_t px_used, const KOVA_BTN_PAIR_t& btn) {
  const uint16_t x = ptr->xpos, y = ptr->ypos, w = ptr->width, h = ptr->height;
  const uint16_t c1 = ptr->col_back, c2 = ptr->col_frame, top = (uint16_t)(y + h);
  const bool look3d = P_KOVA_DropdownIs(ptr, SDROPDOWN_3D);
  if (look3d) {
    KOVA_ScreenDraw3DFrame((uint16_t)(x + w - h), top, h, (uint16_t)(px_used + d), STYLE_LOWERED);
  } else {
    KOVA_ScreenDrawLine(btn.x2, top, btn.x2, (uint16_t)(top + px_used), c2);
  }
  if (px_used <= 2 * btn.size) return;
  P_KOVA_WidgetArrowBtn(btn.x2, (uint16_t)(top - 1), btn.size, SARROW_UP, c2, c1, look3d);
  P_KOVA_WidgetArrowBtn(btn.x2, (uint16_t)(y + ptr->exp_height - d - btn.size + 1), btn.size, SARROW_DOWN, c2, c1,
                        look3d);
}

// The open list below the head: its side and bottom frame, the rows from
// item_first on with the selected one inverted, and the scroll column of a
// cut list. Nothing when not one row fits.
void P_KOVA_DropdownDrawList(SDROPDOWN_t* ptr, uint16_t d, const KOVA_BTN_PAIR_t& btn) {
  const uint16_t x = ptr->xpos, w = ptr->width, h = ptr->height, top = (uint16_t)(ptr->ypos + h);
  const uint16_t c1 = ptr->col_back, c2 = ptr->col_frame, c3 = ptr->col_text;
  ZR_Font* font = ptr->font;
  uint16_t cnt = P_KOVA_DropdownRows(ptr, top, d);
  if (cnt == 0) return;
  const uint16_t px_used = (uint16_t)(cnt * font->height);

  // The rows' background, and around it the frame of the sides and the
  // bottom: flat each pixel once, 3D the frame's top rows under the rows.
  const KOVA_RECT_t rows = {(uint16_t)(x + d), top, (uint16_t)(w - 2 * d), px_used};
  if (P_KOVA_DropdownIs(ptr, SDROPDOWN_3D)) {
    KOVA_ScreenDraw3DFrame(x, top, w, (uint16_t)(px_used + d), STYLE_LOWERED);
  } else {
    KOVA_HOLES_t inside = {0, {}};
    P_KOVA_ScreenHoleAdd(&inside, rows);
    P_KOVA_ScreenFillAround(x, top, w, (uint16_t)(px_used + d), c2, &inside);
  }
  ptr->exp_height = (uint16_t)(h + px_used + d);
  KOVA_ScreenDrawFullRect(rows.x, rows.y, rows.w, rows.h, c1);

  const uint16_t first = (uint16_t)ptr->item_first;
  if (first + cnt > ptr->item_cnt) cnt = (uint16_t)(ptr->item_cnt - first);
  for (uint16_t n = 0; n < cnt; n++) {
    const bool selected = first + n == ptr->item_aktiv;
    KOVA_ScreenDrawString((uint16_t)(x + d), (uint16_t)(top + n * font->height), ptr->strlist[first + n], font,
                          selected ? c1 : c3, selected ? c3 : c1);
  }

  if (P_KOVA_DropdownIs(ptr, SDROPDOWN_CHILD) && (uint32_t)top + px_used + d > ptr->max_ypos) {
    ptr->status |= SDROPDOWN_PARENT;
  }
  if (P_KOVA_DropdownIs(ptr, SDROPDOWN_SCROLL)) P_KOVA_DropdownDrawScroll(ptr, d, px_used, btn);
}

}  // namespace

SDROPDOWN_t* KOVA_DropdownCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
  SDROPDOWN_t* ptr = (SDROPDOWN_t*)P_KOVA_WidgetCreateRect(KOVA_DROPDOWN_TYPE, x, y, w, h);
  if (ptr == nullptr) return nullptr;
  // Created, so the active window has a record. The expanded list may
  // reach down to the end of a child window, or of the screen.
  const SWINDOW_t* win = KOVA_WINDOW.akt_win_ptr;
  const bool child = win->typ == SWINDOW_CHILD;
  ptr->max_ypos = child ? (uint16_t)(win->ypos + win->height) : (uint16_t)LCD_MAXY;
  ptr->exp_height = ptr->height;
  if (child) ptr->status |= SDROPDOWN_CHILD;
  return ptr;
}

void KOVA_DropdownSetStyle(SDROPDOWN_t* ptr, STYLE_TYP_t style) {
  P_KOVA_WidgetSetFlag(KOVA_DROPDOWN_TYPE, ptr, SDROPDOWN_3D, style != STYLE_FLAT);
}

void KOVA_DropdownSetArrowVisible(SDROPDOWN_t* ptr, bool visible) {
  P_KOVA_WidgetSetFlag(KOVA_DROPDOWN_TYPE, ptr, SDROPDOWN_ARROW, visible);
}

void KOVA_DropdownSetFrameSize(SDROPDOWN_t* ptr, uint8_t px) {
  P_KOVA_WidgetSet(KOVA_DROPDOWN_TYPE, ptr, &SDROPDOWN_t::frame_size, px);
}

void KOVA_DropdownSetColor(SDROPDOWN_t* ptr, uint16_t c1, uint16_t c2, uint16_t c3) {
  P_KOVA_WidgetSetColors(KOVA_DROPDOWN_TYPE, ptr, c1, c2, c3);
}

void KOVA_DropdownSetFont(SDROPDOWN_t* ptr, ZR_Font* font) { P_KOVA_WidgetSetFont(KOVA_DROPDOWN_TYPE, ptr, font); }

void KOVA_DropdownAddItem(SDROPDOWN_t* ptr, const char* txt) { P_KOVA_ItemAdd(KOVA_DROPDOWN, ptr, txt); }

// An open list gets shorter: its last rows are left on the screen unless
// the window is repainted, as when it closes.
void KOVA_DropdownDeleteItem(SDROPDOWN_t* ptr, uint16_t pos) {
  const uint16_t cnt = P_KOVA_ItemGetCnt(ptr);
  P_KOVA_ItemDelete(KOVA_DROPDOWN, ptr, pos);
  if (P_KOVA_ItemGetCnt(ptr) != cnt && P_KOVA_DropdownIs(ptr, SDROPDOWN_OPEN)) P_KOVA_DropdownAskRepaint(ptr);
}

void KOVA_DropdownInsertItem(SDROPDOWN_t* ptr, uint16_t pos, const char* txt) {
  P_KOVA_ItemInsert(KOVA_DROPDOWN, ptr, pos, txt);
}

void KOVA_DropdownSetItem(SDROPDOWN_t* ptr, uint16_t pos, const char* txt) { P_KOVA_ItemSet(KOVA_DROPDOWN, ptr, pos, txt); }

char* KOVA_DropdownGetItem(SDROPDOWN_t* ptr, uint16_t pos) { return P_KOVA_ItemGet(ptr, pos); }

uint16_t KOVA_DropdownGetItemCnt(SDROPDOWN_t* ptr) { return P_KOVA_ItemGetCnt(ptr); }

void KOVA_DropdownSetAktivItemNr(SDROPDOWN_t* ptr, uint16_t pos) { P_KOVA_ItemSetAktiv(KOVA_DROPDOWN_TYPE, ptr, pos); }

int16_t KOVA_DropdownGetAktivItemNr(SDROPDOWN_t* ptr) { return P_KOVA_ItemGetAktiv(ptr); }

void KOVA_DropdownSetExpand(SDROPDOWN_t* ptr, bool expand) {
  if (P_KOVA_WidgetSetFlag(KOVA_DROPDOWN_TYPE, ptr, SDROPDOWN_OPEN, expand) && !expand) P_KOVA_DropdownAskRepaint(ptr);
}

void KOVA_DropdownSetHandler(SDROPDOWN_t* ptr, void* fkt_ptr) { P_KOVA_WidgetSetHandler(ptr, fkt_ptr); }

namespace {

constexpr KOVA_WIDGET_TOUCH_t KOVA_DROPDOWN_TOUCH = P_KOVA_WidgetTouchOf<P_KOVA_DropdownHit, P_KOVA_DropdownPress>(KOVA_DROPDOWN_TYPE, old_status, nullptr);

}  // namespace

const KOVA_WIDGET_TYPE_t KOVA_DROPDOWN_TYPE = {&KOVA_DROPDOWN.update, KOVA_DropdownInit, &KOVA_DROPDOWN_TOUCH, nullptr, KOVA_WIDGET_COVERS_RECT(KOVA_DROPDOWN, P_KOVA_DropdownDraw),
                                               KOVA_WIDGET_NEW(SDROPDOWN_t, KOVA_DROPDOWN_NEW, KOVA_DROPDOWN_RAM)};

void KOVA_DropdownInit(void) { P_KOVA_WidgetEmptyTouch(KOVA_DROPDOWN_TOUCH); }

void KOVA_DropdownUpdate(void) { P_KOVA_TypesRedraw(KOVA_DROPDOWN_TYPE); }

bool KOVA_DropdownTouch(bool pressed, uint16_t x, uint16_t y, bool blocked) {
  return P_KOVA_WidgetTouchFrame(pressed, x, y, blocked, KOVA_DROPDOWN_TOUCH);
}

void P_KOVA_DropdownDraw(SDROPDOWN_t* ptr) {
  if (!P_KOVA_WidgetDrawStart(ptr)) return;

  const uint16_t x = ptr->xpos, y = ptr->ypos, w = ptr->width, h = ptr->height;
  const uint16_t c1 = ptr->col_back, c2 = ptr->col_frame;
  const bool look3d = P_KOVA_DropdownIs(ptr, SDROPDOWN_3D);
  const uint16_t d = P_KOVA_WidgetDrawBox(x, y, w, h, look3d ? STYLE_LOWERED : STYLE_FLAT, ptr->frame_size, c2, c1);

  P_KOVA_ItemShowFirst(ptr);
  if (ptr->item_aktiv >= 0) {
    KOVA_ScreenDrawString((uint16_t)(x + d), P_KOVA_WidgetCentre(y, h, ptr->font->height),
                          P_KOVA_ItemGet(ptr, (uint16_t)ptr->item_aktiv), ptr->font, ptr->col_text, c1);
  }

  // The head's button is the right one of the end-button pair; the scroll
  // buttons of a cut list stand in its column.
  const KOVA_BTN_PAIR_t btn = P_KOVA_WidgetButtonPair(x, y, w, h, d, false);
  if (P_KOVA_DropdownIs(ptr, SDROPDOWN_ARROW)) {
    // A head too narrow for its button never shows the list either.
    if (btn.size + 2 * d >= w) return;
    P_KOVA_WidgetArrowBtn(btn.x2, btn.y2, btn.size, SARROW_DOWN, c2, c1, look3d);
  }

  ptr->exp_height = h;
  if (P_KOVA_DropdownIs(ptr, SDROPDOWN_OPEN) && ptr->item_cnt != 0) P_KOVA_DropdownDrawList(ptr, d, btn);
}
