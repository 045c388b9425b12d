// SPDX-License-Identifier: MIT
// The tables of every public library and driver function.
#include "kova_api_table.h"

#include <float.h>
#include <math.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "kova_button.h"
#include "kova_checkbox.h"
#include "kova_core.h"
#include "kova_dropdown.h"
#include "kova_floatedit.h"
#include "kova_gauge.h"
#include "kova_graph.h"
#include "kova_intedit.h"
#include "kova_label.h"
#include "kova_led.h"
#include "kova_listbox.h"
#include "kova_panel.h"
#include "kova_picture.h"
#include "kova_radiobtn.h"
#include "kova_selectbtn.h"
#include "kova_sim.h"
#include "kova_slider.h"
#include "kova_stringlist.h"
#include "kova_text.h"
#include "kova_window.h"
#include "lcd_st7783.h"
#include "zr_touch.h"

// Describes library and driver calls as data, so that a test can run them with ordinary and
// extreme arguments and know what to expect. A row pairs a function name with a signature, one
// letter per argument, and a lambda that makes the call. API_Values turns a letter into its list
// of values; a chosen value for each letter goes into API_ARGS_t, and the lambda reads them back
// by index. Widget types also carry their registry, record size and readers for position and
// items. The tables and value lists are built on first use and kept, while handlers report through
// the global counters.
uint32_t API_CALLBACKS = 0;
// The current nesting of Reenter and the deepest nesting it has reached. The depth returns to its
// old value when a handler ends, but the maximum is not lowered anywhere here, so whoever measures
// a single case has to clear it first.
uint32_t API_REENTRY_DEPTH = 0, API_REENTRY_MAX = 0;

