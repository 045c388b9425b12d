// SPDX-License-Identifier: MIT
// Widget framework: create checks, hit test and the shared looks.
#include "kova_widget.h"

#include "zr_lcd.h"

namespace {

// Common steps of every create: an active window with a record, room in
// the registry, the child window's offset, a corner on the screen.
bool P_KOVA_WidgetCorner(uint16_t akt_anz, uint16_t* x, uint16_t* y) {
  if (KOVA_WINDOW.aktiv_window == 0) return false;
  const SWINDOW_t* win = KOVA_WINDOW.akt_win_ptr;
  if (win == nullptr) return false;
  // A create that passes this check appends at index 98 at most, so the hundredth array entry
  // keeps the null that P_KOVA_WidgetEmpty stored there.
  if (akt_anz >= KOVA_MAX_OBJECTS) return false;
  // The offset is added in 32 bits: a relative corner near 65535 would
  // otherwise wrap round to a point on the screen, outside its window.
  uint32_t ax = *x, ay = *y;
  if (win->typ == SWINDOW_CHILD) {
    ax += win->xpos;
    ay += win->ypos;
  }
  // Past this check both sums fit 16 bits again, and the distance from the corner to the screen
  // edge is at least 1, so P_KOVA_WidgetClip can subtract without wrapping. A refused corner
  // leaves *x and *y as they were.
  if (ax > LCD_MAXX - 1 || ay > LCD_MAXY - 1) return false;
  *x = (uint16_t)ax;
  *y = (uint16_t)ay;
  return true;
}

// Shortens a size so that the object ends on the screen.
uint16_t P_KOVA_WidgetClip(uint16_t start, uint16_t size, uint16_t limit) {
  // With start 300, size 50 and a limit of 320, the sum 350 is too far and the size becomes 20.
  // The sum is formed in 32 bits, so a size near 65535 is clipped too.
  return (uint32_t)start + size > limit ? (uint16_t)(limit - start) : size;
}

// Tested after clipping, so a large object is still refused when its corner lies fewer than 5
// pixels from the right or bottom edge.
const uint16_t KOVA_MIN_SIZE = 5;

// A value has been stored: marks the object and its type.
bool P_KOVA_WidgetStored(uint8_t* rec, const KOVA_WIDGET_TYPE_t* type) {
  // Both marks are needed: P_KOVA_TypesUpdate passes over a type whose flag is clear, and
  // P_KOVA_TypesRedraw passes over an object without bit 7, except while the whole window is
  // repainted.
  rec[type->status] |= KOVA_STATUS_REDRAW;
  *type->update = true;
  return true;
}

// Copies a field of `size` bytes at byte `at` out of, or into, a record.
void P_KOVA_WidgetFieldGet(const uint8_t* rec, uint32_t at, void* value, size_t size) { memcpy(value, rec + at, size); }
void P_KOVA_WidgetFieldPut(uint8_t* rec, uint32_t at, const void* value, size_t size) { memcpy(rec + at, value, size); }

}  // namespace

// The fields are read and written through memcpy: a field of any type of
// the store's size (an enumeration, a signed number, a pointer of any
// type), without reading it through a pointer of another type.
__attribute__((noinline)) bool P_KOVA_WidgetStore8(void* obj, uint8_t value, uint32_t at, const KOVA_WIDGET_TYPE_t* type) {
  if (obj == nullptr) return false;
  uint8_t* rec = (uint8_t*)obj;
  uint8_t old;
  P_KOVA_WidgetFieldGet(rec, at, &old, sizeof old);
  if (old == value) return false;
  P_KOVA_WidgetFieldPut(rec, at, &value, sizeof value);
  return P_KOVA_WidgetStored(rec, type);
}

__attribute__((noinline)) bool P_KOVA_WidgetStore16(void* obj, uint16_t value, uint32_t at, const KOVA_WIDGET_TYPE_t* type) {
  if (obj == nullptr) return false;
  uint8_t* rec = (uint8_t*)obj;
  uint16_t old;
  P_KOVA_WidgetFieldGet(rec, at, &old, sizeof old);
  if (old == value) return false;
  P_KOVA_WidgetFieldPut(rec, at, &value, sizeof value);
  return P_KOVA_WidgetStored(rec, type);
}

