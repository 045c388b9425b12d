// SPDX-License-Identifier: MIT
// Graph widget.
#include "kova_graph.h"

#include <string.h>

KOVA_GRAPH_t KOVA_GRAPH;
namespace {

// A new graph: the lowered box look, no data yet, every channel visible
// in blue.
constexpr SGRAPH_t P_KOVA_GraphDefaults(void) {
  SGRAPH_t g = P_KOVA_WidgetBoxLook<SGRAPH_t>(STYLE_LOWERED);
  for (SGRAPH_CH_t& c : g.ch) {
    c.visible = true;
    c.col = KOVA_COL_BLUE;
  }
  return g;
}
constexpr SGRAPH_t KOVA_GRAPH_NEW = P_KOVA_GraphDefaults();

}  // namespace

const KOVA_WIDGET_TYPE_t KOVA_GRAPH_TYPE = {&KOVA_GRAPH.update, KOVA_GraphInit, nullptr, nullptr,
                                            KOVA_WIDGET_COVERS_RECT(KOVA_GRAPH, P_KOVA_GraphDraw),
                                            KOVA_WIDGET_NEW(SGRAPH_t, KOVA_GRAPH_NEW, KOVA_GRAPH_RAM)};

KOVA_RECORD_SIZE(SGRAPH_t, KOVA_GRAPH_RAM);

namespace {

bool P_KOVA_GraphSizeOk(uint8_t ch, uint16_t cnt) {
  return ch != 0 && ch <= KOVA_GRAPH_MAX_CH && cnt != 0 && cnt <= KOVA_GRAPH_MAX_ITEMS;
}

// Stores a value of a channel or one of its settings and marks the graph,
// only if it changes.
template <typename T>
void P_KOVA_GraphStore(SGRAPH_t* ptr, T& field, T value) {
  if (field == value) return;
  field = value;
  P_KOVA_WidgetMark(KOVA_GRAPH_TYPE, ptr);
}

bool P_KOVA_GraphHasCh(const SGRAPH_t* ptr, uint8_t ch) { return ptr != nullptr && ch < ptr->ch_cnt; }

bool P_KOVA_GraphHasValue(const SGRAPH_t* ptr, uint8_t ch, uint16_t pos) {
  return P_KOVA_GraphHasCh(ptr, ch) && pos < ptr->item_cnt;
}

// One channel as a polyline: value i at column xs + i x step, v rows above
// the bottom row ys, v held at top. 16-bit screen arithmetic throughout.
void P_KOVA_GraphDrawChannel(const SGRAPH_t* ptr, uint8_t n, uint16_t d) {
  const uint16_t xs = (uint16_t)(ptr->xpos + d);
  const uint16_t ys = (uint16_t)(ptr->ypos + ptr->height - d - 1);
  const uint16_t step = (uint16_t)((uint16_t)(ptr->width - 2 * d) / ptr->item_cnt);
  uint16_t top = (uint16_t)(ptr->height - 2 * d);
  // The row above the inside is off the screen for a frameless graph on
  // row 0; there the values are held at row 0 instead of wrapping round to
  // the bottom of the screen.
  if (top > ys) top = ys;
  const uint16_t col = ptr->ch[n].col;
  const DataArray_t values = ptr->data[n];

  uint16_t px = 0, py = 0;
  for (uint16_t i = 0; i < ptr->item_cnt; i++) {
    const uint16_t v = values[i] > top ? top : values[i];
    const uint16_t cx = (uint16_t)(xs + i * step), cy = (uint16_t)(ys - v);
    if (i == 0) {
      KOVA_ScreenDrawPixel(cx, cy, col);
    } else {
      KOVA_ScreenDrawLine(px, py, cx, cy, col);
    }
    px = cx;
    py = cy;
  }
}

}  // namespace

