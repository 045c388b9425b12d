// SPDX-License-Identifier: MIT
// Graph: a passive line chart of up to four channels of byte values in a
// framed rectangle. The application attaches one data array to it, once
// (up to 4 channels of up to 400 values each, all 0 at first), then sets
// single values, and shows, hides and colours channels. Values are not
// scaled: value v is drawn v pixels above the bottom row of the inside,
// larger values one row above the inside's top; the values of a channel
// lie at equal steps from the left edge, joined by lines. Every change
// repaints the whole graph at the next KOVA_Do. It takes no touch.
#ifndef KOVA_GRAPH_H
#define KOVA_GRAPH_H

#include <stdint.h>

#include "kova_widget.h"

#define KOVA_GRAPH_RAM 48
#define KOVA_GRAPH_CH_RAM 4  // bytes counted per channel of a data array besides its values: the pointer
#define KOVA_GRAPH_MAX_CH 4
#define KOVA_GRAPH_MAX_ITEMS 400

typedef uint8_t* DataArray_t;  // the values of one channel

typedef struct {
  bool visible;
  uint16_t col;  // line colour
} SGRAPH_CH_t;

typedef struct {
  uint16_t window_nr;
  STYLE_TYP_t style;  // 3D frame, or flat with frame_size
  uint16_t xpos, ypos;
  uint16_t width, height;
  uint8_t frame_size;
  uint16_t col_frame;
  uint16_t col_back;  // plot background
  uint8_t ch_cnt;     // channels of the data array; 0 = none
  uint16_t item_cnt;  // values per channel; 0 = none
  DataArray_t* data;  // ch_cnt channel pointers; value pos of channel n is data[n][pos]
  SGRAPH_CH_t ch[KOVA_GRAPH_MAX_CH];
  uint8_t status;
} SGRAPH_t;

typedef KOVA_REGISTRY_t<SGRAPH_t> KOVA_GRAPH_t;
extern KOVA_GRAPH_t KOVA_GRAPH;
extern const KOVA_WIDGET_TYPE_t KOVA_GRAPH_TYPE;

// New lowered light-grey graph without data in the active window, every
// channel visible in blue; null if it cannot be placed (see the widget
// framework) or the heap is exhausted.
SGRAPH_t* KOVA_GraphCreate(uint16_t x, uint16_t y, uint16_t w, uint16_t h);
// Attaches a data array of ch channels (1..4) of cnt values (1..400), all
// 0, and counts ch x (cnt + 4) bytes. Ignored for a null graph, sizes out
// of range or a graph that has one already; when the heap is exhausted the
// graph stays without one. Marks no redraw.
void KOVA_GraphCreateDataArray(SGRAPH_t* ptr, uint8_t ch, uint16_t cnt);
// Setters ignore a null graph and redraw (at the next KOVA_Do) only on change.
void KOVA_GraphSetStyle(SGRAPH_t* ptr, STYLE_TYP_t style);
void KOVA_GraphSetFrameSize(SGRAPH_t* ptr, uint8_t px);
void KOVA_GraphSetColor(SGRAPH_t* ptr, uint16_t c1, uint16_t c2);  // frame, background
// The channel functions work only on the channels of an attached array:
// they ignore a channel or position beyond it, where the getter reads 0.
void KOVA_GraphSetCHValue(SGRAPH_t* ptr, uint8_t ch, uint16_t pos, uint8_t value);
uint8_t KOVA_GraphGetCHValue(SGRAPH_t* ptr, uint8_t ch, uint16_t pos);
void KOVA_GraphSetCHVisible(SGRAPH_t* ptr, uint8_t ch, bool visible);
void KOVA_GraphSetCHColor(SGRAPH_t* ptr, uint8_t ch, uint16_t c);

void KOVA_GraphInit(void);
void KOVA_GraphUpdate(void);
void P_KOVA_GraphDraw(SGRAPH_t* ptr);
// A zeroed data array of ch channels of cnt values from the heap; null for
// sizes out of range or when the heap is exhausted, having then given back
// whatever it took.
DataArray_t* P_KOVA_GraphCreateDataArray(uint8_t ch, uint16_t cnt);

#endif
