// SPDX-License-Identifier: MIT
// Fuzz target of the library: the input is read as a sequence of
// operations on a freshly started simulated board (window creation, shows
// and returns, creates of every widget type, every setter, getter, item
// operation, touch and update function of the tables in
// tests/reliability/kova_api_table.h, the library's functions without a
// handle, a finger pressed, moved and lifted as a pixel or as raw
// readings, jitter, the clock running, a heap that runs out). After every
// step of the main loop the invariants are checked:
//   - the item list of every list widget holds as many entries as its
//     count says, each a terminated text equal to the one this target
//     expects from the item operations made; selections are items or none;
//   - a dropdown's open state agrees with its heights;
//   - values lie within their limits; registries and graphs are whole;
//   - ram_used equals what this target counted from the creates, the item
//     operations and the graph arrays;
//   - no pixel was written off the display's memory.
// A broken invariant prints what broke and aborts.
//
// Built with FUZZ_KOVA_CALLBACKS=1 (the target kova_callbacks) the
// callbacks act: every touchable object gets a callback when it is
// created (and keeps one: a handler set installs it again), an operation
// taps an object where it lies, and each callback that fires reads a few
// more operations from the input and runs them from inside the touch
// chain: creates, setters, item changes, window switches, touches, the
// main loop itself (nested up to FUZZ_MAX_DEPTH callbacks deep), all
// checked as above.
#include <math.h>
#include <stdarg.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "kova_api_table.h"
#include "kova_core.h"
#include "kova_dropdown.h"
#include "kova_floatedit.h"
#include "kova_gauge.h"
#include "kova_graph.h"
#include "kova_intedit.h"
#include "kova_listbox.h"
#include "kova_sim.h"
#include "sim_panel.h"
#include "kova_slider.h"
#include "kova_text.h"
#include "kova_window.h"

#ifndef FUZZ_KOVA_CALLBACKS
#define FUZZ_KOVA_CALLBACKS 0
#endif

namespace {

const bool CALLBACKS_ACT = FUZZ_KOVA_CALLBACKS != 0;

// ---- Input -------------------------------------------------------------------

// The input as a stream of numbers; past its end every read gives 0.
struct Input {
  const uint8_t* data;
  size_t size;
  size_t pos;

