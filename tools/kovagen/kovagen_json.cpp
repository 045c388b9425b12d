// SPDX-License-Identifier: MIT
// kovagen's JSON reader: one recursive-descent pass over the text with a
// depth bound, a position for messages, and the value count bounded.
#include "kovagen_json.h"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace {

// Holds the text by reference, so the text must outlive the reader. An empty `error` means no
// fault so far, and kovagen_json_parse takes it as the sign of success.
struct reader_t {
  const std::string& s;
  size_t pos;
  uint32_t values;
  std::string error;
};

bool P_Fail(reader_t& r, const std::string& what) {
  if (!r.error.empty()) return false;
  uint32_t line = 1, column = 1;
  for (size_t i = 0; i < r.pos && i < r.s.size(); i++) {
    if (r.s[i] == '\n') {
      line++;
      column = 1;
    } else {
      column++;
    }
  }
  r.error = "line " + std::to_string(line) + " column " + std::to_string(column) + ": " + what;
  return false;
}

void P_SkipSpace(reader_t& r) {
  while (r.pos < r.s.size() && (r.s[r.pos] == ' ' || r.s[r.pos] == '\t' || r.s[r.pos] == '\n' || r.s[r.pos] == '\r')) {
    r.pos++;
  }
}

// A text that ends too early compares as different. What follows the word is left to the caller:
// in "truex" the x is found where a comma, a bracket or the end should be.
bool P_Literal(reader_t& r, const char* word) {
  const size_t n = strlen(word);
  if (r.s.compare(r.pos, n, word) != 0) return P_Fail(r, "unknown word");
  r.pos += n;
  return true;
}

int P_HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

// `pos` moves only when all four digits are good, so a message points at the start of the digits.
bool P_Hex4(reader_t& r, uint32_t* code) {
  if (r.pos + 4 > r.s.size()) return P_Fail(r, "short \\u escape");
  uint32_t v = 0;
  for (int i = 0; i < 4; i++) {
    const int d = P_HexDigit(r.s[r.pos + i]);
    if (d < 0) return P_Fail(r, "bad \\u escape");
    v = v * 16 + (uint32_t)d;
  }
  r.pos += 4;
  *code = v;
  return true;
}