namespace {

// ---- Values ------------------------------------------------------------------

void OnBool(bool) { API_CALLBACKS++; }
// The plain handlers differ in their parameter alone, because each handler letter needs a function
// of the exact type that the widget calls. They count and touch nothing else, so a change in
// API_CALLBACKS shows that a handler ran.
void OnIndex(uint16_t) { API_CALLBACKS++; }
void OnInt(int32_t) { API_CALLBACKS++; }
void OnFloat(float) { API_CALLBACKS++; }

// The depth up to which a handler still drives the main loop. Handlers at depth 1 to 8 do so; one
// entered at depth 9 just counts itself and returns. This bounds the recursion, and
// API_REENTRY_MAX can therefore reach 9 but no more.
const uint32_t REENTRY_LOOP_MAX = 8;
// Runs the main loop from inside a handler, which may call the same handler again before this call
// has ended. The common body sits here so that the typed wrappers below only have to drop their
// argument.
void Reenter(void) {
  API_CALLBACKS++;
  API_REENTRY_DEPTH++;
  // The maximum is taken before the depth limit is tested, so the innermost call, which does no
  // further work, is counted as well.
  if (API_REENTRY_DEPTH > API_REENTRY_MAX) API_REENTRY_MAX = API_REENTRY_DEPTH;
  if (API_REENTRY_DEPTH <= REENTRY_LOOP_MAX) {
    for (int i = 0; i < 2; i++) {
      // Time moves on by one touch poll period before the pass, so that a poll can fall due in it.
      // Without the step, passes would follow each other at the same simulated tick.
      sim_advance_ticks(KOVA_TOUCH_POLL_TICKS);
      KOVA_Do();
    }
  }
  // Pairs with the increment at entry. The function has no early return between the two, which
  // keeps the depth balanced; a return added in between would leave later cases starting too deep.
  API_REENTRY_DEPTH--;
}
// These wrappers give Reenter the parameter types of the handler letters: bool for B, uint16_t for
// U, int32_t for N and float for R. The value is ignored, since the nesting is what matters.
void ReenterBool(bool) { Reenter(); }
void ReenterIndex(uint16_t) { Reenter(); }
void ReenterInt(int32_t) { Reenter(); }
void ReenterFloat(float) { Reenter(); }

// Fonts that have no cell: no height (a tapped row of a list would be
// divided by it) or no width.
ZR_Font g_no_height = {Arial_7x10.table, 7, 0};
// Borrows the glyph table and height of the 7x10 font, so the zero width is the one thing that
// sets it apart from a usable font.
ZR_Font g_no_width = {Arial_7x10.table, 0, 10};

// Long texts of 19, 20 and 200 characters. The value lists keep raw pointers into these strings,
// so they must not be resized or assigned to once API_Values has been asked for s or S.
std::string g_text19(19, 'M'), g_text20(20, 'W'), g_text200(200, 'A');
// The short texts are arrays and not pointers to literals because API_VAL_t holds a char*, to
// which a string literal does not convert in C++.
char g_base[] = "Text";
char g_empty[] = "";
// Bytes without a glyph: control codes, DEL and the upper half.
char g_bytes[] = "\x01\x09\x0a\x1f\x7f\x80\xa0\xc3\xa4\xfe\xff";

// One pixel is all the storage behind both small images, so a caller that trusts its own block
// size more than the image's would read past the table.
const uint16_t g_pixel[1] = {0xF800};
ZR_Image g_tiny = {g_pixel, 1, 1};
// Has a valid table pointer but no area, which separates the case of an empty image from that of a
// null image.
ZR_Image g_empty_image = {g_pixel, 0, 0};

// Makes a value for the unsigned letters. The argument is cut to 16 bits, so 70000 would become
// 4464; the values listed in MakeValues all fit. The record is value-initialised first, as in the
// other makers, and then just the one member is set.
API_VAL_t U(uint32_t u) {
  API_VAL_t v = {};
  v.u = (uint16_t)u;
  return v;
}
// The signed maker, used for the letters i and n. A row with one of these letters has to read the
// member i, not u, or it would miss the value set here.
API_VAL_t I(int32_t i) {
  API_VAL_t v = {};
  v.i = i;
  return v;
}
API_VAL_t Fl(float f) {
  API_VAL_t v = {};
  v.f = f;
  return v;
}
API_VAL_t S(char* s) {
  API_VAL_t v = {};
  v.s = s;
  return v;
}
API_VAL_t Fo(ZR_Font* font) {
  API_VAL_t v = {};
  v.font = font;
  return v;
}
API_VAL_t Im(ZR_Image* img) {
  API_VAL_t v = {};
  v.img = img;
  return v;
}
// Carries a handler as void*, which loses its function type. Nothing checks the type later, so the
// letter in the signature is what keeps handler and widget matched: B, U, N and R must stand in
// rows whose handler takes bool, uint16_t, int32_t and float.
API_VAL_t Fk(void* fkt) {
  API_VAL_t v = {};
  v.fkt = fkt;
  return v;
}

// Builds a list of unsigned values in the order given, without dropping duplicates or sorting.
std::vector<API_VAL_t> Us(std::initializer_list<uint32_t> list) {
  std::vector<API_VAL_t> out;
  for (uint32_t u : list) out.push_back(U(u));
  return out;
}

// ---- Helpers for the rows ----------------------------------------------------

template <typename T>
T* H(void* o) {
  // An unchecked cast from the untyped handle. T must be the record type that the same entry's
  // create function returned; the rows of one widget type therefore all name the same type.
  return (T*)o;
}
// Reads argument n as unsigned 16 bits. The readers do not check n, so a lambda may only use
// indices below the length of its signature: a row with "kk" may read 0 and 1.
uint16_t Ux(const API_ARGS_t& a, int n) { return a.v[n].u; }
// Keeps the low byte only. The values of the letter 8 end at 255, so nothing is lost for them; a
// wider letter read this way would be cut, 320 giving 64.
uint8_t U8(const API_ARGS_t& a, int n) { return (uint8_t)a.v[n].u; }
bool Bo(const API_ARGS_t& a, int n) { return a.v[n].u != 0; }
// Casts without a range check, so a number that matches no style, such as 255, still goes on to
// the function under test.
STYLE_TYP_t St(const API_ARGS_t& a, int n) { return (STYLE_TYP_t)a.v[n].u; }
// Reads the same 16 bits as signed, for the drawing functions that take signed coordinates. 65535
// becomes -1, which is how the unsigned list of x also yields a position left of or above the
// panel, while 32767 stays as it is.
int16_t Sx(const API_ARGS_t& a, int n) { return (int16_t)a.v[n].u; }
// The hook the KOVA_SetPeriodic row hands over: it only runs.
void P_PeriodicHook(void) {}

// Extents of the driver calls in portrait, for the rows' on_panel tests.
bool InX(int32_t x) { return x >= 0 && x < LCD_MAXX; }
// Takes int32_t, as InX does, so that sums formed by the callers arrive whole: 32767 + 32767 is
// judged as 65534 and not as a wrapped small or negative number.
bool InY(int32_t y) { return y >= 0 && y < LCD_MAXY; }

// The screen layer's entry rule, for the rows' extents: a start moved onto
// the last column or row, a size shortened to end at the edge.
int32_t StartX(const API_ARGS_t& a, int n) { return Ux(a, n) > LCD_MAXX - 1 ? LCD_MAXX - 1 : Ux(a, n); }
// Gives a row from 0 to LCD_MAXY - 1 for any argument. On a panel 320 high, 65535 becomes 319 and
// 10 stays 10. Because the result is on the panel, Fit can work from it without going negative.
int32_t StartY(const API_ARGS_t& a, int n) { return Ux(a, n) > LCD_MAXY - 1 ? LCD_MAXY - 1 : Ux(a, n); }
// Expects a start below the limit, as StartX and StartY give it; then a size that is too large
// leaves at least one pixel. With start 239, size 10 and limit 240 the result is 1. A size of 0
// stays 0, which the callers treat as nothing drawn.
int32_t Fit(int32_t start, int32_t size, int32_t limit) { return start + size > limit ? limit - start : size; }

// A rectangle cut to the panel.
void Box(int32_t box[4], int32_t x0, int32_t y0, int32_t x1, int32_t y1) {
  // The corners are inclusive. Lower corners are raised to 0 and upper corners lowered to the last
  // column or row, never the other way round, so the rectangle 0, 0, -1, -1 passes through
  // unchanged and stands for an empty box.
  box[0] = x0 < 0 ? 0 : x0;
  box[1] = y0 < 0 ? 0 : y0;
  box[2] = x1 > LCD_MAXX - 1 ? LCD_MAXX - 1 : x1;
  box[3] = y1 > LCD_MAXY - 1 ? LCD_MAXY - 1 : y1;
}

// w x h from (x, y) as the entry rule leaves it; for a 3D frame (`frame`)
// one pixel wide or high, one pixel more to either side, where its inner
// edges fall.
void RectBox(const API_ARGS_t& a, int32_t box[4], bool frame) {
  // Start first, size second: the room left for the size depends on where the start was moved to.
  const int32_t x = StartX(a, 0), y = StartY(a, 1);
  const int32_t w = Fit(x, Ux(a, 2), LCD_MAXX), h = Fit(y, Ux(a, 3), LCD_MAXY);
  // A zero width or height draws nothing, so the box is made empty. This also means that the
  // widths below are at least 1.
  if (w == 0 || h == 0) return Box(box, 0, 0, -1, -1);
  // With zero already handled, below 2 means exactly 1. Only frames get the extra pixel, and each
  // direction is decided on its own.
  const int32_t wide = frame && w < 2 ? 1 : 0, high = frame && h < 2 ? 1 : 0;
  // The -1 turns a size into an inclusive end. A frame at x 5 with width 1 covers columns 4 to 6;
  // at x 0 it would begin at -1, which Box cuts back to 0.
  Box(box, x - wide, y - high, x + w - 1 + wide, y + h - 1 + high);
}

// The square around a centre of radius r, as the entry rule leaves them.
void RoundBox(const API_ARGS_t& a, int32_t box[4]) {
  // The centre goes through the same entry rule as a rectangle's start, so it lies on the panel
  // whatever the arguments.
  const int32_t x = StartX(a, 0), y = StartY(a, 1);
  // The radius is shortened to the right edge first, and that result to the bottom edge, so the
  // tighter of the two wins. On a 240 by 320 panel, a centre at (238, 10) with radius 5 keeps a
  // radius of 2.
  const int32_t r = Fit(y, Fit(x, Ux(a, 2), LCD_MAXX), LCD_MAXY);
  if (r == 0) return Box(box, 0, 0, -1, -1);
  // The left and top edges do not shorten the radius; the part beyond them is simply cut by Box.
  // Centre (238, 10) with radius 2 gives columns 236 to 239 and rows 8 to 12.
  Box(box, x - r, y - r, x + r, y + r);
}

// A string list of three entries "A", "B", "C".
StringList_t* List3(void) {
  // The size has to agree with the positions written below and with the count of 3 that the string
  // list rows pass along with this list. The letter q is limited to its positions as well, so all
  // of these change together.
  StringList_t* list = KOVA_StringListCreate(3);
  char a[] = "A", b[] = "B", c[] = "C";
  KOVA_StringListSet(list, 0, a);
  KOVA_StringListSet(list, 1, b);
  KOVA_StringListSet(list, 2, c);
  return list;
}

// Fills the columns that widget types share and leaves create, create_sig, rect, sets and gets for
// MakeTypes. The registry comes in as a reference of its own type R, which lets the sizes be taken
// from the real structures and not be written by hand.
template <typename R>
API_TYPE_t Type(const char* name, const std::string& prefix, R& reg, uint32_t ram, const KOVA_WIDGET_TYPE_t& t,
                void (*update)(void), KOVA_TOUCH_FKT_t touch, bool list) {
  API_TYPE_t type = {};
  type.name = name;
  // Function names are put together from the prefix: "KOVA_Led" gives KOVA_LedCreate, KOVA_LedInit
  // and so on. A type whose function is named otherwise has to overwrite the name after this call,
  // as the text entry does.
  type.create_name = prefix + "Create";
  type.init_name = prefix + "Init";
  type.update_name = prefix + "Update";
  // The name is filled in even for types that pass a null touch function, such as the panel.
  // Whether a type handles touch must be read from the pointer, not from this name.
  type.touch_name = prefix + "Touch";
  type.reg = &reg;
  type.reg_size = sizeof reg;
  // The address of the registry's own counter, not a copy, so a reader sees the number as it is at
  // that moment.
  type.akt_anz = &reg.akt_anz;
  // Views the registry's pointer array as untyped pointers, so that one loop can walk the objects
  // of any type. The const keeps readers of the table from replacing entries.
  type.ptr = (void* const*)reg.ptr;
  // The operand of sizeof is not evaluated, so this is valid while the registry is still empty and
  // ptr[0] points to nothing.
  type.rec_size = sizeof(*reg.ptr[0]);
  type.ram = ram;
  type.init = t.init;
  type.update = update;
  type.touch = touch;
  type.list = list;
  return type;
}

// Reads position and size back from the object itself, not from the arguments, so a caller can
// compare what was asked for with what the library stored. The order is x, y, width, height.
template <typename OBJ>
void RectOf(const void* obj, uint16_t r[4]) {
  const OBJ* o = (const OBJ*)obj;
  r[0] = o->xpos, r[1] = o->ypos, r[2] = o->width, r[3] = o->height;
}
// For types that store a single edge length: it is reported as both width and height, which lets
// callers treat the result like any rectangle.
template <typename OBJ>
void SquareOf(const void* obj, uint16_t r[4]) {
  const OBJ* o = (const OBJ*)obj;
  r[0] = o->xpos, r[1] = o->ypos, r[2] = o->size, r[3] = o->size;
}
// For an object whose size is not read from its record. The zeros mean that just the position is
// known, not that the object covers nothing.
template <typename OBJ>
void PointOf(const void* obj, uint16_t r[4]) {
  const OBJ* o = (const OBJ*)obj;
  r[0] = o->xpos, r[1] = o->ypos, r[2] = 0, r[3] = 0;
}

// Copies the item fields of one record type into a common form, so callers need not know which
// widget they look at. It is a snapshot and has to be taken again after a call that adds or
// removes items. The constant true lets API_Items return the call directly.
template <typename OBJ>
bool ItemsOf(const void* obj, API_ITEMS_t* items) {
  const OBJ* o = (const OBJ*)obj;
  items->strlist = o->strlist;
  items->item_cnt = o->item_cnt;
  items->item_aktiv = o->item_aktiv;
  return true;
}

// Builds one entry per widget type, in a fixed pattern: common columns, creation, setters,
// getters. Position n in a signature belongs to a.v[n], so "8p8" is read as U8 of 0, Ux of 1 and
// U8 of 2. Adding a row means keeping letter, index and the member read in step, since nothing
// checks them against each other.
std::vector<API_TYPE_t> MakeTypes(void) {
  std::vector<API_TYPE_t> types;
  // Shared signature of the types created with x, y, width and height.
  const char* rect = "xxxx";

  API_TYPE_t t = Type("panel", "KOVA_Panel", KOVA_PANEL, KOVA_PANEL_RAM, KOVA_PANEL_TYPE, KOVA_PanelUpdate, nullptr, false);
  t.create_sig = rect;
  t.rect = RectOf<SPANEL_t>;
  // The library's typed pointer becomes an untyped handle here; the setters and getters of this
  // entry turn it back with H, using the same record type.
  t.create = [](const API_ARGS_t& a) -> void* { return KOVA_PanelCreate(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3)); };
  // Columns are the function name, its signature and the call. A fourth column marks calls that
  // change items or attach data; where it is left out, as here, it takes its default.
  t.sets = {
      {"KOVA_PanelSetStyle", "8", [](void* o, const API_ARGS_t& a) { KOVA_PanelSetStyle(H<SPANEL_t>(o), St(a, 0)); }},
      {"KOVA_PanelSetFrameSize", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_PanelSetFrameSize(H<SPANEL_t>(o), U8(a, 0)); }},
      {"KOVA_PanelSetColor", "kk",
       [](void* o, const API_ARGS_t& a) { KOVA_PanelSetColor(H<SPANEL_t>(o), Ux(a, 0), Ux(a, 1)); }},
  };
  types.push_back(t);

  // Type returns a whole new record, so the assignment also clears the setters and getters of the
  // entry before. A type without getters, like this one, ends up with an empty list and not with
  // its predecessor's.
  t = Type("text", "KOVA_Text", KOVA_TEXT, KOVA_TEXT_RAM, KOVA_TEXT_TYPE, KOVA_TextUpdate, nullptr, false);
  // Replaces the derived name KOVA_TextCreate by the function that the create lambda really calls.
  t.create_name = "KOVA_TextCreateString";
  // The letter s includes a null pointer, so creation is also tried without a text.
  t.create_sig = "s";
  t.rect = PointOf<STEXT_t>;
  t.create = [](const API_ARGS_t& a) -> void* { return KOVA_TextCreateString(a.v[0].s); };
  t.sets = {
      {"KOVA_TextSetColor", "kk",
       [](void* o, const API_ARGS_t& a) { KOVA_TextSetColor(H<STEXT_t>(o), Ux(a, 0), Ux(a, 1)); }},
      {"KOVA_TextSetFont", "F", [](void* o, const API_ARGS_t& a) { KOVA_TextSetFont(H<STEXT_t>(o), a.v[0].font); }},
      {"KOVA_TextSetString", "s", [](void* o, const API_ARGS_t& a) { KOVA_TextSetString(H<STEXT_t>(o), a.v[0].s); }},
      {"KOVA_TextSetInt", "i", [](void* o, const API_ARGS_t& a) { KOVA_TextSetInt(H<STEXT_t>(o), a.v[0].i); }},
      {"KOVA_TextSetFloat", "f", [](void* o, const API_ARGS_t& a) { KOVA_TextSetFloat(H<STEXT_t>(o), a.v[0].f); }},
  };
  types.push_back(t);

  t = Type("button", "KOVA_Button", KOVA_BUTTON, KOVA_BUTTON_RAM, KOVA_BUTTON_TYPE, KOVA_ButtonUpdate, KOVA_ButtonTouch, false);
  t.create_sig = rect;
  t.rect = RectOf<SBUTTON_t>;
  t.create = [](const API_ARGS_t& a) -> void* { return KOVA_ButtonCreate(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3)); };
  // The numeric modes and styles use the letter 8, whose values run up to 255, so the setters also
  // meet numbers outside their enumerations. The handler row uses B because a button's handler
  // takes a bool.
  t.sets = {
      {"KOVA_ButtonSetMode", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_ButtonSetMode(H<SBUTTON_t>(o), (SBUTTON_MODE_t)U8(a, 0)); }},
      {"KOVA_ButtonSetStyle", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_ButtonSetStyle(H<SBUTTON_t>(o), St(a, 0)); }},
      {"KOVA_ButtonSetFrameSize", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_ButtonSetFrameSize(H<SBUTTON_t>(o), U8(a, 0)); }},
      {"KOVA_ButtonSetColor", "kk",
       [](void* o, const API_ARGS_t& a) { KOVA_ButtonSetColor(H<SBUTTON_t>(o), Ux(a, 0), Ux(a, 1)); }},
      {"KOVA_ButtonSetText", "s", [](void* o, const API_ARGS_t& a) { KOVA_ButtonSetText(H<SBUTTON_t>(o), a.v[0].s); }},
      {"KOVA_ButtonSetFont", "F",
       [](void* o, const API_ARGS_t& a) { KOVA_ButtonSetFont(H<SBUTTON_t>(o), a.v[0].font); }},
      {"KOVA_ButtonSetAktiv", "b",
       [](void* o, const API_ARGS_t& a) { KOVA_ButtonSetAktiv(H<SBUTTON_t>(o), Bo(a, 0)); }},
      {"KOVA_ButtonSetHandler", "B",
       [](void* o, const API_ARGS_t& a) { KOVA_ButtonSetHandler(H<SBUTTON_t>(o), a.v[0].fkt); }},
  };
  // Getters return double so that bool, integer and float results share one column. A double holds
  // every int32_t and every float exactly, so nothing is lost on the way.
  t.gets = {{"KOVA_ButtonIsAktiv", "",
             [](void* o, const API_ARGS_t&) -> double { return KOVA_ButtonIsAktiv(H<SBUTTON_t>(o)); }, 0}};
  types.push_back(t);

  t = Type("led", "KOVA_Led", KOVA_LED, KOVA_LED_RAM, KOVA_LED_TYPE, KOVA_LedUpdate, nullptr, false);
  // Three values only: x, y and one size. SquareOf is the matching reader, which reports that size
  // twice.
  t.create_sig = "xxx";
  t.rect = SquareOf<SLED_t>;
  t.create = [](const API_ARGS_t& a) -> void* { return KOVA_LedCreate(Ux(a, 0), Ux(a, 1), Ux(a, 2)); };
  t.sets = {
      {"KOVA_LedSetTyp", "8", [](void* o, const API_ARGS_t& a) { KOVA_LedSetTyp(H<SLED_t>(o), (SLED_TYP_t)U8(a, 0)); }},
      {"KOVA_LedSetStyle", "8", [](void* o, const API_ARGS_t& a) { KOVA_LedSetStyle(H<SLED_t>(o), St(a, 0)); }},
      {"KOVA_LedOn", "", [](void* o, const API_ARGS_t&) { KOVA_LedOn(H<SLED_t>(o)); }},
      {"KOVA_LedOff", "", [](void* o, const API_ARGS_t&) { KOVA_LedOff(H<SLED_t>(o)); }},
      {"KOVA_LedToggle", "", [](void* o, const API_ARGS_t&) { KOVA_LedToggle(H<SLED_t>(o)); }},
      {"KOVA_LedSetAktiv", "b", [](void* o, const API_ARGS_t& a) { KOVA_LedSetAktiv(H<SLED_t>(o), Bo(a, 0)); }},
      {"KOVA_LedSetFrameSize", "8", [](void* o, const API_ARGS_t& a) { KOVA_LedSetFrameSize(H<SLED_t>(o), U8(a, 0)); }},
      {"KOVA_LedSetColor", "kkk",
       [](void* o, const API_ARGS_t& a) { KOVA_LedSetColor(H<SLED_t>(o), Ux(a, 0), Ux(a, 1), Ux(a, 2)); }},
  };
  t.gets = {
      {"KOVA_LedIsAktiv", "", [](void* o, const API_ARGS_t&) -> double { return KOVA_LedIsAktiv(H<SLED_t>(o)); }, 0}};
  types.push_back(t);

  t = Type("label", "KOVA_Label", KOVA_LABEL, KOVA_LABEL_RAM, KOVA_LABEL_TYPE, KOVA_LabelUpdate, nullptr, false);
  t.create_sig = rect;
  t.rect = RectOf<SLABEL_t>;
  t.create = [](const API_ARGS_t& a) -> void* { return KOVA_LabelCreate(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3)); };
  // SetInt and SetFloat pass numbers with no format of their own; digits and the flag are set by
  // the separate SetNumFormat row, so the result depends on which of the rows ran before.
  t.sets = {
      {"KOVA_LabelSetStyle", "8", [](void* o, const API_ARGS_t& a) { KOVA_LabelSetStyle(H<SLABEL_t>(o), St(a, 0)); }},
      {"KOVA_LabelSetPanelVisible", "b",
       [](void* o, const API_ARGS_t& a) { KOVA_LabelSetPanelVisible(H<SLABEL_t>(o), Bo(a, 0)); }},
      {"KOVA_LabelSetFrameSize", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_LabelSetFrameSize(H<SLABEL_t>(o), U8(a, 0)); }},
      {"KOVA_LabelSetColor", "kkk",
       [](void* o, const API_ARGS_t& a) { KOVA_LabelSetColor(H<SLABEL_t>(o), Ux(a, 0), Ux(a, 1), Ux(a, 2)); }},
      {"KOVA_LabelSetText", "s", [](void* o, const API_ARGS_t& a) { KOVA_LabelSetText(H<SLABEL_t>(o), a.v[0].s); }},
      {"KOVA_LabelSetInt", "i", [](void* o, const API_ARGS_t& a) { KOVA_LabelSetInt(H<SLABEL_t>(o), a.v[0].i); }},
      {"KOVA_LabelSetFloat", "f", [](void* o, const API_ARGS_t& a) { KOVA_LabelSetFloat(H<SLABEL_t>(o), a.v[0].f); }},
      {"KOVA_LabelSetNumFormat", "8b",
       [](void* o, const API_ARGS_t& a) { KOVA_LabelSetNumFormat(H<SLABEL_t>(o), U8(a, 0), Bo(a, 1)); }},
      {"KOVA_LabelSetFont", "F", [](void* o, const API_ARGS_t& a) { KOVA_LabelSetFont(H<SLABEL_t>(o), a.v[0].font); }},
      {"KOVA_LabelSetAlignment", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_LabelSetAlignment(H<SLABEL_t>(o), (SLABEL_ALIGN_t)U8(a, 0)); }},
  };
  types.push_back(t);

  t = Type("checkbox", "KOVA_Checkbox", KOVA_CHECKBOX, KOVA_CHECKBOX_RAM, KOVA_CHECKBOX_TYPE, KOVA_CheckboxUpdate, KOVA_CheckboxTouch, false);
  t.create_sig = "xxx";
  t.rect = SquareOf<SCHECKBOX_t>;
  t.create = [](const API_ARGS_t& a) -> void* { return KOVA_CheckboxCreate(Ux(a, 0), Ux(a, 1), Ux(a, 2)); };
  t.sets = {
      {"KOVA_CheckboxSetStyle", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_CheckboxSetStyle(H<SCHECKBOX_t>(o), St(a, 0)); }},
      {"KOVA_CheckboxSetFrameSize", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_CheckboxSetFrameSize(H<SCHECKBOX_t>(o), U8(a, 0)); }},
      {"KOVA_CheckboxSetColor", "kk",
       [](void* o, const API_ARGS_t& a) { KOVA_CheckboxSetColor(H<SCHECKBOX_t>(o), Ux(a, 0), Ux(a, 1)); }},
      {"KOVA_CheckboxSetAktiv", "b",
       [](void* o, const API_ARGS_t& a) { KOVA_CheckboxSetAktiv(H<SCHECKBOX_t>(o), Bo(a, 0)); }},
      {"KOVA_CheckboxSetHandler", "B",
       [](void* o, const API_ARGS_t& a) { KOVA_CheckboxSetHandler(H<SCHECKBOX_t>(o), a.v[0].fkt); }},
  };
  t.gets = {{"KOVA_CheckboxIsAktiv", "",
             [](void* o, const API_ARGS_t&) -> double { return KOVA_CheckboxIsAktiv(H<SCHECKBOX_t>(o)); }, 0}};
  types.push_back(t);

  t = Type("gauge", "KOVA_Gauge", KOVA_GAUGE, KOVA_GAUGE_RAM, KOVA_GAUGE_TYPE, KOVA_GaugeUpdate, nullptr, false);
  t.create_sig = rect;
  t.rect = RectOf<SGAUGE_t>;
  t.create = [](const API_ARGS_t& a) -> void* { return KOVA_GaugeCreate(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3)); };
  // The two limits of SetMinMax are drawn from the same list and nothing orders them here, so the
  // lower limit may well be larger than the upper, as with 100 and -1.
  t.sets = {
      {"KOVA_GaugeSetTyp", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_GaugeSetTyp(H<SGAUGE_t>(o), (SGAUGE_TYP_t)U8(a, 0)); }},
      {"KOVA_GaugeSetStyle", "8", [](void* o, const API_ARGS_t& a) { KOVA_GaugeSetStyle(H<SGAUGE_t>(o), St(a, 0)); }},
      {"KOVA_GaugeSetFrameSize", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_GaugeSetFrameSize(H<SGAUGE_t>(o), U8(a, 0)); }},
      {"KOVA_GaugeSetColor", "kk",
       [](void* o, const API_ARGS_t& a) { KOVA_GaugeSetColor(H<SGAUGE_t>(o), Ux(a, 0), Ux(a, 1)); }},
      {"KOVA_GaugeSetMinMax", "ii",
       [](void* o, const API_ARGS_t& a) { KOVA_GaugeSetMinMax(H<SGAUGE_t>(o), a.v[0].i, a.v[1].i); }},
      {"KOVA_GaugeSetValue", "i", [](void* o, const API_ARGS_t& a) { KOVA_GaugeSetValue(H<SGAUGE_t>(o), a.v[0].i); }},
  };
  t.gets = {{"KOVA_GaugeGetValue", "",
             [](void* o, const API_ARGS_t&) -> double { return KOVA_GaugeGetValue(H<SGAUGE_t>(o)); }, 0}};
  types.push_back(t);

  // The prefix follows the function names and the other arguments follow the shorter names of the
  // registry, so the two spellings in this line are both needed.
  t = Type("radio button", "KOVA_RadioButton", KOVA_RBTN, KOVA_RBTN_RAM, KOVA_RBTN_TYPE, KOVA_RadioButtonUpdate, KOVA_RadioButtonTouch, false);
  t.create_sig = "xxx";
  t.rect = SquareOf<SRBTN_t>;
  t.create = [](const API_ARGS_t& a) -> void* { return KOVA_RadioButtonCreate(Ux(a, 0), Ux(a, 1), Ux(a, 2)); };
  // SetAktiv has an empty signature, unlike the checkbox row of the same kind: the call takes no
  // flag and can only switch a button on.
  t.sets = {
      {"KOVA_RadioButtonSetGroup", "x",
       [](void* o, const API_ARGS_t& a) { KOVA_RadioButtonSetGroup(H<SRBTN_t>(o), Ux(a, 0)); }},
      {"KOVA_RadioButtonSetStyle", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_RadioButtonSetStyle(H<SRBTN_t>(o), St(a, 0)); }},
      {"KOVA_RadioButtonSetFrameSize", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_RadioButtonSetFrameSize(H<SRBTN_t>(o), U8(a, 0)); }},
      {"KOVA_RadioButtonSetColor", "kk",
       [](void* o, const API_ARGS_t& a) { KOVA_RadioButtonSetColor(H<SRBTN_t>(o), Ux(a, 0), Ux(a, 1)); }},
      {"KOVA_RadioButtonSetAktiv", "", [](void* o, const API_ARGS_t&) { KOVA_RadioButtonSetAktiv(H<SRBTN_t>(o)); }},
      {"KOVA_RadioButtonSetHandler", "B",
       [](void* o, const API_ARGS_t& a) { KOVA_RadioButtonSetHandler(H<SRBTN_t>(o), a.v[0].fkt); }},
  };
  t.gets = {{"KOVA_RadioButtonIsAktiv", "",
             [](void* o, const API_ARGS_t&) -> double { return KOVA_RadioButtonIsAktiv(H<SRBTN_t>(o)); }, 0}};
  types.push_back(t);

  // The final true marks a type with items. API_Items refuses types without it, and a type that
  // sets it must also be told apart there.
  t = Type("listbox", "KOVA_Listbox", KOVA_LISTBOX, KOVA_LISTBOX_RAM, KOVA_LISTBOX_TYPE, KOVA_ListboxUpdate, KOVA_ListboxTouch, true);
  t.create_sig = rect;
  t.rect = RectOf<SLISTBOX_t>;
  t.create = [](const API_ARGS_t& a) -> void* { return KOVA_ListboxCreate(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3)); };
  // The active item uses the letter n and reads the signed member i, so -1 and -32768 reach the
  // setter as negative numbers. The other positions use p and are unsigned. The item calls name
  // their effect in the fourth column, so a test can work out the count it should find afterwards.
  t.sets = {
      {"KOVA_ListboxSetStyle", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_ListboxSetStyle(H<SLISTBOX_t>(o), St(a, 0)); }},
      {"KOVA_ListboxSetFrameSize", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_ListboxSetFrameSize(H<SLISTBOX_t>(o), U8(a, 0)); }},
      {"KOVA_ListboxSetSliderSize", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_ListboxSetSliderSize(H<SLISTBOX_t>(o), U8(a, 0)); }},
      {"KOVA_ListboxSetSliderVisible", "b",
       [](void* o, const API_ARGS_t& a) { KOVA_ListboxSetSliderVisible(H<SLISTBOX_t>(o), Bo(a, 0)); }},
      {"KOVA_ListboxSetColor", "kkk",
       [](void* o, const API_ARGS_t& a) { KOVA_ListboxSetColor(H<SLISTBOX_t>(o), Ux(a, 0), Ux(a, 1), Ux(a, 2)); }},
      {"KOVA_ListboxSetFont", "F",
       [](void* o, const API_ARGS_t& a) { KOVA_ListboxSetFont(H<SLISTBOX_t>(o), a.v[0].font); }},
      {"KOVA_ListboxSetAktivItemNr", "n",
       [](void* o, const API_ARGS_t& a) { KOVA_ListboxSetAktivItemNr(H<SLISTBOX_t>(o), (int16_t)a.v[0].i); }},
      {"KOVA_ListboxSetFirstItemNr", "p",
       [](void* o, const API_ARGS_t& a) { KOVA_ListboxSetFirstItemNr(H<SLISTBOX_t>(o), Ux(a, 0)); }},
      {"KOVA_ListboxSetHandler", "U",
       [](void* o, const API_ARGS_t& a) { KOVA_ListboxSetHandler(H<SLISTBOX_t>(o), a.v[0].fkt); }},
      {"KOVA_ListboxAddItem", "s",
       [](void* o, const API_ARGS_t& a) { KOVA_ListboxAddItem(H<SLISTBOX_t>(o), a.v[0].s); }, API_ITEM_ADD},
      {"KOVA_ListboxDeleteItem", "p",
       [](void* o, const API_ARGS_t& a) { KOVA_ListboxDeleteItem(H<SLISTBOX_t>(o), Ux(a, 0)); }, API_ITEM_DELETE},
      {"KOVA_ListboxInsertItem", "ps",
       [](void* o, const API_ARGS_t& a) { KOVA_ListboxInsertItem(H<SLISTBOX_t>(o), Ux(a, 0), a.v[1].s); },
       API_ITEM_INSERT},
      {"KOVA_ListboxSetItem", "ps",
       [](void* o, const API_ARGS_t& a) { KOVA_ListboxSetItem(H<SLISTBOX_t>(o), Ux(a, 0), a.v[1].s); }, API_ITEM_SET},
  };
  t.gets = {
      {"KOVA_ListboxGetAktivItemNr", "",
       [](void* o, const API_ARGS_t&) -> double { return KOVA_ListboxGetAktivItemNr(H<SLISTBOX_t>(o)); }, -1},
      {"KOVA_ListboxGetItem", "p",
       [](void* o, const API_ARGS_t& a) -> double {
         // The pointer itself is of no use in a double, so the result is reduced to 1 for an item
         // found and 0 for none.
         return KOVA_ListboxGetItem(H<SLISTBOX_t>(o), Ux(a, 0)) != nullptr;
       },
       0},
      {"KOVA_ListboxGetItemCnt", "",
       [](void* o, const API_ARGS_t&) -> double { return KOVA_ListboxGetItemCnt(H<SLISTBOX_t>(o)); }, 0},
  };
  types.push_back(t);

  t = Type("slider", "KOVA_Slider", KOVA_SLIDER, KOVA_SLIDER_RAM, KOVA_SLIDER_TYPE, KOVA_SliderUpdate, KOVA_SliderTouch, false);
  t.create_sig = rect;
  t.rect = RectOf<SSLIDER_t>;
  t.create = [](const API_ARGS_t& a) -> void* { return KOVA_SliderCreate(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3)); };
  // The step is unsigned and its list contains 0, so a slider without any step is among the cases.
  t.sets = {
      {"KOVA_SliderSetTyp", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_SliderSetTyp(H<SSLIDER_t>(o), (SSLIDER_TYP_t)U8(a, 0)); }},
      {"KOVA_SliderSetStyle", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_SliderSetStyle(H<SSLIDER_t>(o), St(a, 0)); }},
      {"KOVA_SliderSetArrowVisible", "b",
       [](void* o, const API_ARGS_t& a) { KOVA_SliderSetArrowVisible(H<SSLIDER_t>(o), Bo(a, 0)); }},
      {"KOVA_SliderSetFrameSize", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_SliderSetFrameSize(H<SSLIDER_t>(o), U8(a, 0)); }},
      {"KOVA_SliderSetColor", "kk",
       [](void* o, const API_ARGS_t& a) { KOVA_SliderSetColor(H<SSLIDER_t>(o), Ux(a, 0), Ux(a, 1)); }},
      {"KOVA_SliderSetMinMax", "ii",
       [](void* o, const API_ARGS_t& a) { KOVA_SliderSetMinMax(H<SSLIDER_t>(o), a.v[0].i, a.v[1].i); }},
      {"KOVA_SliderSetStep", "x", [](void* o, const API_ARGS_t& a) { KOVA_SliderSetStep(H<SSLIDER_t>(o), Ux(a, 0)); }},
      {"KOVA_SliderSetValue", "i",
       [](void* o, const API_ARGS_t& a) { KOVA_SliderSetValue(H<SSLIDER_t>(o), a.v[0].i); }},
      {"KOVA_SliderSetHandler", "N",
       [](void* o, const API_ARGS_t& a) { KOVA_SliderSetHandler(H<SSLIDER_t>(o), a.v[0].fkt); }},
  };
  t.gets = {{"KOVA_SliderGetValue", "",
             [](void* o, const API_ARGS_t&) -> double { return KOVA_SliderGetValue(H<SSLIDER_t>(o)); }, 0}};
  types.push_back(t);

  t = Type("dropdown", "KOVA_Dropdown", KOVA_DROPDOWN, KOVA_DROPDOWN_RAM, KOVA_DROPDOWN_TYPE, KOVA_DropdownUpdate, KOVA_DropdownTouch, true);
  t.create_sig = rect;
  t.rect = RectOf<SDROPDOWN_t>;
  t.create = [](const API_ARGS_t& a) -> void* { return KOVA_DropdownCreate(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3)); };
  // Unlike the listbox, the active item is set with the unsigned letter p, so no negative number
  // is tried; 65535 is the largest. The item calls carry the same marks as those of the listbox,
  // which lets the same check serve both.
  t.sets = {
      {"KOVA_DropdownSetStyle", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_DropdownSetStyle(H<SDROPDOWN_t>(o), St(a, 0)); }},
      {"KOVA_DropdownSetArrowVisible", "b",
       [](void* o, const API_ARGS_t& a) { KOVA_DropdownSetArrowVisible(H<SDROPDOWN_t>(o), Bo(a, 0)); }},
      {"KOVA_DropdownSetFrameSize", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_DropdownSetFrameSize(H<SDROPDOWN_t>(o), U8(a, 0)); }},
      {"KOVA_DropdownSetColor", "kkk",
       [](void* o, const API_ARGS_t& a) { KOVA_DropdownSetColor(H<SDROPDOWN_t>(o), Ux(a, 0), Ux(a, 1), Ux(a, 2)); }},
      {"KOVA_DropdownSetFont", "F",
       [](void* o, const API_ARGS_t& a) { KOVA_DropdownSetFont(H<SDROPDOWN_t>(o), a.v[0].font); }},
      {"KOVA_DropdownAddItem", "s",
       [](void* o, const API_ARGS_t& a) { KOVA_DropdownAddItem(H<SDROPDOWN_t>(o), a.v[0].s); }, API_ITEM_ADD},
      {"KOVA_DropdownDeleteItem", "p",
       [](void* o, const API_ARGS_t& a) { KOVA_DropdownDeleteItem(H<SDROPDOWN_t>(o), Ux(a, 0)); }, API_ITEM_DELETE},
      {"KOVA_DropdownInsertItem", "ps",
       [](void* o, const API_ARGS_t& a) { KOVA_DropdownInsertItem(H<SDROPDOWN_t>(o), Ux(a, 0), a.v[1].s); },
       API_ITEM_INSERT},
      {"KOVA_DropdownSetItem", "ps",
       [](void* o, const API_ARGS_t& a) { KOVA_DropdownSetItem(H<SDROPDOWN_t>(o), Ux(a, 0), a.v[1].s); }, API_ITEM_SET},
      {"KOVA_DropdownSetAktivItemNr", "p",
       [](void* o, const API_ARGS_t& a) { KOVA_DropdownSetAktivItemNr(H<SDROPDOWN_t>(o), Ux(a, 0)); }},
      {"KOVA_DropdownSetExpand", "b",
       [](void* o, const API_ARGS_t& a) { KOVA_DropdownSetExpand(H<SDROPDOWN_t>(o), Bo(a, 0)); }},
      {"KOVA_DropdownSetHandler", "U",
       [](void* o, const API_ARGS_t& a) { KOVA_DropdownSetHandler(H<SDROPDOWN_t>(o), a.v[0].fkt); }},
  };
  t.gets = {
      {"KOVA_DropdownGetItem", "p",
       [](void* o, const API_ARGS_t& a) -> double {
         // As in the listbox, whether an item was found is what gets reported, not its text.
         return KOVA_DropdownGetItem(H<SDROPDOWN_t>(o), Ux(a, 0)) != nullptr;
       },
       0},
      {"KOVA_DropdownGetItemCnt", "",
       [](void* o, const API_ARGS_t&) -> double { return KOVA_DropdownGetItemCnt(H<SDROPDOWN_t>(o)); }, 0},
      {"KOVA_DropdownGetAktivItemNr", "",
       [](void* o, const API_ARGS_t&) -> double { return KOVA_DropdownGetAktivItemNr(H<SDROPDOWN_t>(o)); }, -1},
  };
  types.push_back(t);

  t = Type("select button", "KOVA_SelectButton", KOVA_SELECTBTN, KOVA_SELECTBTN_RAM, KOVA_SELECTBTN_TYPE, KOVA_SelectButtonUpdate, KOVA_SelectButtonTouch, true);
  t.create_sig = rect;
  t.rect = RectOf<SSELECTBTN_t>;
  t.create = [](const API_ARGS_t& a) -> void* {
    return KOVA_SelectButtonCreate(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3));
  };
  // The item rows and their marks follow the dropdown's pattern. There is no expand row, since
  // this type is not opened and closed by a call of its own in this table.
  t.sets = {
      {"KOVA_SelectButtonSetTyp", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_SelectButtonSetTyp(H<SSELECTBTN_t>(o), (SSELECTBTN_TYP_t)U8(a, 0)); }},
      {"KOVA_SelectButtonSetStyle", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_SelectButtonSetStyle(H<SSELECTBTN_t>(o), St(a, 0)); }},
      {"KOVA_SelectButtonSetArrowVisible", "b",
       [](void* o, const API_ARGS_t& a) { KOVA_SelectButtonSetArrowVisible(H<SSELECTBTN_t>(o), Bo(a, 0)); }},
      {"KOVA_SelectButtonSetFrameSize", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_SelectButtonSetFrameSize(H<SSELECTBTN_t>(o), U8(a, 0)); }},
      {"KOVA_SelectButtonSetColor", "kkk",
       [](void* o, const API_ARGS_t& a) {
         KOVA_SelectButtonSetColor(H<SSELECTBTN_t>(o), Ux(a, 0), Ux(a, 1), Ux(a, 2));
       }},
      {"KOVA_SelectButtonSetFont", "F",
       [](void* o, const API_ARGS_t& a) { KOVA_SelectButtonSetFont(H<SSELECTBTN_t>(o), a.v[0].font); }},
      {"KOVA_SelectButtonAddItem", "s",
       [](void* o, const API_ARGS_t& a) { KOVA_SelectButtonAddItem(H<SSELECTBTN_t>(o), a.v[0].s); }, API_ITEM_ADD},
      {"KOVA_SelectButtonDeleteItem", "p",
       [](void* o, const API_ARGS_t& a) { KOVA_SelectButtonDeleteItem(H<SSELECTBTN_t>(o), Ux(a, 0)); },
       API_ITEM_DELETE},
      {"KOVA_SelectButtonInsertItem", "ps",
       [](void* o, const API_ARGS_t& a) { KOVA_SelectButtonInsertItem(H<SSELECTBTN_t>(o), Ux(a, 0), a.v[1].s); },
       API_ITEM_INSERT},
      {"KOVA_SelectButtonSetItem", "ps",
       [](void* o, const API_ARGS_t& a) { KOVA_SelectButtonSetItem(H<SSELECTBTN_t>(o), Ux(a, 0), a.v[1].s); },
       API_ITEM_SET},
      {"KOVA_SelectButtonSetAktivItemNr", "p",
       [](void* o, const API_ARGS_t& a) { KOVA_SelectButtonSetAktivItemNr(H<SSELECTBTN_t>(o), Ux(a, 0)); }},
      {"KOVA_SelectButtonSetHandler", "U",
       [](void* o, const API_ARGS_t& a) { KOVA_SelectButtonSetHandler(H<SSELECTBTN_t>(o), a.v[0].fkt); }},
  };
  t.gets = {
      {"KOVA_SelectButtonGetItem", "p",
       [](void* o, const API_ARGS_t& a) -> double {
         return KOVA_SelectButtonGetItem(H<SSELECTBTN_t>(o), Ux(a, 0)) != nullptr;
       },
       0},
      {"KOVA_SelectButtonGetItemCnt", "",
       [](void* o, const API_ARGS_t&) -> double { return KOVA_SelectButtonGetItemCnt(H<SSELECTBTN_t>(o)); }, 0},
      {"KOVA_SelectButtonGetAktivItemNr", "",
       [](void* o, const API_ARGS_t&) -> double { return KOVA_SelectButtonGetAktivItemNr(H<SSELECTBTN_t>(o)); }, -1},
  };
  types.push_back(t);

  t = Type("integer edit", "KOVA_IntEdit", KOVA_INTEDIT, KOVA_INTEDIT_RAM, KOVA_INTEDIT_TYPE, KOVA_IntEditUpdate, KOVA_IntEditTouch, false);
  t.create_sig = rect;
  t.rect = RectOf<SINTEDIT_t>;
  t.create = [](const API_ARGS_t& a) -> void* { return KOVA_IntEditCreate(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3)); };
  // Values and limits are signed 32-bit numbers, taken up to INT32_MIN and INT32_MAX, while the
  // step is an unsigned 16-bit one. A value near a limit plus a step is therefore among the sums
  // that the widget can be led to.
  t.sets = {
      {"KOVA_IntEditSetTyp", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_IntEditSetTyp(H<SINTEDIT_t>(o), (SINTEDIT_TYP_t)U8(a, 0)); }},
      {"KOVA_IntEditSetStyle", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_IntEditSetStyle(H<SINTEDIT_t>(o), St(a, 0)); }},
      {"KOVA_IntEditSetNumFormat", "8b",
       [](void* o, const API_ARGS_t& a) { KOVA_IntEditSetNumFormat(H<SINTEDIT_t>(o), U8(a, 0), Bo(a, 1)); }},
      {"KOVA_IntEditSetAlignment", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_IntEditSetAlignment(H<SINTEDIT_t>(o), (SINTEDIT_ALIGN_t)U8(a, 0)); }},
      {"KOVA_IntEditSetArrowVisible", "b",
       [](void* o, const API_ARGS_t& a) { KOVA_IntEditSetArrowVisible(H<SINTEDIT_t>(o), Bo(a, 0)); }},
      {"KOVA_IntEditSetFrameSize", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_IntEditSetFrameSize(H<SINTEDIT_t>(o), U8(a, 0)); }},
      {"KOVA_IntEditSetColor", "kkk",
       [](void* o, const API_ARGS_t& a) { KOVA_IntEditSetColor(H<SINTEDIT_t>(o), Ux(a, 0), Ux(a, 1), Ux(a, 2)); }},
      {"KOVA_IntEditSetFont", "F",
       [](void* o, const API_ARGS_t& a) { KOVA_IntEditSetFont(H<SINTEDIT_t>(o), a.v[0].font); }},
      {"KOVA_IntEditSetMinMax", "ii",
       [](void* o, const API_ARGS_t& a) { KOVA_IntEditSetMinMax(H<SINTEDIT_t>(o), a.v[0].i, a.v[1].i); }},
      {"KOVA_IntEditSetStep", "x",
       [](void* o, const API_ARGS_t& a) { KOVA_IntEditSetStep(H<SINTEDIT_t>(o), Ux(a, 0)); }},
      {"KOVA_IntEditSetValue", "i",
       [](void* o, const API_ARGS_t& a) { KOVA_IntEditSetValue(H<SINTEDIT_t>(o), a.v[0].i); }},
      {"KOVA_IntEditSetHandler", "N",
       [](void* o, const API_ARGS_t& a) { KOVA_IntEditSetHandler(H<SINTEDIT_t>(o), a.v[0].fkt); }},
  };
  t.gets = {{"KOVA_IntEditGetValue", "",
             [](void* o, const API_ARGS_t&) -> double { return KOVA_IntEditGetValue(H<SINTEDIT_t>(o)); }, 0}};
  types.push_back(t);

  t = Type("float edit", "KOVA_FloatEdit", KOVA_FLOATEDIT, KOVA_FLOATEDIT_RAM, KOVA_FLOATEDIT_TYPE, KOVA_FloatEditUpdate, KOVA_FloatEditTouch, false);
  t.create_sig = rect;
  t.rect = RectOf<SFLOATEDIT_t>;
  t.create = [](const API_ARGS_t& a) -> void* { return KOVA_FloatEditCreate(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3)); };
  // Limits, value and step all use f here, so NaN, infinities and negative numbers are possible
  // for each, the step included. The handler letter is R because the new value is passed as a
  // float.
  t.sets = {
      {"KOVA_FloatEditSetTyp", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_FloatEditSetTyp(H<SFLOATEDIT_t>(o), (SFLOATEDIT_TYP_t)U8(a, 0)); }},
      {"KOVA_FloatEditSetStyle", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_FloatEditSetStyle(H<SFLOATEDIT_t>(o), St(a, 0)); }},
      {"KOVA_FloatEditSetNumFormat", "8b",
       [](void* o, const API_ARGS_t& a) { KOVA_FloatEditSetNumFormat(H<SFLOATEDIT_t>(o), U8(a, 0), Bo(a, 1)); }},
      {"KOVA_FloatEditSetAlignment", "8",
       [](void* o, const API_ARGS_t& a) {
         KOVA_FloatEditSetAlignment(H<SFLOATEDIT_t>(o), (SFLOATEDIT_ALIGN_t)U8(a, 0));
       }},
      {"KOVA_FloatEditSetArrowVisible", "b",
       [](void* o, const API_ARGS_t& a) { KOVA_FloatEditSetArrowVisible(H<SFLOATEDIT_t>(o), Bo(a, 0)); }},
      {"KOVA_FloatEditSetFrameSize", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_FloatEditSetFrameSize(H<SFLOATEDIT_t>(o), U8(a, 0)); }},
      {"KOVA_FloatEditSetColor", "kkk",
       [](void* o, const API_ARGS_t& a) { KOVA_FloatEditSetColor(H<SFLOATEDIT_t>(o), Ux(a, 0), Ux(a, 1), Ux(a, 2)); }},
      {"KOVA_FloatEditSetFont", "F",
       [](void* o, const API_ARGS_t& a) { KOVA_FloatEditSetFont(H<SFLOATEDIT_t>(o), a.v[0].font); }},
      {"KOVA_FloatEditSetMinMax", "ff",
       [](void* o, const API_ARGS_t& a) { KOVA_FloatEditSetMinMax(H<SFLOATEDIT_t>(o), a.v[0].f, a.v[1].f); }},
      {"KOVA_FloatEditSetStep", "f",
       [](void* o, const API_ARGS_t& a) { KOVA_FloatEditSetStep(H<SFLOATEDIT_t>(o), a.v[0].f); }},
      {"KOVA_FloatEditSetValue", "f",
       [](void* o, const API_ARGS_t& a) { KOVA_FloatEditSetValue(H<SFLOATEDIT_t>(o), a.v[0].f); }},
      {"KOVA_FloatEditSetHandler", "R",
       [](void* o, const API_ARGS_t& a) { KOVA_FloatEditSetHandler(H<SFLOATEDIT_t>(o), a.v[0].fkt); }},
  };
  t.gets = {{"KOVA_FloatEditGetValue", "",
             [](void* o, const API_ARGS_t&) -> double { return KOVA_FloatEditGetValue(H<SFLOATEDIT_t>(o)); }, 0}};
  types.push_back(t);

  t = Type("picture", "KOVA_Picture", KOVA_PICTURE, KOVA_PICTURE_RAM, KOVA_PICTURE_TYPE, KOVA_PictureUpdate, KOVA_PictureTouch, false);
  t.create_sig = rect;
  t.rect = RectOf<SPICTURE_t>;
  t.create = [](const API_ARGS_t& a) -> void* { return KOVA_PictureCreate(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3)); };
  // The image letter is I, which includes a null image and one of size 0. The two images are set
  // independently, so a picture can have either one without the other.
  t.sets = {
      {"KOVA_PictureSetMode", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_PictureSetMode(H<SPICTURE_t>(o), (SPICTURE_MODE_t)U8(a, 0)); }},
      {"KOVA_PictureSetImage1", "I",
       [](void* o, const API_ARGS_t& a) { KOVA_PictureSetImage1(H<SPICTURE_t>(o), a.v[0].img); }},
      {"KOVA_PictureSetImage2", "I",
       [](void* o, const API_ARGS_t& a) { KOVA_PictureSetImage2(H<SPICTURE_t>(o), a.v[0].img); }},
      {"KOVA_PictureSetAktiv", "b",
       [](void* o, const API_ARGS_t& a) { KOVA_PictureSetAktiv(H<SPICTURE_t>(o), Bo(a, 0)); }},
      {"KOVA_PictureSetHandler", "B",
       [](void* o, const API_ARGS_t& a) { KOVA_PictureSetHandler(H<SPICTURE_t>(o), a.v[0].fkt); }},
  };
  t.gets = {{"KOVA_PictureIsAktiv", "",
             [](void* o, const API_ARGS_t&) -> double { return KOVA_PictureIsAktiv(H<SPICTURE_t>(o)); }, 0}};
  types.push_back(t);

  t = Type("graph", "KOVA_Graph", KOVA_GRAPH, KOVA_GRAPH_RAM, KOVA_GRAPH_TYPE, KOVA_GraphUpdate, nullptr, false);
  t.create_sig = rect;
  t.rect = RectOf<SGRAPH_t>;
  t.create = [](const API_ARGS_t& a) -> void* { return KOVA_GraphCreate(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3)); };
  // The data row is marked API_ATTACH because it gives an existing graph further storage. The
  // value rows take the position as p, which goes up to 65535 and so beyond the end of a shorter
  // array.
  t.sets = {
      {"KOVA_GraphCreateDataArray", "8x",
       [](void* o, const API_ARGS_t& a) { KOVA_GraphCreateDataArray(H<SGRAPH_t>(o), U8(a, 0), Ux(a, 1)); }, API_ATTACH},
      {"KOVA_GraphSetStyle", "8", [](void* o, const API_ARGS_t& a) { KOVA_GraphSetStyle(H<SGRAPH_t>(o), St(a, 0)); }},
      {"KOVA_GraphSetFrameSize", "8",
       [](void* o, const API_ARGS_t& a) { KOVA_GraphSetFrameSize(H<SGRAPH_t>(o), U8(a, 0)); }},
      {"KOVA_GraphSetColor", "kk",
       [](void* o, const API_ARGS_t& a) { KOVA_GraphSetColor(H<SGRAPH_t>(o), Ux(a, 0), Ux(a, 1)); }},
      {"KOVA_GraphSetCHValue", "8p8",
       [](void* o, const API_ARGS_t& a) { KOVA_GraphSetCHValue(H<SGRAPH_t>(o), U8(a, 0), Ux(a, 1), U8(a, 2)); }},
      {"KOVA_GraphSetCHVisible", "8b",
       [](void* o, const API_ARGS_t& a) { KOVA_GraphSetCHVisible(H<SGRAPH_t>(o), U8(a, 0), Bo(a, 1)); }},
      {"KOVA_GraphSetCHColor", "8k",
       [](void* o, const API_ARGS_t& a) { KOVA_GraphSetCHColor(H<SGRAPH_t>(o), U8(a, 0), Ux(a, 1)); }},
  };
  t.gets = {
      {"KOVA_GraphGetCHValue", "8p",
       [](void* o, const API_ARGS_t& a) -> double { return KOVA_GraphGetCHValue(H<SGRAPH_t>(o), U8(a, 0), Ux(a, 1)); },
       0}};
  types.push_back(t);
  return types;
}

