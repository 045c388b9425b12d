// SPDX-License-Identifier: MIT
// Edit field: what the integer edit and the float edit share. A field
// shows one number in a box and changes it by a fixed step on every tap:
// one half of the box counts forward (the right half of a horizontal
// field, the upper half of a vertical one), the other half counts back,
// and the value stays within its limits. Two square arrow buttons at the
// ends (left and right, or top and bottom) show the user where to tap;
// when they and some room between them do not fit, the field shows its
// box only. Both record types use the same field names, so the look, the
// drawing and the reaction to a tap live here once; each module adds its
// value type: how a step is taken and how the value is formatted.
#ifndef KOVA_EDIT_H
#define KOVA_EDIT_H

#include <stdint.h>

#include "kova_widget.h"

// Layouts, numbered alike in both modules. H: buttons left and right with
// a down and an up arrow; H2: the same with a left and a right arrow;
// V: buttons at the top and the bottom with an up and a down arrow.
// Unknown layouts are drawn and split like H.
enum KOVA_EDIT_LAYOUT_t : uint8_t { KOVA_EDIT_LAYOUT_H = 0, KOVA_EDIT_LAYOUT_H2 = 1, KOVA_EDIT_LAYOUT_V = 2 };

#define KOVA_EDIT_ARROWS 0x40   // status: arrow buttons visible
#define KOVA_EDIT_PADDING 0x20  // status: leading zeros in the number format
#define KOVA_EDIT_3D 0x10       // status: 3D style (lowered box, raised buttons)

// What the box and the buttons are drawn from, whatever the value type.
typedef struct {
  uint16_t x, y, w, h;
  uint8_t typ;
  uint8_t frame_size;
  uint16_t col_frame, col_back;
  uint8_t status;
} KOVA_EDIT_LOOK_t;

// Paints the box and, when visible, the arrow buttons. False when the
// buttons are visible but do not fit with room between them: the field
// then shows only its box. Otherwise true, with the text inset in `xd`
// (past the left button of a horizontal field, the frame otherwise).
bool P_KOVA_EditDrawBody(const KOVA_EDIT_LOOK_t* look, uint16_t* xd);

template <typename OBJ>
KOVA_EDIT_LOOK_t P_KOVA_EditLook(const OBJ* obj) {
  KOVA_EDIT_LOOK_t look;
  look.x = obj->xpos;
  look.y = obj->ypos;
  look.w = obj->width;
  look.h = obj->height;
  look.typ = (uint8_t)obj->typ;
  look.frame_size = obj->frame_size;
  look.col_frame = obj->col_frame;
  look.col_back = obj->col_back;
  look.status = obj->status;
  return look;
}

// The number formats of the two value types, into KOVA_WINDOW.buf.
inline void P_KOVA_EditFormat(int32_t value, uint8_t digits, bool padding) {
  KOVA_WindowFormatInt(value, digits, padding);
}
inline void P_KOVA_EditFormat(float value, uint8_t digits, bool padding) {
  KOVA_WindowFormatFloat(value, digits, padding);
}

// A record with the defaults both types start with: layout H, 3D style
// with arrow buttons, black text and frame on the default background, a
// 1-pixel flat frame, digits 1 without padding, Arial_10x15, centred;
// marked for drawing. Each type adds its value, limits and step.
template <typename OBJ>
constexpr OBJ P_KOVA_EditDefaults(void) {
  OBJ obj{};
  obj.typ = (decltype(obj.typ))KOVA_EDIT_LAYOUT_H;
  obj.frame_size = 1;
  obj.col_text = KOVA_COL_BLACK;
  obj.col_frame = KOVA_COL_BLACK;
  obj.col_back = KOVA_COL_BACK;
  obj.digits = 1;
  obj.font = &Arial_10x15;
  obj.align = (decltype(obj.align))KOVA_ALIGN_CENTER;
  obj.status = KOVA_STATUS_REDRAW | KOVA_EDIT_ARROWS | KOVA_EDIT_3D;
  return obj;
}

// Digits (stored as given) and the padding flag, each marked on change.
template <typename OBJ>
void P_KOVA_EditSetNumFormat(const KOVA_WIDGET_TYPE_t& type, OBJ* obj, uint8_t digits, bool padding) {
  P_KOVA_WidgetSet(type, obj, &OBJ::digits, digits);
  P_KOVA_WidgetSetFlag(type, obj, KOVA_EDIT_PADDING, padding);
}

// Draws one field completely: box, buttons, then the value held in the
// field `value`, formatted with the field's digits and padding, centred
// vertically and aligned with the text inset.
template <typename OBJ, typename V>
void P_KOVA_EditDraw(OBJ* obj, V OBJ::*value) {
  if (!P_KOVA_WidgetDrawStart(obj)) return;
  const KOVA_EDIT_LOOK_t look = P_KOVA_EditLook(obj);
  uint16_t xd = 0;
  if (!P_KOVA_EditDrawBody(&look, &xd)) return;
  P_KOVA_EditFormat(obj->*value, obj->digits, (obj->status & KOVA_EDIT_PADDING) != 0);
  P_KOVA_WidgetDrawAligned(obj->xpos, obj->ypos, obj->width, obj->height, KOVA_WINDOW.buf, obj->font, xd,
                           (uint8_t)obj->align, obj->col_text, obj->col_back);
}

// A tap at (x, y) on a field: whether the arrows are shown plays no part.
// Right of the middle column (below the middle row of a vertical field)
// is the second half; it counts forward on a horizontal field and back
// on a vertical one. `step` gives the new value, held within the limits.
// The field is drawn at once and the callback, if any, gets the new
// value, also when the value stayed at a limit.
template <typename OBJ, typename V>
void P_KOVA_EditTap(OBJ* obj, uint16_t x, uint16_t y, V OBJ::*value, V (*step)(const OBJ*, bool forward),
                    void (*draw)(OBJ*)) {
  const bool vertical = obj->typ == (decltype(obj->typ))KOVA_EDIT_LAYOUT_V;
  const bool second = P_KOVA_WidgetSecondHalf(obj, x, y, vertical);
  obj->*value = step(obj, vertical ? !second : second);
  draw(obj);
  if (obj->fkt_ptr != nullptr) obj->fkt_ptr(obj->*value);
}

#endif
