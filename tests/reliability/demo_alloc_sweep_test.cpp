// SPDX-License-Identifier: MIT
// The demo built with one heap allocation failing, for every allocation
// that the demo makes: the clean build is counted first, then each run
// makes its n-th allocation fail (1 up to that count) and builds the demo
// as main does. In every run
// - the build holds exactly the clean build's windows, records, item
//   lists and data arrays less the one thing that the failed allocation
//   cost: a window (and with it everything built into it), one widget
//   record, some items of one list, or one graph's data array; that
//   thing belongs to the window whose builder made the allocation;
// - every list holds its count of items and its selection lies in range;
//   KOVA_GetUsedRam() is the clean figure less exactly what is missing;
//   the heap holds exactly those blocks and nothing is lost (leak check);
// - the tour plays, with the screens and expects of the clean tour bar
//   the area of the window that lacks the missing thing, as long as the
//   main window's listbox is intact; where it is not, the taps open other
//   windows, and every window that exists is shown directly instead, must
//   look as in the clean build and close with OK. The tour ends early
//   where the rest of it is the clean tour's (REPLAY_t); a run whose build
//   an earlier run of its shard left takes that run's tour (P_BuildKey).
//   DemoAllocCutOff checks both on a sample against whole tours.
// The runs are split into shards, one test each, so that ctest runs them
// side by side; each shard builds its own clean reference.
#include <stddef.h>
#include <stdio.h>
#include <string.h>

#include <algorithm>
#include <map>
#include <string>
#include <vector>

#include "demo.h"
#include "gtest/gtest-spi.h"
#include "kova_api_table.h"
#include "kova_checkbox.h"
#include "kova_core.h"
#include "kova_dropdown.h"
#include "kova_floatedit.h"
#include "kova_gauge.h"
#include "kova_graph.h"
#include "kova_intedit.h"
#include "kova_items.h"
#include "kova_label.h"
#include "kova_led.h"
#include "kova_panel.h"
#include "kova_picture.h"
#include "kova_radiobtn.h"
#include "kova_selectbtn.h"
#include "kova_slider.h"
#include "kova_test.h"
#include "sim_panel.h"
#include "kova_text.h"
#include "kova_window.h"
#include "main/demo_build.h"
#include "sim_player.h"
#include "sim_timing.h"

