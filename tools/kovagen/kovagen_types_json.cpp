// SPDX-License-Identifier: MIT
// The types table as JSON for the designer page: the palette, the property
// panel and the limits the page checks while a screen is drawn.
#include <cstdio>
#include <string>
#include <vector>

#include "kovagen.h"
#include "kovagen_table.h"

namespace {

// Turns the widget table into one JSON text, built on the first request and handed out again on
// later ones. P_Json walks the types and window kinds in table order and joins the results of
// small helpers, each of which returns a complete JSON value, from a quoted string up to a list of
// setters. The helpers share no state and do not check the table. Strings are escaped for quotes
// and backslashes only, so table strings must hold no control characters.
std::string P_Str(const char* s) {
  std::string out = "\"";
  for (const char* p = s; *p != 0; p++) {
    if (*p == '"' || *p == '\\') out += '\\';
    out += *p;
  }
  return out + "\"";
}

// Ten significant digits print 2147483647 in full; the six that %g uses by default would give
// 2.14748e+09.
std::string P_Num(double v) {
  char buf[32];
  snprintf(buf, sizeof buf, "%.10g", v);
  return buf;
}

// Indexed by the enumeration's value, as are the two lists below, so a new constant needs its name
// at the same position.
const char* const KIND_NAMES[] = {"int", "float", "bool", "text", "font", "color", "enum", "handler", "items", "picture",
                                  "values"};
const char* const GEOM_NAMES[] = {"rect", "square", "point"};
const char* const FORM_NAMES[] = {"call", "trigger", "each", "channel", "values"};

// A default as a description writes it: a number, true or false, or a name.
std::string P_Default(const kovagen_arg_t& a) {
  if (a.def == nullptr) return "null";
  switch (a.kind) {
    case KOVAGEN_INT:
    case KOVAGEN_FLOAT:
    case KOVAGEN_BOOL: return a.def;
    // Quotes are needed for colours too, since JSON has no hexadecimal numbers.
    default: return P_Str(a.def);
  }
}

// Writes limits only for kinds that have them. U8("px", "1") becomes
// {"name":"px","kind":"int","c_type":"uint8_t","default":1,"min":0,"max":255}.
std::string P_Arg(const kovagen_arg_t& a) {
  std::string s = "{\"name\":" + P_Str(a.name) + ",\"kind\":" + P_Str(KIND_NAMES[a.kind]) + ",\"c_type\":" +
                  P_Str(a.c_type) + ",\"default\":" + P_Default(a);
  if (a.kind == KOVAGEN_INT || a.kind == KOVAGEN_FLOAT || a.kind == KOVAGEN_VALUES) {
    s += ",\"min\":" + P_Num(a.min) + ",\"max\":" + P_Num(a.max);
  }
  if (a.kind == KOVAGEN_TEXT || a.kind == KOVAGEN_ITEMS) s += ",\"max\":" + P_Num(a.max);
  if (a.kind == KOVAGEN_ITEMS) s += ",\"item_max\":" + std::to_string(KOVAGEN_MAX_ITEM_LEN);
  if (a.kind == KOVAGEN_ENUM) s += ",\"enum\":" + P_Str(a.enm->name);
  return s + "}";
}

std::string P_Setters(const kovagen_setter_t* setters, uint8_t cnt) {
  std::string s = "[";
  for (uint8_t i = 0; i < cnt; i++) {
    const kovagen_setter_t& t = setters[i];
    if (i > 0) s += ",";
    s += "{\"key\":" + P_Str(t.key) + ",\"fn\":" + P_Str(t.fn) + ",\"form\":" + P_Str(FORM_NAMES[t.form]) + ",\"args\":[";
    for (uint8_t k = 0; k < t.arg_cnt; k++) s += (k > 0 ? "," : "") + P_Arg(t.args[k]);
    s += "]}";
  }
  return s + "]";
}

std::string P_Named(const kovagen_named_t* table, uint8_t cnt) {
  std::string s = "[";
  for (uint8_t i = 0; i < cnt; i++) {
    // The std::string is needed because two literals cannot be joined with +.
    s += std::string(i > 0 ? "," : "") + "{\"name\":" + P_Str(table[i].name) + ",\"w\":" + std::to_string(table[i].w) +
         ",\"h\":" + std::to_string(table[i].h) + "}";
  }
  return s + "]";
}

// Every enumeration the setters name, once.
std::string P_Enums(void) {
  std::vector<const kovagen_enum_t*> seen;
  auto note = [&seen](const kovagen_arg_t& a) {
    if (a.kind != KOVAGEN_ENUM) return;
    for (const kovagen_enum_t* e : seen) {
      if (e == a.enm) return;
    }
    seen.push_back(a.enm);
  };
  // Walks the widgets' setters only. The child window's style is covered because widgets use the
  // same E_STYLE; an enumeration used solely by a window or a create argument would not be listed.
  for (uint8_t t = 0; t < KOVAGEN_TYPE_CNT; t++) {
    for (uint8_t i = 0; i < KOVAGEN_TYPES[t].setter_cnt; i++) {
      for (uint8_t k = 0; k < KOVAGEN_TYPES[t].setters[i].arg_cnt; k++) note(KOVAGEN_TYPES[t].setters[i].args[k]);
    }
  }
  std::string s = "{";
  for (size_t i = 0; i < seen.size(); i++) {
    s += std::string(i > 0 ? "," : "") + P_Str(seen[i]->name) + ":[";
    for (uint8_t k = 0; k < seen[i]->count; k++) s += (k > 0 ? "," : "") + P_Str(seen[i]->values[k]);
    s += "]";
  }
  return s + "}";
}

std::string P_Json(void) {
  std::string s = "{\"format\":\"kova-screen\",\"version\":" + std::to_string(KOVAGEN_VERSION) +
                  ",\"screen\":{\"w\":240,\"h\":320},\"max_objects\":" + std::to_string(KOVAGEN_MAX_OBJECTS) +
                  ",\"types\":[";
  for (uint8_t i = 0; i < KOVAGEN_TYPE_CNT; i++) {
    const kovagen_type_t& t = KOVAGEN_TYPES[i];
    if (i > 0) s += ",";
    s += "{\"name\":" + P_Str(t.name) + ",\"registry\":" + P_Str(t.registry) + ",\"c_type\":" + P_Str(t.c_type) +
         ",\"create\":" + P_Str(t.create) + ",\"geometry\":" + P_Str(GEOM_NAMES[t.geom]) +
         ",\"min_size\":" + std::to_string(t.min_size) + ",\"default_size\":{\"w\":" + std::to_string(t.def_w) +
         ",\"h\":" + std::to_string(t.def_h) + "},\"content\":[";
    for (uint8_t k = 0; k < t.content_cnt; k++) s += (k > 0 ? "," : "") + P_Arg(t.content[k]);
    // A type that takes no touch gets a bare null, not the string "null".
    s += "],\"handler\":" + (t.handler_arg == nullptr ? std::string("null") : P_Str(t.handler_arg)) +
         ",\"setters\":" + P_Setters(t.setters, t.setter_cnt) + "}";
  }
  s += "],\"windows\":[";
  for (uint8_t i = 0; i < KOVAGEN_WINDOW_KIND_CNT; i++) {
    const kovagen_window_kind_t& k = KOVAGEN_WINDOW_KINDS[i];
    s += std::string(i > 0 ? "," : "") + "{\"kind\":" + P_Str(k.name) + ",\"create\":" + P_Str(k.create) +
         ",\"min_size\":5,\"setters\":" + P_Setters(k.setters, k.setter_cnt) + "}";
  }
  s += "],\"enums\":" + P_Enums() + ",\"fonts\":" + P_Named(KOVAGEN_FONTS, KOVAGEN_FONT_CNT) +
       ",\"pictures\":" + P_Named(KOVAGEN_PICTURES, KOVAGEN_PICTURE_CNT) + "}";
  return s;
}

}  // namespace

const char* kovagen_types_json(void) {
  // The static keeps the text alive until the program ends, so the returned pointer stays valid
  // and must not be freed.
  static const std::string json = P_Json();
  return json.c_str();
}
