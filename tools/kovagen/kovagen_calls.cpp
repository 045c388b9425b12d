// SPDX-License-Identifier: MIT
// The description checks and the list of calls made from a checked
// description. Every fault stops the walk with the place it was found:
// the window, the widget and the field.
#include "kovagen_calls.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "kovagen_json.h"

namespace {

// A main window is given this whole box and a child window must fit inside it; widgets are then
// checked against the box of their own window, not against these constants.
const uint16_t SCREEN_W = 240, SCREEN_H = 320;
// Longest C name P_Identifier accepts, in bytes, for windows, widgets and handlers alike.
const size_t MAX_NAME = 63;

// What the walk is looking at, for the messages.
struct walk_t {
  // Belongs to the caller of kovagen_describe. P_Fail fills all of it but the file, which is set
  // once before the walk starts.
  kovagen_error_t* error;
  // Starts as "#" and the position counted from 1, and becomes the quoted name once that name has
  // passed P_Identifier, so a window with a bad name can still be found.
  std::string window;
  std::string widget;
  // Points at the local result of kovagen_describe, which reaches the caller only after the last
  // check; a failed walk may leave it half filled.
  kovagen_screen_t* screen;
};

// Returns false so that a check can end with `return P_Fail(...)`. An earlier message is not kept,
// so callers must return at once after a failure or a second fault would replace the first.
bool P_Fail(walk_t& w, const std::string& field, const std::string& message) {
  w.error->window = w.window;
  w.error->widget = w.widget;
  w.error->field = field;
  w.error->message = message;
  return false;
}

bool P_Identifier(const std::string& s) {
  // "win" stands among the keywords because P_Window gives that variable name to every window
  // object.
  static const char* const KEYWORDS[] = {"auto",   "bool",   "break",  "case",     "char",    "class",   "const",
                                         "continue", "default", "delete", "do",     "double",  "else",    "enum",
                                         "extern", "false",  "float",  "for",      "goto",    "if",      "inline",
                                         "int",    "long",   "new",    "nullptr",  "return",  "short",   "signed",
                                         "sizeof", "static", "struct", "switch",   "this",    "true",    "typedef",
                                         "union",  "unsigned", "void", "volatile", "while",   "main",    "win"};
  if (s.empty() || s.size() > MAX_NAME) return false;
  // The cast keeps the argument in the range the ctype functions accept: a byte from 0x80 up may
  // be negative as a plain char, and passing that is undefined.
  if (!(isalpha((unsigned char)s[0]) || s[0] == '_')) return false;
  for (char c : s) {
    if (!(isalnum((unsigned char)c) || c == '_')) return false;
  }
  for (const char* k : KEYWORDS) {
    if (s == k) return false;
  }
  // The library's and the builders' own names, and the unnamed widgets' variables.
  if (s.compare(0, 5, "KOVA_") == 0 || s.compare(0, 2, "P_") == 0 || s.compare(0, 7, "create_") == 0) return false;
  // P_Widget names an unnamed widget after its position, so "w1" or "w12" may already be taken.
  // "w" alone and "w1a" pass, since no position gives them.
  if (s.size() > 1 && s[0] == 'w' && s.find_first_not_of("0123456789", 1) == std::string::npos) return false;
  return true;
}

std::string P_Quoted(const std::string& s) { return "\"" + s + "\""; }

// A member that is neither known nor an editor's own ("_..."): a typo or a
// field of a later version.
bool P_OnlyKnown(walk_t& w, const kovagen_json_t& obj, const std::vector<std::string>& known) {
  for (const auto& m : obj.members) {
    if (!m.first.empty() && m.first[0] == '_') continue;
    bool found = false;
    for (const std::string& k : known) found = found || k == m.first;
    if (!found) return P_Fail(w, m.first, "unknown field");
  }
  return true;
}

// Fetches a required member and checks its type in one step. On null the error is already written,
// so callers just return false. The pointer leads into the parsed tree and lives as long as that
// tree.
const kovagen_json_t* P_Need(walk_t& w, const kovagen_json_t& obj, const char* name, KOVAGEN_JSON_TYP_t typ) {
  const kovagen_json_t* v = kovagen_json_member(obj, name);
  if (v == nullptr) {
    P_Fail(w, name, "missing field");
    return nullptr;
  }
  if (v->typ != typ) {
    P_Fail(w, name, std::string("must be ") + kovagen_json_typ_name(typ) + ", not " + kovagen_json_typ_name(v->typ));
    return nullptr;
  }
  return v;
}

// Ten significant digits without trailing zeros show whole bounds as whole numbers: 0 and 65535
// give "0 to 65535", and the int32 limits come out in full.
std::string P_Range(double min, double max) {
  char buf[64];
  snprintf(buf, sizeof buf, "%.10g to %.10g", min, max);
  return buf;
}

// Both bounds are included. The reader marks only numbers written without fraction or exponent, of
// up to 18 digits, as integral, so 5.0 and 5e0 are refused here although their value is whole.
// `out` is untouched on failure.
bool P_Int(walk_t& w, const std::string& field, const kovagen_json_t& v, double min, double max, int64_t* out) {
  if (v.typ != KOVAGEN_JSON_NUMBER || !v.integral) return P_Fail(w, field, "must be a whole number");
  if ((double)v.integer < min || (double)v.integer > max) {
    return P_Fail(w, field, std::to_string(v.integer) + " is out of range (" + P_Range(min, max) + ")");
  }
  *out = v.integer;
  return true;
}

// Callers store the index as the enumeration's number, so `names` has to be in the order of that
// numbering.
int P_Find(const char* name, const char* const* names, size_t cnt) {
  for (size_t i = 0; i < cnt; i++) {
    if (strcmp(names[i], name) == 0) return (int)i;
  }
  return -1;
}

int P_FindNamed(const std::string& name, const kovagen_named_t* table, uint8_t cnt) {
  for (uint8_t i = 0; i < cnt; i++) {
    if (name == table[i].name) return i;
  }
  return -1;
}

// Takes "0x" and one to four hex digits, so the length check alone keeps the result within 0xFFFF.
// "0xF8" gives 15 * 16 + 8 = 248; "0x" and "0x12345" are refused.
bool P_ColorText(const std::string& s, int64_t* out) {
  if (s.size() < 3 || s.size() > 6 || s[0] != '0' || (s[1] != 'x' && s[1] != 'X')) return false;
  int64_t v = 0;
  for (size_t i = 2; i < s.size(); i++) {
    if (!isxdigit((unsigned char)s[i])) return false;
    v = v * 16 + (isdigit((unsigned char)s[i]) ? s[i] - '0' : (tolower((unsigned char)s[i]) - 'a' + 10));
  }
  *out = v;
  return true;
}

// `max` counts bytes, not characters: a letter of two bytes in UTF-8 counts twice. Control
// characters must be caught here because the JSON reader lets them in as escapes such as \n.
bool P_TextOk(walk_t& w, const std::string& field, const std::string& s, size_t max) {
  if (s.size() > max) return P_Fail(w, field, "text longer than " + std::to_string(max) + " bytes");
  for (char c : s) {
    if ((unsigned char)c < 0x20 || c == 0x7F) return P_Fail(w, field, "control character in a text");
  }
  return true;
}

// One value of kind `a.kind` (not the array kinds).
bool P_Value(walk_t& w, const std::string& field, const kovagen_arg_t& a, const kovagen_json_t& v,
             kovagen_value_t* out) {
  // Set for every kind because later steps go by them: P_Same picks the field to compare by the
  // kind, and P_Handler compares the C type.
  out->kind = a.kind;
  out->c_type = a.c_type;
  switch (a.kind) {
    case KOVAGEN_INT:
      return P_Int(w, field, v, a.min, a.max, &out->i);
    case KOVAGEN_FLOAT:
      if (v.typ != KOVAGEN_JSON_NUMBER) return P_Fail(w, field, "must be a number");
      if (v.number < a.min || v.number > a.max) {
        return P_Fail(w, field, "value out of range (" + P_Range(a.min, a.max) + ")");
      }
      out->f = (float)v.number;
      return true;
    case KOVAGEN_BOOL:
      if (v.typ != KOVAGEN_JSON_BOOL) return P_Fail(w, field, "must be true or false");
      out->i = v.boolean ? 1 : 0;
      return true;
    case KOVAGEN_TEXT:
      if (v.typ != KOVAGEN_JSON_STRING) return P_Fail(w, field, "must be a string");
      out->s = v.text;
      // For a text, the table's `max` is a length limit in bytes, not a largest value.
      return P_TextOk(w, field, v.text, (size_t)a.max);
    case KOVAGEN_COLOR:
      // Both spellings end as the same number: "0x001F" and 31 store 31 and compare alike with the
      // default.
      if (v.typ == KOVAGEN_JSON_STRING) {
        if (!P_ColorText(v.text, &out->i)) return P_Fail(w, field, "colour \"" + v.text + "\" is not 0x0000 to 0xFFFF");
        return true;
      }
      if (v.typ != KOVAGEN_JSON_NUMBER) return P_Fail(w, field, "must be an RGB565 colour (a number or \"0xRRRR\")");
      return P_Int(w, field, v, 0, 0xFFFF, &out->i);
    case KOVAGEN_ENUM: {
      if (v.typ != KOVAGEN_JSON_STRING) return P_Fail(w, field, std::string("must be a name of ") + a.enm->name);
      const int n = P_Find(v.text.c_str(), a.enm->values, a.enm->count);
      if (n < 0) return P_Fail(w, field, "\"" + v.text + "\" is no " + a.enm->name);
      out->i = n;
      out->s = v.text;
      return true;
    }
    case KOVAGEN_FONT:
    case KOVAGEN_PICTURE: {
      const bool font = a.kind == KOVAGEN_FONT;
      if (v.typ != KOVAGEN_JSON_STRING) return P_Fail(w, field, font ? "must be a font name" : "must be a picture name");
      const int n = font ? P_FindNamed(v.text, KOVAGEN_FONTS, KOVAGEN_FONT_CNT)
                         : P_FindNamed(v.text, KOVAGEN_PICTURES, KOVAGEN_PICTURE_CNT);
      if (n < 0) return P_Fail(w, field, (font ? "unknown font \"" : "unknown picture \"") + v.text + "\"");
      out->i = n;
      out->s = v.text;
      return true;
    }
    case KOVAGEN_HANDLER:
      if (v.typ != KOVAGEN_JSON_STRING || !P_Identifier(v.text)) {
        return P_Fail(w, field, "must be a C function name (not a keyword, not KOVA_..., P_..., create_... or w<number>)");
      }
      out->s = v.text;
      return true;
    default:
      return P_Fail(w, field, "no single value");
  }
}

}  // namespace

