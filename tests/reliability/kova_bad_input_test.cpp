// SPDX-License-Identifier: MIT
// Bad input for every public function of the library and the drivers: the
// tables of kova_api_table.h, run with every listed bad value (null
// handles, coordinates and sizes at and past the screen's edges and the
// 16-bit limits, int32 extremes, NaN, infinities, -0.0 and 3e38, null,
// empty, long and unprintable strings, null fonts and images, window
// numbers 0 and 65535, the 99th and 100th window and object). After every
// call the main loop runs: nothing may crash or trip a sanitizer, no pixel
// may go to the display off its 240 x 320 memory (the simulated controller
// counts every such write), and a call with a null handle changes nothing
// at all.
#include <stdio.h>
#include <string.h>

#include <set>
#include <string>
#include <vector>

#include "kova_api_table.h"
#include "kova_button.h"
#include "kova_graph.h"
#include "kova_gui_test.h"
#include "kova_picture.h"
#include "kova_text.h"
#include "lcd_st7783.h"
#include "zr_touch.h"

namespace {

// Calls made and functions named by the tables, printed at the end.
uint64_t g_calls = 0;
std::set<std::string> g_functions;

// Edge values that the coordinates of one call take together: the first
// pixel, the last column and the largest value (-1 to the primitives);
// the drawing functions also take 1, the thinnest shape.
const std::vector<uint16_t> EDGES = {0, 239, 65535};
const std::vector<uint16_t> DRAWING_EDGES = {0, 1, 239, 65535};

// The argument lists of a signature: each argument in turn takes every
// value of its letter while the others keep their first, ordinary one;
// where a call has several coordinates, every combination of their edge
// values is added.
std::vector<API_ARGS_t> ArgsFor(const char* sig, const std::vector<uint16_t>& edges = EDGES) {
  const size_t n = strlen(sig);
  API_ARGS_t base = {};
  for (size_t i = 0; i < n; i++) base.v[i] = API_Values(sig[i])[0];
  std::vector<API_ARGS_t> out = {base};
  for (size_t i = 0; i < n; i++) {
    const std::vector<API_VAL_t>& values = API_Values(sig[i]);
    for (size_t j = 1; j < values.size(); j++) {
      API_ARGS_t a = base;
      a.v[i] = values[j];
      out.push_back(a);
    }
  }
  std::vector<size_t> coords;
  for (size_t i = 0; i < n; i++) {
    if (sig[i] == 'x') coords.push_back(i);
  }
  if (coords.size() >= 2) {
    size_t combos = 1;
    for (size_t k = 0; k < coords.size(); k++) combos *= edges.size();
    for (size_t c = 0; c < combos; c++) {
      API_ARGS_t a = base;
      size_t rest = c;
      for (size_t i : coords) {
        a.v[i].u = edges[rest % edges.size()];
        rest /= edges.size();
      }
      out.push_back(a);
    }
  }
  return out;
}

std::string Describe(const char* name, const char* sig, const API_ARGS_t& a) {
  std::string s = std::string(name) + "(";
  for (size_t i = 0; sig[i] != 0; i++) {
    char buf[48];
    const API_VAL_t& v = a.v[i];
    switch (sig[i]) {
      case 'n':
      case 'i':
        snprintf(buf, sizeof buf, "%d", (int)v.i);
        break;
      case 'f':
        snprintf(buf, sizeof buf, "%g", (double)v.f);
        break;
      case 's':
      case 'S':
        snprintf(buf, sizeof buf, v.s == nullptr ? "null" : "\"%.12s\"(%zu)", v.s, v.s ? strlen(v.s) : 0);
        break;
      case 'F':
      case 'G':
        snprintf(buf, sizeof buf, v.font == nullptr ? "null font" : "font %dx%d", v.font ? v.font->width : 0,
                 v.font ? v.font->height : 0);
        break;
      case 'I':
      case 'J':
        snprintf(buf, sizeof buf, v.img == nullptr ? "null image" : "image %dx%d", v.img ? v.img->width : 0,
                 v.img ? v.img->height : 0);
        break;
      case 'B':
      case 'U':
      case 'N':
      case 'R':
        snprintf(buf, sizeof buf, v.fkt == nullptr ? "null" : "callback");
        break;
      default:
        snprintf(buf, sizeof buf, "%u", (unsigned)v.u);
    }
    s += std::string(i == 0 ? "" : ", ") + buf;
  }
  return s + ")";
}

template <typename T>
void Append(std::vector<uint8_t>* out, const T& value) {
  const uint8_t* p = (const uint8_t*)&value;
  out->insert(out->end(), p, p + sizeof value);
}

void AppendBytes(std::vector<uint8_t>* out, const void* p, size_t n) {
  out->insert(out->end(), (const uint8_t*)p, (const uint8_t*)p + n);
}

// Everything a call could change: the registries and every record they
// hold (item texts and graph values included), the window table, the
// display memory and the bus counters, the heap, the clock, the touch
// records and the callback count.
std::vector<uint8_t> State(void) {
  std::vector<uint8_t> s;
  std::vector<const API_TYPE_t*> types = {&API_WindowType()};
  for (const API_TYPE_t& t : API_Types()) types.push_back(&t);
  for (const API_TYPE_t* t : types) {
    AppendBytes(&s, t->reg, t->reg_size);
    for (uint16_t n = 0; n < *t->akt_anz; n++) {
      const void* obj = t->ptr[n];
      AppendBytes(&s, obj, t->rec_size);
      API_ITEMS_t items;
      if (API_Items(*t, obj, &items)) {
        for (uint16_t i = 0; i < items.item_cnt; i++) AppendBytes(&s, items.strlist[i], KOVA_STRINGLIST_TXT);
      }
    }
  }
  for (uint16_t n = 0; n < KOVA_GRAPH.akt_anz; n++) {
    const SGRAPH_t* g = KOVA_GRAPH.ptr[n];
    for (uint8_t c = 0; c < g->ch_cnt; c++) AppendBytes(&s, g->data[c], g->item_cnt);
  }
  AppendBytes(&s, sim_lcd_frame(), SIM_LCD_W * SIM_LCD_H * sizeof(uint16_t));
  const sim_lcd_counters_t c = sim_lcd_counters();
  Append(&s, c.index_writes);
  Append(&s, c.data_writes);
  Append(&s, c.data_reads);
  Append(&s, c.offpanel);
  Append(&s, sim_heap_used());
  Append(&s, sim_heap_allocations());
  Append(&s, sim_cycles());
  Append(&s, (uint8_t)Touch_Data.status);
  Append(&s, (uint16_t)Touch_Data.pos.xp);
  Append(&s, (uint16_t)Touch_Data.pos.yp);
  Append(&s, KOVA);
  Append(&s, LCD_WINDOW);
  Append(&s, LCD_DISPLAY_MODE);
  Append(&s, API_CALLBACKS);
  return s;
}

// Where a type's sample object is placed, relative to its window.
struct Placement {
  const char* name;
  uint16_t x, y, w, h;
  bool child;  // in a child window at (30, 40), 180 x 200
};

const Placement PLACES[] = {
    {"in the middle", 20, 30, 120, 60, false},
    {"at the top left corner", 0, 0, 40, 20, false},
    {"at the bottom right corner", 200, 300, 40, 20, false},
    {"in a child window", 10, 10, 100, 40, true},
};

char g_one[] = "One", g_two[] = "Two", g_three[] = "Three", g_sample[] = "Sample";

// Prints how much of the tables ran, after the last test.
class TableCount : public ::testing::Environment {
 public:
  void TearDown() override {
    if (g_calls == 0) return;
    printf("bad-input table: %zu functions called %llu times\n", g_functions.size(), (unsigned long long)g_calls);
  }
};
::testing::Environment* const g_count = ::testing::AddGlobalTestEnvironment(new TableCount);

class BadInputTest : public GuiTest {
 protected:
  // No pixel has gone off the panel since the last look.
  static void ExpectOnPanel(const std::string& what) {
    EXPECT_EQ(sim_lcd_counters().offpanel, 0u) << what << " wrote pixels off the panel";
    sim_lcd_reset_counters();
  }

