// SPDX-License-Identifier: MIT
// Listbox: a framed box showing a vertical list of text items, one per
// text row of its font, with a column of two arrow buttons (the slider) at
// its right edge. Tapping a row selects its item: the item is drawn in
// inverted colours (only over its characters) and the callback gets its
// index; tapping the selected item again does nothing. A tap in the
// lower half of the slider column scrolls one item down (until the last
// item is in the top row), in the upper half one item up; scrolling
// changes no selection and calls nothing. A listbox without items takes
// no touch at all, so the touch goes on to the widget types after it.
// Item texts are copied (at most 19 bytes of whole UTF-8 characters,
// at most 99 items).
#ifndef KOVA_LISTBOX_H
#define KOVA_LISTBOX_H

#include <stdint.h>

#include "kova_handler.h"
#include "kova_items.h"
#include "kova_widget.h"

#define KOVA_LISTBOX_RAM 44

#define SLISTBOX_SLIDER 0x40  // status: slider column visible
#define SLISTBOX_3D 0x20      // status: 3D style
#define SLISTBOX_MIN_SLIDER 5

typedef struct {
  uint16_t window_nr;
  void (*fkt_ptr)(uint16_t);  // called with the index of a newly selected item
  uint16_t xpos, ypos;
  uint16_t width, height;
  uint8_t frame_size;     // flat style
  uint16_t col_text;      // text; background of the selected item
  uint16_t col_frame;     // flat frame, slider separator and arrows
  uint16_t col_back;      // background; text of the selected item
  StringList_t* strlist;  // item_cnt texts, null while there are none
  uint16_t item_cnt;
  int16_t item_aktiv;   // selected item, -1 = none
  uint8_t slider_size;  // width of the slider column, at least 5
  int16_t item_first;   // item in the top row; -1 while there are no items
  ZR_Font* font;        // its height is the row height
  uint8_t status;
} SLISTBOX_t;

typedef KOVA_REGISTRY_t<SLISTBOX_t> KOVA_LISTBOX_t;
extern KOVA_LISTBOX_t KOVA_LISTBOX;
extern const KOVA_WIDGET_TYPE_t KOVA_LISTBOX_TYPE;

// New empty 3D listbox with a visible 20-pixel slider, black text on the
// default background and Arial_10x15 in the active window; null if it
// cannot be placed (see the widget framework) or the heap is exhausted.
SLISTBOX_t* KOVA_ListboxCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h);
// Setters ignore a null listbox and redraw (at the next KOVA_Do) only on change.
void KOVA_ListboxSetStyle(SLISTBOX_t* ptr, STYLE_TYP_t style);  // flat, or 3D for any other style
void KOVA_ListboxSetFrameSize(SLISTBOX_t* ptr, uint8_t px);
void KOVA_ListboxSetSliderSize(SLISTBOX_t* ptr, uint8_t px);  // below 5 ignored
void KOVA_ListboxSetSliderVisible(SLISTBOX_t* ptr, bool visible);
void KOVA_ListboxSetColor(SLISTBOX_t* ptr, uint16_t c1, uint16_t c2, uint16_t c3);  // text, frame, back
void KOVA_ListboxSetFont(SLISTBOX_t* ptr, ZR_Font* font);  // a null or empty (0 wide or high) font is ignored
// Selects item `pos` without calling the callback; -1 (or anything below)
// clears the selection, `pos` not below the item count is ignored.
void KOVA_ListboxSetAktivItemNr(SLISTBOX_t* ptr, int16_t pos);
int16_t KOVA_ListboxGetAktivItemNr(SLISTBOX_t* ptr);  // -1 for none or null
// Scrolls so that item `pos` is in the top row; ignored unless `pos` is
// below the item count.
void KOVA_ListboxSetFirstItemNr(SLISTBOX_t* ptr, uint16_t pos);
// Stores the callback, a function taking the uint16_t item index; no redraw.
void KOVA_ListboxSetHandler(SLISTBOX_t* ptr, void* fkt_ptr);
// The same with the callback in its own type, void (*)(uint16_t) (kova_handler.h).
inline void KOVA_ListboxSetHandler(SLISTBOX_t* ptr, KOVA_HANDLER_t<uint16_t> fkt) {
  KOVA_ListboxSetHandler(ptr, fkt.Untyped());
}

// Item operations, shared with the select button and the dropdown (see
// kova_items.h); they redraw on change and call no callback.
void KOVA_ListboxAddItem(SLISTBOX_t* ptr, const char* txt);  // appends; ignored at 99 items
void KOVA_ListboxDeleteItem(SLISTBOX_t* ptr, uint16_t pos);
void KOVA_ListboxInsertItem(SLISTBOX_t* ptr, uint16_t pos, const char* txt);  // in front of item `pos`
void KOVA_ListboxSetItem(SLISTBOX_t* ptr, uint16_t pos, const char* txt);
char* KOVA_ListboxGetItem(SLISTBOX_t* ptr, uint16_t pos);  // the stored copy; null out of range
uint16_t KOVA_ListboxGetItemCnt(SLISTBOX_t* ptr);          // 0 for null

void KOVA_ListboxInit(void);
void KOVA_ListboxUpdate(void);
bool KOVA_ListboxTouch(bool pressed, uint16_t x, uint16_t y, bool blocked);
void P_KOVA_ListboxDraw(SLISTBOX_t* ptr);

#endif