// Serves 32-bit numbers and, on a 32-bit target, pointers. P_KOVA_WidgetSet keeps floats away from
// here because a comparison of bits would tell 0.0 from -0.0 and find a NaN equal to itself.
__attribute__((noinline)) bool P_KOVA_WidgetStore32(void* obj, uint32_t value, uint32_t at, const KOVA_WIDGET_TYPE_t* type) {
  if (obj == nullptr) return false;
  uint8_t* rec = (uint8_t*)obj;
  uint32_t old;
  P_KOVA_WidgetFieldGet(rec, at, &old, sizeof old);
  if (old == value) return false;
  P_KOVA_WidgetFieldPut(rec, at, &value, sizeof value);
  return P_KOVA_WidgetStored(rec, type);
}

// P_KOVA_WidgetSet comes here only where a pointer is not 4 bytes wide.
__attribute__((noinline)) bool P_KOVA_WidgetStorePtr(void* obj, const void* value, uint32_t at, const KOVA_WIDGET_TYPE_t* type) {
  if (obj == nullptr) return false;
  uint8_t* rec = (uint8_t*)obj;
  const void* old;
  P_KOVA_WidgetFieldGet(rec, at, &old, sizeof old);
  if (old == value) return false;
  P_KOVA_WidgetFieldPut(rec, at, &value, sizeof value);
  return P_KOVA_WidgetStored(rec, type);
}

__attribute__((noinline)) bool P_KOVA_WidgetStoreFlag(void* obj, bool on, uint32_t bit, const KOVA_WIDGET_TYPE_t* type) {
  if (obj == nullptr) return false;
  uint8_t* status = (uint8_t*)obj + type->status;
  // `bit` is a mask, not a bit number. Clearing 0x40 in a status of 0x40 gives 0x00, and the
  // redraw mark then makes it 0x80; clearing it again returns false and marks nothing.
  if (((*status & bit) != 0) == on) return false;
  *status = on ? (uint8_t)(*status | bit) : (uint8_t)(*status & ~bit);
  return P_KOVA_WidgetStored((uint8_t*)obj, type);
}

// Resets the registry only: the records it pointed to are left untouched, and the walks no longer
// reach them.
void P_KOVA_WidgetEmpty(const KOVA_WIDGET_TYPE_t& type) {
  *type.update = false;
  *type.count = 0;
  for (uint16_t n = 0; n < KOVA_MAX_OBJECTS + 1; n++) type.objects[n] = nullptr;
}

// x and y come in relative to a child window and go out as screen coordinates: (10, 20) in a child
// at (100, 50) becomes (110, 70). All four values may already be changed when the size test fails,
// so callers pass copies of their own.
bool P_KOVA_WidgetPlace(uint16_t akt_anz, uint16_t* x, uint16_t* y, uint16_t* w, uint16_t* h) {
  if (!P_KOVA_WidgetCorner(akt_anz, x, y)) return false;
  *w = P_KOVA_WidgetClip(*x, *w, LCD_MAXX);
  *h = P_KOVA_WidgetClip(*y, *h, LCD_MAXY);
  return *w >= KOVA_MIN_SIZE && *h >= KOVA_MIN_SIZE;
}

// One size is clipped against both edges in turn, so the tighter edge decides and the object stays
// square.
bool P_KOVA_WidgetPlaceSquare(uint16_t akt_anz, uint16_t* x, uint16_t* y, uint16_t* s) {
  if (!P_KOVA_WidgetCorner(akt_anz, x, y)) return false;
  *s = P_KOVA_WidgetClip(*x, *s, LCD_MAXX);
  *s = P_KOVA_WidgetClip(*y, *s, LCD_MAXY);
  return *s >= KOVA_MIN_SIZE;
}