DataArray_t* P_KOVA_GraphCreateDataArray(uint8_t ch, uint16_t cnt) {
  if (!P_KOVA_GraphSizeOk(ch, cnt)) return nullptr;
  DataArray_t* data = (DataArray_t*)BOARD_Malloc(ch * sizeof(DataArray_t));
  if (data == nullptr) return nullptr;
  for (uint8_t n = 0; n < ch; n++) {
    data[n] = (DataArray_t)BOARD_Malloc(cnt);
    if (data[n] == nullptr) {
      // Give back what this array took so far: a failed attach leaves the
      // heap as it was.
      while (n > 0) BOARD_Free(data[--n]);
      BOARD_Free(data);
      return nullptr;
    }
    memset(data[n], 0, cnt);
  }
  return data;
}

SGRAPH_t* KOVA_GraphCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
  return (SGRAPH_t*)P_KOVA_WidgetCreateRect(KOVA_GRAPH_TYPE, x, y, w, h);
}

void KOVA_GraphCreateDataArray(SGRAPH_t* ptr, uint8_t ch, uint16_t cnt) {
  if (ptr == nullptr || !P_KOVA_GraphSizeOk(ch, cnt)) return;
  if (ptr->ch_cnt != 0 || ptr->item_cnt != 0) return;  // attached once only
  DataArray_t* data = P_KOVA_GraphCreateDataArray(ch, cnt);
  if (data == nullptr) return;
  ptr->ch_cnt = ch;
  ptr->item_cnt = cnt;
  ptr->data = data;
  KOVA_WINDOW.ram_used += (uint32_t)ch * (cnt + KOVA_GRAPH_CH_RAM);
}

void KOVA_GraphSetStyle(SGRAPH_t* ptr, STYLE_TYP_t style) {
  P_KOVA_WidgetSet(KOVA_GRAPH_TYPE, ptr, &SGRAPH_t::style, style);
}

void KOVA_GraphSetFrameSize(SGRAPH_t* ptr, uint8_t px) { P_KOVA_WidgetSet(KOVA_GRAPH_TYPE, ptr, &SGRAPH_t::frame_size, px); }

void KOVA_GraphSetColor(SGRAPH_t* ptr, uint16_t c1, uint16_t c2) {
  P_KOVA_WidgetSet(KOVA_GRAPH_TYPE, ptr, &SGRAPH_t::col_frame, c1);
  P_KOVA_WidgetSet(KOVA_GRAPH_TYPE, ptr, &SGRAPH_t::col_back, c2);
}

void KOVA_GraphSetCHValue(SGRAPH_t* ptr, uint8_t ch, uint16_t pos, uint8_t value) {
  if (P_KOVA_GraphHasValue(ptr, ch, pos)) P_KOVA_GraphStore(ptr, ptr->data[ch][pos], value);
}

uint8_t KOVA_GraphGetCHValue(SGRAPH_t* ptr, uint8_t ch, uint16_t pos) {
  return P_KOVA_GraphHasValue(ptr, ch, pos) ? ptr->data[ch][pos] : 0;
}

void KOVA_GraphSetCHVisible(SGRAPH_t* ptr, uint8_t ch, bool visible) {
  if (P_KOVA_GraphHasCh(ptr, ch)) P_KOVA_GraphStore(ptr, ptr->ch[ch].visible, visible);
}

void KOVA_GraphSetCHColor(SGRAPH_t* ptr, uint8_t ch, uint16_t c) {
  if (P_KOVA_GraphHasCh(ptr, ch)) P_KOVA_GraphStore(ptr, ptr->ch[ch].col, c);
}

void KOVA_GraphInit(void) { P_KOVA_WidgetEmpty(KOVA_GRAPH_TYPE); }

void KOVA_GraphUpdate(void) { P_KOVA_TypesRedraw(KOVA_GRAPH_TYPE); }

void P_KOVA_GraphDraw(SGRAPH_t* ptr) {
  if (!P_KOVA_WidgetDrawStart(ptr)) return;
  const uint16_t d = P_KOVA_WidgetDrawBox(ptr->xpos, ptr->ypos, ptr->width, ptr->height, ptr->style, ptr->frame_size,
                                          ptr->col_frame, ptr->col_back);
  if (ptr->item_cnt == 0) return;
  // In channel order: a later channel covers an earlier one where they cross.
  for (uint8_t n = 0; n < ptr->ch_cnt; n++) {
    if (ptr->ch[n].visible) P_KOVA_GraphDrawChannel(ptr, n, d);
  }
}
