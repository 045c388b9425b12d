// SPDX-License-Identifier: MIT
// Widget framework: what every widget type shares. A type is one module
// with a registry of its objects (at most 99, in creation order), a create
// function that places, clips and allocates an object in the active
// window, setters that store a value and mark the object for redraw only
// when it changes, a draw function, an update function for the core's
// update chain and, for touchable types, a touch function for the core's
// touch chain. This header holds the registry, the create checks, the
// setter rule, the update walk, the touch frame and the shared looks, so
// that each widget module holds only what is its own.
#ifndef KOVA_WIDGET_H
#define KOVA_WIDGET_H

#include <stddef.h>
#include <stdint.h>
#include <string.h>

#include <type_traits>

#include "kova_screen.h"
#include "kova_types.h"
#include "kova_window.h"
#include "stm32f4xx.h"

#define KOVA_MAX_OBJECTS 99

// The record layouts are the board's: on a 32-bit target each record must
// have exactly the size that creation counts in ram_used.
#define KOVA_RECORD_SIZE(type, bytes) \
  static_assert(sizeof(void*) != 4 || sizeof(type) == (bytes), #type " must keep its board layout")

// Registry of one widget type: the update flag, the count and the objects
// in creation order.
template <typename OBJ>
struct KOVA_REGISTRY_t {
  bool update;
  uint16_t akt_anz;
  OBJ* ptr[KOVA_MAX_OBJECTS + 1];
};

// The object record type of a registry. Besides its registry, each widget
// module exports one constant type record (KOVA_WIDGET_TYPE_t, listed in
// the table of kova_types); nothing outside a widget module calls into it
// but through that record.
template <typename R>
using KOVA_OBJ_OF = typename std::remove_pointer<typename std::remove_reference<decltype(R::ptr[0])>::type>::type;

// ---- Registry ----------------------------------------------------------------

// Empties the registry of a type: no update pending, no objects, every
// entry null.
void P_KOVA_WidgetEmpty(const KOVA_WIDGET_TYPE_t& type);

// ---- Create ----------------------------------------------------------------

// Checks that an object may be created in the active window and places it:
// an active window with a record, room in the registry, the child window's
// offset added, the corner on the screen, the size clipped to the screen
// and at least 5 x 5 pixels. False when the object must not be created.
bool P_KOVA_WidgetPlace(uint16_t akt_anz, uint16_t* x, uint16_t* y, uint16_t* w, uint16_t* h);
// The same for square objects of one size.
bool P_KOVA_WidgetPlaceSquare(uint16_t akt_anz, uint16_t* x, uint16_t* y, uint16_t* s);

// Allocates a zeroed record for the registry's type, owned by the active
// window; null when the heap is exhausted.
void* P_KOVA_WidgetAllocRecord(size_t size);
template <typename R>
KOVA_OBJ_OF<R>* P_KOVA_WidgetAlloc(R&) {
  typedef KOVA_OBJ_OF<R> OBJ;
  static_assert(offsetof(OBJ, window_nr) == 0, "every record opens with its window number");
  return (OBJ*)P_KOVA_WidgetAllocRecord(sizeof(OBJ));
}

// Appends a filled record to its registry, marks the type for update and
// counts `ram` bytes.
void* P_KOVA_WidgetAddRecord(bool* update, uint16_t* count, void** objects, void* obj, uint32_t ram);
template <typename R, typename OBJ>
OBJ* P_KOVA_WidgetAdd(R& reg, OBJ* obj, uint32_t ram) {
  return (OBJ*)P_KOVA_WidgetAddRecord(&reg.update, &reg.akt_anz, (void**)reg.ptr, obj, ram);
}

// Creates an object of a type whose record holds a rectangle: places it
// (P_KOVA_WidgetPlace), allocates its record as a copy of the type's
// defaults, stores the window number and the place, and adds it to the
// registry with its ram. Null when it must not be created or the heap is
// exhausted.
void* P_KOVA_WidgetCreateRect(const KOVA_WIDGET_TYPE_t& type, uint16_t x, uint16_t y, uint16_t w, uint16_t h);
// The same for a type of square objects of one size.
void* P_KOVA_WidgetCreateSquare(const KOVA_WIDGET_TYPE_t& type, uint16_t x, uint16_t y, uint16_t s);

// A record with the look the boxed types start with: `style` and a
// 1-pixel black flat frame around the default background, marked for
// drawing; every other field zero. The defaults of those types start from it.
template <typename OBJ>
constexpr OBJ P_KOVA_WidgetBoxLook(STYLE_TYP_t style) {
  OBJ obj{};
  obj.style = style;
  obj.frame_size = 1;
  obj.col_frame = KOVA_COL_BLACK;
  obj.col_back = KOVA_COL_BACK;
  obj.status = KOVA_STATUS_REDRAW;
  return obj;
}

// ---- Setters ---------------------------------------------------------------

template <typename T>
struct KOVA_SAME {
  typedef T type;
};

template <typename OBJ>
void P_KOVA_WidgetMark(const KOVA_WIDGET_TYPE_t& type, OBJ* obj) {
  obj->status |= KOVA_STATUS_REDRAW;
  *type.update = true;
}

// The setters' shared cores, one per size of field: store `value` in the
// field at byte `at` of `obj` when it differs, then mark the object (bit 7
// of its status byte) and its type for redraw. True when the value
// changed; a null object is ignored. Pointers compare by address.
bool P_KOVA_WidgetStore8(void* obj, uint8_t value, uint32_t at, const KOVA_WIDGET_TYPE_t* type);
bool P_KOVA_WidgetStore16(void* obj, uint16_t value, uint32_t at, const KOVA_WIDGET_TYPE_t* type);
bool P_KOVA_WidgetStore32(void* obj, uint32_t value, uint32_t at, const KOVA_WIDGET_TYPE_t* type);
bool P_KOVA_WidgetStorePtr(void* obj, const void* value, uint32_t at, const KOVA_WIDGET_TYPE_t* type);
// Sets (`on`) or clears `bit` of the status byte of `obj`, with the mark,
// only if it changes.
bool P_KOVA_WidgetStoreFlag(void* obj, bool on, uint32_t bit, const KOVA_WIDGET_TYPE_t* type);

// Byte offset of a field in its record, taken on a zeroed record of the
// type; the compiler folds it to a constant, and the record is dropped.
template <typename OBJ, typename F>
uint32_t P_KOVA_WidgetOffsetOf(F OBJ::*field) {
  static const OBJ probe{};
  return (uint32_t)((uintptr_t)&(probe.*field) - (uintptr_t)&probe);
}

// Stores `value` in the field and marks the object, only if it differs
// (pointers compare by address, floats as values, so 0.0 and -0.0 are the
// same value and a NaN always differs). Null objects are ignored.
template <typename OBJ, typename F>
bool P_KOVA_WidgetSet(const KOVA_WIDGET_TYPE_t& type, OBJ* obj, F OBJ::*field, typename KOVA_SAME<F>::type value) {
  if constexpr (std::is_floating_point<F>::value) {
    if (obj == nullptr || obj->*field == value) return false;
    obj->*field = value;
    P_KOVA_WidgetMark(type, obj);
    return true;
  } else if constexpr (std::is_pointer<F>::value && sizeof(F) != sizeof(uint32_t)) {
    return P_KOVA_WidgetStorePtr(obj, value, P_KOVA_WidgetOffsetOf(field), &type);
  } else if constexpr (std::is_pointer<F>::value) {
    // A 32-bit pointer is stored, and compared, as its address.
    return P_KOVA_WidgetStore32(obj, (uint32_t)(uintptr_t)value, P_KOVA_WidgetOffsetOf(field), &type);
  } else {
    static_assert(std::is_integral<F>::value || std::is_enum<F>::value, "a setter stores numbers or pointers");
    static_assert(sizeof(F) == 1 || sizeof(F) == 2 || sizeof(F) == 4, "a setter field has 8, 16 or 32 bits");
    const uint32_t at = P_KOVA_WidgetOffsetOf(field);
    if constexpr (sizeof(F) == 1) return P_KOVA_WidgetStore8(obj, (uint8_t)value, at, &type);
    if constexpr (sizeof(F) == 2) return P_KOVA_WidgetStore16(obj, (uint16_t)value, at, &type);
    if constexpr (sizeof(F) == 4) return P_KOVA_WidgetStore32(obj, (uint32_t)value, at, &type);
  }
}

// Sets or clears a status bit and marks the object, only if it changes.
template <typename OBJ>
bool P_KOVA_WidgetSetFlag(const KOVA_WIDGET_TYPE_t& type, OBJ* obj, uint8_t bit, bool on) {
  return P_KOVA_WidgetStoreFlag(obj, on, bit, &type);
}

// Text, frame and background colour of the types that have all three,
// each compared and marked on its own.
template <typename OBJ>
void P_KOVA_WidgetSetColors(const KOVA_WIDGET_TYPE_t& type, OBJ* obj, uint16_t text, uint16_t frame, uint16_t back) {
  P_KOVA_WidgetSet(type, obj, &OBJ::col_text, text);
  P_KOVA_WidgetSet(type, obj, &OBJ::col_frame, frame);
  P_KOVA_WidgetSet(type, obj, &OBJ::col_back, back);
}

// Whether a font may be stored: every draw and some touches read its
// size, and the list types divide a tapped row by its height. A null
// font, or one with no width or no height, is refused.
inline bool P_KOVA_WidgetFontUsable(const ZR_Font* font) {
  return font != nullptr && font->width != 0 && font->height != 0;
}

// Stores a font like P_KOVA_WidgetSet; a font that is not usable is
// ignored as a null object is.
template <typename OBJ>
void P_KOVA_WidgetSetFont(const KOVA_WIDGET_TYPE_t& type, OBJ* obj, ZR_Font* font) {
  if (P_KOVA_WidgetFontUsable(font)) P_KOVA_WidgetSet(type, obj, &OBJ::font, font);
}

// Stores a callback; no redraw.
template <typename OBJ>
void P_KOVA_WidgetSetHandler(OBJ* obj, void* fkt_ptr) {
  if (obj != nullptr) obj->fkt_ptr = (decltype(obj->fkt_ptr))fkt_ptr;
}

template <typename OBJ>
bool P_KOVA_WidgetFlag(const OBJ* obj, uint8_t bit) {
  return obj != nullptr && (obj->status & bit) != 0;
}

// ---- Update ------------------------------------------------------------------

// First step of every draw function: false for a null object, otherwise
// the redraw mark is cleared and the object is to be painted.
bool P_KOVA_WidgetDrawStartAt(void* obj, size_t status_at);
template <typename OBJ>
bool P_KOVA_WidgetDrawStart(OBJ* obj) {
  return P_KOVA_WidgetDrawStartAt(obj, offsetof(OBJ, status));
}

template <typename OBJ>
bool P_KOVA_WidgetVisible(const OBJ* obj) {
  return obj->window_nr == KOVA_WINDOW.aktiv_window;
}

// The draw function of a type record for `DRAW`, which takes the type's
// own record.
template <typename OBJ, void (*DRAW)(OBJ*)>
void P_KOVA_WidgetDrawOf(void* obj) {
  static_assert(offsetof(OBJ, window_nr) == 0, "the type walks read the window number first");
  DRAW((OBJ*)obj);
}

// The area function of a type record (KOVA_AREA_FKT_t) for `AREA`, which
// takes the type's own record.
template <typename OBJ, bool (*AREA)(const OBJ*, KOVA_RECT_t*)>
bool P_KOVA_WidgetAreaOf(const void* obj, uint8_t, KOVA_RECT_t* r) {
  static_assert(offsetof(OBJ, window_nr) == 0, "the type walks read the window number first");
  return AREA((const OBJ*)obj, r);
}

// The fields of a type record after `window_created`: the registry `reg`,
// the function `draw` that paints one of its objects, and `area`, which
// gives the area an object's draw paints wholly and opaquely (false: it
// leaves some of its area as it was); KOVA_WIDGET_OBJECTS for types with
// no such area.
#define KOVA_WIDGET_OBJECTS(reg, draw) \
  &(reg).akt_anz, (void**)(reg).ptr, P_KOVA_WidgetDrawOf<KOVA_OBJ_OF<decltype(reg)>, draw>
#define KOVA_WIDGET_COVERAGE(reg, draw, area) \
  KOVA_WIDGET_OBJECTS(reg, draw), P_KOVA_WidgetAreaOf<KOVA_OBJ_OF<decltype(reg)>, area>
// The same for a type whose draw always paints the whole rectangle, or
// square, at its place.
#define KOVA_WIDGET_COVERS_RECT(reg, draw) KOVA_WIDGET_OBJECTS(reg, draw), P_KOVA_WidgetRectAt
#define KOVA_WIDGET_COVERS_SQUARE(reg, draw) KOVA_WIDGET_OBJECTS(reg, draw), P_KOVA_WidgetSquareAt

// The rectangle, or the square, that a record keeps at byte `place`
// (xpos, ypos, then width and height, or the size): the area functions of
// the types whose draw paints it whole.
bool P_KOVA_WidgetRectAt(const void* obj, uint8_t place, KOVA_RECT_t* r);
bool P_KOVA_WidgetSquareAt(const void* obj, uint8_t place, KOVA_RECT_t* r);

// The last fields of a type record: the constant record `defaults` of the
// type `OBJ` that a create copies, and the bytes `ram` it counts;
// KOVA_WIDGET_NO_DEFAULTS for a type whose create fills its record itself.
#define KOVA_WIDGET_NEW(OBJ, defaults, ram) \
  &(defaults), P_KOVA_WidgetSizeOf<OBJ>(), P_KOVA_WidgetPlaceAt<OBJ>(), offsetof(OBJ, status), ram
#define KOVA_WIDGET_NO_DEFAULTS(OBJ) nullptr, 0, 0, offsetof(OBJ, status), 0

template <typename OBJ>
constexpr uint8_t P_KOVA_WidgetSizeOf() {
  static_assert(sizeof(OBJ) <= 255, "a record's size and offsets fit in a byte");
  return (uint8_t)sizeof(OBJ);
}

// Where a record keeps its place: xpos and ypos, then width and height or
// the one size of a square object, in a row.
template <typename OBJ, typename = void>
struct KOVA_SQUARE_OF : std::false_type {};
template <typename OBJ>
struct KOVA_SQUARE_OF<OBJ, decltype((void)&OBJ::size)> : std::true_type {};
template <typename OBJ>
constexpr uint8_t P_KOVA_WidgetPlaceAt() {
  constexpr size_t at = offsetof(OBJ, xpos);
  static_assert(offsetof(OBJ, ypos) == at + 2, "ypos follows xpos");
  if constexpr (KOVA_SQUARE_OF<OBJ>::value) {
    static_assert(offsetof(OBJ, size) == at + 4, "the size follows the position");
  } else {
    static_assert(offsetof(OBJ, width) == at + 4 && offsetof(OBJ, height) == at + 6, "the size follows the position");
  }
  return (uint8_t)at;
}

// The whole rectangle, or square, of an object whose draw always paints it.
template <typename OBJ>
bool P_KOVA_WidgetRectArea(const OBJ* obj, KOVA_RECT_t* r) {
  *r = KOVA_RECT_t{obj->xpos, obj->ypos, obj->width, obj->height};
  return true;
}
template <typename OBJ>
bool P_KOVA_WidgetSquareArea(const OBJ* obj, KOVA_RECT_t* r) {
  *r = KOVA_RECT_t{obj->xpos, obj->ypos, obj->size, obj->size};
  return true;
}

// ---- Touch -------------------------------------------------------------------

// Hit tests, edges included: one pixel more than the painted area on the
// right and at the bottom.
bool P_KOVA_WidgetInRect(uint16_t x, uint16_t y, uint16_t xpos, uint16_t ypos, uint16_t w, uint16_t h);

template <typename OBJ>
bool P_KOVA_HitRect(OBJ* obj, uint16_t x, uint16_t y) {
  return P_KOVA_WidgetInRect(x, y, obj->xpos, obj->ypos, obj->width, obj->height);
}

template <typename OBJ>
bool P_KOVA_HitSquare(OBJ* obj, uint16_t x, uint16_t y) {
  return P_KOVA_WidgetInRect(x, y, obj->xpos, obj->ypos, obj->size, obj->size);
}

// The hit tests of the rectangle, or the square, at the object's place.
bool P_KOVA_WidgetHitRectAt(void* obj, uint8_t place, uint16_t x, uint16_t y);
bool P_KOVA_WidgetHitSquareAt(void* obj, uint8_t place, uint16_t x, uint16_t y);

// The reaction to a new press on an object: `press` takes the object, or
// the object and the point where the press lies within it.
template <typename OBJ>
void P_KOVA_WidgetReact(void (*press)(OBJ*), OBJ* obj, uint16_t, uint16_t) {
  press(obj);
}
template <typename OBJ>
void P_KOVA_WidgetReact(void (*press)(OBJ*, uint16_t, uint16_t), OBJ* obj, uint16_t x, uint16_t y) {
  press(obj, x, y);
}

// The touch frame every touchable type runs on each touch poll. A press
// blocked by an earlier type only counts as seen; a new press goes to the
// first hit object (`press` reacts, draws and calls back; it may also take
// the point) and is taken; a continued press does nothing; a released
// panel runs `release` (may be null). Returns whether this type took the
// press on this poll.
//
// The panel's state is recorded before the reaction runs: a callback may
// call KOVA_Do, whose touch polls then find this type's press already
// seen (held, not new) and its release already handled, and whatever
// those polls record is left standing when the callback returns.
// `hit` and `press` take the type's object records as `void*`.
// `how` holds what is the type's own (KOVA_WIDGET_TOUCH_t, kova_types.h).

bool P_KOVA_WidgetTouchFrame(bool pressed, uint16_t x, uint16_t y, bool blocked, const KOVA_WIDGET_TOUCH_t& how);

// `obj` as the object record that the given function takes first; the
// thunks below turn a type's own hit test and press reaction into the
// frame's `void*` forms.
template <typename OBJ, typename RET, typename... ARGS>
OBJ* P_KOVA_WidgetRecordOf(RET (*)(OBJ*, ARGS...), void* obj) {
  return (OBJ*)obj;
}
template <auto HIT>
bool P_KOVA_WidgetHitOf(void* obj, uint8_t, uint16_t x, uint16_t y) {
  return HIT(P_KOVA_WidgetRecordOf(HIT, obj), x, y);
}
template <auto PRESS>
void P_KOVA_WidgetPressOf(void* obj, uint16_t x, uint16_t y) {
  P_KOVA_WidgetReact(PRESS, P_KOVA_WidgetRecordOf(PRESS, obj), x, y);
}

// Empties the registry of a touchable type (P_KOVA_WidgetEmpty) and
// forgets the panel's state at its previous poll.
void P_KOVA_WidgetEmptyTouch(const KOVA_WIDGET_TOUCH_t& how);

// The touch frame's record of one type, with its own hit test (or one of
// the hit tests at the place) and press reaction; a constant.
template <auto HIT, auto PRESS>
constexpr KOVA_WIDGET_TOUCH_t P_KOVA_WidgetTouchOf(const KOVA_WIDGET_TYPE_t& type, bool& old_status,
                                                   void (*release)(void)) {
  KOVA_HIT_FKT_t hit = nullptr;
  if constexpr (std::is_same<decltype(HIT), KOVA_HIT_FKT_t>::value) {
    hit = HIT;
  } else {
    hit = P_KOVA_WidgetHitOf<HIT>;
  }
  return KOVA_WIDGET_TOUCH_t{&type, &old_status, hit, P_KOVA_WidgetPressOf<PRESS>, release};
}

// The reaction of a two-state object of a type to a touch: sets (`on`) or
// clears `bit`, draws the object at once (the type's draw), then calls its
// callback, if any, with the new state. The callback, which takes a bool,
// is the record's second field.
void P_KOVA_WidgetSwitchAt(const KOVA_WIDGET_TYPE_t& type, void* obj, uint8_t bit, bool on);
template <typename OBJ>
void P_KOVA_WidgetSwitch(const KOVA_WIDGET_TYPE_t& type, OBJ* obj, uint8_t bit, bool on) {
  static_assert(std::is_same<decltype(obj->fkt_ptr), void (*)(bool)>::value, "a two-state object calls back a bool");
  static_assert(offsetof(OBJ, fkt_ptr) == sizeof(void*), "the callback follows the window number");
  P_KOVA_WidgetSwitchAt(type, obj, bit, on);
}

// The reaction of a button-like object (a `mode` field with a push and a
// push-pull value) to a new press: a push object becomes active unless it
// is already, a push-pull object toggles; any other mode changes nothing.
template <typename OBJ, typename MODE>
void P_KOVA_WidgetPushPress(const KOVA_WIDGET_TYPE_t& type, OBJ* obj, uint8_t bit, MODE push, MODE pushpull) {
  const bool aktiv = (obj->status & bit) != 0;
  if (obj->mode == push) {
    if (!aktiv) P_KOVA_WidgetSwitch(type, obj, bit, true);
  } else if (obj->mode == pushpull) {
    P_KOVA_WidgetSwitch(type, obj, bit, !aktiv);
  }
}

// The panel is released: every active push object of the active window is
// released, in creation order, wherever the finger lifted. The objects of
// the type keep their mode, one byte, at byte `mode_at`.
void P_KOVA_WidgetPushReleaseAt(const KOVA_WIDGET_TYPE_t& type, uint8_t bit, uint8_t push, size_t mode_at);
template <typename OBJ, typename MODE>
void P_KOVA_WidgetPushRelease(const KOVA_WIDGET_TYPE_t& type, uint8_t bit, MODE push) {
  static_assert(sizeof(MODE) == 1, "modes are stored in 8 bits");
  static_assert(std::is_same<decltype(OBJ::mode), MODE>::value, "the push mode is one of the type's modes");
  P_KOVA_WidgetPushReleaseAt(type, bit, (uint8_t)push, offsetof(OBJ, mode));
}

// Whether (x, y) lies in the second half of an object: right of its
// integer middle column, or below its middle row when `vertical`. The
// middle itself belongs to the first half.
template <typename OBJ>
bool P_KOVA_WidgetSecondHalf(const OBJ* obj, uint16_t x, uint16_t y, bool vertical) {
  if (vertical) return (uint32_t)y > (uint32_t)obj->ypos + obj->height / 2;
  return (uint32_t)x > (uint32_t)obj->xpos + obj->width / 2;
}

// ---- Values in a range -------------------------------------------------------

template <typename V>
V P_KOVA_WidgetClamp(V value, V lo, V hi) {
  if (value < lo) return lo;
  if (value > hi) return hi;
  return value;
}

// `value` moved by `step` up or down and held within [lo, hi]. Computed in
// 64 bits, so that a step past the end of the int32 range stops at the
// limit instead of wrapping.
int32_t P_KOVA_WidgetStepInt(int32_t value, uint32_t step, bool up, int32_t lo, int32_t hi);

// Pixels of a bar `len` long that `value` fills in [lo, hi]:
// (len / (hi - lo)) x (value - lo) in single precision, the quotient
// first, a negative result counted as 0, truncated. Needs lo < hi (every
// range a widget stores); the span is taken as an unsigned 32-bit number,
// so a range wider than int32 does not overflow.
uint16_t P_KOVA_WidgetBarLength(uint16_t len, int32_t lo, int32_t hi, int32_t value);

// Stores a new range [lo, hi] of an object, ignored unless lo < hi: each
// bound that changes is stored and marks the object; then the value is
// moved into the range. Moving it marks nothing of its own, since it can
// only move when a bound moved.
template <typename OBJ, typename V>
void P_KOVA_WidgetSetRange(const KOVA_WIDGET_TYPE_t& type, OBJ* obj, V OBJ::*min_field, V OBJ::*max_field, V OBJ::*value_field,
                           typename KOVA_SAME<V>::type lo, typename KOVA_SAME<V>::type hi) {
  if (obj == nullptr || !(lo < hi)) return;
  P_KOVA_WidgetSet(type, obj, min_field, lo);
  P_KOVA_WidgetSet(type, obj, max_field, hi);
  obj->*value_field = P_KOVA_WidgetClamp(obj->*value_field, lo, hi);
}

// Stores `value`, held within the object's range, and marks the object
// when the stored value changes.
template <typename OBJ, typename V>
void P_KOVA_WidgetSetInRange(const KOVA_WIDGET_TYPE_t& type, OBJ* obj, V OBJ::*value_field, V OBJ::*min_field, V OBJ::*max_field,
                             typename KOVA_SAME<V>::type value) {
  if (obj == nullptr) return;
  P_KOVA_WidgetSet(type, obj, value_field, P_KOVA_WidgetClamp(value, obj->*min_field, obj->*max_field));
}

// ---- Shown values ------------------------------------------------------------

// The text of a widget that shows a string or a number: kind 0 is the
// caller's string `txt` (may be null), kind 1 the integer and kind 2 the
// float, both formatted now into KOVA_WINDOW.buf with `digits` and
// `padding`. Other kinds show nothing (null).
const char* P_KOVA_WidgetValueText(uint8_t kind, const char* txt, int32_t i32_value, float f_value, uint8_t digits,
                             bool padding);

// The same for a record with the fields typ, txt_ptr, i32_value, f_value
// and digits, whose kinds are numbered as above.
template <typename OBJ>
const char* P_KOVA_WidgetValueText(const OBJ* obj, bool padding) {
  return P_KOVA_WidgetValueText((uint8_t)obj->typ, obj->txt_ptr, obj->i32_value, obj->f_value, obj->digits, padding);
}

// Cells of a UTF-8 text as a 16-bit value, one per character, not per
// byte (ZR_Font_CellCount); 0 for null. Every text width a widget lays
// out is this count times its font's width.
uint16_t P_KOVA_WidgetTextLength(const char* txt);

// ---- Looks -------------------------------------------------------------------

// Start of an extent centred in a size: pos + (size - extent) / 2, or pos
// when the extent does not fit (text then runs past the far edge).
uint16_t P_KOVA_WidgetCentre(uint16_t pos, uint16_t size, uint16_t extent);

// Paints a rectangular body in one of the library's looks, each pixel
// once, and returns the inset of the content: 3D (the inside, then a
// raised or lowered frame; inset 2), flat with a frame of d pixels (the
// border in the frame colour around the inside inset by d, where d is
// first limited to half the width, then to half the height), or flat
// without frame (one fill; inset 0). Styles other than raised and lowered
// are flat. The final pixels are those of the fill, then the frame or the
// inside, over it.
uint16_t P_KOVA_WidgetDrawBox(uint16_t x, uint16_t y, uint16_t w, uint16_t h, STYLE_TYP_t style,
                              uint8_t frame_size, uint16_t col_frame, uint16_t col_fill);
// The two square end buttons of a field whose content is inset by d: at
// the left and right end of a horizontal field, at the top and bottom end
// of a vertical one. From an inset of 2 on, the squares overlap the
// innermost pixel of the frame; a thinner frame puts them on the outer
// edge at the full height (or width).
typedef struct {
  uint16_t size;    // side of both squares
  uint16_t x1, y1;  // left or top button
  uint16_t x2, y2;  // right or bottom button
} KOVA_BTN_PAIR_t;

KOVA_BTN_PAIR_t P_KOVA_WidgetButtonPair(uint16_t x, uint16_t y, uint16_t w, uint16_t h, uint16_t d, bool vertical);
// Adds the two squares to `holes`: a body drawn around them leaves them to
// the arrow buttons, which paint them wholly.
void P_KOVA_WidgetButtonPairHoles(const KOVA_BTN_PAIR_t& btn, KOVA_HOLES_t* holes);

// An arrow button (c1 border and arrow, c2 inside) with, in the 3D look,
// a raised frame on it; each pixel painted once.
void P_KOVA_WidgetArrowBtn(uint16_t x, uint16_t y, uint16_t s, SSCREEN_ARROW_t arrow, uint16_t c1, uint16_t c2,
                           bool look3d);

// Horizontal placement of a text shared by the fields that align it.
enum KOVA_ALIGN_t : uint8_t { KOVA_ALIGN_CENTER = 0, KOVA_ALIGN_LEFT = 1, KOVA_ALIGN_RIGHT = 2 };

// First column of a text `tw` pixels wide in a field at x, `w` wide,
// whose content keeps `inset` pixels from both sides. A text that fills
// the field starts at x; otherwise it is centred in the whole field, put
// after the left inset, or ended before the right inset. A right-aligned
// text with less free room than the inset starts at x rather than left of
// the field, where near column 0 the start would wrap to the far edge.
// Unknown alignments start at x.
uint16_t P_KOVA_WidgetAlignX(uint16_t x, uint16_t w, uint16_t tw, uint16_t inset, uint8_t align);

// Draws one line of text in a field at (x, y), w x h: centred vertically
// (from y when the font is as tall or taller), started where
// P_KOVA_WidgetAlignX puts it, each character cell on `bg`. A null or
// empty text draws nothing.
void P_KOVA_WidgetDrawAligned(uint16_t x, uint16_t y, uint16_t w, uint16_t h, const char* text, ZR_Font* font,
                              uint16_t inset, uint8_t align, uint16_t fg, uint16_t bg);

// The same for a round body of radius r around (cx, cy): a filled disc and
// a 3D ring (inset 2), a frame disc with the inside of radius r - d (d at
// most r), or one disc (inset 0). The corners of the bounding square are
// left alone.
uint16_t P_KOVA_WidgetDrawRound(uint16_t cx, uint16_t cy, uint16_t r, STYLE_TYP_t style, uint8_t frame_size,
                                uint16_t col_frame, uint16_t col_fill);

#endif