  // Every pixel that changed since `before` lies in the call's extent.
  static void ExpectPaintedWithin(const std::vector<uint16_t>& before, void (*extent)(const API_ARGS_t&, int32_t[4]),
                                  const API_ARGS_t& a, const std::string& what) {
    int32_t box[4];
    extent(a, box);
    int stray = 0, first_x = 0, first_y = 0;
    for (int i = 0; i < SIM_LCD_W * SIM_LCD_H; i++) {
      if (sim_lcd_frame()[i] == before[i]) continue;
      const int x = i % SIM_LCD_W, y = i / SIM_LCD_W;
      if (x >= box[0] && x <= box[2] && y >= box[1] && y <= box[3]) continue;
      if (stray++ == 0) first_x = x, first_y = y;
    }
    EXPECT_EQ(stray, 0) << what << " painted outside (" << box[0] << "," << box[1] << ")-(" << box[2] << "," << box[3]
                        << "), first at (" << first_x << "," << first_y << ")";
  }

  static void Called(const char* name) {
    g_calls++;
    g_functions.insert(name);
  }

  // A fresh board and library with main window 1 (and child window 2 when
  // asked for), shown and painted.
  static void Fresh(bool child) {
    sim_board_reset();
    KOVA_Init();
    KOVA_WindowCreateMain(1);
    if (child) KOVA_WindowCreateChild(2, 30, 40, 180, 200);
    KOVA_Do();
    sim_lcd_reset_counters();
  }

