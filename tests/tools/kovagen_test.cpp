// SPDX-License-Identifier: MIT
// kovagen: bad descriptions refused at the place named, with nothing
// generated and nothing created; the library's defaults emit nothing and
// are the library's own (played on fresh objects they mark nothing); and
// the builders generated at build time from a description with every
// widget type and both window kinds draw what kovagen_play draws.
#include <stdio.h>

#include <set>
#include <string>
#include <vector>

#include "all_widgets.h"
#include "kova_gui_test.h"
#include "kova_types.h"
#include "kovagen.h"
#include "kovagen_calls.h"
#include "kovagen_json.h"
#include "kovagen_player.h"

namespace {

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened comes back as an
// empty string, the same as an empty file, and a read error simply ends the loop, so the caller
// gets no separate signal of failure.
std::string ReadFile(const char* path) {
  std::string s;
  FILE* fp = fopen(path, "rb");
  if (fp == nullptr) return s;
  char buf[4096];
  size_t n = 0;
  while ((n = fread(buf, 1, sizeof buf, fp)) > 0) s.append(buf, n);
  fclose(fp);
  return s;
}

// A description with one main window "W" (number 1) holding `widgets`,
// and `more` windows after it.
std::string Desc(const std::string& widgets, const std::string& more = "") {
  // `widgets` is the bare content of the array, without brackets, and may be empty. `more` is
  // placed straight after the main window's closing brace, so it must bring its own leading comma.
  return "{\"format\":\"kova-screen\",\"version\":1,\"windows\":[{\"kind\":\"main\",\"nr\":1,\"name\":\"W\","
         "\"widgets\":[" + widgets + "]}" + more + "]}";
}

// Joins `n` copies with commas between them and none at the ends: three copies of `a` give
// `a,a,a`, and `n` of 0 gives an empty string that Desc accepts as an empty widget list.
std::string Many(const std::string& widget, int n) {
  std::string s;
  for (int i = 0; i < n; i++) s += (i > 0 ? "," : "") + widget;
  return s;
}

// One refused description and the error expected for it. Window, widget and field are compared
// whole, so an empty string means the error must leave that part empty; the message only has to
// contain the given piece.
struct bad_case_t {
  const char* what;
  std::string json;
  const char* window;  // the place the error must name
  const char* widget;
  const char* field;
  const char* message;  // a part of the message
};

// Left without its closing brace so that a case can append further members. Whoever uses it must
// close it: in `,"set":{"FrameSize":300}}` the last brace ends the button.
const char* const BUTTON = "{\"type\":\"button\",\"x\":10,\"y\":10,\"w\":50,\"h\":20";

std::vector<bad_case_t> BadCases(void) {
  // A std::string is needed here because `+` cannot join two string literals or pointers.
  const std::string b = BUTTON;
  // Starts with the comma Desc expects of `more` and stops inside the open widget list, so a case
  // has to finish it with `]}`.
  const std::string child = ",{\"kind\":\"child\",\"nr\":2,\"name\":\"C\",\"x\":20,\"y\":20,\"w\":100,\"h\":100,\"widgets\":[";
  // The values sit just past a limit where there is one. A panel at x 60 with width 50 ends at 110
  // in a child window 100 wide; 50 texts plus 50 integer texts make widget 100 the first over the
  // shared limit of 99; the refused list item has 20 characters where 19 fit. A widget is named by
  // its quoted name if it has a valid one, otherwise by its position, counted from 1, with the
  // type added once that is known.
  return {
      {"bad JSON", "{\"format\":\"kova-screen\",", "", "", "", "bad JSON: line 1 column 25"},
      {"not an object", "[1]", "", "", "", "must be a JSON object"},
      {"nested too deep", std::string(40, '[') + std::string(40, ']'), "", "", "", "nested deeper than the bound"},
      {"string too long", "{\"format\":\"" + std::string(5000, 'a') + "\"}", "", "", "", "string longer than the bound"},
      {"name given twice", "{\"version\":1,\"version\":1}", "", "", "", "member \"version\" given twice"},
      {"future version", "{\"format\":\"kova-screen\",\"version\":2,\"later\":true}", "", "", "version", "newer"},
      {"no version", "{\"format\":\"kova-screen\",\"windows\":[]}", "", "", "version", "missing field"},
      {"other format", "{\"format\":\"png\",\"version\":1,\"windows\":[]}", "", "", "format", "kova-screen"},
      {"unknown top field", "{\"format\":\"kova-screen\",\"version\":1,\"windows\":[],\"colour\":1}", "", "", "colour",
       "unknown field"},
      {"unknown type", Desc("{\"type\":\"knob\",\"x\":1,\"y\":1}"), "\"W\"", "#1", "type", "unknown type \"knob\""},
      {"missing geometry", Desc("{\"type\":\"button\",\"name\":\"b\",\"x\":1,\"y\":1,\"w\":20}"), "\"W\"", "\"b\"", "h",
       "missing field"},
      {"value out of range", Desc(b + ",\"set\":{\"FrameSize\":300}}"), "\"W\"", "#1 (button)", "set.FrameSize",
       "300 is out of range"},
      {"colour out of range", Desc(b + ",\"set\":{\"Color\":[0,70000]}}"), "\"W\"", "#1 (button)", "set.Color[1]",
       "out of range"},
      {"enumeration by a wrong name", Desc(b + ",\"set\":{\"Style\":\"STYLE_3D\"}}"), "\"W\"", "#1 (button)",
       "set.Style", "no STYLE_TYP_t"},
      {"unknown font", Desc(b + ",\"set\":{\"Font\":\"Helvetica\"}}"), "\"W\"", "#1 (button)", "set.Font",
       "unknown font"},
      {"unknown setter", Desc(b + ",\"set\":{\"Colour\":1}}"), "\"W\"", "#1 (button)", "set.Colour", "unknown setter"},
      {"too small", Desc("{\"type\":\"checkbox\",\"x\":1,\"y\":1,\"size\":4}"), "\"W\"", "#1 (checkbox)", "size",
       "out of range"},
      {"outside the child window", Desc("", child + "{\"type\":\"panel\",\"name\":\"p\",\"x\":60,\"y\":0,\"w\":50,\"h\":20}]}"),
       "\"C\"", "\"p\"", "w", "past its window's right edge"},
      {"child window off the screen", Desc("", ",{\"kind\":\"child\",\"nr\":2,\"name\":\"C\",\"x\":200,\"y\":0,\"w\":50,\"h\":50}"),
       "\"C\"", "", "w", "past the screen's right edge"},
      {"100 objects of a type", Desc(Many("{\"type\":\"led\",\"x\":0,\"y\":0,\"size\":5}", 100)), "\"W\"", "#100 (led)",
       "type", "more than 99 objects of KOVA_LED"},
      {"100 texts of the three text types",
       Desc(Many("{\"type\":\"text\",\"x\":0,\"y\":0,\"txt\":\"a\"}", 50) + "," +
            Many("{\"type\":\"text_int\",\"x\":0,\"y\":0,\"value\":1,\"digits\":1,\"padding\":false}", 50)),
       "\"W\"", "#100 (text_int)", "type", "KOVA_TEXT"},
      {"window number twice", Desc("", ",{\"kind\":\"main\",\"nr\":1,\"name\":\"V\"}"), "\"V\"", "", "nr", "used twice"},
      {"handler with two types",
       Desc(b + ",\"set\":{\"Handler\":\"f\"}},{\"type\":\"slider\",\"x\":0,\"y\":40,\"w\":50,\"h\":20,\"set\":{\"Handler\":\"f\"}}"),
       "\"W\"", "#2 (slider)", "set.Handler", "takes bool elsewhere, int32_t here"},
      {"item too long", Desc("{\"type\":\"listbox\",\"x\":0,\"y\":0,\"w\":50,\"h\":50,\"set\":{\"Items\":[\"ok\",\"twenty characters!!!\"]}}"),
       "\"W\"", "#1 (listbox)", "set.Items[1]", "longer than 19"},
      {"graph values without data", Desc("{\"type\":\"graph\",\"x\":0,\"y\":0,\"w\":50,\"h\":50,\"set\":{\"Values\":[[1]]}}"),
       "\"W\"", "#1 (graph)", "set.Values", "needs set.Data"},
      {"text point outside", Desc("{\"type\":\"text\",\"x\":240,\"y\":0,\"txt\":\"a\"}"), "\"W\"", "#1 (text)", "x",
       "out of range"},
      {"widget name not a C name", Desc("{\"type\":\"panel\",\"name\":\"for\",\"x\":0,\"y\":0,\"w\":9,\"h\":9}"), "\"W\"",
       "#1", "name", "C name"},
      {"missing text content", Desc("{\"type\":\"text\",\"x\":0,\"y\":0}"), "\"W\"", "#1 (text)", "txt", "missing field"},
  };
}

class KovagenTest : public GuiTest {};

TEST_F(KovagenTest, BadDescriptionsNameThePlaceAndMakeNothing) {
  for (const bad_case_t& c : BadCases()) {
    SCOPED_TRACE(c.what);
    // A non-empty marker shows that a refusal does not even clear the outputs; starting from empty
    // strings, that would go unnoticed.
    std::string source = "untouched", header = "untouched";
    kovagen_error_t e;
    EXPECT_FALSE(kovagen_generate(c.json, "bad.json", "screen", &source, &header, &e));
    EXPECT_EQ(source, "untouched");
    EXPECT_EQ(header, "untouched");
    EXPECT_EQ(e.file, "bad.json");
    EXPECT_EQ(e.window, c.window);
    EXPECT_EQ(e.widget, c.widget);
    EXPECT_EQ(e.field, c.field);
    EXPECT_NE(e.message.find(c.message), std::string::npos) << e.message;

    kovagen_error_t p;
    // The player gets the same description and must refuse it with the same text as the generator,
    // so the two cannot drift apart in what they accept.
    EXPECT_FALSE(kovagen_play(c.json, "bad.json", &p));
    EXPECT_EQ(kovagen_error_text(p), kovagen_error_text(e));
    // Catches a player that creates windows while still checking: many of the bad cases have a
    // sound window in front of the mistake.
    EXPECT_EQ(KOVA_WINDOW.akt_anz, 0) << "a window was created from a bad description";
  }
  // The stem: a C name, and not that of a window's builder.
  std::string source, header;
  kovagen_error_t e;
  // The description itself has nothing wrong with it, so the refusal can only come from the stem,
  // which starts with a digit.
  EXPECT_FALSE(kovagen_generate(Desc(""), "bad.json", "9lives", &source, &header, &e));
  EXPECT_NE(e.message.find("no C name"), std::string::npos) << e.message;
  // The stem `s` and the window name `s_windows` are each valid C names and only clash together;
  // the error is put on the window, not on the stem.
  EXPECT_FALSE(kovagen_generate(Desc("", ",{\"kind\":\"main\",\"nr\":2,\"name\":\"s_windows\"}"), "bad.json", "s", &source,
                                &header, &e));
  EXPECT_EQ(e.window, "\"s_windows\"");
  EXPECT_TRUE(source.empty() && header.empty());

  // The case is picked by its label, so the two must be changed together. If no label matched, `e`
  // would still hold the stem error from above and the comparison below would fail.
  for (const bad_case_t& c : BadCases()) {
    if (std::string(c.what) == "value out of range") kovagen_play(c.json, "bad.json", &e);
  }
  // Pins the whole layout of the text once, in the order file, window, widget, field, message; the
  // loop above only compares the parts.
  EXPECT_EQ(kovagen_error_text(e),
            "bad.json: window \"W\": widget #1 (button): field set.FrameSize: 300 is out of range (0 to 255)");
}

// The value of a default as a description writes it.
std::string DefaultJson(const kovagen_arg_t& a) {
  // The kind of the argument decides which member of the value is read: `f` for floats, `s` for
  // names, `i` for everything else including booleans.
  kovagen_value_t v;
  EXPECT_TRUE(kovagen_default(a, &v)) << a.name;
  // std::to_string writes six decimals, so 0.5 becomes 0.500000; a default that needs more digits
  // would reach the parser rounded.
  if (a.kind == KOVAGEN_FLOAT) return std::to_string(v.f);
  if (a.kind == KOVAGEN_BOOL) return v.i != 0 ? "true" : "false";
  if (a.kind == KOVAGEN_ENUM || a.kind == KOVAGEN_FONT) return "\"" + v.s + "\"";
  return std::to_string(v.i);
}

// A setter qualifies only if each of its arguments has a default, because a description must give
// them together. The two excluded forms are left out whatever their arguments are.
bool AllDefaults(const kovagen_setter_t& s) {
  if (s.form == KOVAGEN_FORM_EACH || s.form == KOVAGEN_FORM_VALUES) return false;
  for (uint8_t i = 0; i < s.arg_cnt; i++) {
    if (s.args[i].def == nullptr) return false;
  }
  return true;
}

// Builds the `set` object from the setters that AllDefaults lets through. A single default 5 is
// written as `5`, two arguments with defaults 1 and 2 as `[1,2]`, and a channel setter with
// default 5 as `[5,5]`.
std::string DefaultSetters(const kovagen_setter_t* setters, uint8_t cnt, bool graph) {
  std::string s = graph ? "\"Data\":[4,10]" : "";
  for (uint8_t i = 0; i < cnt; i++) {
    if (!AllDefaults(setters[i])) continue;
    std::string v;
    for (uint8_t k = 0; k < setters[i].arg_cnt; k++) v += (k > 0 ? "," : "") + DefaultJson(setters[i].args[k]);
    // A channel setter takes a list with a value for each channel, so its default is repeated for
    // two of them, which matches the first number of the graph's data not being exceeded.
    if (setters[i].form == KOVAGEN_FORM_CHANNEL) v = "[" + v + "," + v + "]";
    if (setters[i].arg_cnt > 1) v = "[" + v + "]";
    // The comma depends on what has been written so far and not on `i`: the first setters may have
    // been skipped, and a test on `i` would then leave a comma at the front.
    s += std::string(s.empty() ? "" : ",") + "\"" + setters[i].key + "\":" + v;
  }
  return "{" + s + "}";
}

// One widget of every type and a child window, each with every setter
// that has defaults given at them.
std::string DefaultsDescription(void) {
  std::string widgets;
  for (uint8_t t = 0; t < KOVAGEN_TYPE_CNT; t++) {
    const kovagen_type_t& type = KOVAGEN_TYPES[t];
    std::string w = "{\"type\":\"" + std::string(type.name) + "\",\"x\":0,\"y\":0";
    // The table's own default sizes are used, so the widgets keep within each type's limits. A
    // type with neither of these two geometries gets just x and y.
    if (type.geom == KOVAGEN_GEOM_RECT) w += ",\"w\":" + std::to_string(type.def_w) + ",\"h\":" + std::to_string(type.def_h);
    if (type.geom == KOVAGEN_GEOM_SQUARE) w += ",\"size\":" + std::to_string(type.def_w);
    // Content members are required, as the case of the missing `txt` shows, so each gets a small
    // value of its kind: `"t"`, `false` or `1`.
    for (uint8_t k = 0; k < type.content_cnt; k++) {
      w += ",\"" + std::string(type.content[k].name) + "\":" + (type.content[k].kind == KOVAGEN_TEXT ? "\"t\"" :
                                                                type.content[k].kind == KOVAGEN_BOOL ? "false" : "1");
    }
    const bool graph = std::string(type.name) == "graph";
    widgets += (t > 0 ? "," : "") + w + ",\"set\":" + DefaultSetters(type.setters, type.setter_cnt, graph) + "}";
  }
  // Relies on the table listing the main window first and the child window second; the setters of
  // each are written into the window of that kind.
  const kovagen_window_kind_t& main = KOVAGEN_WINDOW_KINDS[0];
  const kovagen_window_kind_t& child = KOVAGEN_WINDOW_KINDS[1];
  return "{\"format\":\"kova-screen\",\"version\":1,\"windows\":[{\"kind\":\"main\",\"nr\":1,\"name\":\"W\",\"set\":" +
         DefaultSetters(main.setters, main.setter_cnt, false) + ",\"widgets\":[" + widgets +
         "]},{\"kind\":\"child\",\"nr\":2,\"name\":\"C\",\"x\":10,\"y\":10,\"w\":50,\"h\":50,\"set\":" +
         DefaultSetters(child.setters, child.setter_cnt, false) + "}]}";
}

TEST_F(KovagenTest, DefaultsEmitNothing) {
  kovagen_screen_t sc;
  kovagen_error_t e;
  ASSERT_TRUE(kovagen_describe(DefaultsDescription(), "defaults.json", &sc, &e)) << kovagen_error_text(e);
  std::vector<std::string> setters;
  // The list also holds calls that are not setters, such as those creating the objects, so it is
  // filtered by operation before comparing.
  for (const kovagen_call_t& c : sc.calls) {
    if (c.op == KOVAGEN_OP_SET) setters.push_back(c.fn);
  }
  // The graph's data array has no default: it is the only setter left.
  EXPECT_EQ(setters, std::vector<std::string>{"KOVA_GraphCreateDataArray"});

  std::string source, header;
  ASSERT_TRUE(kovagen_generate(DefaultsDescription(), "defaults.json", "defaults", &source, &header, &e));
  // Counts occurrences in the generated source by searching again from one character after each
  // hit.
  auto count = [&source](const char* what) {
    int n = 0;
    for (size_t at = source.find(what); at != std::string::npos; at = source.find(what, at + 1)) n++;
    return n;
  };
  // `KOVA_TextSetCursor` contains `Set` exactly once, so equal counts mean that no other `Set`
  // appears anywhere in the source.
  EXPECT_EQ(count("Set"), count("KOVA_TextSetCursor")) << source;  // the text objects' places only
}

// Every default of the table, played on fresh objects of the library,
// changes nothing there: the setters mark an object only when its value
// changes.
TEST_F(KovagenTest, DefaultsAreTheLibrarys) {
  kovagen_screen_t sc;
  kovagen_error_t e;
  ASSERT_TRUE(kovagen_describe(DefaultsDescription(), "defaults.json", &sc, &e)) << kovagen_error_text(e);
  std::vector<void*> objects;
  ASSERT_TRUE(kovagen_play_screen(sc, &objects, &e));
  // The window is shown and given time to finish drawing first; a mark left over from creation
  // would otherwise be blamed on the first setter played.
  KOVA_WindowShow(1);
  wait_ms(500);
  ASSERT_FALSE(P_KOVA_TypesPending());
  // The objects come in the order of the description: main window, one widget per type, child
  // window. The index `t + 1` below depends on it.
  ASSERT_EQ(objects.size(), (size_t)KOVAGEN_TYPE_CNT + 2);  // the windows first and last
  // A failed ASSERT inside the lambda leaves only the lambda, so the remaining types are still
  // checked.
  auto play_defaults = [&](const kovagen_setter_t* setters, uint8_t cnt, void* obj, const char* type) {
    ASSERT_NE(obj, nullptr) << type;
    for (uint8_t i = 0; i < cnt; i++) {
      if (!AllDefaults(setters[i])) continue;
      std::vector<kovagen_value_t> args;
      // Channel setters take the channel as an extra leading argument that the table's argument
      // list does not count, so a value is put in front of the defaults.
      if (setters[i].form == KOVAGEN_FORM_CHANNEL) {
        kovagen_value_t ch;
        args.push_back(ch);
      }
      for (uint8_t k = 0; k < setters[i].arg_cnt; k++) {
        kovagen_value_t v;
        kovagen_default(setters[i].args[k], &v);
        args.push_back(v);
      }
      if (setters[i].form == KOVAGEN_FORM_TRIGGER) continue;  // the default is not to call it
      ASSERT_TRUE(kovagen_play_call(setters[i].fn, obj, args, nullptr)) << setters[i].fn;
      EXPECT_FALSE(P_KOVA_TypesPending()) << type << ": " << setters[i].key << " at its default marks a change";
      EXPECT_FALSE(KOVA_WINDOW.update_window) << type << ": " << setters[i].key << " at its default marks a change";
      if (P_KOVA_TypesPending() || KOVA_WINDOW.update_window) wait_ms(100);  // the next setter starts clean
    }
  };
  // Index 0 is the main window, which shifts each widget by one.
  for (uint8_t t = 0; t < KOVAGEN_TYPE_CNT; t++) {
    play_defaults(KOVAGEN_TYPES[t].setters, KOVAGEN_TYPES[t].setter_cnt, objects[t + 1], KOVAGEN_TYPES[t].name);
  }
  play_defaults(KOVAGEN_WINDOW_KINDS[0].setters, KOVAGEN_WINDOW_KINDS[0].setter_cnt, objects[0], "main window");
  play_defaults(KOVAGEN_WINDOW_KINDS[1].setters, KOVAGEN_WINDOW_KINDS[1].setter_cnt, objects.back(), "child window");
}

// The designer page reads the table as JSON: it parses, and names every
// type with its create call and every setter in the table's order.
TEST(KovagenTypesJson, ListsTheTable) {
  // A plain TEST without the GUI fixture, since only the table and the parser are used.
  kovagen_json_t root;
  std::string error;
  ASSERT_TRUE(kovagen_json_parse(kovagen_types_json(), &root, &error)) << error;
  const kovagen_json_t* types = kovagen_json_member(root, "types");
  ASSERT_NE(types, nullptr);
  // The size is asserted before the loop because `items` is indexed by the table's count; the
  // setters below are guarded in the same way. Comparing index by index is what checks the order.
  ASSERT_EQ(types->items.size(), (size_t)KOVAGEN_TYPE_CNT);
  for (uint8_t t = 0; t < KOVAGEN_TYPE_CNT; t++) {
    const kovagen_json_t& type = types->items[t];
    EXPECT_EQ(kovagen_json_member(type, "name")->text, KOVAGEN_TYPES[t].name);
    EXPECT_EQ(kovagen_json_member(type, "create")->text, KOVAGEN_TYPES[t].create);
    const kovagen_json_t* setters = kovagen_json_member(type, "setters");
    ASSERT_EQ(setters->items.size(), (size_t)KOVAGEN_TYPES[t].setter_cnt) << KOVAGEN_TYPES[t].name;
    for (uint8_t i = 0; i < KOVAGEN_TYPES[t].setter_cnt; i++) {
      EXPECT_EQ(kovagen_json_member(setters->items[i], "key")->text, KOVAGEN_TYPES[t].setters[i].key);
    }
  }
  // Window kinds and fonts are compared by number only, not by name.
  EXPECT_EQ(kovagen_json_member(root, "windows")->items.size(), (size_t)KOVAGEN_WINDOW_KIND_CNT);
  EXPECT_EQ(kovagen_json_member(root, "fonts")->items.size(), (size_t)KOVAGEN_FONT_CNT);
}

// The screen of window `nr` after building with `build` on a fresh board.
ScreenCopy ScreenOf(uint16_t nr, void (*build)(void)) {
  // Reset and library start come before each build, so both screens begin from the same state and
  // differ only through `build`. The two simulated seconds run the library's main loop so that
  // drawing can finish.
  sim_board_reset();
  KOVA_Init();
  build();
  KOVA_WindowShow(nr);
  sim_run_ms(2000, KOVA_Do);
  return CopyScreen();
}

// Has the signature ScreenOf expects, so the player can stand in for the generated builder; with
// no return value, failure is reported by the expectation itself.
void PlayAllWidgets(void) {
  kovagen_error_t e;
  EXPECT_TRUE(kovagen_play(ReadFile(KOVAGEN_ALL_WIDGETS), KOVAGEN_ALL_WIDGETS, &e)) << kovagen_error_text(e);
}

TEST_F(KovagenTest, GeneratedBuildersDrawWhatThePlayerDraws) {
  for (uint16_t nr : {2, 3}) {
    SCOPED_TRACE(nr);
    const ScreenCopy built = ScreenOf(nr, create_all_widgets_windows);
    const ScreenCopy played = ScreenOf(nr, PlayAllWidgets);
    // Two blank screens would also be equal, so at least five different colours must be present
    // before the comparison means anything.
    std::set<uint16_t> colours(built.begin(), built.end());
    EXPECT_GE(colours.size(), 5u) << "hardly anything drawn: not built";
    // Counting differing pixels keeps a failure to one number instead of a dump of two whole
    // screens.
    int differing = 0;
    for (size_t i = 0; i < built.size(); i++) differing += built[i] != played[i];
    EXPECT_EQ(differing, 0);
  }
}

}  // namespace
