// SPDX-License-Identifier: MIT
// A checked screen description as one list of library calls: the window
// creates, the text cursor moves, the widget creates and the setters whose
// values differ from the library's defaults, in the order the builders make
// them. The C++ writer (kovagen_generate) prints this list and the player
// (kovagen_play) makes these calls on the library, so the two cannot
// disagree.
#ifndef KOVAGEN_CALLS_H
#define KOVAGEN_CALLS_H

#include <cstdint>
#include <string>
#include <vector>

#include "kovagen.h"
#include "kovagen_table.h"

struct kovagen_value_t {
  KOVAGEN_KIND_t kind = KOVAGEN_INT;
  int64_t i = 0;     // integer, bool, colour, enumeration (its number)
  float f = 0.0f;    // float
  std::string s;     // text, or the name of an enumeration constant, font, picture or handler
  const char* c_type = "";  // the C parameter type (a handler's: its argument's)
};

enum KOVAGEN_OP_t : uint8_t {
  KOVAGEN_OP_WINDOW = 0,  // fn(args) creates a window: `object`; a null result ends its builder
  KOVAGEN_OP_CURSOR = 1,  // fn(args) places the text cursor
  KOVAGEN_OP_CREATE = 2,  // fn(args) creates the widget `object`
  KOVAGEN_OP_SET = 3      // fn(object, args)
};

struct kovagen_call_t {
  KOVAGEN_OP_t op = KOVAGEN_OP_SET;
  const char* fn = "";
  int object = -1;
  std::vector<kovagen_value_t> args;
};

struct kovagen_object_t {
  std::string var;     // the builder's variable
  const char* c_type;  // its record type, "SBUTTON_t"
  bool used;           // a setter refers to it
};

struct kovagen_builder_t {
  std::string name;  // the window's name: the builder is create_<name>
  size_t first, end;  // its calls, [first, end)
};

struct kovagen_handler_t {
  std::string name;
  const char* arg;  // "bool", "uint16_t", "int32_t", "float"
};

struct kovagen_screen_t {
  std::vector<kovagen_call_t> calls;
  std::vector<kovagen_object_t> objects;
  std::vector<kovagen_builder_t> builders;
  std::vector<kovagen_handler_t> handlers;  // in order of first use
  std::vector<const char*> headers;         // the library headers the calls need, in table order
};

// Reads and checks a description and builds its calls. False with `error`
// naming the place (the file is `file`) for a bad one; `screen` is then
// left empty.
bool kovagen_describe(const std::string& json, const std::string& file, kovagen_screen_t* screen,
                      kovagen_error_t* error);

// The library's default of an argument as a value; false when it has none.
bool kovagen_default(const kovagen_arg_t& a, kovagen_value_t* out);

#endif