  // The type's object at a placement, with what it shows filled in: three
  // items, a graph's data, a picture's images, a button's caption.
  static void* Sample(const API_TYPE_t& t, const Placement& p, bool move_cursor = true) {
    API_ARGS_t a = {};
    if (t.create_sig[0] == 's') {
      if (move_cursor) KOVA_TextSetCursor(p.x, p.y);
      a.v[0].s = g_sample;
    } else if (t.create_sig[0] == 'w') {
      const uint16_t at[] = {7, p.x, p.y, p.w, p.h};
      for (int i = 0; i < 5; i++) a.v[i].u = at[i];
    } else {
      const uint16_t at[] = {p.x, p.y, strlen(t.create_sig) == 3 ? (p.w < p.h ? p.w : p.h) : p.w, p.h};
      for (int i = 0; i < 4; i++) a.v[i].u = at[i];
    }
    void* obj = t.create(a);
    if (obj == nullptr) return nullptr;
    for (const API_SET_t& s : t.sets) {
      API_ARGS_t v = {};
      if (s.role == API_ITEM_ADD) {
        for (char* txt : {g_one, g_two, g_three}) {
          v.v[0].s = txt;
          s.call(obj, v);
        }
      }
    }
    if (t.reg == &KOVA_GRAPH) {
      KOVA_GraphCreateDataArray((SGRAPH_t*)obj, 2, 20);
      for (uint16_t i = 0; i < 20; i++) KOVA_GraphSetCHValue((SGRAPH_t*)obj, 1, i, (uint8_t)(i * 13));
    }
    if (t.reg == &KOVA_PICTURE) {
      KOVA_PictureSetImage1((SPICTURE_t*)obj, &Btn1_Image);
      KOVA_PictureSetImage2((SPICTURE_t*)obj, &Btn2_Image);
      KOVA_PictureSetMode((SPICTURE_t*)obj, SPICTURE_PUSHPULL);
    }
    return obj;
  }

  // Presses and releases in the middle and on the far corner of an
  // object (one pixel past its painted area), straight through the type's
  // touch function, and when asked one tap in its middle through the
  // touch panel and the main loop.
  static void Touch(const API_TYPE_t& t, void* obj, bool tap_panel) {
    if (t.touch == nullptr || obj == nullptr) return;
    uint16_t r[4];
    t.rect(obj, r);
    const uint16_t pts[][2] = {{(uint16_t)(r[0] + r[2] / 2), (uint16_t)(r[1] + r[3] / 2)},
                               {(uint16_t)(r[0] + r[2]), (uint16_t)(r[1] + r[3])}};
    for (const auto& p : pts) {
      t.touch(true, p[0], p[1], false);
      t.touch(false, 0, 0, false);
    }
    if (!tap_panel) return;
    const uint16_t cx = (uint16_t)(r[0] + r[2] / 2), cy = (uint16_t)(r[1] + r[3] / 2);
    if (cx < SIM_LCD_W && cy < SIM_LCD_H) tap(cx, cy);
  }

