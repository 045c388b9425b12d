// SPDX-License-Identifier: MIT
// kovagen's table of the library's widget types and windows: per type its
// create call, geometry, sizes and setters, each setter with its
// arguments (kind, range, the library's default). The checks, the writer,
// the player and the designer's palette (kovagen_types_json) read this one
// table. The defaults are those the create functions of lib/gui/ set; a
// test plays every default on fresh objects and sees nothing marked.
#ifndef KOVAGEN_TABLE_H
#define KOVAGEN_TABLE_H

#include <cstdint>

enum KOVAGEN_KIND_t : uint8_t {
  KOVAGEN_INT = 0,      // integer in [min, max]
  KOVAGEN_FLOAT = 1,    // single-precision number in [min, max]
  KOVAGEN_BOOL = 2,     // true or false
  KOVAGEN_TEXT = 3,     // string of at most `max` bytes, referenced by the widget
  KOVAGEN_FONT = 4,     // a font by name (KOVAGEN_FONTS)
  KOVAGEN_COLOR = 5,    // RGB565, a number or "0xRRRR"
  KOVAGEN_ENUM = 6,     // a constant by name from the argument's enumeration
  KOVAGEN_HANDLER = 7,  // a function name; the widget's callback
  KOVAGEN_ITEMS = 8,    // an array of item texts (list types)
  KOVAGEN_PICTURE = 9,  // an image by name (KOVAGEN_PICTURES)
  KOVAGEN_VALUES = 10   // an array per channel of byte values (graph)
};

enum KOVAGEN_GEOM_t : uint8_t {
  KOVAGEN_GEOM_RECT = 0,    // "x", "y", "w", "h"
  KOVAGEN_GEOM_SQUARE = 1,  // "x", "y", "size"
  KOVAGEN_GEOM_POINT = 2    // "x", "y": the text cursor
};

// How a setter's value becomes calls.
enum KOVAGEN_FORM_t : uint8_t {
  KOVAGEN_FORM_CALL = 0,     // fn(obj, args...), when a value differs from its default
  KOVAGEN_FORM_TRIGGER = 1,  // one bool: true calls fn(obj)
  KOVAGEN_FORM_EACH = 2,     // an array: fn(obj, element) for every element (items)
  KOVAGEN_FORM_CHANNEL = 3,  // an array per graph channel: fn(obj, ch, v) where v differs from the default
  KOVAGEN_FORM_VALUES = 4    // arrays per channel: fn(obj, ch, pos, v) where v is not 0
};

struct kovagen_enum_t {
  const char* name;            // the C type, "STYLE_TYP_t"
  const char* const* values;   // constant names, value = index
  uint8_t count;
};

struct kovagen_arg_t {
  const char* name;
  KOVAGEN_KIND_t kind;
  double min, max;            // range of an integer or a float; max is also a text's length
  const char* def;            // the library's default, as a description writes it; null = none
  const kovagen_enum_t* enm;  // for KOVAGEN_ENUM
  const char* c_type;         // the C parameter type, "uint8_t"
};

#define KOVAGEN_MAX_ARGS 3

struct kovagen_setter_t {
  const char* key;  // the name in a description's "set"
  const char* fn;   // the library function
  KOVAGEN_FORM_t form;
  uint8_t arg_cnt;
  kovagen_arg_t args[KOVAGEN_MAX_ARGS];
};

struct kovagen_type_t {
  const char* name;      // "button"
  const char* registry;  // the registry its objects count in (99 each), "KOVA_BUTTON"
  const char* c_type;    // "SBUTTON_t"
  const char* create;    // "KOVA_ButtonCreate"
  const char* header;    // "kova_button.h"
  KOVAGEN_GEOM_t geom;
  uint16_t min_size;           // smallest side of the create call (5; 1 for a text point)
  uint16_t def_w, def_h;       // the palette's default size
  uint8_t content_cnt;         // create arguments after the geometry (text objects)
  kovagen_arg_t content[KOVAGEN_MAX_ARGS];
  const char* handler_arg;     // the callback's argument type; null when not touchable
  const kovagen_setter_t* setters;
  uint8_t setter_cnt;
};

struct kovagen_window_kind_t {
  const char* name;    // "main", "child"
  const char* create;  // "KOVA_WindowCreateMain"
  const kovagen_setter_t* setters;
  uint8_t setter_cnt;
};

struct kovagen_named_t {
  const char* name;
  uint16_t w, h;  // a picture's size; a font's cell
};

extern const kovagen_type_t KOVAGEN_TYPES[];
extern const uint8_t KOVAGEN_TYPE_CNT;
extern const kovagen_window_kind_t KOVAGEN_WINDOW_KINDS[];
extern const uint8_t KOVAGEN_WINDOW_KIND_CNT;
extern const kovagen_named_t KOVAGEN_FONTS[];
extern const uint8_t KOVAGEN_FONT_CNT;
extern const kovagen_named_t KOVAGEN_PICTURES[];
extern const uint8_t KOVAGEN_PICTURE_CNT;

#define KOVAGEN_VERSION 1        // the description format this kovagen reads and writes
#define KOVAGEN_MAX_OBJECTS 99   // per registry, and windows
#define KOVAGEN_MAX_ITEMS 99     // per list
#define KOVAGEN_MAX_ITEM_LEN 19  // bytes of one item text

const kovagen_type_t* kovagen_type_find(const char* name);
const kovagen_window_kind_t* kovagen_window_kind_find(const char* name);

#endif