// Cuts the code into groups of six bits behind a lead byte: 0xE9 becomes 0xC3 0xA9. The caller
// must have joined or refused surrogates, as they are not checked here.
void P_PutUtf8(std::string* out, uint32_t c) {
  if (c < 0x80) {
    out->push_back((char)c);
  } else if (c < 0x800) {
    out->push_back((char)(0xC0 | (c >> 6)));
    out->push_back((char)(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out->push_back((char)(0xE0 | (c >> 12)));
    out->push_back((char)(0x80 | ((c >> 6) & 0x3F)));
    out->push_back((char)(0x80 | (c & 0x3F)));
  } else {
    out->push_back((char)(0xF0 | (c >> 18)));
    out->push_back((char)(0x80 | ((c >> 12) & 0x3F)));
    out->push_back((char)(0x80 | ((c >> 6) & 0x3F)));
    out->push_back((char)(0x80 | (c & 0x3F)));
  }
}

// At the opening quote.
bool P_String(reader_t& r, std::string* out) {
  r.pos++;
  for (;;) {
    if (r.pos >= r.s.size()) return P_Fail(r, "string not closed");
    // Tested on each turn, also before a closing quote is accepted, so a finished string is never
    // over the bound even though an escape may add several bytes at once.
    if (out->size() > KOVAGEN_JSON_MAX_STRING) return P_Fail(r, "string longer than the bound");
    const unsigned char c = (unsigned char)r.s[r.pos];
    if (c == '"') {
      r.pos++;
      return true;
    }
    if (c < 0x20) return P_Fail(r, "control character in a string");
    if (c != '\\') {
      out->push_back((char)c);
      r.pos++;
      continue;
    }
    r.pos++;
    if (r.pos >= r.s.size()) return P_Fail(r, "string not closed");
    const char e = r.s[r.pos++];
    switch (e) {
      case '"': out->push_back('"'); break;
      case '\\': out->push_back('\\'); break;
      case '/': out->push_back('/'); break;
      case 'b': out->push_back('\b'); break;
      case 'f': out->push_back('\f'); break;
      case 'n': out->push_back('\n'); break;
      case 'r': out->push_back('\r'); break;
      case 't': out->push_back('\t'); break;
      case 'u': {
        uint32_t code = 0;
        if (!P_Hex4(r, &code)) return false;
        // Codes above 0xFFFF arrive as two escapes: D83D and DE00 give 0x10000 + (0x3D << 10) +
        // 0x200 = 0x1F600. Either half without its partner is refused.
        if (code >= 0xD800 && code <= 0xDBFF) {
          uint32_t low = 0;
          if (r.s.compare(r.pos, 2, "\\u") != 0) return P_Fail(r, "lone surrogate");
          r.pos += 2;
          if (!P_Hex4(r, &low)) return false;
          if (low < 0xDC00 || low > 0xDFFF) return P_Fail(r, "lone surrogate");
          code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
        } else if (code >= 0xDC00 && code <= 0xDFFF) {
          return P_Fail(r, "lone surrogate");
        }
        P_PutUtf8(out, code);
        break;
      }
      default:
        // Steps back so that the message points at the character after the backslash.
        r.pos--;
        return P_Fail(r, "bad escape");
    }
  }
}

bool P_Digits(reader_t& r) {
  const size_t start = r.pos;
  while (r.pos < r.s.size() && r.s[r.pos] >= '0' && r.s[r.pos] <= '9') r.pos++;
  return r.pos > start;
}

// Walks the JSON grammar first and hands strtod only what matched, because strtod by itself also
// takes forms such as "0x10" or "inf".
bool P_Number(reader_t& r, kovagen_json_t* out) {
  const size_t start = r.pos;
  if (r.s[r.pos] == '-') r.pos++;
  // A leading 0 ends the whole part. In "012" the number is 0, and the caller then fails on the 1.
  if (r.pos < r.s.size() && r.s[r.pos] == '0') {
    r.pos++;
  } else if (!P_Digits(r)) {
    return P_Fail(r, "bad number");
  }
  bool integral = true;
  if (r.pos < r.s.size() && r.s[r.pos] == '.') {
    r.pos++;
    integral = false;
    if (!P_Digits(r)) return P_Fail(r, "bad number");
  }
  if (r.pos < r.s.size() && (r.s[r.pos] == 'e' || r.s[r.pos] == 'E')) {
    r.pos++;
    integral = false;
    if (r.pos < r.s.size() && (r.s[r.pos] == '+' || r.s[r.pos] == '-')) r.pos++;
    if (!P_Digits(r)) return P_Fail(r, "bad number");
  }
  if (r.pos - start > 64) return P_Fail(r, "number longer than the bound");
  const std::string digits = r.s.substr(start, r.pos - start);
  out->typ = KOVAGEN_JSON_NUMBER;
  out->number = strtod(digits.c_str(), nullptr);
  // strtod returns infinity for a number such as 1e999.
  if (!std::isfinite(out->number)) return P_Fail(r, "number out of range");
  if (integral) {
    // Up to 18 digits always fit int64; longer integers are kept as doubles only.
    const size_t len = digits.size() - (digits[0] == '-' ? 1 : 0);
    if (len <= 18) {
      out->integral = true;
      out->integer = strtoll(digits.c_str(), nullptr, 10);
    }
  }
  return true;
}

// `out` must be a fresh value, as the parts are only added to it. `depth` counts the arrays and
// objects around this value, which bounds the recursion: with a bound of 2, [[1]] passes and
// [[[1]]] does not.
bool P_Value(reader_t& r, kovagen_json_t* out, int depth) {
  if (++r.values > KOVAGEN_JSON_MAX_VALUES) return P_Fail(r, "more values than the bound");
  P_SkipSpace(r);
  if (r.pos >= r.s.size()) return P_Fail(r, "value expected");
  const char c = r.s[r.pos];
  if (c == '{' || c == '[') {
    if (depth >= KOVAGEN_JSON_MAX_DEPTH) return P_Fail(r, "nested deeper than the bound");
    const bool object = c == '{';
    const char close = object ? '}' : ']';
    out->typ = object ? KOVAGEN_JSON_OBJECT : KOVAGEN_JSON_ARRAY;
    r.pos++;
    P_SkipSpace(r);
    if (r.pos < r.s.size() && r.s[r.pos] == close) {
      r.pos++;
      return true;
    }
    for (;;) {
      P_SkipSpace(r);
      if (object) {
        if (r.pos >= r.s.size() || r.s[r.pos] != '"') return P_Fail(r, "member name expected");
        std::string name;
        if (!P_String(r, &name)) return false;
        for (const auto& m : out->members) {
          if (m.first == name) return P_Fail(r, "member \"" + name + "\" given twice");
        }
        P_SkipSpace(r);
        if (r.pos >= r.s.size() || r.s[r.pos] != ':') return P_Fail(r, "':' expected");
        r.pos++;
        // The reference to the new member stays good during the recursion, which adds only to that
        // member's own lists and not to this one.
        out->members.emplace_back(name, kovagen_json_t());
        if (!P_Value(r, &out->members.back().second, depth + 1)) return false;
      } else {
        out->items.emplace_back();
        if (!P_Value(r, &out->items.back(), depth + 1)) return false;
      }
      P_SkipSpace(r);
      if (r.pos >= r.s.size()) return P_Fail(r, object ? "object not closed" : "array not closed");
      if (r.s[r.pos] == ',') {
        // Another item or member must follow a comma, so "[1,]" fails with "value expected".
        r.pos++;
        continue;
      }
      if (r.s[r.pos] == close) {
        r.pos++;
        return true;
      }
      return P_Fail(r, object ? "',' or '}' expected" : "',' or ']' expected");
    }
  }
  if (c == '"') {
    out->typ = KOVAGEN_JSON_STRING;
    return P_String(r, &out->text);
  }
  if (c == 't' || c == 'f') {
    out->typ = KOVAGEN_JSON_BOOL;
    out->boolean = c == 't';
    return P_Literal(r, c == 't' ? "true" : "false");
  }
  // Sets no type, so a null keeps the one a fresh value starts with.
  if (c == 'n') return P_Literal(r, "null");
  if (c == '-' || (c >= '0' && c <= '9')) return P_Number(r, out);
  return P_Fail(r, "value expected");
}

}  // namespace

// On failure the partly built tree is dropped and `out` is reset; on success `error` is not
// touched.
bool kovagen_json_parse(const std::string& text, kovagen_json_t* out, std::string* error) {
  *out = kovagen_json_t();
  reader_t r{text, 0, 0, std::string()};
  if (text.size() > KOVAGEN_JSON_MAX_TEXT) {
    P_Fail(r, "text longer than the bound of " + std::to_string(KOVAGEN_JSON_MAX_TEXT) + " bytes");
  } else if (P_Value(r, out, 0)) {
    P_SkipSpace(r);
    if (r.pos != text.size()) P_Fail(r, "text after the value");
  }
  if (r.error.empty()) return true;
  *error = r.error;
  *out = kovagen_json_t();
  return false;
}

// A value that is no object gives null just like a missing name. The pointer leads into `obj` and
// ends with it.
const kovagen_json_t* kovagen_json_member(const kovagen_json_t& obj, const char* name) {
  if (obj.typ != KOVAGEN_JSON_OBJECT) return nullptr;
  for (const auto& m : obj.members) {
    if (m.first == name) return &m.second;
  }
  return nullptr;
}

// Indexed by the type, so the names must follow the order of the constants, with the object last.
const char* kovagen_json_typ_name(KOVAGEN_JSON_TYP_t typ) {
  static const char* const NAMES[] = {"null", "true or false", "a number", "a string", "an array", "an object"};
  return typ <= KOVAGEN_JSON_OBJECT ? NAMES[typ] : "?";
}