bool P_KOVA_WidgetInRect(uint16_t x, uint16_t y, uint16_t xpos, uint16_t ypos, uint16_t w, uint16_t h) {
  // With xpos 10 and w 5 the columns 10 to 15 hit, six in all. The 32-bit sums keep the far edge
  // from wrapping to a small number.
  return x >= xpos && (uint32_t)x <= (uint32_t)xpos + w && y >= ypos && (uint32_t)y <= (uint32_t)ypos + h;
}

namespace {

// The four numbers at byte `place` of a record into *r: x, y, width,
// height; a square's size stands for both. True.
__attribute__((noinline)) bool P_KOVA_WidgetPlaceOf(const void* obj, uint8_t place, bool square, KOVA_RECT_t* r) {
  uint16_t p[4];
  // Only three numbers are read for a square, since the field after its size is something else, or
  // the record may end there.
  memcpy(p, (const uint8_t*)obj + place, (square ? 3 : 4) * sizeof p[0]);
  if (square) p[3] = p[2];
  *r = KOVA_RECT_t{p[0], p[1], p[2], p[3]};
  return true;
}

bool P_KOVA_WidgetHitAt(void* obj, uint8_t place, uint16_t x, uint16_t y, bool square) {
  KOVA_RECT_t r;
  P_KOVA_WidgetPlaceOf(obj, place, square, &r);
  return P_KOVA_WidgetInRect(x, y, r.x, r.y, r.w, r.h);
}

}  // namespace

// Always reports an area, so it suits only types whose draw paints the whole rectangle in every
// state; P_KOVA_TypesCovered takes the result as fully painted.
bool P_KOVA_WidgetRectAt(const void* obj, uint8_t place, KOVA_RECT_t* r) {
  return P_KOVA_WidgetPlaceOf(obj, place, false, r);
}

bool P_KOVA_WidgetSquareAt(const void* obj, uint8_t place, KOVA_RECT_t* r) {
  return P_KOVA_WidgetPlaceOf(obj, place, true, r);
}

// Has the exact type KOVA_HIT_FKT_t, so P_KOVA_WidgetTouchOf stores it directly instead of
// wrapping it in a thunk.
bool P_KOVA_WidgetHitRectAt(void* obj, uint8_t place, uint16_t x, uint16_t y) {
  return P_KOVA_WidgetHitAt(obj, place, x, y, false);
}

bool P_KOVA_WidgetHitSquareAt(void* obj, uint8_t place, uint16_t x, uint16_t y) {
  return P_KOVA_WidgetHitAt(obj, place, x, y, true);
}

int32_t P_KOVA_WidgetStepInt(int32_t value, uint32_t step, bool up, int32_t lo, int32_t hi) {
  const int64_t moved = up ? (int64_t)value + step : (int64_t)value - step;
  // A value that starts outside the range is brought to the nearer limit as well, whatever the
  // step, unless the step itself carries it inside.
  if (moved < lo) return lo;
  if (moved > hi) return hi;
  return (int32_t)moved;
}

__attribute__((noinline)) uint16_t P_KOVA_WidgetBarLength(uint16_t len, int32_t lo, int32_t hi, int32_t value) {
  // hi > lo for every range the widgets hold, so the span is a positive
  // number below 2^32: as an unsigned 32-bit value it converts to the
  // same float as the exact difference would.
  const float span = (float)(uint32_t)((uint32_t)hi - (uint32_t)lo);
  // A length of 100 over 0 to 50 gives 2 pixels per unit, so value 25 fills 50. The value is not
  // held to the range here: 60 gives 120, longer than the bar.
  const float f = ((float)len / span) * ((float)value - (float)lo);
  // Written as a negated comparison so that a NaN also ends as 0. Together with the next test it
  // keeps the conversion to 16 bits within range, outside which its result is undefined.
  if (!(f > 0.0f)) return 0;
  if (f >= 65535.0f) return 65535;
  return (uint16_t)f;
}