  // The sets, gets, touch, update and init functions of a type on its
  // sample object at one placement.
  void RunType(const API_TYPE_t& t, const Placement& p, bool null_checks) {
    Fresh(p.child);
    void* obj = Sample(t, p);
    ASSERT_NE(obj, nullptr) << t.name << " " << p.name;
    KOVA_Do();
    ExpectOnPanel(std::string(t.name) + " created " + p.name);
    for (const API_SET_t& s : t.sets) {
      for (const API_ARGS_t& a : ArgsFor(s.sig)) {
        const std::string what = Describe(s.name, s.sig, a) + " on a " + t.name + " " + p.name;
        if (null_checks) {
          const std::vector<uint8_t> before = State();
          s.call(nullptr, a);
          Called(s.name);
          ASSERT_TRUE(State() == before) << what << " with a null handle changed the state";
        }
        s.call(obj, a);
        Called(s.name);
        KOVA_Do();
        Touch(t, obj, false);
        KOVA_Do();
        ExpectOnPanel(what);
      }
    }
    Touch(t, obj, true);
    ExpectOnPanel(std::string("a tap on a ") + t.name + " " + p.name);
    for (const API_GET_t& g : t.gets) {
      for (const API_ARGS_t& a : ArgsFor(g.sig)) {
        const std::string what = Describe(g.name, g.sig, a) + " on a " + t.name + " " + p.name;
        if (null_checks) {
          const std::vector<uint8_t> before = State();
          EXPECT_EQ(g.call(nullptr, a), g.neutral) << what << " with a null handle";
          g_calls++;
          ASSERT_TRUE(State() == before) << what << " with a null handle changed the state";
        }
        (void)g.call(obj, a);
        Called(g.name);
      }
    }
    if (t.touch != nullptr) {
      for (const API_ARGS_t& a : ArgsFor("bxxb")) {
        t.touch(a.v[0].u != 0, a.v[1].u, a.v[2].u, a.v[3].u != 0);
        Called(t.touch_name.c_str());
        KOVA_Do();
        ExpectOnPanel(Describe(t.name, "bxxb", a) + " touch " + p.name);
      }
    }
    t.update();
    Called(t.update_name.c_str());
    KOVA_ReDraw();
    ExpectOnPanel(std::string(t.name) + " repainted " + p.name);
    t.init();
    Called(t.init_name.c_str());
    KOVA_Do();
    ExpectOnPanel(std::string(t.name) + " after its init");
  }
};

// The sixteen widget types and the windows, one test each.
std::vector<const API_TYPE_t*> AllTypes(void) {
  std::vector<const API_TYPE_t*> types;
  for (const API_TYPE_t& t : API_Types()) types.push_back(&t);
  types.push_back(&API_WindowType());
  return types;
}

class BadInputTypeTest : public BadInputTest, public ::testing::WithParamInterface<size_t> {
 protected:
  const API_TYPE_t& Type(void) const { return *AllTypes()[GetParam()]; }
};

// The handlers end up with a callback that runs the main loop; a press
// must reach it once however the inner polls find the panel: at most a
// press's callback and, inside it, the release's.
TEST_P(BadInputTypeTest, EveryFunctionTakesEveryBadValue) {
  for (const Placement& p : PLACES) {
    API_REENTRY_MAX = 0;
    RunType(Type(), p, &p == &PLACES[0]);
    if (HasFatalFailure()) return;
    EXPECT_LE(API_REENTRY_MAX, 2u) << Type().name << " " << p.name << ": callbacks nested";
  }
}

TEST_P(BadInputTypeTest, CreatesRefuseBadPlacesAndCountWhatTheyMake) {
  struct Context {
    const char* name;
    void (*make)(void);
  };
  const Context contexts[] = {
      {"before any window", [] {}},
      {"in the main window", [] { KOVA_WindowCreateMain(1); }},
      {"in a child window", [] { KOVA_WindowCreateChild(2, 20, 20, 200, 280); }},
      {"in a child window at the corner", [] { KOVA_WindowCreateChild(3, 200, 300, 40, 20); }},
      {"with a number that has no window shown",
       [] {
         KOVA_WindowCreateMain(1);
         KOVA_WindowShow(77);
       }},
  };
  const API_TYPE_t* t = &Type();
  Called(t->create_name.c_str());
  for (const Context& c : contexts) {
    const std::vector<API_ARGS_t> all = ArgsFor(t->create_sig);
    for (size_t i = 0; i < all.size(); i++) {
      // A fresh board whenever the type's table may be full.
      if (i % 90 == 0) {
        sim_board_reset();
        KOVA_Init();
        c.make();
        KOVA_Do();
        sim_lcd_reset_counters();
      }
      const API_ARGS_t& a = all[i];
      const std::string what = Describe(t->create_name.c_str(), t->create_sig, a) + " " + c.name;
      const std::vector<uint8_t> before = State();
      const uint16_t count = *t->akt_anz;
      const uint32_t ram = KOVA_GetUsedRam();
      const SWINDOW_t* win = KOVA_WINDOW.akt_win_ptr;
      const bool offset = win != nullptr && win->typ == SWINDOW_CHILD && t->create_sig[0] == 'x';
      void* obj = t->create(a);
      g_calls++;
      if (obj == nullptr) {
        ASSERT_TRUE(State() == before) << what << " failed but changed the state";
      } else {
        EXPECT_EQ(*t->akt_anz, count + 1) << what;
        EXPECT_EQ(KOVA_GetUsedRam(), ram + t->ram) << what;
        // On the screen and, for widgets, at least 5 x 5. Texts sit at
        // the text cursor, which may have left the screen; a child
        // window's size is checked before it is clipped.
        uint16_t r[4];
        t->rect(obj, r);
        if (t->create_sig[0] != 's') {
          EXPECT_LE(r[0] + r[2], SIM_LCD_W) << what;
          EXPECT_LE(r[1] + r[3], SIM_LCD_H) << what;
        }
        if (t->create_sig[0] == 'x') {
          EXPECT_GE(r[2], 5) << what;
          EXPECT_GE(r[3], 5) << what;
        }
        // A child window's offset moves the corner; it never wraps round
        // 65535 to a point of the screen outside the window.
        if (offset) {
          EXPECT_EQ(r[0], (uint32_t)a.v[0].u + win->xpos) << what;
          EXPECT_EQ(r[1], (uint32_t)a.v[1].u + win->ypos) << what;
        }
      }
      KOVA_Do();
      ExpectOnPanel(what);
      if (HasFatalFailure()) return;
    }
  }
}

TEST_P(BadInputTypeTest, TheHundredthIsRefusedAndTheNinetyNinthTakesBadValues) {
  const API_TYPE_t* t = &Type();
  sim_board_reset();
  KOVA_Init();
  KOVA_WindowCreateMain(1);
  void* last = nullptr;
  const bool window = t == &API_WindowType();
  for (int n = window ? 1 : 0; n < 99; n++) {
    last = Sample(*t, PLACES[0]);
    ASSERT_NE(last, nullptr) << t->name << " #" << n + 1;
  }
  const uint32_t ram = KOVA_GetUsedRam();
  const std::vector<uint8_t> before = State();
  EXPECT_EQ(Sample(*t, PLACES[0], false), nullptr) << "the 100th " << t->name;
  EXPECT_TRUE(State() == before) << "the refused 100th " << t->name << " changed the state";
  EXPECT_EQ(KOVA_GetUsedRam(), ram);
  // The 99th takes the bad values as any other; the 100th is a null handle.
  for (const API_SET_t& s : t->sets) {
    for (const API_ARGS_t& a : ArgsFor(s.sig)) {
      s.call(last, a);
      Called(s.name);
    }
  }
  KOVA_ReDraw();
  Touch(*t, last, true);
  ExpectOnPanel(std::string("the 99th ") + t->name);
}

INSTANTIATE_TEST_SUITE_P(Types, BadInputTypeTest, ::testing::Range((size_t)0, AllTypes().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           std::string name = AllTypes()[info.param]->name;
                           for (char& ch : name) {
                             if (ch == ' ') ch = '_';
                           }
                           return name;
                         });

TEST_F(BadInputTest, WindowNumbersZeroAndTheLargest) {
  EXPECT_EQ(KOVA_WindowCreateMain(0), nullptr);
  EXPECT_EQ(KOVA_WindowCreateChild(0, 10, 10, 50, 50), nullptr);
  ASSERT_NE(KOVA_WindowCreateMain(65535), nullptr);
  ASSERT_NE(KOVA_ButtonCreate(10, 10, 50, 20), nullptr);
  KOVA_WindowShow(0);
  EXPECT_EQ(KOVA_WindowGetActivNr(), 0);
  KOVA_Do();
  KOVA_WindowShow(65535);
  KOVA_Do();
  EXPECT_EQ(KOVA_WindowGetActivNr(), 65535);
  EXPECT_EQ(Pixel(10, 10), KOVA_COL_WHITE) << "the raised button of window 65535 is shown again";
  ExpectOnPanel("window 65535");
}

class BadInputFreeTest : public BadInputTest, public ::testing::WithParamInterface<size_t> {};

// Each function on a window holding one object of every type; the values
// follow one another, each followed by a step of the main loop.
TEST_P(BadInputFreeTest, TakesEveryBadValue) {
  const API_FREE_t& f = API_Free()[GetParam()];
  Fresh(false);
  for (const API_TYPE_t& t : API_Types()) ASSERT_NE(Sample(t, PLACES[0]), nullptr) << t.name;
  KOVA_Do();
  sim_lcd_reset_counters();
  for (const API_ARGS_t& a : ArgsFor(f.sig, DRAWING_EDGES)) {
    const std::string what = Describe(f.name, f.sig, a);
    const ScreenCopy before = CopyScreen();
    f.call(a);
    Called(f.name);
    if (f.extent != nullptr) ExpectPaintedWithin(before, f.extent, a, what);
    if (f.driver) {
      if (f.on_panel == nullptr || f.on_panel(a)) ExpectOnPanel(what);
      sim_lcd_reset_counters();
      // Back to the library's display set-up before it draws again.
      if (LCD_DISPLAY_MODE != PORTRAIT) ZR_LCD_SetMode(PORTRAIT);
      ZR_LCD_SetWindow(0, 0, LCD_MAXX - 1, LCD_MAXY - 1);
    }
    ExpectOnPanel(what);
    KOVA_Do();
    ExpectOnPanel(what + ", then KOVA_Do");
    if (HasFatalFailure()) return;
  }
  KOVA_ReDraw();
  ExpectOnPanel(std::string(f.name) + ", then a repaint");
}

INSTANTIATE_TEST_SUITE_P(Functions, BadInputFreeTest, ::testing::Range((size_t)0, API_Free().size()),
                         [](const ::testing::TestParamInfo<size_t>& info) {
                           return std::string(API_Free()[info.param].name) + "_" + std::to_string(info.param);
                         });

// The drawing drivers once more in landscape, where runs and cells turn:
// no crash, no sanitizer report.
TEST_F(BadInputTest, DrawingDriversTakeBadValuesInLandscape) {
  Fresh(false);
  ZR_LCD_SetMode(LANDSCAPE);
  for (const API_FREE_t& f : API_Free()) {
    if (!f.driver || f.on_panel == nullptr) continue;
    for (const API_ARGS_t& a : ArgsFor(f.sig)) {
      f.call(a);
      Called(f.name);
    }
  }
  EXPECT_EQ(LCD_DISPLAY_MODE, LANDSCAPE);
}

}  // namespace