// ---- Functions without a handle ----------------------------------------------

std::vector<API_FREE_t> MakeFree(void) {
  // Columns are the name, the signature, the call, whether it is a driver function, the on_panel
  // test and, for drawing calls of the screen layer, a function that gives the largest box they
  // may touch. Rows that leave the last column out have no box. Results are cast to void where the
  // call returns one that the row has no use for.
  return {
      // Core
      {"KOVA_Init", "", [](const API_ARGS_t&) { KOVA_Init(); }, false, nullptr},
      {"KOVA_Do", "", [](const API_ARGS_t&) { KOVA_Do(); }, false, nullptr},
      {"KOVA_PassIdle", "", [](const API_ARGS_t&) { (void)KOVA_PassIdle(); }, false, nullptr},
      {"KOVA_ReDraw", "", [](const API_ARGS_t&) { KOVA_ReDraw(); }, false, nullptr},
      {"KOVA_Pause_ms", "t", [](const API_ARGS_t& a) { KOVA_Pause_ms(Ux(a, 0)); }, false, nullptr},
      {"KOVA_GetUsedRam", "", [](const API_ARGS_t&) { (void)KOVA_GetUsedRam(); }, false, nullptr},
      {"KOVA_GetTicks", "", [](const API_ARGS_t&) { (void)KOVA_GetTicks(); }, false, nullptr},
      // b: a hook or none; the period in ticks, 0 included.
      {"KOVA_SetPeriodic", "bt",
       [](const API_ARGS_t& a) { KOVA_SetPeriodic(Bo(a, 0) ? P_PeriodicHook : nullptr, Ux(a, 1)); }, false, nullptr},
      {"KOVA_RGB565", "888", [](const API_ARGS_t& a) { (void)KOVA_RGB565(U8(a, 0), U8(a, 1), U8(a, 2)); }, false,
       nullptr},
      // Windows and number formatting
      {"KOVA_WindowCreateMain", "w", [](const API_ARGS_t& a) { KOVA_WindowCreateMain(Ux(a, 0)); }, false, nullptr},
      {"KOVA_WindowCreateChild", "wxxxx",
       [](const API_ARGS_t& a) { KOVA_WindowCreateChild(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3), Ux(a, 4)); }, false,
       nullptr},
      {"KOVA_WindowShow", "w", [](const API_ARGS_t& a) { KOVA_WindowShow(Ux(a, 0)); }, false, nullptr},
      {"KOVA_WindowShowPrev", "", [](const API_ARGS_t&) { KOVA_WindowShowPrev(); }, false, nullptr},
      {"KOVA_WindowGetActivNr", "", [](const API_ARGS_t&) { (void)KOVA_WindowGetActivNr(); }, false, nullptr},
      {"KOVA_WindowUpdate", "", [](const API_ARGS_t&) { KOVA_WindowUpdate(); }, false, nullptr},
      {"KOVA_WindowFormatInt", "i8b", [](const API_ARGS_t& a) { KOVA_WindowFormatInt(a.v[0].i, U8(a, 1), Bo(a, 2)); },
       false, nullptr},
      {"KOVA_WindowFormatFloat", "f8b",
       [](const API_ARGS_t& a) { KOVA_WindowFormatFloat(a.v[0].f, U8(a, 1), Bo(a, 2)); }, false, nullptr},
      // Screen drawing layer
      {"KOVA_ScreenDrawPixel", "xxk", [](const API_ARGS_t& a) { KOVA_ScreenDrawPixel(Ux(a, 0), Ux(a, 1), Ux(a, 2)); },
       false, nullptr,
       [](const API_ARGS_t& a, int32_t box[4]) { Box(box, StartX(a, 0), StartY(a, 1), StartX(a, 0), StartY(a, 1)); }},
      {"KOVA_ScreenDrawLine", "xxxxk",
       [](const API_ARGS_t& a) { KOVA_ScreenDrawLine(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3), Ux(a, 4)); }, false,
       nullptr,
       [](const API_ARGS_t& a, int32_t box[4]) {
         // Each end is moved onto the panel on its own, so a line with an end far outside is
         // expected to change direction and not to be cut along its path.
         const int32_t x1 = StartX(a, 0), y1 = StartY(a, 1), x2 = StartX(a, 2), y2 = StartY(a, 3);
         // The ends may come in any order, while Box wants the smaller corner first. A line from
         // (10, 5) to (4, 20) gives 4, 5, 10, 20.
         Box(box, x1 < x2 ? x1 : x2, y1 < y2 ? y1 : y2, x1 < x2 ? x2 : x1, y1 < y2 ? y2 : y1);
       }},
      {"KOVA_ScreenDrawFullRect", "xxxxk",
       [](const API_ARGS_t& a) { KOVA_ScreenDrawFullRect(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3), Ux(a, 4)); }, false,
       nullptr, [](const API_ARGS_t& a, int32_t box[4]) { RectBox(a, box, false); }},
      {"KOVA_ScreenDrawFullCircle", "xxxk",
       [](const API_ARGS_t& a) { KOVA_ScreenDrawFullCircle(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3)); }, false, nullptr,
       RoundBox},
      {"KOVA_ScreenStraight", "xxx8k",
       [](const API_ARGS_t& a) { KOVA_ScreenStraight(Ux(a, 0), Ux(a, 1), Ux(a, 2), (LCD_DIR_t)U8(a, 3), Ux(a, 4)); },
       false, nullptr,
       [](const API_ARGS_t& a, int32_t box[4]) {
         const int32_t x = StartX(a, 0), y = StartY(a, 1);
         // Without this, a zero length would still pass through the end calculation; the empty box
         // is stated outright.
         if (Ux(a, 2) == 0) return Box(box, 0, 0, -1, -1);
         // One pixel high and inclusive at both ends. On a panel 240 wide, x 238 with length 5
         // covers columns 238 to 239.
         if (U8(a, 3) == LCD_DIR_HORIZONTAL) return Box(box, x, y, x + Fit(x, Ux(a, 2), LCD_MAXX) - 1, y);
         // Any direction other than the horizontal one ends up here, so numbers outside the
         // enumeration, such as 255, are expected to be drawn downwards.
         Box(box, x, y, x, y + Fit(y, Ux(a, 2), LCD_MAXY) - 1);
       }},
      // A string's cell across the right edge continues at column 0: no box.
      {"KOVA_ScreenDrawString", "xxsGkk",
       [](const API_ARGS_t& a) {
         // The text letter is s, so a null text is tried, but the font letter is G and gives only
         // usable fonts.
         KOVA_ScreenDrawString(Ux(a, 0), Ux(a, 1), a.v[2].s, a.v[3].font, Ux(a, 4), Ux(a, 5));
       },
       false, nullptr},
      {"KOVA_ScreenDrawArrowBtn", "xxx8kk",
       [](const API_ARGS_t& a) {
         KOVA_ScreenDrawArrowBtn(Ux(a, 0), Ux(a, 1), Ux(a, 2), (SSCREEN_ARROW_t)U8(a, 3), Ux(a, 4), Ux(a, 5));
       },
       false, nullptr,
       [](const API_ARGS_t& a, int32_t box[4]) {
         // The button is square, so the size is shortened by the right edge and then by the bottom
         // edge, and the smaller result counts for both sides.
         const int32_t x = StartX(a, 0), y = StartY(a, 1), s = Fit(y, Fit(x, Ux(a, 2), LCD_MAXX), LCD_MAXY);
         // Needs no special case for size 0: the end falls one before the start, which already is
         // an empty box.
         Box(box, x, y, x + s - 1, y + s - 1);
       }},
      {"KOVA_ScreenDraw3DFrame", "xxxx8",
       [](const API_ARGS_t& a) { KOVA_ScreenDraw3DFrame(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3), St(a, 4)); }, false,
       nullptr, [](const API_ARGS_t& a, int32_t box[4]) { RectBox(a, box, true); }},
      {"KOVA_ScreenDraw3DCircle", "xxx8",
       [](const API_ARGS_t& a) { KOVA_ScreenDraw3DCircle(Ux(a, 0), Ux(a, 1), Ux(a, 2), St(a, 3)); }, false, nullptr,
       RoundBox},
      {"KOVA_ScreenDrawImage", "Jxxxx",
       [](const API_ARGS_t& a) { KOVA_ScreenDrawImage(a.v[0].img, Ux(a, 1), Ux(a, 2), Ux(a, 3), Ux(a, 4)); }, false,
       nullptr,
       [](const API_ARGS_t& a, int32_t box[4]) {
         // The image is argument 0 in this row, so the coordinates begin at index 1, one later
         // than in the other drawing rows.
         const int32_t x = StartX(a, 1), y = StartY(a, 2);
         int32_t w = Fit(x, Ux(a, 3), LCD_MAXX), h = Fit(y, Ux(a, 4), LCD_MAXY);
         // The box also ends where the image ends. A 1x1 image drawn into a 10x10 block may touch
         // one pixel only. Reading the image here is possible because the letter J has no null
         // pointer among its values.
         if (w > a.v[0].img->width) w = a.v[0].img->width;
         if (h > a.v[0].img->height) h = a.v[0].img->height;
         // An image of width 0 gives an end one column before the start, so its box is empty
         // without a further test.
         Box(box, x, y, x + w - 1, y + h - 1);
       }},
      // Text cursor and print
      {"KOVA_TextSetCursor", "xx", [](const API_ARGS_t& a) { KOVA_TextSetCursor(Ux(a, 0), Ux(a, 1)); }, false, nullptr},
      {"KOVA_TextCursorLinefeed", "", [](const API_ARGS_t&) { KOVA_TextCursorLinefeed(); }, false, nullptr},
      {"KOVA_TextSetDefFont", "F", [](const API_ARGS_t& a) { KOVA_TextSetDefFont(a.v[0].font); }, false, nullptr},
      {"KOVA_TextSetDefColor", "kk", [](const API_ARGS_t& a) { KOVA_TextSetDefColor(Ux(a, 0), Ux(a, 1)); }, false,
       nullptr},
      {"KOVA_TextCreateInt", "i8b", [](const API_ARGS_t& a) { KOVA_TextCreateInt(a.v[0].i, U8(a, 1), Bo(a, 2)); },
       false, nullptr},
      {"KOVA_TextCreateFloat", "f8b", [](const API_ARGS_t& a) { KOVA_TextCreateFloat(a.v[0].f, U8(a, 1), Bo(a, 2)); },
       false, nullptr},
      {"KOVA_TextPrintString", "s", [](const API_ARGS_t& a) { KOVA_TextPrintString(a.v[0].s); }, false, nullptr},
      {"KOVA_TextPrintInt", "i8b", [](const API_ARGS_t& a) { KOVA_TextPrintInt(a.v[0].i, U8(a, 1), Bo(a, 2)); }, false,
       nullptr},
      {"KOVA_TextPrintFloat", "f8b", [](const API_ARGS_t& a) { KOVA_TextPrintFloat(a.v[0].f, U8(a, 1), Bo(a, 2)); },
       false, nullptr},
      // String lists: null lists and bad counts or positions are refused;
      // a list of three entries is passed with its true count.
      {"KOVA_StringListCreate", "x", [](const API_ARGS_t& a) { (void)KOVA_StringListCreate(Ux(a, 0)); }, false,
       nullptr},
      {"KOVA_StringListAdd", "x", [](const API_ARGS_t& a) { (void)KOVA_StringListAdd(nullptr, Ux(a, 0)); }, false,
       nullptr},
      {"KOVA_StringListAdd", "", [](const API_ARGS_t&) { (void)KOVA_StringListAdd(List3(), 3); }, false, nullptr},
      {"KOVA_StringListSet", "ps", [](const API_ARGS_t& a) { KOVA_StringListSet(nullptr, Ux(a, 0), a.v[1].s); }, false,
       nullptr},
      {"KOVA_StringListSet", "qs", [](const API_ARGS_t& a) { KOVA_StringListSet(List3(), Ux(a, 0), a.v[1].s); }, false,
       nullptr},
      {"KOVA_StringListDelete", "xp",
       [](const API_ARGS_t& a) { (void)KOVA_StringListDelete(nullptr, Ux(a, 0), Ux(a, 1)); }, false, nullptr},
      {"KOVA_StringListDelete", "p", [](const API_ARGS_t& a) { (void)KOVA_StringListDelete(List3(), 3, Ux(a, 0)); },
       false, nullptr},
      {"KOVA_StringListInsert", "xp",
       [](const API_ARGS_t& a) { (void)KOVA_StringListInsert(nullptr, Ux(a, 0), Ux(a, 1)); }, false, nullptr},
      {"KOVA_StringListInsert", "p", [](const API_ARGS_t& a) { (void)KOVA_StringListInsert(List3(), 3, Ux(a, 0)); },
       false, nullptr},

      // ---- Drivers; their on_panel tells where the documented drawing stays on the panel.
      {"ZR_LCD_Init", "", [](const API_ARGS_t&) { ZR_LCD_Init(); }, true, nullptr},
      {"ZR_LCD_SetCursor2Draw", "xx", [](const API_ARGS_t& a) { ZR_LCD_SetCursor2Draw(Ux(a, 0), Ux(a, 1)); }, true,
       nullptr},
      {"ZR_LCD_FillScreen", "k", [](const API_ARGS_t& a) { ZR_LCD_FillScreen(Ux(a, 0)); }, true, nullptr},
      {"ZR_LCD_Backlight_On", "", [](const API_ARGS_t&) { ZR_LCD_Backlight_On(); }, true, nullptr},
      {"ZR_LCD_Backlight_Off", "", [](const API_ARGS_t&) { ZR_LCD_Backlight_Off(); }, true, nullptr},
      {"ZR_LCD_SetMode", "8", [](const API_ARGS_t& a) { ZR_LCD_SetMode((LCD_MODE_t)U8(a, 0)); }, true, nullptr},
      {"ZR_LCD_SetWindow", "xxxx",
       [](const API_ARGS_t& a) { ZR_LCD_SetWindow(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3)); }, true, nullptr},
      // The pixel sink: a stream placed on the panel stays on it, whatever
      // it is given; a block of text lines is placed only when it lies on it.
      {"ZR_LCD_WritePixel", "xxk",
       [](const API_ARGS_t& a) {
         // The pixel goes to wherever the cursor stands, so the cursor has to be placed first;
         // otherwise the row would depend on the one run before it.
         ZR_LCD_SetCursor2Draw(Ux(a, 0), Ux(a, 1));
         ZR_LCD_WritePixel(Ux(a, 2));
       },
       true, [](const API_ARGS_t& a) { return InX(Ux(a, 0)) && InY(Ux(a, 1)); }},
      {"ZR_LCD_WriteRun", "xxxk",
       [](const API_ARGS_t& a) {
         // Argument 2 is the length of the run, up to 65535 pixels, and only the start is looked
         // at by on_panel.
         ZR_LCD_SetCursor2Draw(Ux(a, 0), Ux(a, 1));
         ZR_LCD_WriteRun(Ux(a, 2), Ux(a, 3));
       },
       true, [](const API_ARGS_t& a) { return InX(Ux(a, 0)) && InY(Ux(a, 1)); }},
      {"ZR_LCD_SetArea", "xxxxk",
       [](const API_ARGS_t& a) {
         // Arguments 2 and 3 are the far corner, not a size, as the on_panel test shows by
         // comparing them with the near corner.
         ZR_LCD_SetArea(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3));
         // The length is LCD_PIXEL whatever the area measures, so for a small area the run goes on
         // well after its last pixel has been written.
         ZR_LCD_WriteRun(LCD_PIXEL, Ux(a, 4));
         // Ends the area before the row returns, so that it does not stay set for the calls that
         // follow.
         ZR_LCD_EndArea();
       },
       true,
       [](const API_ARGS_t& a) {
         // With the near corner not beyond the far one, and both unsigned, it is enough to test
         // the far corner against the panel.
         return Ux(a, 0) <= Ux(a, 2) && InX(Ux(a, 2)) && Ux(a, 1) <= Ux(a, 3) && InY(Ux(a, 3));
       }},
      {"ZR_LCD_EndArea", "", [](const API_ARGS_t&) { ZR_LCD_EndArea(); }, true, nullptr},
      {"ZR_LCD_SetAdvance", "bxxxk",
       [](const API_ARGS_t& a) {
         // A run along the advance asked for, which is then given back.
         ZR_LCD_SetAdvance(Bo(a, 0));
         // The flag is argument 0, which moves the position to 1 and 2 here and in the on_panel
         // test.
         ZR_LCD_SetCursor2Draw(Ux(a, 1), Ux(a, 2));
         ZR_LCD_WriteRun(Ux(a, 3), Ux(a, 4));
         // Runs last, after the pixels are written. ZR_LCD_AlongY supplies the setting, so the row
         // does not have to remember what was set before.
         ZR_LCD_SetAdvance(ZR_LCD_AlongY());
       },
       true, [](const API_ARGS_t& a) { return InX(Ux(a, 1)) && InY(Ux(a, 2)); }},
      {"ZR_LCD_AlongY", "", [](const API_ARGS_t&) { (void)ZR_LCD_AlongY(); }, true, nullptr},
      {"ZR_LCD_Along", "xxx", [](const API_ARGS_t& a) { (void)ZR_LCD_Along(Ux(a, 0), Ux(a, 1), Ux(a, 2)); }, true,
       nullptr},
      {"ZR_LCD_LineStart", "xxxx",
       [](const API_ARGS_t& a) { (void)ZR_LCD_LineStart(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3)); }, true, nullptr},
      {"ZR_LCD_SetLinesArea", "xxxxk",
       [](const API_ARGS_t& a) {
         // When no area was placed there is nothing to write to and nothing to end, so the row
         // stops here. Going on would send the pixels to whatever position was set earlier.
         if (ZR_LCD_SetLinesArea(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3)) == LCD_LINES_NONE) return;
         // The cast makes the multiplication unsigned. 65535 times 65535 is 4294836225, which fits
         // into 32 unsigned bits but would overflow an int.
         ZR_LCD_WriteRun((uint32_t)Ux(a, 2) * Ux(a, 3), Ux(a, 4));
         ZR_LCD_EndArea();
       },
       true, nullptr},
      {"ZR_Graphic_DrawPixel", "xxk", [](const API_ARGS_t& a) { ZR_Graphic_DrawPixel(Sx(a, 0), Sx(a, 1), Ux(a, 2)); },
       true, [](const API_ARGS_t& a) { return InX(Sx(a, 0)) && InY(Sx(a, 1)); }},
      {"ZR_Graphic_DrawLine", "xxxxk",
       [](const API_ARGS_t& a) { ZR_Graphic_DrawLine(Sx(a, 0), Sx(a, 1), Sx(a, 2), Sx(a, 3), Ux(a, 4)); }, true,
       [](const API_ARGS_t& a) { return InX(Sx(a, 0)) && InY(Sx(a, 1)) && InX(Sx(a, 2)) && InY(Sx(a, 3)); }},
      {"ZR_Graphic_DrawCircle", "xxxk",
       [](const API_ARGS_t& a) { ZR_Graphic_DrawCircle(Sx(a, 0), Sx(a, 1), Sx(a, 2), Ux(a, 3)); }, true,
       [](const API_ARGS_t& a) {
         // A negative radius is measured by its size, so 65535, read as -1, reaches one pixel to
         // each side. The arithmetic is in 32 bits, which leaves room for centre plus radius.
         const int32_t r = abs((int32_t)Sx(a, 2));
         // The four outermost points decide. If they lie on the panel, the whole circle does.
         return InX(Sx(a, 0) - r) && InX(Sx(a, 0) + r) && InY(Sx(a, 1) - r) && InY(Sx(a, 1) + r);
       }},
      {"ZR_Graphic_DrawFullRect", "xxxxk",
       [](const API_ARGS_t& a) { ZR_Graphic_DrawFullRect(Sx(a, 0), Sx(a, 1), Sx(a, 2), Sx(a, 3), Ux(a, 4)); }, true,
       [](const API_ARGS_t& a) {
         // Rows are w-pixel runs, clipped at the right; nothing for w 0 or h 0 or below.
         if (Sx(a, 2) == 0 || Sx(a, 3) <= 0) return true;
         // The right edge is not tested because the runs are clipped there. The lower edge is
         // compared with start plus height, which is one past the last row, hence the <= and not a
         // <.
         return Sx(a, 0) >= 0 && Sx(a, 1) >= 0 && Sx(a, 1) + Sx(a, 3) <= LCD_MAXY;
       }},
      // An image's table, the block no larger than the image: the table's
      // size is the caller's to keep.
      {"ZR_Graphic_DrawBitmap", "xxxxJ",
       [](const API_ARGS_t& a) {
         const ZR_Image* img = a.v[4].img;
         // The smaller of the asked and the real size is used in each direction, so the driver is
         // not led past the end of the table. With the 1x1 image, a 10x10 request becomes 1x1.
         const uint16_t w = Ux(a, 2) < img->width ? Ux(a, 2) : img->width;
         const uint16_t h = Ux(a, 3) < img->height ? Ux(a, 3) : img->height;
         // The last argument stays the image's full width even when w is smaller, because the rows
         // in the table have that length.
         ZR_Graphic_DrawBitmap(Sx(a, 0), Sx(a, 1), w, h, img->table, img->width);
       },
       true, nullptr},
      {"ZR_Graphic_DrawFullCircle", "xxxk",
       [](const API_ARGS_t& a) { ZR_Graphic_DrawFullCircle(Sx(a, 0), Sx(a, 1), Sx(a, 2), Ux(a, 3)); }, true, nullptr},
      {"ZR_Graphic_DrawStraight", "xxx8k",
       [](const API_ARGS_t& a) {
         // The start is signed but the length is not: 65535 means -1 as a position and a very long
         // line as a length.
         ZR_Graphic_DrawStraight(Sx(a, 0), Sx(a, 1), Ux(a, 2), (LCD_DIR_t)U8(a, 3), Ux(a, 4));
       },
       true,
       [](const API_ARGS_t& a) {
         // Clipped at the far end only.
         if (Ux(a, 2) == 0) return true;
         // Along the line only the start has to be at 0 or later, as the far end is clipped.
         // Across the line the position has to be on the panel. A start beyond the far edge
         // therefore still counts as staying on it.
         return U8(a, 3) == LCD_DIR_HORIZONTAL ? Sx(a, 0) >= 0 && InY(Sx(a, 1)) : InX(Sx(a, 0)) && Sx(a, 1) >= 0;
       }},
      {"ZR_Font_DrawChar", "xxcGkk",
       [](const API_ARGS_t& a) { ZR_Font_DrawChar(Ux(a, 0), Ux(a, 1), U8(a, 2), a.v[3].font, Ux(a, 4), Ux(a, 5)); },
       true,
       [](const API_ARGS_t& a) {
         // A cell crossing the right edge continues at column 0 of its next rows.
         return InX(Ux(a, 0)) && (int32_t)Ux(a, 1) + a.v[3].font->height <= LCD_MAXY;
       }},
      {"ZR_Font_DrawCharRows", "xxcGkkx",
       [](const API_ARGS_t& a) {
         ZR_Font_DrawCharRows(Ux(a, 0), Ux(a, 1), U8(a, 2), a.v[3].font, Ux(a, 4), Ux(a, 5), Ux(a, 6));
       },
       true,
       [](const API_ARGS_t& a) {
         // Asking for more rows than the font has gives the font's height, so the test below uses
         // the rows that can really be drawn.
         const int32_t rows = Ux(a, 6) < a.v[3].font->height ? Ux(a, 6) : a.v[3].font->height;
         // No rows draw nothing and are fine anywhere. Otherwise only the drawn rows have to fit:
         // on a panel 320 high, 4 rows of a 15-high font may start at row 316, where the full cell
         // would not fit.
         return rows == 0 || (InX(Ux(a, 0)) && (int32_t)Ux(a, 1) + rows <= LCD_MAXY);
       }},
      {"ZR_Font_DrawString", "xxSGkk",
       [](const API_ARGS_t& a) { ZR_Font_DrawString(Ux(a, 0), Ux(a, 1), a.v[2].s, a.v[3].font, Ux(a, 4), Ux(a, 5)); },
       true,
       [](const API_ARGS_t& a) {
         // The letter S has no null pointer among its values, which strlen needs. An empty text
         // draws nothing and passes at any position. For others the start of the last cell must be
         // on the panel: 19 characters of width 10 from column 10 put it at column 190.
         const int32_t n = (int32_t)strlen(a.v[2].s);
         return n == 0 ||
                (InX(Ux(a, 0) + (n - 1) * a.v[3].font->width) && (int32_t)Ux(a, 1) + a.v[3].font->height <= LCD_MAXY);
       }},
      // The text helpers read every string to its terminator and no further
      // (the sanitizer sees an over-read); a decode walk ends at 0.
      {"ZR_Font_NextCode", "S",
       [](const API_ARGS_t& a) {
         // A local copy, because the walk moves the pointer. The argument itself still points to
         // the start of the text for its next use.
         const char* p = a.v[0].s;
         // The call does the stepping, so the body is empty. The walk depends on a return of 0 at
         // the terminator to end.
         while (ZR_Font_NextCode(&p) != 0) {
         }
       },
       true, nullptr},
      {"ZR_Font_CellCount", "S", [](const API_ARGS_t& a) { (void)ZR_Font_CellCount(a.v[0].s); }, true, nullptr},
      {"ZR_Font_FitBytes", "Sx", [](const API_ARGS_t& a) { (void)ZR_Font_FitBytes(a.v[0].s, Ux(a, 1)); }, true,
       nullptr},
      {"ZR_Touch_Init", "", [](const API_ARGS_t&) { (void)ZR_Touch_Init(); }, true, nullptr},
  };
}