// Turns the table's default text into the form P_Value gives, so that P_Same can compare the two.
// Texts, pictures and handlers end in false whatever the table holds, so a setter call with such
// an argument is never left out as default.
bool kovagen_default(const kovagen_arg_t& a, kovagen_value_t* out) {
  if (a.def == nullptr) return false;
  out->kind = a.kind;
  out->c_type = a.c_type;
  switch (a.kind) {
    case KOVAGEN_INT: out->i = strtoll(a.def, nullptr, 10); return true;
    case KOVAGEN_FLOAT: out->f = strtof(a.def, nullptr); return true;
    case KOVAGEN_BOOL: out->i = strcmp(a.def, "true") == 0; return true;
    case KOVAGEN_COLOR: return P_ColorText(a.def, &out->i);
    // A name that is not in the table gives -1 and counts as no default. `out` is partly filled by
    // then, so callers must test the result before reading it.
    case KOVAGEN_ENUM: out->s = a.def; out->i = P_Find(a.def, a.enm->values, a.enm->count); return out->i >= 0;
    case KOVAGEN_FONT: out->s = a.def; out->i = P_FindNamed(a.def, KOVAGEN_FONTS, KOVAGEN_FONT_CNT); return out->i >= 0;
    default: return false;
  }
}

namespace {

// Expects two values of the same kind, as only the kind of `a` is looked at. Both floats have been
// narrowed before, so 0.1 in a description equals a default of "0.1"; comparing the description's
// double with a float would not match.
bool P_Same(const kovagen_value_t& a, const kovagen_value_t& b) {
  if (a.kind == KOVAGEN_FLOAT) return a.f == b.f;
  if (a.kind == KOVAGEN_TEXT || a.kind == KOVAGEN_HANDLER) return a.s == b.s;
  return a.i == b.i;
}

bool P_IsDefault(const kovagen_arg_t& a, const kovagen_value_t& v) {
  kovagen_value_t d;
  return kovagen_default(a, &d) && P_Same(d, v);
}

// Appends to the one list, so the order of P_Call is the order of the finished calls. A setter
// also marks its object as used, so `object` must be a valid index there; a cursor move passes -1.
void P_Call(walk_t& w, KOVAGEN_OP_t op, const char* fn, int object, std::vector<kovagen_value_t> args) {
  kovagen_call_t c;
  c.op = op;
  c.fn = fn;
  c.object = object;
  c.args = std::move(args);
  if (op == KOVAGEN_OP_SET) w.screen->objects[(size_t)object].used = true;
  w.screen->calls.push_back(std::move(c));
}

// For numbers the walk has already checked or counted itself. The kind stays at the struct's
// default, KOVAGEN_INT.
kovagen_value_t P_Number(int64_t i, const char* c_type) {
  kovagen_value_t v;
  v.i = i;
  v.c_type = c_type;
  return v;
}

// Keeps one entry with one argument type for each name. Several widgets may share a handler when
// the types agree; a name used with bool in one place and uint16_t in another is refused.
bool P_Handler(walk_t& w, const std::string& field, const kovagen_value_t& v) {
  for (const kovagen_handler_t& h : w.screen->handlers) {
    if (h.name != v.s) continue;
    if (strcmp(h.arg, v.c_type) == 0) return true;
    return P_Fail(w, field, "handler " + v.s + " takes " + h.arg + " elsewhere, " + v.c_type + " here");
  }
  w.screen->handlers.push_back({v.s, v.c_type});
  return true;
}

// The graph's channels and values per channel, from its "Data" setter.
struct graph_size_t {
  // Zero channels means that no Data setter has given a size yet. P_Setters makes a new one for
  // each object, so the sizes of one graph never reach the next.
  int64_t ch = 0, cnt = 0;
};

// One setter: its calls on `object`, in the forms of the table.
bool P_Setter(walk_t& w, const kovagen_setter_t& s, const kovagen_json_t& v, int object, graph_size_t* graph) {
  const std::string field = std::string("set.") + s.key;
  const kovagen_arg_t& a0 = s.args[0];
  switch (s.form) {
    case KOVAGEN_FORM_CALL: {
      std::vector<kovagen_value_t> args(s.arg_cnt);
      // A setter with one argument takes the bare value, one with several an array of exactly that
      // length.
      if (s.arg_cnt == 1) {
        if (!P_Value(w, field, a0, v, &args[0])) return false;
      } else {
        if (v.typ != KOVAGEN_JSON_ARRAY || v.items.size() != s.arg_cnt) {
          return P_Fail(w, field, "must be an array of " + std::to_string(s.arg_cnt) + " values");
        }
        for (uint8_t i = 0; i < s.arg_cnt; i++) {
          if (!P_Value(w, field + "[" + std::to_string(i) + "]", s.args[i], v.items[i], &args[i])) return false;
        }
      }
      // The call is left out only when every argument equals its default; if one differs, all are
      // passed.
      bool all_default = true;
      for (uint8_t i = 0; i < s.arg_cnt; i++) all_default = all_default && P_IsDefault(s.args[i], args[i]);
      if (a0.kind == KOVAGEN_HANDLER && !P_Handler(w, field, args[0])) return false;
      // The sizes are noted even when the call is left out as default, because the channel setters
      // need them. This has to come before args is moved into the call, which leaves no args[0] to
      // read.
      if (strcmp(s.key, "Data") == 0) {
        graph->ch = args[0].i;
        graph->cnt = args[1].i;
      }
      if (!all_default) P_Call(w, KOVAGEN_OP_SET, s.fn, object, std::move(args));
      return true;
    }
    case KOVAGEN_FORM_TRIGGER: {
      kovagen_value_t on;
      if (!P_Value(w, field, a0, v, &on)) return false;
      // The library function takes no value, so false can only mean that no call is made.
      if (on.i != 0) P_Call(w, KOVAGEN_OP_SET, s.fn, object, {});
      return true;
    }
    case KOVAGEN_FORM_EACH: {
      if (v.typ != KOVAGEN_JSON_ARRAY) return P_Fail(w, field, "must be an array of texts");
      if (v.items.size() > KOVAGEN_MAX_ITEMS) {
        return P_Fail(w, field, "more than " + std::to_string(KOVAGEN_MAX_ITEMS) + " items");
      }
      // One call for each item in array order, an empty text included; an empty array makes no
      // call.
      for (size_t i = 0; i < v.items.size(); i++) {
        const std::string f = field + "[" + std::to_string(i) + "]";
        if (v.items[i].typ != KOVAGEN_JSON_STRING) return P_Fail(w, f, "must be a string");
        if (!P_TextOk(w, f, v.items[i].text, KOVAGEN_MAX_ITEM_LEN)) return false;
        kovagen_value_t t;
        t.kind = KOVAGEN_TEXT;
        t.c_type = "const char*";
        t.s = v.items[i].text;
        P_Call(w, KOVAGEN_OP_SET, s.fn, object, {t});
      }
      return true;
    }
    case KOVAGEN_FORM_CHANNEL:
    case KOVAGEN_FORM_VALUES: {
      // P_Setters goes by the table, so this relies on the Data entry standing before the channel
      // and value entries there. The order in the JSON does not matter.
      if (graph->ch == 0) return P_Fail(w, field, "needs set.Data (channels and values) first");
      if (v.typ != KOVAGEN_JSON_ARRAY || (int64_t)v.items.size() > graph->ch) {
        return P_Fail(w, field, "must be an array of at most " + std::to_string(graph->ch) + " channels");
      }
      for (size_t ch = 0; ch < v.items.size(); ch++) {
        const std::string f = field + "[" + std::to_string(ch) + "]";
        if (s.form == KOVAGEN_FORM_CHANNEL) {
          kovagen_value_t x;
          if (!P_Value(w, f, a0, v.items[ch], &x)) return false;
          // The channel number travels with the call, so leaving out a default does not shift the
          // others: if only the second of three differs, the one call is for channel 1.
          if (!P_IsDefault(a0, x)) P_Call(w, KOVAGEN_OP_SET, s.fn, object, {P_Number((int64_t)ch, "uint8_t"), x});
          continue;
        }
        const kovagen_json_t& row = v.items[ch];
        if (row.typ != KOVAGEN_JSON_ARRAY || (int64_t)row.items.size() > graph->cnt) {
          return P_Fail(w, f, "must be an array of at most " + std::to_string(graph->cnt) + " values");
        }
        // With Data [2, 3], the rows [[0, 7, 0], [5]] give two calls, (0, 1, 7) and (1, 0, 5).
        // Short rows and missing channels are accepted and make no calls.
        for (size_t pos = 0; pos < row.items.size(); pos++) {
          int64_t b = 0;
          if (!P_Int(w, f + "[" + std::to_string(pos) + "]", row.items[pos], 0, 255, &b)) return false;
          if (b == 0) continue;  // a new data array holds zeros
          P_Call(w, KOVAGEN_OP_SET, s.fn, object,
                 {P_Number((int64_t)ch, "uint8_t"), P_Number((int64_t)pos, "uint16_t"), P_Number(b, "uint8_t")});
        }
      }
      return true;
    }
  }
  return P_Fail(w, field, "unknown setter form");
}

// The "set" object of a window or widget, walked in the table's order.
bool P_Setters(walk_t& w, const kovagen_json_t& obj, const kovagen_setter_t* setters, uint8_t cnt, int object) {
  const kovagen_json_t* set = kovagen_json_member(obj, "set");
  if (set == nullptr) return true;
  if (set->typ != KOVAGEN_JSON_OBJECT) return P_Fail(w, "set", "must be an object");
  std::vector<std::string> known;
  for (uint8_t i = 0; i < cnt; i++) known.push_back(setters[i].key);
  // Unknown names are looked for before any setter runs, so a typo is reported ahead of a bad
  // value.
  for (const auto& m : set->members) {
    if (!m.first.empty() && m.first[0] == '_') continue;
    bool found = false;
    for (const std::string& k : known) found = found || k == m.first;
    if (!found) return P_Fail(w, "set." + m.first, "unknown setter");
  }
  graph_size_t graph;
  // Walking the table and not the JSON gives the same calls in whatever order the members were
  // written.
  for (uint8_t i = 0; i < cnt; i++) {
    const kovagen_json_t* v = kovagen_json_member(*set, setters[i].key);
    if (v != nullptr && !P_Setter(w, setters[i], *v, object, &graph)) return false;
  }
  return true;
}

// Returns an index and not a pointer, since the vector may move its elements as it grows. Objects
// are only appended, so an index stays good.
int P_NewObject(walk_t& w, const std::string& var, const char* c_type) {
  w.screen->objects.push_back({var, c_type, false});
  return (int)w.screen->objects.size() - 1;
}

// Keeps each header once, in the order of first need. P_Window asks for its own before any widget
// does, so kova_window.h comes first.
void P_NeedHeader(walk_t& w, const char* header) {
  for (const char* h : w.screen->headers) {
    if (strcmp(h, header) == 0) return;
  }
  w.screen->headers.push_back(header);
}

// A size without a position: widget coordinates are checked from 0 up to it, wherever a child
// window lies on the screen.
struct window_box_t {
  uint16_t w, h;
};

// Adds the widget's calls in the order cursor move (point types only), create, setters. `names`
// belongs to one window, while `counts` runs on over all of them.
bool P_Widget(walk_t& w, const kovagen_json_t& obj, size_t index, window_box_t box, std::vector<std::string>* names,
              std::vector<std::pair<const char*, int>>* counts) {
  w.widget = "#" + std::to_string(index + 1);
  if (obj.typ != KOVAGEN_JSON_OBJECT) return P_Fail(w, "", "must be an object");
  const kovagen_json_t* name = kovagen_json_member(obj, "name");
  // Named widgets count too, so an unnamed third widget is w3 whatever the first two are called.
  std::string var = "w" + std::to_string(index + 1);
  if (name != nullptr) {
    if (name->typ != KOVAGEN_JSON_STRING || !P_Identifier(name->text)) {
      return P_Fail(w, "name", "must be a C name (not a keyword, not KOVA_..., P_..., create_... or w<number>)");
    }
    w.widget = P_Quoted(name->text);
    for (const std::string& n : *names) {
      if (n == name->text) return P_Fail(w, "name", "widget name used twice in the window");
    }
    names->push_back(name->text);
    var = name->text;
  }
  const kovagen_json_t* typ = P_Need(w, obj, "type", KOVAGEN_JSON_STRING);
  if (typ == nullptr) return false;
  const kovagen_type_t* t = kovagen_type_find(typ->text.c_str());
  if (t == nullptr) return P_Fail(w, "type", "unknown type \"" + typ->text + "\"");
  if (name == nullptr) w.widget += " (" + typ->text + ")";

  // At most 99 objects in each registry, over all windows.
  int* count = nullptr;
  // Compares the registry's text and not the type, so types that share a registry also share its
  // limit.
  for (auto& c : *counts) {
    if (strcmp(c.first, t->registry) == 0) count = &c.second;
  }
  if (count == nullptr) {
    counts->push_back({t->registry, 0});
    // Taken only after push_back, which may move the elements and would leave an older pointer
    // dangling.
    count = &counts->back().second;
  }
  if (++*count > KOVAGEN_MAX_OBJECTS) {
    return P_Fail(w, "type", "more than " + std::to_string(KOVAGEN_MAX_OBJECTS) + " objects of " + t->registry);
  }

  std::vector<std::string> known = {"type", "name", "set", "x", "y"};
  if (t->geom == KOVAGEN_GEOM_RECT) known.insert(known.end(), {"w", "h"});
  if (t->geom == KOVAGEN_GEOM_SQUARE) known.push_back("size");
  for (uint8_t i = 0; i < t->content_cnt; i++) known.push_back(t->content[i].name);
  if (!P_OnlyKnown(w, obj, known)) return false;

  // The geometry: inside the window, at least the type's smallest size.
  int64_t g[4] = {0, 0, 0, 0};
  // Rows are picked by t->geom, so they must stand in the order of the geometry constants' values.
  const char* const GEOM_NAMES[3][4] = {{"x", "y", "w", "h"}, {"x", "y", "size", nullptr}, {"x", "y", nullptr, nullptr}};
  const int geom_cnt = t->geom == KOVAGEN_GEOM_RECT ? 4 : t->geom == KOVAGEN_GEOM_SQUARE ? 3 : 2;
  for (int i = 0; i < geom_cnt; i++) {
    const char* f = GEOM_NAMES[t->geom][i];
    const kovagen_json_t* v = P_Need(w, obj, f, KOVAGEN_JSON_NUMBER);
    if (v == nullptr) return false;
    // A position runs from 0 to one less than the box, a size from the type's minimum to the full
    // box. In a box 100 wide, x = 90 and w = 20 both pass here; their sum of 110 fails below.
    const double lo = i < 2 ? 0 : t->min_size;
    const double hi = i == 0 || i == 2 ? box.w : box.h;
    if (!P_Int(w, f, *v, lo, i < 2 ? hi - 1 : hi, &g[i])) return false;
  }
  // A square uses its size both ways. The loop has held it only against the width, so the bottom
  // edge check is what keeps it within a low window. Point types get 0, and their position is
  // already inside.
  const int64_t gw = geom_cnt == 4 ? g[2] : geom_cnt == 3 ? g[2] : 0;
  const int64_t gh = geom_cnt == 4 ? g[3] : geom_cnt == 3 ? g[2] : 0;
  if (g[0] + gw > box.w) return P_Fail(w, geom_cnt == 4 ? "w" : "size", "the widget reaches past its window's right edge");
  if (g[1] + gh > box.h) return P_Fail(w, geom_cnt == 4 ? "h" : "size", "the widget reaches past its window's bottom edge");

  std::vector<kovagen_value_t> create;
  if (t->geom == KOVAGEN_GEOM_POINT) {
    // A point type's create gets no coordinates, so the cursor move must come directly before it.
    // It concerns no object, hence -1.
    P_Call(w, KOVAGEN_OP_CURSOR, "KOVA_TextSetCursor", -1, {P_Number(g[0], "uint16_t"), P_Number(g[1], "uint16_t")});
  } else {
    for (int i = 0; i < geom_cnt; i++) create.push_back(P_Number(g[i], "uint16_t"));
  }
  // Content values follow the geometry in the create call in table order. They have no fallback to
  // a default: a missing one is a fault.
  for (uint8_t i = 0; i < t->content_cnt; i++) {
    const kovagen_json_t* v = kovagen_json_member(obj, t->content[i].name);
    if (v == nullptr) return P_Fail(w, t->content[i].name, "missing field");
    kovagen_value_t x;
    if (!P_Value(w, t->content[i].name, t->content[i], *v, &x)) return false;
    create.push_back(x);
  }
  const int object = P_NewObject(w, var, t->c_type);
  P_NeedHeader(w, t->header);
  P_Call(w, KOVAGEN_OP_CREATE, t->create, object, std::move(create));
  return P_Setters(w, obj, t->setters, t->setter_cnt, object);
}

// The window's create and setters come before its widgets' calls. `win_names`, `numbers` and
// `counts` are shared by all windows, which is how repeated names and numbers are found.
bool P_Window(walk_t& w, const kovagen_json_t& obj, size_t index, std::vector<std::string>* win_names,
              std::vector<int64_t>* numbers, std::vector<std::pair<const char*, int>>* counts) {
  w.window = "#" + std::to_string(index + 1);
  w.widget.clear();
  if (obj.typ != KOVAGEN_JSON_OBJECT) return P_Fail(w, "", "must be an object");
  const kovagen_json_t* name = P_Need(w, obj, "name", KOVAGEN_JSON_STRING);
  if (name == nullptr) return false;
  if (!P_Identifier(name->text)) {
    return P_Fail(w, "name", "must be a C name (not a keyword, not KOVA_..., P_..., create_... or w<number>)");
  }
  w.window = P_Quoted(name->text);
  for (const std::string& n : *win_names) {
    if (n == name->text) return P_Fail(w, "name", "window name used twice");
  }
  win_names->push_back(name->text);
  const kovagen_json_t* kind = P_Need(w, obj, "kind", KOVAGEN_JSON_STRING);
  if (kind == nullptr) return false;
  const kovagen_window_kind_t* k = kovagen_window_kind_find(kind->text.c_str());
  if (k == nullptr) return P_Fail(w, "kind", "unknown kind \"" + kind->text + "\" (main or child)");
  // Compares addresses, so the lookup has to return an entry of this table and the child kind has
  // to stay at index 1. Only a child has x, y, w and h; in a main window they are unknown fields.
  const bool child = k == &KOVAGEN_WINDOW_KINDS[1];
  std::vector<std::string> known = {"kind", "nr", "name", "set", "widgets"};
  if (child) known.insert(known.end(), {"x", "y", "w", "h"});
  if (!P_OnlyKnown(w, obj, known)) return false;

  const kovagen_json_t* nr = P_Need(w, obj, "nr", KOVAGEN_JSON_NUMBER);
  int64_t n = 0;
  if (nr == nullptr || !P_Int(w, "nr", *nr, 1, 65535, &n)) return false;
  for (int64_t other : *numbers) {
    if (other == n) return P_Fail(w, "nr", "window number " + std::to_string(n) + " used twice");
  }
  numbers->push_back(n);

  std::vector<kovagen_value_t> args = {P_Number(n, "uint16_t")};
  window_box_t box = {SCREEN_W, SCREEN_H};
  if (child) {
    int64_t g[4];
    const char* const F[4] = {"x", "y", "w", "h"};
    // Each field is first checked alone: x = 200 and w = 50 pass, and then their sum of 250 is
    // past the 240 of the screen.
    const double hi[4] = {SCREEN_W - 1, SCREEN_H - 1, SCREEN_W, SCREEN_H};
    for (int i = 0; i < 4; i++) {
      const kovagen_json_t* v = P_Need(w, obj, F[i], KOVAGEN_JSON_NUMBER);
      if (v == nullptr || !P_Int(w, F[i], *v, i < 2 ? 0 : 5, hi[i], &g[i])) return false;
      args.push_back(P_Number(g[i], "uint16_t"));
    }
    if (g[0] + g[2] > SCREEN_W) return P_Fail(w, "w", "the window reaches past the screen's right edge");
    if (g[1] + g[3] > SCREEN_H) return P_Fail(w, "h", "the window reaches past the screen's bottom edge");
    box = {(uint16_t)g[2], (uint16_t)g[3]};
  }

  kovagen_builder_t b;
  b.name = name->text;
  // Taken before the window's own create is added, so that call is the first of the builder's
  // range.
  b.first = w.screen->calls.size();
  const int object = P_NewObject(w, "win", "SWINDOW_t");
  P_NeedHeader(w, "kova_window.h");
  P_Call(w, KOVAGEN_OP_WINDOW, k->create, object, std::move(args));
  if (!P_Setters(w, obj, k->setters, k->setter_cnt, object)) return false;

  const kovagen_json_t* widgets = kovagen_json_member(obj, "widgets");
  if (widgets != nullptr) {
    if (widgets->typ != KOVAGEN_JSON_ARRAY) return P_Fail(w, "widgets", "must be an array");
    std::vector<std::string> names;
    for (size_t i = 0; i < widgets->items.size(); i++) {
      if (!P_Widget(w, widgets->items[i], i, box, &names, counts)) return false;
    }
  }
  // One past the last call, so ranges join without gaps: a window create, one setter, a cursor
  // move and a widget create make [0, 4), and the next window starts at 4.
  b.end = w.screen->calls.size();
  w.screen->builders.push_back(b);
  return true;
}

// Handler names are functions of the whole program: none may be the name
// of a window's builder variable or of a widget variable.
bool P_HandlersFree(walk_t& w) {
  // Runs after the last window because a handler may clash with a widget that comes later. Names
  // such as "win" or "w3" need no check here, as P_Identifier has refused them as handlers.
  for (const kovagen_handler_t& h : w.screen->handlers) {
    for (const kovagen_object_t& o : w.screen->objects) {
      if (o.var == h.name) {
        // The window is cleared because a shared handler belongs to no single one; the widget
        // place shows the clashing name.
        w.window.clear();
        w.widget = P_Quoted(h.name);
        return P_Fail(w, "set.Handler", "handler " + h.name + " has the name of a widget");
      }
    }
  }
  return true;
}

}  // namespace