// Both number kinds share the one buffer KOVA_WINDOW.buf, so a returned number must be used before
// the next one is formatted.
const char* P_KOVA_WidgetValueText(uint8_t kind, const char* txt, int32_t i32_value, float f_value, uint8_t digits,
                             bool padding) {
  switch (kind) {
    case 0:
      return txt;
    case 1:
      KOVA_WindowFormatInt(i32_value, digits, padding);
      return KOVA_WINDOW.buf;
    case 2:
      KOVA_WindowFormatFloat(f_value, digits, padding);
      return KOVA_WINDOW.buf;
    default:
      return nullptr;
  }
}

uint16_t P_KOVA_WidgetTextLength(const char* txt) { return txt == nullptr ? 0 : (uint16_t)ZR_Font_CellCount(txt); }

__attribute__((noinline)) uint16_t P_KOVA_WidgetCentre(uint16_t pos, uint16_t size, uint16_t extent) {
  // Size 20 and extent 7 leave 13 pixels: 6 go before the extent and the odd one after it.
  return size > extent ? (uint16_t)(pos + (size - extent) / 2) : pos;
}

uint16_t P_KOVA_WidgetDrawBox(uint16_t x, uint16_t y, uint16_t w, uint16_t h, STYLE_TYP_t style,
                              uint8_t frame_size, uint16_t col_frame, uint16_t col_fill) {
  return P_KOVA_ScreenDrawBox(x, y, w, h, style, frame_size, col_frame, col_fill, nullptr);
}

uint16_t P_KOVA_WidgetDrawRound(uint16_t cx, uint16_t cy, uint16_t r, STYLE_TYP_t style, uint8_t frame_size,
                                uint16_t col_frame, uint16_t col_fill) {
  // The 3D look ignores frame_size and col_frame; the ring is drawn second because it lies on the
  // disc.
  if (style == STYLE_RAISED || style == STYLE_LOWERED) {
    KOVA_ScreenDrawFullCircle(cx, cy, r, col_fill);
    KOVA_ScreenDraw3DCircle(cx, cy, r, style);
    return 2;
  }
  if (frame_size == 0) {
    KOVA_ScreenDrawFullCircle(cx, cy, r, col_fill);
    return 0;
  }
  uint16_t d = frame_size;
  KOVA_ScreenDrawFullCircle(cx, cy, r, col_frame);
  // Without this limit r - d would wrap to a huge radius. Radius 3 with a frame of 5 gives d = 3
  // and an inside of radius 0.
  if (d > r) d = r;
  KOVA_ScreenDrawFullCircle(cx, cy, (uint16_t)(r - d), col_fill);
  return d;
}

// For a horizontal field at (10, 20), 100 x 30, with d = 2, the side is 28, y is 21 and the
// buttons start at x 11 and 81, leaving one frame pixel free all round. With d = 1 the side is 30,
// y is 20 and they start at 10 and 80. The cross size must exceed 2d - 2, or the side wraps.
KOVA_BTN_PAIR_t P_KOVA_WidgetButtonPair(uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint16_t d, bool vertical) {
  KOVA_BTN_PAIR_t b;
  const uint16_t across = vertical ? w : h;
  const uint16_t along = vertical ? h : w;
  const uint16_t start = vertical ? y : x;
  uint16_t side, first, second;
  if (d >= 2) {
    b.size = (uint16_t)(across - 2 * d + 2);
    side = (uint16_t)((vertical ? x : y) + d - 1);
    first = (uint16_t)(start + d - 1);
    second = (uint16_t)(start + along - d + 1 - b.size);
  } else {
    b.size = across;
    side = vertical ? x : y;
    first = start;
    second = (uint16_t)(start + along - b.size);
  }
  if (vertical) {
    b.x1 = side, b.y1 = first, b.x2 = side, b.y2 = second;
  } else {
    b.x1 = first, b.y1 = side, b.x2 = second, b.y2 = side;
  }
  return b;
}