namespace {

const int SHARDS = 30;



// Runs the main loop while `ms` milliseconds of virtual time pass.
void P_Wait(uint32_t ms) { sim_run_ms(ms, KOVA_Do); }

// ---- What the library holds --------------------------------------------------

// One widget record as the runs compare it. Every record starts with the
// number of its window.
typedef struct {
  uint16_t window_nr;
  uint16_t rect[4];
  std::vector<std::string> items;  // list-type widgets
  int16_t item_aktiv;
  uint8_t graph_ch;  // the graph's data array
  uint16_t graph_cnt;
  std::vector<double> values;  // what the type's getters without arguments return
} HELD_OBJ_t;

#define P_WINDOW_FIRST(type) static_assert(offsetof(type, window_nr) == 0, #type " starts with its window number")
P_WINDOW_FIRST(SBUTTON_t);
P_WINDOW_FIRST(SCHECKBOX_t);
P_WINDOW_FIRST(SRBTN_t);
P_WINDOW_FIRST(SLISTBOX_t);
P_WINDOW_FIRST(SSLIDER_t);
P_WINDOW_FIRST(SDROPDOWN_t);
P_WINDOW_FIRST(SSELECTBTN_t);
P_WINDOW_FIRST(SINTEDIT_t);
P_WINDOW_FIRST(SFLOATEDIT_t);
P_WINDOW_FIRST(SPICTURE_t);
P_WINDOW_FIRST(SPANEL_t);
P_WINDOW_FIRST(STEXT_t);
P_WINDOW_FIRST(SLED_t);
P_WINDOW_FIRST(SLABEL_t);
P_WINDOW_FIRST(SGAUGE_t);
P_WINDOW_FIRST(SGRAPH_t);

typedef struct {
  std::vector<SWINDOW_t> windows;             // in creation order
  std::vector<std::vector<HELD_OBJ_t>> objs;  // per type of API_Types(), in creation order
} HELD_t;

// Reads the window table and every registry. Each holds its count of
// records and nothing after them; each list holds its count of items
// (read one by one: a shorter list trips the address sanitizer) and a
// selection in range.
HELD_t P_Held(void) {
  HELD_t held;
  for (uint16_t n = 0; n < KOVA_WINDOW.akt_anz; n++) held.windows.push_back(*KOVA_WINDOW.ptr[n]);
  EXPECT_EQ(KOVA_WINDOW.ptr[KOVA_WINDOW.akt_anz], nullptr);
  for (const API_TYPE_t& type : API_Types()) {
    std::vector<HELD_OBJ_t> objs;
    for (uint16_t n = 0; n < *type.akt_anz; n++) {
      const void* obj = type.ptr[n];
      HELD_OBJ_t h = {};
      memcpy(&h.window_nr, obj, sizeof(h.window_nr));
      type.rect(obj, h.rect);
      API_ITEMS_t it;
      if (API_Items(type, obj, &it)) {
        EXPECT_EQ(it.strlist == nullptr, it.item_cnt == 0) << type.name;
        EXPECT_TRUE(it.item_aktiv >= -1 && it.item_aktiv < (int16_t)it.item_cnt) << type.name << " " << it.item_aktiv;
        for (uint16_t i = 0; i < it.item_cnt; i++) h.items.push_back(it.strlist[i]);
        h.item_aktiv = it.item_aktiv;
      }
      if (type.reg == &KOVA_GRAPH) {
        const SGRAPH_t* g = (const SGRAPH_t*)obj;
        EXPECT_EQ(g->data == nullptr, g->ch_cnt == 0);
        h.graph_ch = g->ch_cnt;
        h.graph_cnt = g->item_cnt;
      }
      for (const API_GET_t& get : type.gets) {
        if (get.sig[0] == '\0') h.values.push_back(get.call(const_cast<void*>(obj), API_ARGS_t{}));
      }
      objs.push_back(h);
    }
    EXPECT_EQ(type.ptr[*type.akt_anz], nullptr) << type.name;
    held.objs.push_back(objs);
  }
  return held;
}

size_t P_Block(size_t size) { return ((size + 7) & ~(size_t)7) + 8; }  // as the board's allocator takes it

// ram_used and the heap that exactly these windows, records, item lists
// and data arrays account for.
uint32_t P_RamOf(const HELD_t& h) {
  uint32_t ram = (uint32_t)h.windows.size() * KOVA_WINDOW_RAM;
  for (size_t t = 0; t < h.objs.size(); t++) {
    for (const HELD_OBJ_t& o : h.objs[t]) {
      ram += API_Types()[t].ram + (uint32_t)o.items.size() * KOVA_ITEM_RAM +
             (uint32_t)o.graph_ch * (o.graph_cnt + KOVA_GRAPH_CH_RAM);
    }
  }
  return ram;
}

size_t P_HeapOf(const HELD_t& h) {
  size_t heap = h.windows.size() * P_Block(sizeof(SWINDOW_t));
  for (size_t t = 0; t < h.objs.size(); t++) {
    for (const HELD_OBJ_t& o : h.objs[t]) {
      heap += P_Block(API_Types()[t].rec_size);
      if (!o.items.empty()) {
        heap += P_Block(o.items.size() * sizeof(StringList_t)) + o.items.size() * P_Block(KOVA_STRINGLIST_TXT);
      }
      if (o.graph_ch != 0) heap += P_Block(o.graph_ch * sizeof(DataArray_t)) + o.graph_ch * P_Block(o.graph_cnt);
    }
  }
  return heap;
}

// ---- The one thing a failed allocation costs ---------------------------------

bool P_Same(const HELD_OBJ_t& a, const HELD_OBJ_t& b, bool place) {
  return a.window_nr == b.window_nr && (!place || memcmp(a.rect, b.rect, sizeof(a.rect)) == 0) && a.items == b.items &&
         a.item_aktiv == b.item_aktiv && a.graph_ch == b.graph_ch && a.graph_cnt == b.graph_cnt;
}

// Whether `run` holds the records of `clean` but those of window `gone`,
// in order, each the same.
bool P_SameWithout(const std::vector<HELD_OBJ_t>& clean, const std::vector<HELD_OBJ_t>& run, uint16_t gone) {
  std::vector<HELD_OBJ_t> kept;
  for (const HELD_OBJ_t& o : clean) {
    if (o.window_nr != gone) kept.push_back(o);
  }
  if (kept.size() != run.size()) return false;
  for (size_t i = 0; i < run.size(); i++) {
    if (!P_Same(kept[i], run[i], true)) return false;
  }
  return true;
}

// Whether `run` is `clean` without its record `k`. Records of the same
// window after it may sit elsewhere (text objects follow the cursor,
// which a failed text leaves where it was).
bool P_SameButOne(const std::vector<HELD_OBJ_t>& clean, const std::vector<HELD_OBJ_t>& run, size_t k) {
  if (run.size() + 1 != clean.size()) return false;
  for (size_t i = 0; i < run.size(); i++) {
    const HELD_OBJ_t& c = clean[i < k ? i : i + 1];
    if (!P_Same(c, run[i], i < k || c.window_nr != clean[k].window_nr)) return false;
  }
  return true;
}

// Whether the items of `run` are those of `clean` with some missing, in
// order (an add that failed before the old list was released loses its
// own item; one that failed later loses the items added before it).
bool P_FewerItems(const std::vector<std::string>& clean, const std::vector<std::string>& run) {
  if (run.size() >= clean.size()) return false;
  size_t i = 0;
  for (const std::string& t : clean) {
    if (i < run.size() && run[i] == t) i++;
  }
  return i == run.size();
}

enum LOSS_KIND_t : uint8_t { LOSS_NONE = 0, LOSS_WINDOW = 1, LOSS_RECORD = 2, LOSS_ITEMS = 3, LOSS_DATA = 4 };
const char* const LOSS_NAMES[] = {"other", "windows", "widget records", "item lists", "data arrays"};

typedef struct {
  uint16_t window;   // the window of the missing thing; 0: the difference is not one thing
  std::string what;  // for messages
  LOSS_KIND_t kind;
} LOSS_t;

// Compares a run's build with the clean build and names the one thing
// that it lacks.
LOSS_t P_Loss(const HELD_t& clean, const HELD_t& run) {
  const std::vector<API_TYPE_t>& types = API_Types();
  LOSS_t loss = {0, "not one window, record, item list or data array less than the clean build", LOSS_NONE};
  std::vector<uint16_t> clean_nrs, run_nrs;
  for (const SWINDOW_t& w : clean.windows) clean_nrs.push_back(w.window_nr);
  for (const SWINDOW_t& w : run.windows) run_nrs.push_back(w.window_nr);
  if (run_nrs.size() + 1 == clean_nrs.size()) {
    for (uint16_t nr : clean_nrs) {
      std::vector<uint16_t> kept = clean_nrs;
      kept.erase(std::find(kept.begin(), kept.end(), nr));
      if (kept != run_nrs) continue;
      for (size_t t = 0; t < types.size(); t++) {
        if (!P_SameWithout(clean.objs[t], run.objs[t], nr)) return loss;
      }
      return {nr, "window " + std::to_string(nr), LOSS_WINDOW};
    }
    return loss;
  }
  if (run_nrs != clean_nrs) return loss;
  size_t short_types = 0, changed = 0;
  for (size_t t = 0; t < types.size(); t++) {
    const std::vector<HELD_OBJ_t>& c = clean.objs[t];
    const std::vector<HELD_OBJ_t>& r = run.objs[t];
    if (r.size() + 1 == c.size()) {
      short_types++;
      for (size_t k = 0; k < c.size(); k++) {
        if (P_SameButOne(c, r, k)) {
          loss = {c[k].window_nr, std::string("one ") + types[t].name + " in window " + std::to_string(c[k].window_nr),
                  LOSS_RECORD};
        }
      }
      continue;
    }
    if (r.size() != c.size()) return {0, loss.what, LOSS_NONE};
    for (size_t i = 0; i < c.size(); i++) {
      if (P_Same(c[i], r[i], true)) continue;
      changed++;
      const bool placed = r[i].window_nr == c[i].window_nr && memcmp(r[i].rect, c[i].rect, sizeof(r[i].rect)) == 0;
      const bool same_data = r[i].graph_ch == c[i].graph_ch && r[i].graph_cnt == c[i].graph_cnt;
      const bool fewer = P_FewerItems(c[i].items, r[i].items) && same_data;
      const bool no_data = r[i].items == c[i].items && r[i].graph_ch == 0 && r[i].graph_cnt == 0 && c[i].graph_ch != 0;
      if (placed && (fewer || no_data)) {
        loss = {c[i].window_nr,
                std::string(fewer ? "items" : "the data array") + " of a " + types[t].name + " in window " +
                    std::to_string(c[i].window_nr),
                fewer ? LOSS_ITEMS : LOSS_DATA};
      }
    }
  }
  if (short_types + changed != 1) return {0, loss.what, LOSS_NONE};
  return loss;
}

// The windows, and the records of each type in each window, whose
// numbers differ from the clean build's; for messages.
std::string P_Differences(const HELD_t& clean, const HELD_t& run) {
  std::string out;
  if (clean.windows.size() != run.windows.size()) {
    out += " windows " + std::to_string(clean.windows.size()) + " -> " + std::to_string(run.windows.size()) + ";";
  }
  for (size_t t = 0; t < clean.objs.size(); t++) {
    for (const SWINDOW_t& w : clean.windows) {
      const auto in = [&](const std::vector<HELD_OBJ_t>& objs) {
        size_t n = 0, items = 0;
        for (const HELD_OBJ_t& o : objs) {
          if (o.window_nr != w.window_nr) continue;
          n++;
          items += o.items.size() + o.graph_ch;
        }
        return std::to_string(n) + " (" + std::to_string(items) + " items)";
      };
      const std::string c = in(clean.objs[t]), r = in(run.objs[t]);
      if (c != r) {
        out += std::string(" ") + API_Types()[t].name + " in window " + std::to_string(w.window_nr) + ": " + c +
               " -> " + r + ";";
      }
    }
  }
  return out;
}

// ---- Each window shown -------------------------------------------------------

// The OK button of every child window, on the screen.
const uint16_t OK_X = 55, OK_Y = 202;

bool P_Inside(const SWINDOW_t& w, int x, int y) {
  return x >= w.xpos && x < w.xpos + w.width && y >= w.ypos && y < w.ypos + w.height;
}

// Shows every window of the run in the clean build's order, from the main
// window, and closes each child window with its OK button. The frame of
// each (empty for a window the run lacks); `closed` tells which child
// windows OK took back to the main window.
std::vector<ScreenCopy> P_ShowEach(const HELD_t& clean, const HELD_t& run, std::vector<bool>* closed) {
  const uint32_t PAINT_MS = 100;  // a window's repaint takes a few milliseconds
  std::vector<ScreenCopy> frames;
  closed->clear();
  const uint16_t main_nr = clean.windows[0].window_nr;
  for (const SWINDOW_t& w : clean.windows) {
    bool exists = false;
    for (const SWINDOW_t& r : run.windows) exists = exists || r.window_nr == w.window_nr;
    frames.push_back(ScreenCopy());
    closed->push_back(exists);
    if (!exists) continue;
    KOVA_WindowShow(w.window_nr);
    P_Wait(PAINT_MS);
    frames.back() = CopyScreen();
    if (w.typ == SWINDOW_MAIN) continue;
    sim_panel_press(OK_X, OK_Y);
    P_Wait(300);  // published and polled, as GuiTest's press holds it
    sim_touch_release();
    P_Wait(150);
    closed->back() = KOVA_WindowGetActivNr() == main_nr;
    KOVA_WindowShow(main_nr);  // where OK did not work
  }
  return frames;
}

// ---- The board's state at one step of the tour -----------------------------

// What the rest of the tour goes on from: the screen, the clock, the
// window table's state, each window with its widgets (the records as
// P_Held reads them and what their getters return) and the heap.
typedef struct {
  uint64_t screen;  // hash of the pixels and the display's cursor
  uint64_t ms;
  uint16_t flags[5];                   // active and previous window, the repaint requests
  std::map<uint16_t, uint64_t> windows;  // hash of each window and of the records in it
  uint32_t ram;
  size_t heap;
  uint32_t allocations;  // since the tour started
  size_t saves, expects;
} STEP_t;

uint64_t P_Hash(uint64_t h, const void* data, size_t size) {  // FNV-1a
  const uint8_t* p = (const uint8_t*)data;
  for (size_t i = 0; i < size; i++) h = (h ^ p[i]) * 0x100000001b3ull;
  return h;
}
const uint64_t HASH_START = 0xcbf29ce484222325ull;

std::map<uint16_t, uint64_t> P_WindowHashes(const HELD_t& held) {
  std::map<uint16_t, uint64_t> hashes;
  for (const SWINDOW_t& w : held.windows) {
    const uint32_t fields[] = {w.window_nr, w.typ,        w.style,     w.xpos,     w.ypos,  w.width,
                               w.height,    w.frame_size, w.col_frame, w.col_back, w.status};
    hashes[w.window_nr] = P_Hash(HASH_START, fields, sizeof(fields));
  }
  for (uint32_t t = 0; t < held.objs.size(); t++) {
    for (const HELD_OBJ_t& o : held.objs[t]) {
      uint64_t& h = hashes.emplace(o.window_nr, HASH_START).first->second;
      const int32_t fields[] = {(int32_t)t, o.rect[0], o.rect[1], o.rect[2], o.rect[3], o.item_aktiv, o.graph_ch,
                                o.graph_cnt};
      h = P_Hash(h, fields, sizeof(fields));
      for (const std::string& item : o.items) h = P_Hash(h, item.c_str(), item.size() + 1);
      h = P_Hash(h, o.values.data(), o.values.size() * sizeof(double));
    }
  }
  return hashes;
}

STEP_t P_Step(uint32_t allocations, size_t saves, size_t expects) {
  STEP_t step;
  step.screen = P_Hash(HASH_START, sim_lcd_frame(), SIM_LCD_W * SIM_LCD_H * sizeof(uint16_t));
  const uint16_t cursor[] = {sim_lcd_cursor_x(), sim_lcd_cursor_y()};
  step.screen = P_Hash(step.screen, cursor, sizeof(cursor));
  step.ms = sim_ms();
  const uint16_t flags[] = {KOVA_WINDOW.aktiv_window, KOVA_WINDOW.old_window, KOVA_WINDOW.update_window,
                            KOVA_WINDOW.update_all, KOVA_WINDOW.update_parent_mode};
  memcpy(step.flags, flags, sizeof(flags));
  step.windows = P_WindowHashes(P_Held());
  step.ram = KOVA_GetUsedRam();
  step.heap = sim_heap_used();
  step.allocations = sim_heap_allocations() - allocations;
  step.saves = saves;
  step.expects = expects;
  return step;
}

// Where a run that lacks one thing, in window `lacking`, is at a step of
// the tour. Once its state there is the clean tour's state at the same
// step, but for window `lacking` and the `ram_less` and `heap_less` that
// the build lacks, and the clean tour never makes that window active
// again, nothing that the rest of the tour does can reach the difference:
// only the active window is painted and touched, and the demo's handlers
// only show windows and clear the main window's listbox. The rest of the
// run is then the clean tour's rest (the simulated board is
// deterministic), which the clean run has checked.
typedef struct {
  bool record;  // take the state at every step
  bool cut;     // end the tour at the first step from which the rest is the clean tour's
  uint16_t lacking;
  int64_t ram_less, heap_less;
} REPLAY_t;

REPLAY_t g_replay = {};

bool P_SameStep(const STEP_t& clean, const STEP_t& run) {
  if (run.screen != clean.screen || run.ms != clean.ms || memcmp(run.flags, clean.flags, sizeof(run.flags)) != 0 ||
      run.allocations != clean.allocations || run.saves != clean.saves || run.expects != clean.expects) {
    return false;
  }
  if ((int64_t)clean.ram - run.ram != g_replay.ram_less || (int64_t)clean.heap - (int64_t)run.heap != g_replay.heap_less) {
    return false;
  }
  std::map<uint16_t, uint64_t> c = clean.windows, r = run.windows;
  c.erase(g_replay.lacking);
  r.erase(g_replay.lacking);
  return c == r;
}

// ---- The tour ----------------------------------------------------------------

// The tour as the runs play it: after every command a probe notes the
// active window, and the expects are taken by the test (as saves with a
// marker), so that each can be judged by the window it looks at.
const char* const PROBE = "@probe";
const char* const EXPECT = "@expect";

const sim_script_t& P_TourScript(void) {
  static sim_script_t script;
  if (!script.cmds.empty()) return script;
  sim_script_t tour;
  std::string error;
  if (!sim_script_load(KOVA_TOUR_SCRIPT, &tour, &error)) {
    ADD_FAILURE() << error;
    return script;
  }
  script.file = tour.file;
  for (sim_cmd_t cmd : tour.cmds) {
    if (cmd.kind == SIM_CMD_EXPECT) {
      cmd.kind = SIM_CMD_SAVE;
      cmd.path = EXPECT;
    }
    script.cmds.push_back(cmd);
    sim_cmd_t probe = cmd;
    probe.kind = SIM_CMD_SAVE;
    probe.path = PROBE;
    script.cmds.push_back(probe);
  }
  return script;
}

typedef struct {
  bool done;
  std::vector<uint16_t> probes;  // the active window after each command
  std::vector<ScreenCopy> saves;
  std::vector<uint16_t> save_window;
  std::vector<std::string> save_name;
  std::vector<sim_cmd_t> expects;
  std::vector<uint16_t> expect_seen;  // the pixel each expect found
  std::vector<uint16_t> expect_window;
  std::vector<uint16_t> closed_by_test;  // windows the test closed in place of their OK button
  uint32_t allocations;                  // made while the tour ran
  size_t heap_before, heap_after;
  uint32_t allocations_before;
  std::map<uint16_t, size_t> active_until;  // for each window, the probes taken before its last pass as active window
  std::vector<STEP_t> steps;                // the state at each probe, where g_replay.record
  size_t same_from;  // the probes up to the first at which the rest is the clean tour's (0: none)
} TOUR_t;

TOUR_t* g_tour = nullptr;
const TOUR_t* g_clean_tour = nullptr;  // null while the clean tour runs
uint16_t g_main_nr = 0;
bool g_close = false;  // the test closes the active window before the next pass

// Where the clean tour is back on the main window and the run is still in
// a child window (its OK button or its record is missing, so the user
// could not leave it), the test does what that OK button does, before the
// next pass of the main loop, so that the rest of the tour starts from
// the state the clean tour has there.
//
// From the first probe on which the run's state is the clean tour's for
// the rest of the tour (see REPLAY_t) the run ends where g_replay.cut.
void P_TourSave(const sim_cmd_t& cmd) {
  if (g_replay.cut && g_tour->same_from != 0) return;
  const uint16_t active = KOVA_WindowGetActivNr();
  if (cmd.path == PROBE) {
    const size_t i = g_tour->probes.size();
    g_tour->probes.push_back(active);
    if (g_clean_tour != nullptr && i < g_clean_tour->probes.size() && g_clean_tour->probes[i] == g_main_nr &&
        active != g_main_nr) {
      g_tour->closed_by_test.push_back(active);
      g_close = true;
    }
    const bool rest_clean = g_clean_tour != nullptr && i < g_clean_tour->steps.size() &&
                            g_clean_tour->probes[i] == active && g_clean_tour->active_until.count(g_replay.lacking) != 0 &&
                            g_clean_tour->active_until.at(g_replay.lacking) <= i;
    if (g_replay.record || (g_replay.cut && rest_clean && g_tour->same_from == 0)) {
      g_tour->steps.push_back(P_Step(g_tour->allocations_before, g_tour->saves.size(), g_tour->expects.size()));
      if (rest_clean && g_tour->same_from == 0 && P_SameStep(g_clean_tour->steps[i], g_tour->steps.back())) {
        g_tour->same_from = i + 1;
      }
    }
  } else if (cmd.path == EXPECT) {
    g_tour->expects.push_back(cmd);
    g_tour->expect_seen.push_back(sim_lcd_pixel(cmd.x, cmd.y));
    g_tour->expect_window.push_back(active);
  } else {
    g_tour->saves.push_back(CopyScreen());
    g_tour->save_window.push_back(active);
    g_tour->save_name.push_back(cmd.path);
  }
}
void P_TourFail(const std::string& message) { ADD_FAILURE() << message; }
void P_TourDone(void) { g_tour->done = true; }
const sim_player_t PLAYER = {P_TourSave, P_TourFail, P_TourDone};

void P_TourStep(void) {
  if (g_close) {
    g_close = false;
    btn_fkt(false);
  }
  KOVA_Do();
  if (g_clean_tour == nullptr) g_tour->active_until[KOVA_WindowGetActivNr()] = g_tour->probes.size();
}
bool P_TourIdle(void) { return !g_close && KOVA_PassIdle(); }

// Plays the tour on the demo just built, from the board's reset on.
TOUR_t P_Tour(const TOUR_t* clean) {
  TOUR_t tour = {};
  g_tour = &tour;
  g_clean_tour = clean;
  g_close = false;
  const uint32_t allocations = sim_heap_allocations();
  tour.allocations_before = allocations;
  tour.heap_before = sim_heap_used();
  sim_player_start(&P_TourScript(), &PLAYER);
  sim_set_frame_hook(sim_player_step, SIM_CYCLES_PER_MS);
  sim_set_idle_pass_test(P_TourIdle);
  while (!tour.done && !(g_replay.cut && tour.same_from != 0) && sim_ms() < 120000) sim_run_ms(1000, P_TourStep);
  sim_set_frame_hook(nullptr, 0);
  sim_set_idle_pass_test(nullptr);
  tour.allocations = sim_heap_allocations() - allocations;
  tour.heap_after = sim_heap_used();
  g_tour = nullptr;
  return tour;
}

// ---- The clean build -----------------------------------------------------------

// Builds the demo as main does on a fresh board, with allocation
// `fail_at` failing (0: none). `builder` gets, for each allocation, the
// window that the builder which made it creates (0 for KOVA_Init).
void P_Build(uint32_t fail_at, std::vector<uint16_t>* builder) {
  sim_board_reset();
  sim_heap_fail_at(fail_at);
  KOVA_Init();
  if (builder != nullptr) builder->assign(sim_heap_allocations(), 0);
  for (void (*create)(void) : DEMO_CREATE) {
    create();
    if (builder != nullptr) builder->resize(sim_heap_allocations(), KOVA_WINDOW.aktiv_window);
  }
  KOVA_WindowShow(1);
}

typedef struct {
  uint32_t allocations;
  std::vector<uint16_t> builder;
  HELD_t held;
  uint32_t ram;
  size_t heap;
  std::vector<ScreenCopy> shown;
  TOUR_t tour;
} CLEAN_t;

const CLEAN_t& P_Clean(void) {
  static CLEAN_t clean;
  static bool made = false;
  if (made) return clean;
  made = true;
  P_Build(0, &clean.builder);
  clean.allocations = sim_heap_allocations();
  clean.held = P_Held();
  clean.ram = KOVA_GetUsedRam();
  clean.heap = sim_heap_used();
  EXPECT_EQ(clean.ram, P_RamOf(clean.held));
  EXPECT_EQ(sim_heap_used(), P_HeapOf(clean.held));
  std::vector<bool> closed;
  clean.shown = P_ShowEach(clean.held, clean.held, &closed);
  EXPECT_EQ(closed, std::vector<bool>(clean.held.windows.size(), true));
  for (size_t w = 0; w < clean.held.windows.size(); w++) {  // each frame taken after its window's repaint
    const SWINDOW_t& win = clean.held.windows[w];
    if (win.typ != SWINDOW_CHILD) continue;
    EXPECT_EQ(clean.shown[w][(size_t)win.ypos * SIM_LCD_W + win.xpos], win.col_frame) << win.window_nr;
  }
  P_Build(0, nullptr);
  g_main_nr = clean.held.windows[0].window_nr;
  g_replay = {true, false, 0, 0, 0};
  clean.tour = P_Tour(nullptr);
  EXPECT_TRUE(clean.tour.done);
  for (size_t i = 0; i < clean.tour.expects.size(); i++) {
    EXPECT_EQ(clean.tour.expect_seen[i], clean.tour.expects[i].color) << "line " << clean.tour.expects[i].line;
  }
  EXPECT_EQ(clean.tour.allocations, 0u);
  return clean;
}

// ---- Comparing screens ---------------------------------------------------------

// The window whose pixel a screen shows at (x, y) while window `active`
// is active: inside a child window's area the child window (its repaint
// fills the whole area, and nothing else is drawn while it is active),
// elsewhere the main window, as it was last painted.
uint16_t P_Owner(const HELD_t& clean, uint16_t active, int x, int y) {
  for (const SWINDOW_t& w : clean.windows) {
    if (w.window_nr == active && w.typ == SWINDOW_CHILD && P_Inside(w, x, y)) return active;
  }
  return clean.windows[0].window_nr;
}

// Pixels that differ between `a` and `b` inside window `area` (all when
// null), outside the window `allowed` owns.
int P_Differing(const HELD_t& clean, const ScreenCopy& a, const ScreenCopy& b, uint16_t active, const SWINDOW_t* area,
                uint16_t allowed) {
  int n = 0;
  for (int y = 0; y < SIM_LCD_H; y++) {
    for (int x = 0; x < SIM_LCD_W; x++) {
      if (area != nullptr && !P_Inside(*area, x, y)) continue;
      const size_t i = (size_t)y * SIM_LCD_W + x;
      n += a[i] != b[i] && P_Owner(clean, active, x, y) != allowed;
    }
  }
  return n;
}

// Writes a frame that differs to test_output/<name> (a .png name).
void P_KeepFrame(const ScreenCopy& frame, const std::string& name) {
  const std::string dir = KOVA_TEST_OUTPUT_DIR;
  (void)system(("mkdir -p '" + dir + "'").c_str());
  sim_write_png((dir + "/" + name).c_str(), frame.data(), 1);
}

// Whether the touchable objects of the main window are all there with all
// their items: then the tour's taps on it open the windows they open in
// the clean tour.
bool P_MainIntact(const HELD_t& clean, const HELD_t& run) {
  const uint16_t main_nr = clean.windows[0].window_nr;
  if (run.windows.empty() || run.windows[0].window_nr != main_nr) return false;
  for (size_t t = 0; t < API_Types().size(); t++) {
    if (API_Types()[t].touch == nullptr) continue;
    std::vector<HELD_OBJ_t> c, r;
    for (const HELD_OBJ_t& o : clean.objs[t]) {
      if (o.window_nr == main_nr) c.push_back(o);
    }
    for (const HELD_OBJ_t& o : run.objs[t]) {
      if (o.window_nr == main_nr) r.push_back(o);
    }
    if (c.size() != r.size()) return false;
    for (size_t i = 0; i < c.size(); i++) {
      if (!P_Same(c[i], r[i], true)) return false;
    }
  }
  return true;
}

// The window whose area a screen of the run is judged by: the clean
// tour's, unless the run is still in the window that lacks the missing
// thing (the test closes it at the next pass), whose area then holds what
// that window shows.
uint16_t P_Shown(uint16_t clean_active, uint16_t run_active, uint16_t lacking) {
  if (run_active == clean_active) return clean_active;
  EXPECT_EQ(run_active, lacking) << "the tour is in window " << run_active << " where the clean tour is in "
                                 << clean_active;
  return run_active;
}

// ---- One run -------------------------------------------------------------------

// The board after a run's build, for runs that lack the same thing: its
// windows with their records, items and values, KOVA_GetUsedRam(), the
// heap in use and the screen. Runs with the same build differ at most in
// where the heap's blocks lie, which nothing in the library depends on,
// and the tour allocates nothing: the rest of such a run is the rest of
// the first one.
std::string P_BuildKey(const LOSS_t& loss, const HELD_t& held) {
  std::string key = std::to_string(loss.window) + " " + std::to_string(loss.kind) + " " +
                    std::to_string(KOVA_GetUsedRam()) + " " + std::to_string(sim_heap_used()) + " " +
                    std::to_string(P_Hash(HASH_START, sim_lcd_frame(), SIM_LCD_W * SIM_LCD_H * sizeof(uint16_t)));
  for (const auto& [nr, hash] : P_WindowHashes(held)) key += " " + std::to_string(nr) + ":" + std::to_string(hash);
  return key;
}

// With `cut` the tour ends at the first step from which the rest is the
// clean tour's (see REPLAY_t); every check below applies to the part of
// the tour played. `kept` (if not null) gets the tour, with its state at
// every step when not `cut`. `passed` (if not null) holds the builds of
// the runs that passed with their tour: a run with one of these builds
// ends after the build's checks (see P_BuildKey), one with another adds
// its own.
void P_Run(const CLEAN_t& clean, uint32_t n, int tally[], bool cut, TOUR_t* kept,
           std::map<std::string, uint32_t>* passed) {
  SCOPED_TRACE("allocation " + std::to_string(n) + " of " + std::to_string(clean.allocations) + " fails");
  const std::string tag = "DemoAllocSweep_" + std::to_string(n) + "_";

  // The build.
  P_Build(n, nullptr);
  ASSERT_EQ(sim_heap_failures(), 1u);
  const HELD_t held = P_Held();
  const LOSS_t loss = P_Loss(clean.held, held);
  ASSERT_NE(loss.window, 0) << loss.what << ", made by the builder of window " << clean.builder[n - 1] << ":"
                            << P_Differences(clean.held, held);
  SCOPED_TRACE("missing: " + loss.what);
  tally[loss.kind]++;
  EXPECT_EQ(loss.window, clean.builder[n - 1])
      << "the failed allocation was made by the builder of window " << clean.builder[n - 1];
  EXPECT_EQ(KOVA_GetUsedRam(), clean.ram - (P_RamOf(clean.held) - P_RamOf(held)));
  EXPECT_EQ(sim_heap_used(), P_HeapOf(held));
  EXPECT_FALSE(LeakFound());
  g_replay = {!cut, cut, loss.window, (int64_t)clean.ram - KOVA_GetUsedRam(),
              (int64_t)clean.heap - (int64_t)sim_heap_used()};
  const std::string key = P_BuildKey(loss, held);
  if (passed != nullptr && passed->count(key) != 0) return;

  // The tour, on a second build, opens every child window from the main
  // window's listbox and closes it with OK. While the main window's
  // touchable objects are intact, it opens the windows the clean tour
  // opens, and every screen and expect must be the clean one outside the
  // window that lacks the missing thing. Without them the taps open other
  // windows or none: then only the end of the tour is required, and each
  // window that exists is shown directly instead, must look as in the
  // clean build (all but the window that lacks the missing thing) and
  // close with its OK button.
  const bool intact = P_MainIntact(clean.held, held);
  if (!intact) {
    std::vector<bool> closed;
    const std::vector<ScreenCopy> shown = P_ShowEach(clean.held, held, &closed);
    for (size_t w = 0; w < clean.held.windows.size(); w++) {
      const SWINDOW_t& win = clean.held.windows[w];
      if (win.window_nr == loss.window) continue;
      SCOPED_TRACE("window " + std::to_string(win.window_nr) + " shown");
      ASSERT_FALSE(shown[w].empty());
      EXPECT_TRUE(closed[w]);
      const int differing = P_Differing(clean.held, shown[w], clean.shown[w], win.window_nr, &win, 0);
      EXPECT_EQ(differing, 0);
      if (differing != 0) P_KeepFrame(shown[w], tag + "window_" + std::to_string(win.window_nr) + ".png");
    }
  }

  P_Build(n, nullptr);
  TOUR_t local;
  TOUR_t& tour = kept != nullptr ? *kept : local;
  tour = P_Tour(&clean.tour);
  const bool ended = cut && tour.same_from != 0;  // the rest is the clean tour's
  EXPECT_TRUE(tour.done || ended);
  EXPECT_EQ(tour.allocations, clean.tour.allocations);
  EXPECT_EQ(tour.heap_after, tour.heap_before);
  const HELD_t toured = P_Held();  // the lists and selections after the taps
  EXPECT_EQ(sim_heap_used(), P_HeapOf(toured));
  EXPECT_EQ(KOVA_GetUsedRam(), P_RamOf(toured));
  EXPECT_FALSE(LeakFound());
  const STEP_t& at_end = ended ? clean.tour.steps[tour.same_from - 1] : clean.tour.steps.back();
  ASSERT_EQ(tour.saves.size(), ended ? at_end.saves : clean.tour.saves.size());
  ASSERT_EQ(tour.expects.size(), ended ? at_end.expects : clean.tour.expects.size());
  if (intact) {  // the screens and expects
    for (uint16_t nr : tour.closed_by_test) EXPECT_EQ(nr, loss.window) << "the tour could not leave window " << nr;
    for (size_t i = 0; i < tour.expects.size(); i++) {
      const sim_cmd_t& e = tour.expects[i];
      const uint16_t active = P_Shown(clean.tour.expect_window[i], tour.expect_window[i], loss.window);
      if (P_Owner(clean.held, active, e.x, e.y) == loss.window) continue;
      EXPECT_EQ(tour.expect_seen[i], e.color)
          << P_TourScript().file << ":" << e.line << ": pixel (" << e.x << ", " << e.y << ")";
    }
    for (size_t i = 0; i < tour.saves.size(); i++) {
      SCOPED_TRACE(clean.tour.save_name[i]);
      const uint16_t active = P_Shown(clean.tour.save_window[i], tour.save_window[i], loss.window);
      const int differing = P_Differing(clean.held, tour.saves[i], clean.tour.saves[i], active, nullptr, loss.window);
      EXPECT_EQ(differing, 0);
      if (differing != 0) P_KeepFrame(tour.saves[i], tag + clean.tour.save_name[i]);
    }
  }
  if (passed != nullptr && !::testing::Test::HasFailure()) passed->emplace(key, n);
}

class DemoAllocSweep : public BoardTest, public ::testing::WithParamInterface<int> {};

// The first allocation of shard s, of `count`; shard SHARDS starts past the last.
uint32_t P_ShardFirst(uint32_t s, uint32_t count) { return s * count / SHARDS + 1; }

}  // namespace

