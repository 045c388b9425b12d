// SPDX-License-Identifier: MIT
// Select button: shows one item of a list of texts, centred in a box, with
// a square arrow button at each end (left and right, or top and bottom).
// A tap on the right half (lower half when vertical) steps to the next
// item, a tap on the other half, the middle included, to the previous one;
// stepping stops at the first and the last item, without wrap-around. Each
// step is drawn at once and reported to the callback with the new index.
// A select button with items always shows one, item 0 until another is
// chosen; with fewer than two items it takes no touch. The items are
// copies (at most 19 bytes of whole UTF-8 characters, at most 99 items).
#ifndef KOVA_SELECTBTN_H
#define KOVA_SELECTBTN_H

#include <stdint.h>

#include "kova_handler.h"
#include "kova_items.h"
#include "kova_widget.h"

#define KOVA_SELECTBTN_RAM 44

enum SSELECTBTN_TYP_t : uint8_t { SSELECTBTN_H = 0, SSELECTBTN_V = 1 };

#define SSELECTBTN_ARROWS 0x40  // status: arrow buttons visible
#define SSELECTBTN_3D 0x20      // status: 3D style

typedef struct {
  uint16_t window_nr;
  void (*fkt_ptr)(uint16_t);  // called with the new index after a step
  SSELECTBTN_TYP_t typ;       // where the buttons sit and which half steps forward
  uint16_t xpos, ypos;
  uint16_t width, height;
  uint8_t frame_size;  // flat style
  uint16_t col_text;
  uint16_t col_frame;  // flat frame and arrows
  uint16_t col_back;
  StringList_t* strlist;  // item texts; null while there are none
  uint16_t item_cnt;
  int16_t item_aktiv;  // shown item, -1 = none
  ZR_Font* font;
  uint8_t status;
} SSELECTBTN_t;

typedef KOVA_REGISTRY_t<SSELECTBTN_t> KOVA_SELECTBTN_t;
extern KOVA_SELECTBTN_t KOVA_SELECTBTN;
extern const KOVA_WIDGET_TYPE_t KOVA_SELECTBTN_TYPE;

// New horizontal 3D select button without items in the active window;
// null if it cannot be placed (see the widget framework) or the heap is
// exhausted.
SSELECTBTN_t* KOVA_SelectButtonCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h);
// Setters ignore a null select button and redraw (at the next KOVA_Do) only on change.
void KOVA_SelectButtonSetTyp(SSELECTBTN_t* ptr, SSELECTBTN_TYP_t typ);  // any value but SSELECTBTN_V is horizontal
void KOVA_SelectButtonSetStyle(SSELECTBTN_t* ptr, STYLE_TYP_t style);   // flat, or 3D for any other style
void KOVA_SelectButtonSetArrowVisible(SSELECTBTN_t* ptr, bool visible);
void KOVA_SelectButtonSetFrameSize(SSELECTBTN_t* ptr, uint8_t px);
void KOVA_SelectButtonSetColor(SSELECTBTN_t* ptr, uint16_t c1, uint16_t c2, uint16_t c3);  // text, frame, back
void KOVA_SelectButtonSetFont(SSELECTBTN_t* ptr, ZR_Font* font);  // a null or empty (0 wide or high) font is ignored
// Item operations, as for every list-type widget (see kova_items.h);
// none calls the callback.
void KOVA_SelectButtonAddItem(SSELECTBTN_t* ptr, const char* txt);
void KOVA_SelectButtonDeleteItem(SSELECTBTN_t* ptr, uint16_t pos);
void KOVA_SelectButtonInsertItem(SSELECTBTN_t* ptr, uint16_t pos, const char* txt);
void KOVA_SelectButtonSetItem(SSELECTBTN_t* ptr, uint16_t pos, const char* txt);
char* KOVA_SelectButtonGetItem(SSELECTBTN_t* ptr, uint16_t pos);  // null for null or pos not below the count
uint16_t KOVA_SelectButtonGetItemCnt(SSELECTBTN_t* ptr);          // 0 for null
// Shows item `pos`; ignored unless pos is below the count; no callback.
void KOVA_SelectButtonSetAktivItemNr(SSELECTBTN_t* ptr, uint16_t pos);
// The shown item; -1 for null and until the first draw after items were added.
int16_t KOVA_SelectButtonGetAktivItemNr(SSELECTBTN_t* ptr);
// Stores the callback, a function taking the uint16_t index; no redraw.
void KOVA_SelectButtonSetHandler(SSELECTBTN_t* ptr, void* fkt_ptr);
// The same with the callback in its own type, void (*)(uint16_t) (kova_handler.h).
inline void KOVA_SelectButtonSetHandler(SSELECTBTN_t* ptr, KOVA_HANDLER_t<uint16_t> fkt) {
  KOVA_SelectButtonSetHandler(ptr, fkt.Untyped());
}

void KOVA_SelectButtonInit(void);
void KOVA_SelectButtonUpdate(void);
bool KOVA_SelectButtonTouch(bool pressed, uint16_t x, uint16_t y, bool blocked);
void P_KOVA_SelectButtonDraw(SSELECTBTN_t* ptr);

#endif