void P_KOVA_WidgetButtonPairHoles(const KOVA_BTN_PAIR_t& btn, KOVA_HOLES_t* holes) {
  P_KOVA_ScreenHoleAdd(holes, KOVA_RECT_t{btn.x1, btn.y1, btn.size, btn.size});
  P_KOVA_ScreenHoleAdd(holes, KOVA_RECT_t{btn.x2, btn.y2, btn.size, btn.size});
}

void P_KOVA_WidgetArrowBtn(uint16_t x, uint16_t y, uint16_t s, SSCREEN_ARROW_t arrow, uint16_t c1, uint16_t c2,
                           bool look3d) {
  P_KOVA_ScreenArrowBtn(x, y, s, arrow, c1, c2, look3d);
}

uint16_t P_KOVA_WidgetAlignX(uint16_t x, uint16_t w, uint16_t tw, uint16_t inset, uint8_t align) {
  // Tested first so that the free room below cannot wrap. For x 10, w 100, tw 40 and inset 4 the
  // room is 60, and the text starts at 40 centred, 14 left and 66 right.
  if (tw >= w) return x;
  const uint16_t room = (uint16_t)(w - tw);
  switch (align) {
    case KOVA_ALIGN_CENTER:
      return (uint16_t)(x + room / 2);
    case KOVA_ALIGN_LEFT:
      return (uint16_t)(x + inset);
    case KOVA_ALIGN_RIGHT:
      return room >= inset ? (uint16_t)(x + room - inset) : x;
    default:
      return x;
  }
}

void P_KOVA_WidgetDrawAligned(uint16_t x, uint16_t y, uint16_t w, uint16_t h, const char* text, ZR_Font* font,
                              uint16_t inset, uint8_t align, uint16_t fg, uint16_t bg) {
  const uint16_t len = P_KOVA_WidgetTextLength(text);
  // Returns before the font is read, so the font matters only when there is text to draw.
  if (len == 0) return;
  const uint16_t fy = P_KOVA_WidgetCentre(y, h, font->height);
  const uint16_t tw = (uint16_t)(len * font->width);
  KOVA_ScreenDrawString(P_KOVA_WidgetAlignX(x, w, tw, inset, align), fy, text, font, fg, bg);
}

__attribute__((noinline)) bool P_KOVA_WidgetDrawStartAt(void* obj, size_t status_at) {
  if (obj == nullptr) return false;
  ((uint8_t*)obj)[status_at] &= (uint8_t)~KOVA_STATUS_REDRAW;
  return true;
}

void P_KOVA_WidgetSwitchAt(const KOVA_WIDGET_TYPE_t& type, void* obj, uint8_t bit, bool on) {
  uint8_t* status = (uint8_t*)obj + type.status;
  *status = on ? (uint8_t)(*status | bit) : (uint8_t)(*status & ~bit);
  // Drawn directly rather than marked, so the new state is on the screen before the callback runs.
  // The callback comes last, and the record is not used after it.
  type.draw(obj);
  void (*fkt_ptr)(bool);
  memcpy(&fkt_ptr, (const uint8_t*)obj + sizeof(void*), sizeof fkt_ptr);
  if (fkt_ptr != nullptr) fkt_ptr(on);
}

void P_KOVA_WidgetPushReleaseAt(const KOVA_WIDGET_TYPE_t& type, uint8_t bit, uint8_t push, size_t mode_at) {
  for (uint16_t n = 0; n < *type.count; n++) {
    uint8_t* obj = (uint8_t*)type.objects[n];
    // The active window is read afresh for each object, because the callback of an earlier one may
    // have changed it. An object's bit is cleared before its callback, so a nested poll does not
    // release it twice.
    if (*(const uint16_t*)obj == KOVA_WINDOW.aktiv_window && obj[mode_at] == push && (obj[type.status] & bit) != 0) {
      P_KOVA_WidgetSwitchAt(type, obj, bit, false);
    }
  }
}

// With the old state forgotten, a finger still on the panel counts as a new press at the next
// unblocked poll.
void P_KOVA_WidgetEmptyTouch(const KOVA_WIDGET_TOUCH_t& how) {
  P_KOVA_WidgetEmpty(*how.type);
  *how.old_status = false;
}

