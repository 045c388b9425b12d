// SPDX-License-Identifier: MIT
// The bad-input tables (kova_api_table.h) against the library's headers:
// every public function that lib/*.h and lib/gui/*.h declare (KOVA_* and
// ZR_* names; P_* ones are private) has a row, and every row names a
// declared function. The names are read from the headers themselves, so a
// function added without a row fails here.
#include <ctype.h>
#include <dirent.h>
#include <gtest/gtest.h>
#include <stdio.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "kova_api_table.h"

namespace {

// Public functions the tables leave out, and why. Fonts and images are no
// functions but data: they enter the tables as argument values (the F, G,
// I and J letters), not as rows.
const std::map<std::string, const char*> NOT_IN_TABLE = {
    {"KOVA_CalibrateRun",
     "takes the display and the panel until a finger has tapped its targets; kova_calibrate_test.cpp gives it "
     "resting, wandering and misplaced fingers"},
    {"ZR_Touch_CalCompute",
     "takes records of raw readings and targets, which no argument letter describes; zr_touch_test.cpp gives it "
     "null records, collinear and coincident points"},
    {"ZR_Touch_GetCal", "writes a coefficient record; zr_touch_test.cpp gives it null"},
    {"ZR_Touch_SetCal",
     "takes a coefficient record; zr_touch_test.cpp gives it null, NaN and coefficients beyond their limits"},
    {"ZR_Touch_GetRaw", "writes a raw reading record; zr_touch_test.cpp covers it with the finger up and down"},
};

// The text of a header without comments, string literals and preprocessor
// lines (continued lines included).
std::string Declarations(const std::string& text) {
  std::string out;
  bool line_start = true;
  for (size_t i = 0; i < text.size(); i++) {
    const char c = text[i];
    if (text.compare(i, 2, "//") == 0) {
      while (i < text.size() && text[i] != '\n') i++;
    } else if (text.compare(i, 2, "/*") == 0) {
      const size_t end = text.find("*/", i + 2);
      i = end == std::string::npos ? text.size() : end + 1;
      out += ' ';
      continue;
    } else if (c == '"' || c == '\'') {
      for (i++; i < text.size() && text[i] != c; i++) i += text[i] == '\\' ? 1 : 0;
      out += ' ';
      continue;
    } else if (c == '#' && line_start) {
      while (i < text.size() && (text[i] != '\n' || text[i - 1] == '\\')) i++;
    }
    if (i >= text.size()) break;
    out += text[i];
    if (text[i] == '\n') line_start = true;
    else if (text[i] != ' ' && text[i] != '\t') line_start = false;
  }
  return out;
}

bool IdentChar(char c) { return c == '_' || (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// The KOVA_* and ZR_* names that the text declares as functions: a name
// followed by '(' outside any braces (a record's fields, an inline body).
void AddFunctions(const std::string& text, std::set<std::string>* names) {
  const std::string decl = Declarations(text);
  int depth = 0;
  for (size_t i = 0; i < decl.size(); i++) {
    const char c = decl[i];
    if (c == '{') depth++;
    if (c == '}') depth--;
    if (!IdentChar(c) || (i > 0 && IdentChar(decl[i - 1]))) continue;
    size_t end = i;
    while (end < decl.size() && IdentChar(decl[end])) end++;
    const std::string name = decl.substr(i, end - i);
    size_t next = end;
    while (next < decl.size() && isspace((unsigned char)decl[next])) next++;
    const bool is_public = name.compare(0, 5, "KOVA_") == 0 || name.compare(0, 3, "ZR_") == 0;
    if (depth == 0 && is_public && next < decl.size() && decl[next] == '(') names->insert(name);
    i = end - 1;
  }
}

std::string ReadFile(const std::string& path) {
  std::string text;
  FILE* f = fopen(path.c_str(), "rb");
  if (f == nullptr) return text;
  char buf[4096];
  size_t n;
  while ((n = fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
  fclose(f);
  return text;
}

// The public functions declared in the headers of `dir` (not its subfolders).
void AddHeaders(const std::string& dir, std::set<std::string>* names, std::vector<std::string>* headers) {
  DIR* d = opendir(dir.c_str());
  ASSERT_NE(d, nullptr) << dir;
  while (const dirent* e = readdir(d)) {
    const std::string file = e->d_name;
    if (file.size() < 3 || file.compare(file.size() - 2, 2, ".h") != 0) continue;
    headers->push_back(dir + "/" + file);
    AddFunctions(ReadFile(dir + "/" + file), names);
  }
  closedir(d);
}

std::set<std::string> DeclaredFunctions(void) {
  std::set<std::string> names;
  std::vector<std::string> headers;
  AddHeaders(std::string(KOVA_LIB_DIR), &names, &headers);
  AddHeaders(std::string(KOVA_LIB_DIR) + "/gui", &names, &headers);
  return names;
}

// Every function name the tables hold: per type its create, init, update
// and touch functions, its setters and getters; then the free functions.
std::set<std::string> TableFunctions(void) {
  std::set<std::string> names;
  std::vector<const API_TYPE_t*> types = {&API_WindowType()};
  for (const API_TYPE_t& t : API_Types()) types.push_back(&t);
  for (const API_TYPE_t* t : types) {
    names.insert({t->create_name, t->init_name, t->update_name});
    if (t->touch != nullptr) names.insert(t->touch_name);
    for (const API_SET_t& s : t->sets) names.insert(s.name);
    for (const API_GET_t& g : t->gets) names.insert(g.name);
  }
  for (const API_FREE_t& f : API_Free()) names.insert(f.name);
  return names;
}

// The reader finds declarations and nothing else: functions, not the
// macros, records, callback types and calls in inline bodies around them.
TEST(ApiHeadersTest, TheReaderTakesFunctionDeclarationsOnly) {
  struct Case {
    const char* text;
    std::vector<std::string> found;
  } cases[] = {
      {"void KOVA_Do(void);\nbool KOVA_PassIdle (void);", {"KOVA_Do", "KOVA_PassIdle"}},
      {"ErrorStatus ZR_Touch_Init(void);\nvoid P_KOVA_Draw(void);", {"ZR_Touch_Init"}},
      {"#define KOVA_RECORD_SIZE(t) \\\n  (sizeof(t) + KOVA_X(t))\nvoid KOVA_A(int);", {"KOVA_A"}},
      {"// KOVA_Old(void) was removed\n/* ZR_Gone(x) */ void ZR_New(void);", {"ZR_New"}},
      {"typedef void (*KOVA_TOUCH_FKT_t)(bool);\ntypedef struct { void (*fn)(int); } KOVA_REC_t;", {}},
      {"static inline void KOVA_Wrap(void) { ZR_Inner(\"KOVA_Text(\"); }", {"KOVA_Wrap"}},
      {"extern const ZR_Font Arial_7x10;\nextern KOVA_WINDOW_t KOVA_WINDOW;", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    std::set<std::string> names;
    AddFunctions(c.text, &names);
    EXPECT_EQ(names, std::set<std::string>(c.found.begin(), c.found.end()));
  }
}

TEST(ApiHeadersTest, EveryPublicFunctionOfTheHeadersHasARowOrAReason) {
  const std::set<std::string> declared = DeclaredFunctions();
  const std::set<std::string> table = TableFunctions();
  // The headers were read: the core's, the window manager's and the drivers'.
  for (const char* known : {"KOVA_Init", "KOVA_WindowShow", "ZR_LCD_Init", "ZR_Font_DrawString", "ZR_Touch_Init"}) {
    EXPECT_EQ(declared.count(known), 1u) << known << " not found in " << KOVA_LIB_DIR;
  }
  for (const std::string& name : declared) {
    if (NOT_IN_TABLE.count(name) != 0) continue;
    EXPECT_EQ(table.count(name), 1u) << name << " is declared in a library header but has no row in the bad-input "
                                     << "tables (tests/reliability/kova_api_table.cpp)";
  }
  for (const auto& e : NOT_IN_TABLE) {
    EXPECT_EQ(declared.count(e.first), 1u) << e.first << ", left out of the tables, is no longer declared";
    EXPECT_EQ(table.count(e.first), 0u) << e.first << " has a row now: drop it from the list of reasons";
  }
}

TEST(ApiHeadersTest, EveryRowNamesADeclaredFunction) {
  const std::set<std::string> declared = DeclaredFunctions();
  for (const std::string& name : TableFunctions()) {
    EXPECT_EQ(declared.count(name), 1u) << "the bad-input tables name " << name
                                        << ", which no library header declares";
  }
}

}  // namespace