  bool More(void) const { return pos < size; }
  uint8_t U8(void) { return pos < size ? data[pos++] : 0; }
  uint16_t U16(void) {
    const uint16_t lo = U8();
    return (uint16_t)(lo | (U8() << 8));
  }
  uint32_t U32(void) {
    const uint32_t lo = U16();
    return lo | ((uint32_t)U16() << 16);
  }
};

// Texts handed to the library live until the input ends: buttons, labels
// and texts keep the pointer.
std::vector<std::unique_ptr<std::string>> g_texts;

char* NewText(Input& in) {
  const size_t len = in.U8() % 48;
  std::string* s = new std::string(len, 'a');
  for (size_t i = 0; i < len; i++) (*s)[i] = (char)in.U8();
  s->resize(strnlen(s->c_str(), len));
  g_texts.emplace_back(s);
  return &(*s)[0];
}

// An argument of a signature letter: mostly one of the letter's listed
// values, sometimes a raw one.
API_VAL_t Arg(Input& in, char letter) {
  const std::vector<API_VAL_t>& listed = API_Values(letter);
  const uint8_t pick = in.U8();
  if (pick < 0xC0 || strchr("FGIJBUNRq", letter) != nullptr) return listed[pick % listed.size()];
  API_VAL_t v = listed[0];
  switch (letter) {
    case 'i':
      v.i = (int32_t)in.U32();
      break;
    case 'n':
      v.i = (int16_t)in.U16();
      break;
    case 'f': {
      const uint32_t bits = in.U32();
      memcpy(&v.f, &bits, sizeof v.f);
      break;
    }
    case 's':
    case 'S':
      v.s = NewText(in);
      break;
    case 't':
      v.u = (uint16_t)(in.U8() % 200);  // ticks of a pause: kept short
      break;
    case '8':
    case 'b':
    case 'c':
      v.u = in.U8();
      break;
    default:
      v.u = in.U16();
  }
  return v;
}

API_ARGS_t Args(Input& in, const char* sig) {
  API_ARGS_t a = {};
  for (size_t i = 0; sig[i] != 0 && i < API_MAX_ARGS; i++) a.v[i] = Arg(in, sig[i]);
  return a;
}

// ---- What this target expects ------------------------------------------------

// Like all of this file, the checks are no guide to new behaviour: their
// branches stay out of the fuzzer's coverage (coverage_ignore.txt).

// Stops with a message: a check has failed.
[[noreturn]] __attribute__((noinline, cold, format(printf, 1, 2))) void Fail(const char* fmt, ...) {
  va_list args;
  va_start(args, fmt);
  fprintf(stderr, "invariant broken: ");
  vfprintf(stderr, fmt, args);
  fprintf(stderr, "\n");
  va_end(args);
  abort();
}

// Stops with a message when `ok` is false. The message's arguments are
// evaluated only then: the checks run after every step of the main loop,
// so a check that holds costs one test.
#define CHECK(ok, ...) ((ok) ? (void)0 : Fail(__VA_ARGS__))

// Bytes of the character that starts at `s`: a well-formed UTF-8 sequence
// (the Unicode standard's table of them: no overlong forms, no surrogates,
// nothing above U+10FFFF), or one byte that starts none. Stops at the
// terminator, which is no tail.
size_t CharBytes(const unsigned char* s) {
  const unsigned char c = s[0];
  size_t n = 1;
  unsigned char lo = 0x80, hi = 0xBF;  // the second byte's range
  if (c >= 0xC2 && c <= 0xDF) {
    n = 2;
  } else if (c >= 0xE0 && c <= 0xEF) {
    n = 3;
    if (c == 0xE0) lo = 0xA0;
    if (c == 0xED) hi = 0x9F;
  } else if (c >= 0xF0 && c <= 0xF4) {
    n = 4;
    if (c == 0xF0) lo = 0x90;
    if (c == 0xF4) hi = 0x8F;
  }
  if (n == 1 || s[1] < lo || s[1] > hi) return 1;
  for (size_t i = 2; i < n; i++) {
    if (s[i] < 0x80 || s[i] > 0xBF) return 1;
  }
  return n;
}

// An item text as the list keeps it: whole characters, as many as fit in
// its 19 bytes.
std::string Cut(const char* txt) {
  const unsigned char* s = (const unsigned char*)txt;
  size_t end = 0;
  for (size_t at = 0; s[at] != 0;) {
    at += CharBytes(s + at);
    if (at > KOVA_STRINGLIST_TXT - 1) break;
    end = at;
  }
  return std::string(txt, end);
}

struct Model {
  uint32_t ram;
  // The item texts of every list widget, by record.
  std::map<const void*, std::vector<std::string>> items;
  // Records of each registry counted in `ram` so far.
  std::map<const API_TYPE_t*, uint16_t> counted;
  bool finger;
} g_model;

// Counts the records a registry gained since it was last counted. Records
// are never freed; counting by registry keeps the sum right when a create
// runs inside a callback inside another call.
void Account(const API_TYPE_t& t) {
  uint16_t& counted = g_model.counted[&t];
  g_model.ram += (uint32_t)(*t.akt_anz - counted) * t.ram;
  counted = *t.akt_anz;
}

const API_TYPE_t& TextType(void) {
  for (const API_TYPE_t& t : API_Types()) {
    if (t.reg == &KOVA_TEXT) return t;
  }
  abort();
}

// Whether the `n` bytes at `a` and `b` are equal, for n up to 24, read as
// at most three words of the largest size that fits, the last one ending
// at the last byte (words may overlap): the sanitizer's memcmp costs more
// than the few bytes of an item.
template <typename W>
bool SameWords(const char* a, const char* b, size_t n) {
  W x, y, u, v;
  memcpy(&x, a, sizeof x);
  memcpy(&y, b, sizeof y);
  memcpy(&u, a + n - sizeof u, sizeof u);
  memcpy(&v, b + n - sizeof v, sizeof v);
  if (x != y || u != v) return false;
  if (n <= 2 * sizeof(W)) return true;
  memcpy(&x, a + sizeof x, sizeof x);
  memcpy(&y, b + sizeof y, sizeof y);
  return x == y;
}

bool SameBytes(const char* a, const char* b, size_t n) {
  if (n >= 8) return SameWords<uint64_t>(a, b, n);
  if (n >= 4) return SameWords<uint32_t>(a, b, n);
  if (n >= 2) return SameWords<uint16_t>(a, b, n);
  return n == 0 || a[0] == b[0];
}

// The text at `got` and its terminator are the expected ones.
bool SameText(const char* got, const std::string& expected) {
  return SameBytes(got, expected.c_str(), expected.size() + 1);
}

// Whether a list holds exactly the expected items: as many, each a text
// equal to the expected one and ended within the item's bytes, and a
// selection that is an item or none. One comparison per item of the text
// and its terminator: no expected text is longer than
// KOVA_STRINGLIST_TXT - 1 bytes (Cut), so equal bytes up to the expected
// terminator mean a terminated, equal text.
bool ItemsHold(const API_ITEMS_t& it, const std::vector<std::string>& expected) {
  if (it.item_cnt != expected.size() || (it.item_cnt == 0) != (it.strlist == nullptr)) return false;
  for (uint16_t i = 0; i < it.item_cnt; i++) {
    if (it.strlist[i] == nullptr || !SameText(it.strlist[i], expected[i])) return false;
  }
  return it.item_aktiv >= -1 && it.item_aktiv < (int32_t)it.item_cnt;
}

// The checks of a list's items against `expected`; when they fail, each
// in turn, so that the first broken one says what broke.
void CheckItems(const API_TYPE_t& t, const void* obj, const std::vector<std::string>& expected) {
  API_ITEMS_t it;
  if (!API_Items(t, obj, &it) || ItemsHold(it, expected)) return;
  const char* name = t.name;
  CHECK(it.item_cnt == expected.size(), "%s: item count %u, expected %zu", name, it.item_cnt, expected.size());
  CHECK((it.item_cnt == 0) == (it.strlist == nullptr), "%s: item list and count disagree", name);
  for (uint16_t i = 0; i < it.item_cnt; i++) {
    CHECK(it.strlist[i] != nullptr, "%s: item without text", name);
    CHECK(strnlen(it.strlist[i], KOVA_STRINGLIST_TXT) < KOVA_STRINGLIST_TXT, "%s: item text not terminated", name);
    CHECK(expected[i] == it.strlist[i], "%s: item %u is \"%s\", expected \"%s\"", name, i, it.strlist[i],
          expected[i].c_str());
  }
  CHECK(it.item_aktiv >= -1 && it.item_aktiv < (int32_t)it.item_cnt, "%s: selection %d out of range", name,
        it.item_aktiv);
}

void CheckItems(const API_TYPE_t& t, const void* obj) { CheckItems(t, obj, g_model.items[obj]); }

// The list types, and for each entry of their registries the record it
// held at the last check with that record's expected items: the entries
// are checked after every step of the main loop, and an entry that still
// holds the same record needs no search of the model for its items (the
// model's entries stay where they are until the model is reset).
struct ListEntry {
  const void* obj;
  const std::vector<std::string>* expected;
};
struct ListType {
  const API_TYPE_t* type;
  std::vector<ListEntry> entries;
};
std::vector<ListType> g_lists;

// A new model: every entry is looked up again.
void ForgetLists(void) {
  if (g_lists.empty()) {
    for (const API_TYPE_t& t : API_Types()) {
      if (t.list) g_lists.push_back(ListType{&t, {}});
    }
  }
  for (ListType& l : g_lists) l.entries.clear();
}

void CheckLists(void) {
  for (ListType& l : g_lists) {
    const API_TYPE_t& t = *l.type;
    const uint16_t count = *t.akt_anz;
    if (l.entries.size() < count) l.entries.resize(count, ListEntry{nullptr, nullptr});
    for (uint16_t n = 0; n < count; n++) {
      const void* obj = t.ptr[n];
      ListEntry& e = l.entries[n];
      if (obj == nullptr) continue;  // no record (the registry checks catch it)
      if (e.expected == nullptr || e.obj != obj) e = ListEntry{obj, &g_model.items[obj]};
      CheckItems(t, obj, *e.expected);
    }
  }
}

// Whether an object of the active window has been drawn since its last
// change and no repaint is pending.
template <typename OBJ>
bool Settled(const OBJ* o) {
  return o->window_nr == KOVA_WINDOW.aktiv_window && (o->status & KOVA_STATUS_REDRAW) == 0 &&
         !KOVA_WINDOW.update_window && !KOVA_WINDOW.update_all && KOVA_WINDOW.update_parent_mode == 0;
}

template <typename V>
void CheckRange(const char* name, V lo, V hi, V value) {
  CHECK(lo < hi, "%s: limits not in order", name);
  CHECK(lo <= value && value <= hi, "%s: value outside its limits", name);
}

// The checks of one record, by type.
void CheckObject(const SLISTBOX_t* o, const char* when) {
  if (!Settled(o)) return;
  CHECK(o->item_cnt == 0 ? o->item_first == -1 : o->item_first >= 0 && o->item_first < (int16_t)o->item_cnt,
        "listbox: top row %d is not an item of %u (%s)", o->item_first, o->item_cnt, when);
}

void CheckObject(const SDROPDOWN_t* o, const char* when) {
  if (!Settled(o)) return;
  if ((o->status & SDROPDOWN_OPEN) == 0) {
    CHECK(o->exp_height == o->height, "dropdown: closed but %u rows high for a head of %u (%s)", o->exp_height,
          o->height, when);
  } else {
    CHECK(o->exp_height >= o->height, "dropdown: open and lower than its head (%s)", when);
    CHECK((uint32_t)o->ypos + o->exp_height <= SIM_LCD_H, "dropdown: open list reaches below the screen (%s)", when);
    CHECK(o->exp_height == o->height || o->item_cnt > 0, "dropdown: a list without items (%s)", when);
  }
}

void CheckObject(const SSLIDER_t* o, const char*) {
  CheckRange("slider", o->min_value, o->max_value, o->akt_value);
}

void CheckObject(const SGAUGE_t* o, const char*) {
  CheckRange("gauge", o->min_value, o->max_value, o->akt_value);
}

void CheckObject(const SINTEDIT_t* o, const char*) {
  CheckRange("integer edit", o->i32_minvalue, o->i32_maxvalue, o->i32_value);
}

void CheckObject(const SFLOATEDIT_t* o, const char*) {
  CheckRange("float edit", o->f_minvalue, o->f_maxvalue, o->f_value);
  CHECK(o->step_value > 0.0f && isfinite(o->step_value), "float edit: step %g not a positive number",
        (double)o->step_value);
}

void CheckObject(const SGRAPH_t* o, const char*) {
  CHECK(o->ch_cnt <= KOVA_GRAPH_MAX_CH && o->item_cnt <= KOVA_GRAPH_MAX_ITEMS, "graph: array too large");
  CHECK((o->ch_cnt == 0) == (o->item_cnt == 0) && (o->ch_cnt == 0) == (o->data == nullptr),
        "graph: channels, values and array disagree");
}

// Checks every record of a registry.
template <typename R>
void CheckEach(const R& reg, const char* when) {
  for (uint16_t n = 0; n < reg.akt_anz; n++) CheckObject(reg.ptr[n], when);
}

void CheckAll(const char* when) {
  CHECK(sim_lcd_counters().offpanel == 0, "%u pixels written off the panel (%s)", sim_lcd_counters().offpanel, when);
  CHECK(KOVA_GetUsedRam() == g_model.ram, "ram_used %u, counted %u (%s)", KOVA_GetUsedRam(), g_model.ram, when);
  CheckLists();
  CheckEach(KOVA_LISTBOX, when);
  CheckEach(KOVA_DROPDOWN, when);
  CheckEach(KOVA_SLIDER, when);
  CheckEach(KOVA_GAUGE, when);
  CheckEach(KOVA_INTEDIT, when);
  CheckEach(KOVA_FLOATEDIT, when);
  CheckEach(KOVA_GRAPH, when);
}

// The registries hold their count of records and nothing past it; only
// creates change them. A table is checked entry by entry when it differs
// from the copy kept at its last whole check: one that still holds the
// same count and entries is as whole as it was then.
struct Registry {
  const API_TYPE_t* type;
  uint16_t count;  // at the last whole check; above KOVA_MAX_OBJECTS before the first
  void* ptr[KOVA_MAX_OBJECTS + 1];
};
std::vector<Registry> g_registries;

// A new run: every table is checked whole at its next check.
void ForgetRegistries(void) {
  if (g_registries.empty()) {
    g_registries.push_back(Registry{&API_WindowType(), 0, {}});
    for (const API_TYPE_t& t : API_Types()) g_registries.push_back(Registry{&t, 0, {}});
  }
  for (Registry& r : g_registries) r.count = KOVA_MAX_OBJECTS + 1;
}

void CheckRegistries(void) {
  for (Registry& r : g_registries) {
    const API_TYPE_t* t = r.type;
    if (*t->akt_anz == r.count && memcmp(t->ptr, r.ptr, sizeof r.ptr) == 0) continue;
    CHECK(*t->akt_anz <= KOVA_MAX_OBJECTS, "%s: table overfull", t->name);
    for (uint16_t n = 0; n <= KOVA_MAX_OBJECTS; n++) {
      CHECK((t->ptr[n] != nullptr) == (n < *t->akt_anz), "%s: table entries and count disagree", t->name);
    }
    r.count = *t->akt_anz;
    memcpy(r.ptr, t->ptr, sizeof r.ptr);
  }
}

// The main loop's step as this target runs it: every step is checked.
void Step(void) {
  KOVA_Do();
  CheckAll("after KOVA_Do");
}

// ---- Operations ------------------------------------------------------------

// Bounds of one run, so that every run stays short: windows (each
// repaint of a window number paints every record of that number), and
// virtual time.
const uint16_t FUZZ_MAX_OPS = 128;
const uint16_t FUZZ_MAX_WINDOWS = 8;
const uint64_t FUZZ_MAX_MS = 30000;

bool MayCreateWindow(void) { return KOVA_WINDOW.akt_anz < FUZZ_MAX_WINDOWS; }

// The objects created so far (null results included: they are handles
// too), by type.
std::vector<std::vector<void*>> g_objects;
std::vector<void*> g_windows;

void* Pick(Input& in, const std::vector<void*>& list) {
  if (list.empty()) return nullptr;
  return list[in.U8() % list.size()];
}

// ---- Callbacks that act ------------------------------------------------------

// Callbacks nest when one runs the main loop and a touch in there calls
// back again; past this depth a callback only counts.
const uint8_t FUZZ_MAX_DEPTH = 4;

Input* g_in;        // the running input; callbacks read their operations from it
uint16_t g_ops;     // operations run on this input, those of callbacks included
uint8_t g_depth;    // callbacks running inside one another now
uint32_t g_fired;   // this target's callbacks fired in this process
uint32_t g_nested;  // operations that callbacks ran

void Operation(Input& in);

bool MayOperate(void) { return g_ops < FUZZ_MAX_OPS && g_in != nullptr && g_in->More(); }

// A callback of any type: up to three operations of the input, run from
// inside the touch function that called back, each followed by the checks.
void Act(void) {
  g_fired++;
  if (!CALLBACKS_ACT || g_depth >= FUZZ_MAX_DEPTH) return;
  g_depth++;
  const uint8_t n = g_in->U8() % 4;
  for (uint8_t i = 0; i < n && MayOperate(); i++) {
    Operation(*g_in);
    g_nested++;
    CheckAll("in a callback");
  }
  g_depth--;
}
void ActBool(bool) { Act(); }
void ActIndex(uint16_t) { Act(); }
void ActInt(int32_t) { Act(); }
void ActFloat(float) { Act(); }

// The acting callback of a signature letter (B U N R), null for others.
void* Acting(char letter) {
  switch (letter) {
    case 'B':
      return (void*)ActBool;
    case 'U':
      return (void*)ActIndex;
    case 'N':
      return (void*)ActInt;
    case 'R':
      return (void*)ActFloat;
    default:
      return nullptr;
  }
}

// In the acting mode every callback argument is the acting callback.
void ActingCallbacks(const char* sig, API_ARGS_t* a) {
  if (!CALLBACKS_ACT) return;
  for (size_t i = 0; sig[i] != 0 && i < API_MAX_ARGS; i++) {
    if (Acting(sig[i]) != nullptr) a->v[i].fkt = Acting(sig[i]);
  }
}

// Gives a new touchable object the acting callback through its handler row.
void InstallCallback(const API_TYPE_t& t, void* obj) {
  if (!CALLBACKS_ACT || t.touch == nullptr) return;
  for (const API_SET_t& s : t.sets) {
    if (strlen(s.sig) != 1 || Acting(s.sig[0]) == nullptr) continue;
    API_ARGS_t a = {};
    ActingCallbacks(s.sig, &a);
    s.call(obj, a);
    return;
  }
  CHECK(false, "%s: no handler row", t.name);
}

void Create(Input& in, const API_TYPE_t& t, std::vector<void*>* list) {
  const API_ARGS_t a = Args(in, t.create_sig);
  const uint16_t count = *t.akt_anz;
  void* obj = t.create(a);
  CHECK(*t.akt_anz == count + (obj != nullptr ? 1 : 0), "%s: count does not follow the result", t.create_name.c_str());
  CheckRegistries();
  Account(t);
  if (obj != nullptr) {
    if (t.list) g_model.items[obj].clear();
    InstallCallback(t, obj);
  }
  list->push_back(obj);
}

// What an item operation must leave, by the rules of the list types.
std::vector<std::string> ExpectedItems(const API_SET_t& s, const API_ARGS_t& a, std::vector<std::string> items) {
  const size_t cnt = items.size();
  const uint16_t pos = a.v[0].u;
  switch (s.role) {
    case API_ITEM_ADD:
      if (a.v[0].s != nullptr && cnt < KOVA_STRINGLIST_MAX) items.push_back(Cut(a.v[0].s));
      break;
    case API_ITEM_INSERT:
      if (a.v[1].s != nullptr && cnt > 0 && pos < cnt && cnt < KOVA_STRINGLIST_MAX) {
        items.insert(items.begin() + pos, Cut(a.v[1].s));
      }
      break;
    case API_ITEM_DELETE:
      if (pos < cnt) items.erase(items.begin() + pos);
      break;
    case API_ITEM_SET:
      if (a.v[1].s != nullptr && pos < cnt) items[pos] = Cut(a.v[1].s);
      break;
    default:
      break;
  }
  return items;
}

void Set(Input& in, const API_TYPE_t& t, void* obj) {
  if (t.sets.empty()) return;
  const API_SET_t& s = t.sets[in.U8() % t.sets.size()];
  API_ARGS_t a = Args(in, s.sig);
  ActingCallbacks(s.sig, &a);
  const uint32_t failures = sim_heap_failures();
  const SGRAPH_t* graph = s.role == API_ATTACH ? (const SGRAPH_t*)obj : nullptr;
  const uint8_t ch_before = graph != nullptr ? graph->ch_cnt : 0;
  s.call(obj, a);
  if (obj == nullptr) return;
  const bool heap_failed = sim_heap_failures() != failures;
  if (s.role >= API_ITEM_ADD && s.role <= API_ITEM_SET) {
    std::vector<std::string>& model = g_model.items[obj];
    std::vector<std::string> expected = ExpectedItems(s, a, model);
    API_ITEMS_t it;
    API_Items(t, obj, &it);
    // When the heap runs out the list is either untouched or, once the old
    // list was released, gone with all its items.
    if (heap_failed && it.item_cnt == model.size()) expected = model;
    if (heap_failed && it.item_cnt == 0 && it.strlist == nullptr && it.item_aktiv == -1) expected.clear();
    g_model.ram += (uint32_t)(expected.size() * KOVA_ITEM_RAM);
    g_model.ram -= (uint32_t)(model.size() * KOVA_ITEM_RAM);
    model = expected;
    CheckItems(t, obj);
  }
  if (graph != nullptr) {
    const bool valid = a.v[0].u >= 1 && a.v[0].u <= KOVA_GRAPH_MAX_CH && a.v[1].u >= 1 &&
                       a.v[1].u <= KOVA_GRAPH_MAX_ITEMS && ch_before == 0;
    if (graph->ch_cnt != ch_before) {
      CHECK(valid, "graph: data array attached for bad arguments or twice");
      CHECK(graph->ch_cnt == a.v[0].u && graph->item_cnt == a.v[1].u, "graph: array of another size");
      g_model.ram += (uint32_t)graph->ch_cnt * (graph->item_cnt + 4);
    } else {
      CHECK(!valid || heap_failed, "graph: data array not attached");
    }
  }
}

void Get(Input& in, const API_TYPE_t& t, void* obj) {
  if (t.gets.empty()) return;
  const API_GET_t& g = t.gets[in.U8() % t.gets.size()];
  const API_ARGS_t a = Args(in, g.sig);
  const double got = g.call(obj, a);
  CHECK(obj != nullptr || got == g.neutral, "%s: %g for a null handle", g.name, got);
}

// The library's functions without a handle that an application may call
// at any time (not the start-up, which empties every registry).
const std::vector<const API_FREE_t*>& FreeRows(void) {
  static std::vector<const API_FREE_t*> rows;
  if (rows.empty()) {
    for (const API_FREE_t& f : API_Free()) {
      if (!f.driver && strcmp(f.name, "KOVA_Init") != 0) rows.push_back(&f);
    }
  }
  return rows;
}

void Free(Input& in) {
  const std::vector<const API_FREE_t*>& rows = FreeRows();
  const API_FREE_t& f = *rows[in.U8() % rows.size()];
  const API_ARGS_t a = Args(in, f.sig);
  if (strncmp(f.name, "KOVA_WindowCreate", 17) == 0 && !MayCreateWindow()) return;
  f.call(a);
  CheckRegistries();
  // Windows and texts created here count as well.
  Account(API_WindowType());
  Account(TextType());
  CheckAll(f.name);
}

void Finger(Input& in) {
  // Every number is read before it is used: the order of a call's
  // arguments is the compiler's choice.
  const uint8_t what = in.U8() % 5;
  const uint16_t a = in.U16(), b = in.U16();
  if (what == 0) {
    sim_panel_press((uint16_t)(a % SIM_LCD_W), (uint16_t)(b % SIM_LCD_H));
  } else if (what == 1) {
    sim_touch_press_raw((uint16_t)(a % 4096), (uint16_t)(b % 4096));
  } else if (what == 2) {
    sim_touch_release();
  } else if (what == 3) {
    sim_touch_jitter((uint16_t)(a % 64), b);
  } else {
    sim_panel_move((uint16_t)(a % SIM_LCD_W), (uint16_t)(b % SIM_LCD_H));
  }
}

// Runs the main loop for `ms` more milliseconds while virtual time lasts.
void RunMs(uint32_t ms) {
  if (sim_ms() < FUZZ_MAX_MS) sim_run_ms(ms, Step);
}

// A tap on an object where it lies (a point of its rectangle): pressed for
// two touch polls, then released for one.
void Tap(Input& in, const API_TYPE_t& t, const void* obj) {
  const uint8_t fx = in.U8(), fy = in.U8();
  if (obj == nullptr) return;
  uint16_t r[4];
  t.rect(obj, r);
  const uint32_t x = r[0] + (uint32_t)r[2] * fx / 255, y = r[1] + (uint32_t)r[3] * fy / 255;
  sim_panel_press((uint16_t)(x < SIM_LCD_W ? x : SIM_LCD_W - 1), (uint16_t)(y < SIM_LCD_H ? y : SIM_LCD_H - 1));
  RunMs(2 * KOVA_TOUCH_POLL_TICKS + 10);
  sim_touch_release();
  RunMs(KOVA_TOUCH_POLL_TICKS + 5);
}

void Operation(Input& in) {
  const std::vector<API_TYPE_t>& types = API_Types();
  g_ops++;
  const uint8_t op = in.U8();
  const size_t type_nr = in.U8() % types.size();
  const API_TYPE_t& t = types[type_nr];
  switch (op % (CALLBACKS_ACT ? 13 : 12)) {
    case 0:
    case 1:
      Create(in, t, &g_objects[type_nr]);
      break;
    case 2:
    case 3:
      Set(in, t, Pick(in, g_objects[type_nr]));
      break;
    case 4:
      Get(in, t, Pick(in, g_objects[type_nr]));
      break;
    case 5: {
      const API_TYPE_t& w = API_WindowType();
      if (!MayCreateWindow()) break;
      if (in.U8() % 2 == 0) {
        const uint16_t count = KOVA_WINDOW.akt_anz;
        void* win = KOVA_WindowCreateMain(Arg(in, 'w').u);
        CHECK(KOVA_WINDOW.akt_anz == count + (win != nullptr ? 1 : 0), "main window: count does not follow");
        Account(w);
        g_windows.push_back(win);
        CheckRegistries();
      } else {
        Create(in, w, &g_windows);
      }
      break;
    }
    case 6:
      Set(in, API_WindowType(), Pick(in, g_windows));
      break;
    case 7:
      if (in.U8() % 2 == 0) {
        KOVA_WindowShow(Arg(in, 'w').u);
      } else {
        KOVA_WindowShowPrev();
      }
      CheckAll("window switch");
      break;
    case 8:
      Free(in);
      break;
    case 9:
      Finger(in);
      break;
    case 10:
      if (t.touch != nullptr) {
        const API_ARGS_t a = Args(in, "bxxb");
        t.touch(a.v[0].u != 0, a.v[1].u, a.v[2].u, a.v[3].u != 0);
        CheckAll(t.touch_name.c_str());
      }
      break;
    case 12:
      Tap(in, t, Pick(in, g_objects[type_nr]));
      break;
    default: {
      const uint8_t how = in.U8();
      if (how < 0xF0) {
        RunMs(1u + how);  // up to 240 ms
      } else if (how < 0xF8) {
        // The heap runs out: soon after the next allocations, or now.
        sim_heap_fail_at(1 + in.U8() % 8);
      } else {
        sim_set_heap_limit(sim_heap_used() + in.U16() % 2048);
      }
      break;
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  Input in = {data, size, 0};
  sim_board_reset();
  KOVA_Init();
  g_model = Model();
  ForgetLists();
  g_objects.assign(API_Types().size(), std::vector<void*>());
  g_windows.clear();
  g_texts.clear();
  ForgetRegistries();
  CheckRegistries();
  CheckAll("start");

  g_in = &in;
  g_ops = 0;
  g_depth = 0;
  while (MayOperate()) {
    Operation(in);
    Step();
  }
  sim_set_heap_limit(SIM_HEAP_DEFAULT);
  sim_heap_fail_at(0);
  KOVA_ReDraw();
  CheckAll("final repaint");
  sim_run_ms(200, Step);

  // The board's heap and this run's records go back before the next input
  // (the fuzzer counts what stays allocated as a leak).
  sim_board_reset();
  g_model = Model();
  ForgetLists();
  std::vector<std::vector<void*>>().swap(g_objects);
  std::vector<void*>().swap(g_windows);
  std::vector<std::unique_ptr<std::string>>().swap(g_texts);
  g_in = nullptr;
  return 0;
}

// The replay's report: how many callbacks the inputs fired, and how many
// operations callbacks ran. The acting mode exists to run callbacks: a
// replay of its inputs that fires none fails.
extern "C" int FuzzReplayReport(size_t inputs) {
  const uint32_t fired = g_fired + API_CALLBACKS;
  printf("%u callbacks fired in %zu inputs, running %u operations\n", fired, inputs, g_nested);
  if (CALLBACKS_ACT && (fired == 0 || g_nested == 0)) {
    fprintf(stderr, "no callback ran an operation\n");
    return 1;
  }
  return 0;
}