bool P_KOVA_WidgetTouchFrame(bool pressed, uint16_t x, uint16_t y, bool blocked, const KOVA_WIDGET_TOUCH_t& how) {
  const KOVA_WIDGET_TYPE_t& type = *how.type;
  bool* old_status = how.old_status;
  // Recording the panel as pressed keeps a finger that is still down from becoming a new press
  // once the block ends. Returning true passes the block on to the next type in the chain.
  if (blocked) {
    *old_status = true;
    return true;
  }
  const bool new_press = pressed && !*old_status;
  *old_status = pressed;
  if (new_press) {
    for (uint16_t n = 0; n < *type.count; n++) {
      void* obj = type.objects[n];
      // Where objects overlap, the one created first takes the press.
      if (*(const uint16_t*)obj == KOVA_WINDOW.aktiv_window && how.hit(obj, type.place, x, y)) {
        how.press(obj, x, y);
        return true;
      }
    }
    // The press is already recorded as seen, so a finger that lands beside the objects and slides
    // onto one does not press it.
    return false;
  }
  // Runs on every unblocked poll without a touch, not only on the first after a press, so a
  // release function must do nothing when there is nothing to release.
  if (!pressed && how.release != nullptr) how.release();
  return false;
}

namespace {

// The common end of every create with defaults: the record, a copy of the
// type's defaults with the window number first and `bytes` of place
// stored at its place, is added to the registry.
void* P_KOVA_WidgetCreateAt(const KOVA_WIDGET_TYPE_t& type, const uint16_t* place, size_t bytes) {
  uint8_t* obj = (uint8_t*)BOARD_Malloc(type.size);
  if (obj == nullptr) return nullptr;
  // The defaults go in first because they cover the whole record; the window number and the place
  // then overwrite their own bytes. A square stores 6 bytes of place, so the field behind its size
  // keeps its default.
  memcpy(obj, type.defaults, type.size);
  memcpy(obj, &KOVA_WINDOW.aktiv_window, sizeof KOVA_WINDOW.aktiv_window);
  memcpy(obj + type.place, place, bytes);
  return P_KOVA_WidgetAddRecord(type.update, type.count, type.objects, obj, type.ram);
}

}  // namespace

void* P_KOVA_WidgetCreateRect(const KOVA_WIDGET_TYPE_t& type, uint16_t x, uint16_t y, uint16_t w, uint16_t h) {
  if (!P_KOVA_WidgetPlace(*type.count, &x, &y, &w, &h)) return nullptr;
  const uint16_t place[4] = {x, y, w, h};
  return P_KOVA_WidgetCreateAt(type, place, sizeof place);
}

void* P_KOVA_WidgetCreateSquare(const KOVA_WIDGET_TYPE_t& type, uint16_t x, uint16_t y, uint16_t s) {
  if (!P_KOVA_WidgetPlaceSquare(*type.count, &x, &y, &s)) return nullptr;
  const uint16_t place[3] = {x, y, s};
  return P_KOVA_WidgetCreateAt(type, place, sizeof place);
}

// The record is in no registry and not yet counted in ram_used; the caller fills it and then hands
// it to P_KOVA_WidgetAdd.
void* P_KOVA_WidgetAllocRecord(size_t size) {
  void* obj = BOARD_Malloc(size);
  if (obj == nullptr) return nullptr;
  memset(obj, 0, size);
  *(uint16_t*)obj = KOVA_WINDOW.aktiv_window;
  return obj;
}

// Does not check for room, so the caller must have passed the create checks. It sets only the
// type's flag: the record must bring its own redraw mark, or it stays unpainted until the whole
// window is repainted.
void* P_KOVA_WidgetAddRecord(bool* update, uint16_t* count, void** objects, void* obj, uint32_t ram) {
  *update = true;
  objects[*count] = obj;
  (*count)++;
  KOVA_WINDOW.ram_used += ram;
  return obj;
}
