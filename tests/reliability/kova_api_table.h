// SPDX-License-Identifier: MIT
// Every public function of the library and of its drivers, as tables of
// rows: a name, the kinds of its arguments and a call. The bad-input test
// runs each row with every listed bad value; the library's fuzz target
// picks rows and draws their arguments from its input.
//
// A signature is a string with one letter per argument (after the handle,
// for the rows of a widget type):
//   x  coordinate or size (uint16)      p  item or channel position (uint16)
//   q  position in a list of three      k  colour
//   8  uint8 (frame size, digits, a mode, style or direction number)
//   b  bool                             n  int16 (a listbox selection)
//   i  int32                            f  float
//   s  string (char*, may be null)      S  string, never null (drivers)
//   F  font (may be null)               G  font, never null (screen layer, drivers)
//   I  image (may be null)              J  image, never null (screen layer)
//   w  window number                    c  character code
//   t  ticks to pause
//   B U N R  callback taking bool, uint16, int32 or float (or null)
#ifndef KOVA_API_TABLE_H
#define KOVA_API_TABLE_H

#include <stddef.h>
#include <stdint.h>

#include <string>
#include <vector>

#include "kova_stringlist.h"
#include "kova_widget.h"

#define API_MAX_ARGS 8

// One argument, in the field its letter uses.
typedef struct {
  uint16_t u;  // x p k 8 b w c t
  int32_t i;   // n i
  float f;
  char* s;
  ZR_Font* font;
  ZR_Image* img;
  void* fkt;
} API_VAL_t;

typedef struct {
  API_VAL_t v[API_MAX_ARGS];
} API_ARGS_t;

// What a call on a widget does, for a caller that keeps its own account.
enum API_ROLE_t : uint8_t {
  API_SET = 0,          // any setter, handler or draw request
  API_ITEM_ADD = 1,     // (s)
  API_ITEM_INSERT = 2,  // (p, s)
  API_ITEM_DELETE = 3,  // (p)
  API_ITEM_SET = 4,     // (p, s)
  API_ATTACH = 5,       // the graph's data array (8 channels, x values)
};

// A setter-like function of a widget type; the handle comes first.
struct API_SET_t {
  const char* name;
  const char* sig;
  void (*call)(void* obj, const API_ARGS_t& a);
  API_ROLE_t role = API_SET;
};

// A getter; a null handle must give `neutral`.
typedef struct {
  const char* name;
  const char* sig;
  double (*call)(void* obj, const API_ARGS_t& a);
  double neutral;
} API_GET_t;

// A function without a handle. Library functions keep every pixel on the
// panel. The drivers do so where their documented drawing lies on it:
// `on_panel` tells for which arguments (null: for all). The screen layer's
// shapes also tell the rectangle they may paint, `extent` (x0, y0, x1, y1
// inclusive, on the panel; x1 < x0 when nothing): the clamped start, the
// shortened size, a ring's or a disc's bounding square.
struct API_FREE_t {
  const char* name;
  const char* sig;
  void (*call)(const API_ARGS_t& a);
  bool driver;
  bool (*on_panel)(const API_ARGS_t& a);
  void (*extent)(const API_ARGS_t& a, int32_t box[4]) = nullptr;
};

// A widget type: its registry, its create function and its calls.
typedef struct {
  const char* name;
  void* reg;  // the registry record
  size_t reg_size;
  const uint16_t* akt_anz;
  void* const* ptr;
  size_t rec_size;  // bytes of one record in memory
  uint32_t ram;     // bytes counted per record in ram_used
  std::string create_name;
  const char* create_sig;
  void* (*create)(const API_ARGS_t& a);
  std::vector<API_SET_t> sets;
  std::vector<API_GET_t> gets;
  // Position and size of a record (x, y, w, h; a square's side twice;
  // 0 x 0 for a text).
  void (*rect)(const void* obj, uint16_t r[4]);
  void (*init)(void);
  void (*update)(void);
  KOVA_TOUCH_FKT_t touch;  // null for types that take no touch
  std::string init_name, update_name, touch_name;
  bool list;  // keeps items (strlist, item_cnt, item_aktiv)
} API_TYPE_t;

// The sixteen widget types in the core's painting order.
const std::vector<API_TYPE_t>& API_Types(void);
// The windows, as a type of their own: the window table as registry,
// child windows created, the setters on a window record.
const API_TYPE_t& API_WindowType(void);
// Core, windows, number formatting, screen layer, text cursor and print,
// string lists; then the drivers.
const std::vector<API_FREE_t>& API_Free(void);

// The item fields of a list-type widget's record (null for other types).
typedef struct {
  StringList_t* strlist;
  uint16_t item_cnt;
  int16_t item_aktiv;
} API_ITEMS_t;
bool API_Items(const API_TYPE_t& type, const void* obj, API_ITEMS_t* items);

// Value lists of the letters: the first value is an ordinary one, the
// rest the bad ones of the letter.
const std::vector<API_VAL_t>& API_Values(char letter);

// Callback counters, one per callback type.
extern uint32_t API_CALLBACKS;

// The last value of each callback letter is a callback that runs the main
// loop itself, as a "wait for confirm" loop does: two touch polls' worth
// of KOVA_Do. These count how deeply such callbacks were nested (a press
// seen again by the inner polls nests them without end; past 8 levels
// they stop looping).
extern uint32_t API_REENTRY_DEPTH, API_REENTRY_MAX;

#endif
