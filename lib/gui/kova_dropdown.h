// SPDX-License-Identifier: MIT
// Dropdown: a one-line field (the head) showing the selected item of a
// list, with a down-arrow button at its right end. A tap on the head opens
// the list below it, over whatever lies there; a tap on a row selects that
// item, draws it at once and calls the callback with its index (the list
// stays open; tapping the selected row again does nothing); a tap on the
// head closes the list. The list always opens downwards: one that does not
// fit above the bottom of the screen shows the rows that fit, with a
// scroll column of two arrow buttons at its right edge. Closing repaints
// the window; when the list of a dropdown in a child window reached below
// that window, the window behind is repainted first. A dropdown with items
// always shows a selection, item 0 until another is chosen; with fewer
// than two items it takes no touch. The items are copies (at most 19
// bytes of UTF-8 each, cut between characters; at most 99 items).
#ifndef KOVA_DROPDOWN_H
#define KOVA_DROPDOWN_H

#include <stdint.h>

#include "kova_handler.h"
#include "kova_items.h"
#include "kova_widget.h"

#define KOVA_DROPDOWN_RAM 48

#define SDROPDOWN_CHILD 0x40   // status: created in a child window (never changes)
#define SDROPDOWN_PARENT 0x20  // status: the open list reached below the window; closing repaints the one behind
#define SDROPDOWN_ARROW 0x10   // status: arrow button in the head visible
#define SDROPDOWN_OPEN 0x08    // status: the list is open
#define SDROPDOWN_SCROLL 0x04  // status: the open list is cut to the screen and scrolls
#define SDROPDOWN_3D 0x02      // status: 3D style

typedef struct {
  uint16_t window_nr;
  void (*fkt_ptr)(uint16_t);  // called with the index of a newly selected row
  uint16_t xpos, ypos;        // the head
  uint16_t width, height;     // the head; the open list has the same width
  uint8_t frame_size;         // flat style
  uint16_t col_text;          // text; background of the selected row
  uint16_t col_frame;         // flat frame, separator and arrows
  uint16_t col_back;          // background; text of the selected row
  StringList_t* strlist;      // item texts; null while there are none
  uint16_t item_cnt;
  uint16_t max_ypos;    // first screen row below the window the dropdown was created in
  uint16_t exp_height;  // head and open list; the head's height while closed
  int16_t item_aktiv;   // selected item, -1 = none
  int16_t item_first;   // first row shown by a scrolling list
  ZR_Font* font;        // its height is the row height
  uint8_t status;
} SDROPDOWN_t;

typedef KOVA_REGISTRY_t<SDROPDOWN_t> KOVA_DROPDOWN_t;
extern KOVA_DROPDOWN_t KOVA_DROPDOWN;
extern const KOVA_WIDGET_TYPE_t KOVA_DROPDOWN_TYPE;

// New closed 3D dropdown without items in the active window; null if it
// cannot be placed (see the widget framework) or the heap is exhausted.
SDROPDOWN_t* KOVA_DropdownCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h);
// Setters ignore a null dropdown and redraw (at the next KOVA_Do) only on change.
void KOVA_DropdownSetStyle(SDROPDOWN_t* ptr, STYLE_TYP_t style);  // flat, or 3D for any other style
void KOVA_DropdownSetArrowVisible(SDROPDOWN_t* ptr, bool visible);
void KOVA_DropdownSetFrameSize(SDROPDOWN_t* ptr, uint8_t px);
void KOVA_DropdownSetColor(SDROPDOWN_t* ptr, uint16_t c1, uint16_t c2, uint16_t c3);  // text, frame, back
void KOVA_DropdownSetFont(SDROPDOWN_t* ptr, ZR_Font* font);  // a null or empty (0 wide or high) font is ignored
// Item operations, as for every list-type widget (see kova_items.h);
// none calls the callback.
void KOVA_DropdownAddItem(SDROPDOWN_t* ptr, const char* txt);
void KOVA_DropdownDeleteItem(SDROPDOWN_t* ptr, uint16_t pos);
void KOVA_DropdownInsertItem(SDROPDOWN_t* ptr, uint16_t pos, const char* txt);
void KOVA_DropdownSetItem(SDROPDOWN_t* ptr, uint16_t pos, const char* txt);
char* KOVA_DropdownGetItem(SDROPDOWN_t* ptr, uint16_t pos);  // null for null or pos not below the count
uint16_t KOVA_DropdownGetItemCnt(SDROPDOWN_t* ptr);          // 0 for null
// Selects item `pos`; ignored unless pos is below the count; the selection
// cannot be cleared; no callback.
void KOVA_DropdownSetAktivItemNr(SDROPDOWN_t* ptr, uint16_t pos);
// The selected item; -1 for null and until the first draw after items were added.
int16_t KOVA_DropdownGetAktivItemNr(SDROPDOWN_t* ptr);
// Opens the list (drawn at the next KOVA_Do) or closes it, which repaints
// the window as a tap on the head does. No change, no effect.
void KOVA_DropdownSetExpand(SDROPDOWN_t* ptr, bool expand);
// Stores the callback, a function taking the uint16_t index; no redraw.
void KOVA_DropdownSetHandler(SDROPDOWN_t* ptr, void* fkt_ptr);
// The same with the callback in its own type, void (*)(uint16_t) (kova_handler.h).
inline void KOVA_DropdownSetHandler(SDROPDOWN_t* ptr, KOVA_HANDLER_t<uint16_t> fkt) {
  KOVA_DropdownSetHandler(ptr, fkt.Untyped());
}

void KOVA_DropdownInit(void);
void KOVA_DropdownUpdate(void);
bool KOVA_DropdownTouch(bool pressed, uint16_t x, uint16_t y, bool blocked);
void P_KOVA_DropdownDraw(SDROPDOWN_t* ptr);

#endif