// Gives the list of values for one signature letter. The lists open with an ordinary value, such
// as 10 for x, and go on to limits and odd cases. Capital and small forms of a letter can mean
// different lists, as with s and S.
std::vector<API_VAL_t> MakeValues(char letter) {
  switch (letter) {
    // Coordinates and sizes. Besides 0 and 1, the list has neighbours such as 239 and 240 or 319
    // and 320, then the largest positive 16-bit signed number and 65535, which a signed reader
    // sees as -1.
    case 'x':
      return Us({10, 0, 1, 4, 5, 238, 239, 240, 319, 320, 32767, 65535});
    // Positions in lists and arrays. The small numbers lie on both sides of the end of a
    // three-entry list: 2 is its last position and 3 is the first one past it.
    case 'p':
      return Us({1, 0, 2, 3, 4, 5, 98, 99, 100, 239, 240, 319, 320, 32767, 65535});
    // Only the positions that List3 has. The row using it calls KOVA_StringListSet, which is given
    // no count, so a position past the end could not be recognised by the function.
    case 'q':
      return Us({1, 0, 2});
    case 'k':
      return Us({0x001F, 0x0000, 0xFFFF, 0xD69A});
    // Byte values, with both sides of the signed limit, 127 and 128, and the top of the range.
    // None exceeds 255, so U8 passes them unchanged.
    case '8':
      return Us({1, 0, 2, 3, 4, 5, 12, 13, 99, 127, 128, 254, 255});
    case 'b':
      return Us({1, 0});
    case 'w':
      return Us({1, 0, 2, 98, 99, 100, 65535});
    // Character codes around the edges of printable ASCII: 31 and 32 at the lower end, 126 and 127
    // at the upper, then 128 and 255 from the upper half.
    case 'c':
      return Us({65, 0, 1, 31, 32, 126, 127, 128, 255});
    // Times stay short because one of the rows hands them to KOVA_Pause_ms.
    case 't':
      return Us({1, 0, 50});
    // Signed positions, stored in i. They stay within -32768 to 32767, so the cast to int16_t in
    // the row changes none of them.
    case 'n':
      return {I(0), I(-1), I(-2), I(1), I(2), I(3), I(98), I(99), I(-32768), I(32767)};
    // Both INT32_MIN and INT32_MIN + 1 are listed because they behave differently: the second can
    // be negated, giving INT32_MAX, while the first has no positive counterpart in 32 bits.
    case 'i':
      return {I(0), I(1), I(-1), I(100), I(INT32_MIN), I(INT32_MIN + 1), I(INT32_MAX - 1), I(INT32_MAX)};
    // 2147483648 is the first float above the int32_t range and -2147483904 the first one below
    // it, as floats of that size are 256 apart. The distance from -3e38 to 3e38 exceeds FLT_MAX,
    // so a range computed in float becomes infinite. 1e-45 rounds to the smallest float above
    // zero.
    case 'f':
      return {Fl(1.5f),   Fl(0.0f),    Fl(-0.0f),  Fl(NAN),           Fl(INFINITY),       Fl(-INFINITY), Fl(3e38f),
              Fl(-3e38f), Fl(FLT_MAX), Fl(1e-45f), Fl(2147483648.0f), Fl(-2147483904.0f), Fl(1e-4f)};
    case 's':
    case 'S': {
      // Pointers into this file's own texts, not copies. The list can be kept for the whole run
      // because those texts live as long.
      std::vector<API_VAL_t> v = {S(g_base),       S(g_empty),       S(&g_text19[0]),
                                  S(&g_text20[0]), S(&g_text200[0]), S(g_bytes)};
      // Null belongs to s only. Rows with S look into the text themselves or hand it to a driver
      // function, so their list must stay free of it.
      if (letter == 's') v.push_back(S(nullptr));
      return v;
    }
    case 'F':
    case 'G': {
      std::vector<API_VAL_t> v = {Fo(&Arial_10x15), Fo(&Arial_7x10), Fo(&Arial_13x19)};
      // F is for functions that have to cope with a missing or cell-less font. G leaves those out
      // because its on_panel tests read the font's width and height directly.
      if (letter == 'F') {
        v.push_back(Fo(nullptr));
        v.push_back(Fo(&g_no_height));
        v.push_back(Fo(&g_no_width));
      }
      return v;
    }
    case 'I':
    case 'J': {
      std::vector<API_VAL_t> v = {Im(&Btn1_Image), Im(&Emo2_Image), Im(&g_tiny), Im(&g_empty_image)};
      if (letter == 'I') v.push_back(Im(nullptr));
      return v;
    }
    // The handler letters all offer a counting handler, none, and one that runs the main loop
    // again. The casts drop the function type, so each case must name handlers with the parameter
    // its widgets pass.
    case 'B':
      return {Fk((void*)OnBool), Fk(nullptr), Fk((void*)ReenterBool)};
    case 'U':
      return {Fk((void*)OnIndex), Fk(nullptr), Fk((void*)ReenterIndex)};
    case 'N':
      return {Fk((void*)OnInt), Fk(nullptr), Fk((void*)ReenterInt)};
    case 'R':
      return {Fk((void*)OnFloat), Fk(nullptr), Fk((void*)ReenterFloat)};
    default:
      // An unknown letter gives the single value 0, so the list is never empty. A new letter needs
      // a case of its own, or its rows will run with 0 only and without any message.
      return {U(0)};
  }
}

}  // namespace

