// SPDX-License-Identifier: MIT
// kovagen's JSON reader: a whole text into a tree of values, bounded so
// that no input can make it recurse deeply or hold much: at most
// KOVAGEN_JSON_MAX_DEPTH nested arrays and objects, KOVAGEN_JSON_MAX_TEXT
// bytes of input, KOVAGEN_JSON_MAX_STRING bytes per string and
// KOVAGEN_JSON_MAX_VALUES values in all. Objects keep their members in
// the order of the text and refuse a name given twice. No exceptions.
#ifndef KOVAGEN_JSON_H
#define KOVAGEN_JSON_H

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#define KOVAGEN_JSON_MAX_DEPTH 16
#define KOVAGEN_JSON_MAX_TEXT (1024 * 1024)
#define KOVAGEN_JSON_MAX_STRING 4096
#define KOVAGEN_JSON_MAX_VALUES 200000

enum KOVAGEN_JSON_TYP_t : uint8_t {
  KOVAGEN_JSON_NULL = 0,
  KOVAGEN_JSON_BOOL = 1,
  KOVAGEN_JSON_NUMBER = 2,
  KOVAGEN_JSON_STRING = 3,
  KOVAGEN_JSON_ARRAY = 4,
  KOVAGEN_JSON_OBJECT = 5
};

struct kovagen_json_t {
  KOVAGEN_JSON_TYP_t typ = KOVAGEN_JSON_NULL;
  bool boolean = false;
  bool integral = false;  // a number written without fraction or exponent that fits int64
  int64_t integer = 0;    // its value when integral
  double number = 0.0;    // every number's value
  std::string text;       // a string's bytes (UTF-8)
  std::vector<kovagen_json_t> items;                            // an array's elements
  std::vector<std::pair<std::string, kovagen_json_t>> members;  // an object's members, in order
};

// Reads `text` as one JSON value. False with `error` ("line L column C:
// what") when it is not valid JSON or exceeds a bound.
bool kovagen_json_parse(const std::string& text, kovagen_json_t* out, std::string* error);

// The member `name` of an object; null when absent or `obj` is no object.
const kovagen_json_t* kovagen_json_member(const kovagen_json_t& obj, const char* name);

// The name of a value's type, for messages ("a string", "an array").
const char* kovagen_json_typ_name(KOVAGEN_JSON_TYP_t typ);

#endif