// Shard s takes the s-th of SHARDS runs of consecutive allocations of the
// clean build's count: the failed allocations of one list's add mostly
// leave the same build, whose tour one run plays for all (see P_BuildKey).
TEST_P(DemoAllocSweep, EveryFailedAllocationCostsOneThingAndTheRestOfTheDemoWorks) {
  const CLEAN_t& clean = P_Clean();
  ASSERT_FALSE(HasFailure()) << "the clean build";
  const uint32_t first = P_ShardFirst((uint32_t)GetParam(), clean.allocations);
  const uint32_t last = P_ShardFirst((uint32_t)GetParam() + 1, clean.allocations) - 1;
  if (first > last) GTEST_SKIP() << "the demo makes only " << clean.allocations << " allocations";
  int tally[sizeof(LOSS_NAMES) / sizeof(LOSS_NAMES[0])] = {};
  std::map<std::string, uint32_t> passed;
  for (uint32_t n = first; n <= last; n++) {
    P_Run(clean, n, tally, true, nullptr, &passed);
    if (HasFailure()) break;  // one failed run tells enough; its frames are in test_output
  }
  printf("allocations %u to %u of %u, %zu different builds toured; missing:", first, last, clean.allocations,
         passed.size());
  for (size_t k = LOSS_WINDOW; k < sizeof(tally) / sizeof(tally[0]); k++) printf(" %d %s", tally[k], LOSS_NAMES[k]);
  printf("\n");
}