const std::vector<API_TYPE_t>& API_Types(void) {
  // Built at the first call and once only, as the language guarantees for a local static. The
  // reference stays valid to the end of the program, so callers may keep pointers to entries.
  static const std::vector<API_TYPE_t> types = MakeTypes();
  return types;
}

// Windows are described apart from the widget types and are not part of the API_Types list, so a
// loop over that list does not reach them. The record is filled by hand, and the columns not set
// keep their defaults: no touch function, no getters and no items.
const API_TYPE_t& API_WindowType(void) {
  static const API_TYPE_t type = [] {
    API_TYPE_t t = {};
    t.name = "window";
    t.reg = &KOVA_WINDOW;
    t.reg_size = sizeof KOVA_WINDOW;
    t.akt_anz = &KOVA_WINDOW.akt_anz;
    t.ptr = (void* const*)KOVA_WINDOW.ptr;
    t.rec_size = sizeof(SWINDOW_t);
    t.ram = KOVA_WINDOW_RAM;
    // The entry creates child windows; the main window's creation is a row in the table of
    // functions without a handle.
    t.create_name = "KOVA_WindowCreateChild";
    t.init_name = "KOVA_WindowInit";
    t.update_name = "KOVA_WindowUpdate";
    // The window number comes first, so position and size are arguments 1 to 4 here, while they
    // are 0 to 3 for the types created with a plain rectangle.
    t.create_sig = "wxxxx";
    t.rect = RectOf<SWINDOW_t>;
    t.create = [](const API_ARGS_t& a) -> void* {
      return KOVA_WindowCreateChild(Ux(a, 0), Ux(a, 1), Ux(a, 2), Ux(a, 3), Ux(a, 4));
    };
    t.sets = {
        {"KOVA_WindowSetStyle", "8",
         [](void* o, const API_ARGS_t& a) { KOVA_WindowSetStyle(H<SWINDOW_t>(o), St(a, 0)); }},
        {"KOVA_WindowSetFrameSize", "8",
         [](void* o, const API_ARGS_t& a) { KOVA_WindowSetFrameSize(H<SWINDOW_t>(o), U8(a, 0)); }},
        {"KOVA_WindowSetColor", "kk",
         [](void* o, const API_ARGS_t& a) { KOVA_WindowSetColor(H<SWINDOW_t>(o), Ux(a, 0), Ux(a, 1)); }},
    };
    t.init = KOVA_WindowInit;
    t.update = KOVA_WindowUpdate;
    return t;
  }();
  return type;
}

