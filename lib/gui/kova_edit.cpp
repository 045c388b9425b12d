// SPDX-License-Identifier: MIT
// Edit field drawing shared by the integer and the float edit.
#include "kova_edit.h"

namespace {

// Arrows of the left (or top) and the right (or bottom) button.
struct KOVA_EDIT_ARROWS_t {
  SSCREEN_ARROW_t first, second;
};

KOVA_EDIT_ARROWS_t P_KOVA_EditArrows(uint8_t typ) {
  switch (typ) {
    case KOVA_EDIT_LAYOUT_H2:
      return {SARROW_LEFT, SARROW_RIGHT};
    case KOVA_EDIT_LAYOUT_V:
      return {SARROW_UP, SARROW_DOWN};
    default:
      return {SARROW_DOWN, SARROW_UP};
  }
}

}  // namespace

bool P_KOVA_EditDrawBody(const KOVA_EDIT_LOOK_t* look, uint16_t* xd) {
  const bool look3d = (look->status & KOVA_EDIT_3D) != 0;
  const bool arrows = (look->status & KOVA_EDIT_ARROWS) != 0;
  const STYLE_TYP_t style = look3d ? STYLE_LOWERED : STYLE_FLAT;
  const uint16_t d = P_KOVA_ScreenBoxInset(look->w, look->h, style, look->frame_size);
  const bool vertical = look->typ == KOVA_EDIT_LAYOUT_V;
  const KOVA_BTN_PAIR_t btn = P_KOVA_WidgetButtonPair(look->x, look->y, look->w, look->h, d, vertical);
  // Both buttons with their insets must leave room between them.
  const bool fit = 2 * ((uint32_t)btn.size + d) < (vertical ? look->h : look->w);

  // The body around the buttons, which paint their squares wholly.
  KOVA_HOLES_t squares = {0, {}};
  if (arrows && fit) P_KOVA_WidgetButtonPairHoles(btn, &squares);
  P_KOVA_ScreenDrawBox(look->x, look->y, look->w, look->h, style, look->frame_size, look->col_frame, look->col_back,
                       &squares);
  *xd = d;
  if (!arrows) return true;
  if (!vertical) *xd = (uint16_t)(btn.size + d);
  if (!fit) return false;

  const KOVA_EDIT_ARROWS_t pair = P_KOVA_EditArrows(look->typ);
  P_KOVA_WidgetArrowBtn(btn.x1, btn.y1, btn.size, pair.first, look->col_frame, look->col_back, look3d);
  P_KOVA_WidgetArrowBtn(btn.x2, btn.y2, btn.size, pair.second, look->col_frame, look->col_back, look3d);
  return true;
}