bool kovagen_describe(const std::string& json, const std::string& file, kovagen_screen_t* screen,
                      kovagen_error_t* error) {
  *error = kovagen_error_t();
  error->file = file;
  *screen = kovagen_screen_t();
  kovagen_screen_t out;
  // The walk fills the local `out`, so any early return leaves the caller's screen in its empty
  // state.
  walk_t w{error, std::string(), std::string(), &out};
  kovagen_json_t root;
  std::string bad;
  if (!kovagen_json_parse(json, &root, &bad)) return P_Fail(w, "", "bad JSON: " + bad);
  if (root.typ != KOVAGEN_JSON_OBJECT) return P_Fail(w, "", "the description must be a JSON object");
  // The version first: a later format may have fields this one does not know.
  const kovagen_json_t* version = P_Need(w, root, "version", KOVAGEN_JSON_NUMBER);
  if (version == nullptr) return false;
  if (!version->integral || version->integer < 1) return P_Fail(w, "version", "must be a whole number from 1");
  if (version->integer > KOVAGEN_VERSION) {
    return P_Fail(w, "version",
                  "version " + std::to_string(version->integer) + " is newer than this kovagen reads (" +
                      std::to_string(KOVAGEN_VERSION) + "); update kovagen");
  }
  const kovagen_json_t* format = P_Need(w, root, "format", KOVAGEN_JSON_STRING);
  if (format == nullptr) return false;
  if (format->text != "kova-screen") return P_Fail(w, "format", "must be \"kova-screen\"");
  if (!P_OnlyKnown(w, root, {"format", "version", "windows"})) return false;
  const kovagen_json_t* windows = P_Need(w, root, "windows", KOVAGEN_JSON_ARRAY);
  if (windows == nullptr) return false;
  if (windows->items.empty()) return P_Fail(w, "windows", "no window");
  if (windows->items.size() > KOVAGEN_MAX_OBJECTS) {
    return P_Fail(w, "windows", "more than " + std::to_string(KOVAGEN_MAX_OBJECTS) + " windows");
  }
  std::vector<std::string> names;
  std::vector<int64_t> numbers;
  // Lives outside the loop so that registry counts add up over the whole description.
  std::vector<std::pair<const char*, int>> counts;
  for (size_t i = 0; i < windows->items.size(); i++) {
    if (!P_Window(w, windows->items[i], i, &names, &numbers, &counts)) return false;
  }
  if (!P_HandlersFree(w)) return false;
  *screen = std::move(out);
  return true;
}

// Leaves out the empty parts, for example: panel.json: window "Main": widget "ok": field x:
// missing field.
std::string kovagen_error_text(const kovagen_error_t& e) {
  std::string s = e.file.empty() ? std::string("description") : e.file;
  if (!e.window.empty()) s += ": window " + e.window;
  if (!e.widget.empty()) s += ": widget " + e.widget;
  if (!e.field.empty()) s += ": field " + e.field;
  return s + ": " + e.message;
}