const std::vector<API_FREE_t>& API_Free(void) {
  // Same arrangement as in API_Types: one build at first use, then a reference that stays valid.
  static const std::vector<API_FREE_t> rows = MakeFree();
  return rows;
}

// Returns false for a null object or a type without items and then leaves the caller's structure
// untouched, so its contents may only be used after true.
bool API_Items(const API_TYPE_t& type, const void* obj, API_ITEMS_t* items) {
  if (obj == nullptr || !type.list) return false;
  // The registry's address tells which record type the untyped object has. It is unique to a type,
  // which makes it a better key than the name.
  if (type.reg == &KOVA_LISTBOX) return ItemsOf<SLISTBOX_t>(obj, items);
  if (type.reg == &KOVA_DROPDOWN) return ItemsOf<SDROPDOWN_t>(obj, items);
  // The remaining case needs no test because listbox, dropdown and select button are the three
  // types created with the list flag. A fourth one must be tested for above, or its object would
  // be read as a select button.
  return ItemsOf<SSELECTBTN_t>(obj, items);
}

// Builds a letter's list when it is first asked for and returns the same one from then on. A slot
// is filled once and the array does not move, so the reference stays valid. The filling has no
// lock, so calls belong on one thread.
const std::vector<API_VAL_t>& API_Values(char letter) {
  static std::vector<API_VAL_t> cache[128];
  // Starts out all false, as statics do. It records that a slot was filled, independent of what
  // the list contains.
  static bool made[128];
  // Keeps the index within the 128 slots even where char is signed and the letter negative. Two
  // letters that differ only in the top bit share a slot, so signatures have to stay with ASCII
  // letters and digits.
  const unsigned char l = (unsigned char)letter & 0x7F;
  if (!made[l]) {
    cache[l] = MakeValues(letter);
    // Set after the list is stored, so a slot is not taken as ready if building the list ends in
    // an exception.
    made[l] = true;
  }
  return cache[l];
}