INSTANTIATE_TEST_SUITE_P(Shards, DemoAllocSweep, ::testing::Range(0, SHARDS));

namespace {

const uint32_t SAMPLE_EVERY = 23;  // the failure points the shortened tour is checked against the whole one
const int SAMPLE_SHARDS = 4;

// The failures that a run reports, as text.
std::vector<std::string> P_Failures(const ::testing::TestPartResultArray& results) {
  std::vector<std::string> out;
  for (int i = 0; i < results.size(); i++) {
    if (results.GetTestPartResult(i).failed()) out.push_back(results.GetTestPartResult(i).message());
  }
  return out;
}

// Runs allocation n's failure with P_Run and gives the failures it
// reports (they count for the test only through the caller).
std::vector<std::string> P_RunCaught(const CLEAN_t& clean, uint32_t n, bool cut, TOUR_t* tour) {
  ::testing::TestPartResultArray results;
  {
    ::testing::ScopedFakeTestPartResultReporter reporter(
        ::testing::ScopedFakeTestPartResultReporter::INTERCEPT_ONLY_CURRENT_THREAD, &results);
    int tally[sizeof(LOSS_NAMES) / sizeof(LOSS_NAMES[0])] = {};
    P_Run(clean, n, tally, cut, tour, nullptr);
  }
  return P_Failures(results);
}

// The build's key (P_BuildKey) for allocation n failing.
std::string P_KeyOf(const CLEAN_t& clean, uint32_t n) {
  P_Build(n, nullptr);
  const HELD_t held = P_Held();
  return P_BuildKey(P_Loss(clean.held, held), held);
}

// The first allocation of n's shard whose failure leaves n's build: the
// run whose tour the sweep takes for n's.
uint32_t P_Twin(const CLEAN_t& clean, uint32_t n) {
  uint32_t s = 0;
  while (P_ShardFirst(s + 1, clean.allocations) <= n) s++;
  const std::string key = P_KeyOf(clean, n);
  uint32_t m = P_ShardFirst(s, clean.allocations);
  while (m < n && P_KeyOf(clean, m) != key) m++;
  return m;
}

bool P_SameStates(const std::vector<STEP_t>& a, const std::vector<STEP_t>& b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); i++) {
    if (a[i].screen != b[i].screen || a[i].ms != b[i].ms || memcmp(a[i].flags, b[i].flags, sizeof(a[i].flags)) != 0 ||
        a[i].windows != b[i].windows || a[i].ram != b[i].ram || a[i].heap != b[i].heap ||
        a[i].allocations != b[i].allocations || a[i].saves != b[i].saves || a[i].expects != b[i].expects) {
      return false;
    }
  }
  return true;
}

class DemoAllocCutOff : public BoardTest, public ::testing::WithParamInterface<int> {};

}  // namespace

// For the first and the last failure point and every SAMPLE_EVERY-th in
// between (shard s takes every SAMPLE_SHARDS-th of them, from the s-th):
// the run with the whole tour and the run whose tour ends at the cut-off
// give the same failures, the whole tour finds the cut-off at the same
// step, and at every step from there to the end of the tour its state is
// the clean tour's but for the window that lacks the missing thing. Runs
// whose missing thing lies in a child window end early, but for the last
// one the tour opens (the tour ends in it); the main window is shown to
// the end. A run whose build an earlier run of its sweep shard left (the
// sweep plays no tour for it) plays that run's tour, state for state.
TEST_P(DemoAllocCutOff, TheRestOfTheTourAfterTheCutOffIsTheCleanTours) {
  const CLEAN_t& clean = P_Clean();
  ASSERT_FALSE(HasFailure()) << "the clean build";
  std::vector<uint32_t> samples;
  for (uint32_t n = 1; n < clean.allocations; n += SAMPLE_EVERY) samples.push_back(n);
  samples.push_back(clean.allocations);
  // The child window the tour ends in, if it ends in one: a run that lacks
  // something there cannot be cut, as the tour never leaves it.
  uint16_t last_child = 0;
  uint64_t tour_end = 0;
  for (const auto& [nr, until] : clean.tour.active_until) tour_end = std::max<uint64_t>(tour_end, until);
  for (const auto& [nr, until] : clean.tour.active_until) {
    if (nr != g_main_nr && until == tour_end) last_child = nr;
  }
  size_t ended = 0, taken = 0, played = 0, whole = 0, twins = 0;
  for (size_t k = (size_t)GetParam(); k < samples.size(); k += SAMPLE_SHARDS) {
    const uint32_t n = samples[k];
    SCOPED_TRACE("allocation " + std::to_string(n) + " fails");
    TOUR_t full, cut;
    const std::vector<std::string> full_failures = P_RunCaught(clean, n, false, &full);
    const REPLAY_t replay = g_replay;
    EXPECT_EQ(P_RunCaught(clean, n, true, &cut), full_failures);
    for (const std::string& f : full_failures) ADD_FAILURE() << "whole tour: " << f;
    taken++;
    if (!full_failures.empty()) continue;

    // A run that the sweep ends after its build, as an earlier one left
    // the same build: that one's whole tour, state for state.
    const uint32_t twin = P_Twin(clean, n);
    if (twin != n) {
      SCOPED_TRACE("the same build as allocation " + std::to_string(twin) + " failing");
      TOUR_t twin_tour;
      EXPECT_TRUE(P_RunCaught(clean, twin, false, &twin_tour).empty());
      EXPECT_TRUE(P_SameStates(twin_tour.steps, full.steps));
      EXPECT_EQ(twin_tour.probes, full.probes);
      twins++;
    }

    ASSERT_EQ(full.steps.size(), clean.tour.steps.size());
    EXPECT_EQ(cut.same_from, full.same_from);
    EXPECT_EQ(full.same_from != 0, replay.lacking != g_main_nr && replay.lacking != last_child)
        << "lacking window " << replay.lacking;
    if (full.same_from == 0) continue;
    g_replay = replay;
    for (size_t i = full.same_from - 1; i < full.steps.size(); i++) {
      EXPECT_TRUE(P_SameStep(clean.tour.steps[i], full.steps[i])) << "probe " << i << " of " << full.steps.size();
    }
    ended++;
    played += cut.probes.size();
    whole += full.probes.size();
  }
  printf("%zu failure points, %zu of them ended early: %zu of their %zu probes played; %zu with the build of an earlier one\n",
         taken, ended, played, whole, twins);
}

INSTANTIATE_TEST_SUITE_P(Samples, DemoAllocCutOff, ::testing::Range(0, SAMPLE_SHARDS));
