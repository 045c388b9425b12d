// SPDX-License-Identifier: MIT
// What all widget types share: the create rules, checked for every type
// as one table, and a window holding the first seven types that is used
// through the simulated touch controller.
#include <string>
#include <vector>

#include "kova_button.h"
#include "kova_checkbox.h"
#include "kova_dropdown.h"
#include "kova_floatedit.h"
#include "kova_gauge.h"
#include "kova_graph.h"
#include "kova_gui_test.h"
#include "kova_intedit.h"
#include "kova_label.h"
#include "kova_led.h"
#include "kova_listbox.h"
#include "kova_panel.h"
#include "kova_picture.h"
#include "kova_radiobtn.h"
#include "kova_selectbtn.h"
#include "kova_slider.h"
#include "kova_text.h"

namespace {

// Position and size of a created object, whatever its record type.
struct Placed {
  // False when the create call returned null. The four numbers are then zero placeholders without
  // meaning, so test ok before comparing them.
  bool ok;
  int x, y, w, h;
};

// Copies the fields out of the record, so later checks need neither the pointer nor the record
// type. A null object gives ok = false instead of being read.
template <typename OBJ>
Placed RectOf(OBJ* o) {
  return o == nullptr ? Placed{false, 0, 0, 0, 0} : Placed{true, o->xpos, o->ypos, o->width, o->height};
}
// For records that hold a single size. It is reported as both width and height, so a 25 pixel
// checkbox reads back as 25 x 25 and the same four comparisons serve both shapes.
template <typename OBJ>
Placed SquareOf(OBJ* o) {
  return o == nullptr ? Placed{false, 0, 0, 0, 0} : Placed{true, o->xpos, o->ypos, o->size, o->size};
}

// One row of the table that drives the shared create tests. Its functions are plain function
// pointers, so the lambdas that fill them must not capture anything.
struct WidgetType {
  const char* name;
  Placed (*create)(uint16_t x, uint16_t y, uint16_t w, uint16_t h);  // square types use w
  // Reads the type's counter at the time of the call, so it also shows the counter after a refused
  // creation.
  uint16_t (*count)(void);
  // Bytes by which KOVA_GetUsedRam() grows for one created object. If the amount counted for a
  // type changes, its row needs the new number.
  uint32_t ram;
  // Selects the expected column in the placement test. The lambdas of square types leave h
  // unnamed, so the height of a test case does not reach them.
  bool square;
};

// A type added here takes part in all four table tests below. Texts are missing because they are
// created at the cursor, without a position or size to pass; the tests that include them call
// KOVA_TextCreateString separately.
const WidgetType TYPES[] = {
    {"button", [](uint16_t x, uint16_t y, uint16_t w, uint16_t h) { return RectOf(KOVA_ButtonCreate(x, y, w, h)); },
     [] { return KOVA_BUTTON.akt_anz; }, 36, false},
    {"label", [](uint16_t x, uint16_t y, uint16_t w, uint16_t h) { return RectOf(KOVA_LabelCreate(x, y, w, h)); },
     [] { return KOVA_LABEL.akt_anz; }, 44, false},
    {"panel", [](uint16_t x, uint16_t y, uint16_t w, uint16_t h) { return RectOf(KOVA_PanelCreate(x, y, w, h)); },
     [] { return KOVA_PANEL.akt_anz; }, 20, false},
    {"checkbox", [](uint16_t x, uint16_t y, uint16_t w, uint16_t) { return SquareOf(KOVA_CheckboxCreate(x, y, w)); },
     [] { return KOVA_CHECKBOX.akt_anz; }, 24, true},
    {"radio button",
     [](uint16_t x, uint16_t y, uint16_t w, uint16_t) { return SquareOf(KOVA_RadioButtonCreate(x, y, w)); },
     [] { return KOVA_RBTN.akt_anz; }, 28, true},
    {"LED", [](uint16_t x, uint16_t y, uint16_t w, uint16_t) { return SquareOf(KOVA_LedCreate(x, y, w)); },
     [] { return KOVA_LED.akt_anz; }, 20, true},
    {"gauge", [](uint16_t x, uint16_t y, uint16_t w, uint16_t h) { return RectOf(KOVA_GaugeCreate(x, y, w, h)); },
     [] { return KOVA_GAUGE.akt_anz; }, 36, false},
    {"graph", [](uint16_t x, uint16_t y, uint16_t w, uint16_t h) { return RectOf(KOVA_GraphCreate(x, y, w, h)); },
     [] { return KOVA_GRAPH.akt_anz; }, 48, false},
    {"picture", [](uint16_t x, uint16_t y, uint16_t w, uint16_t h) { return RectOf(KOVA_PictureCreate(x, y, w, h)); },
     [] { return KOVA_PICTURE.akt_anz; }, 32, false},
    {"integer edit",
     [](uint16_t x, uint16_t y, uint16_t w, uint16_t h) { return RectOf(KOVA_IntEditCreate(x, y, w, h)); },
     [] { return KOVA_INTEDIT.akt_anz; }, 52, false},
    {"float edit",
     [](uint16_t x, uint16_t y, uint16_t w, uint16_t h) { return RectOf(KOVA_FloatEditCreate(x, y, w, h)); },
     [] { return KOVA_FLOATEDIT.akt_anz; }, 56, false},
    {"listbox", [](uint16_t x, uint16_t y, uint16_t w, uint16_t h) { return RectOf(KOVA_ListboxCreate(x, y, w, h)); },
     [] { return KOVA_LISTBOX.akt_anz; }, 44, false},
    {"slider", [](uint16_t x, uint16_t y, uint16_t w, uint16_t h) { return RectOf(KOVA_SliderCreate(x, y, w, h)); },
     [] { return KOVA_SLIDER.akt_anz; }, 40, false},
    {"dropdown",
     [](uint16_t x, uint16_t y, uint16_t w, uint16_t h) { return RectOf(KOVA_DropdownCreate(x, y, w, h)); },
     [] { return KOVA_DROPDOWN.akt_anz; }, 48, false},
    {"select button",
     [](uint16_t x, uint16_t y, uint16_t w, uint16_t h) { return RectOf(KOVA_SelectButtonCreate(x, y, w, h)); },
     [] { return KOVA_SELECTBTN.akt_anz; }, 44, false},
};

char hello[] = "Hello";

}  // namespace

// With no window there is no active window number, so the create calls have to return null. The
// RAM counter must stay at 0 as well: a refused call may not be charged for a record.
TEST_F(GuiTest, NothingIsCreatedBeforeAWindowExists) {
  for (const WidgetType& t : TYPES) {
    EXPECT_FALSE(t.create(10, 10, 30, 30).ok) << t.name;
    EXPECT_EQ(t.count(), 0) << t.name;
  }
  EXPECT_EQ(KOVA_TextCreateString(hello), nullptr);
  EXPECT_EQ(KOVA_GetUsedRam(), 0u);
}

TEST_F(GuiTest, EachTypeHoldsNinetyNineObjects) {
  KOVA_WindowCreateMain(1);
  // The main window's record, already counted before the first object is created.
  uint32_t ram = 20;
  for (const WidgetType& t : TYPES) {
    // All objects share one spot, as overlapping is no reason to refuse. ASSERT ends the test at
    // the first failure, and n + 1 names the object that could not be created.
    for (int n = 0; n < 99; n++) ASSERT_TRUE(t.create(10, 10, 30, 30).ok) << t.name << " #" << n + 1;
    EXPECT_FALSE(t.create(10, 10, 30, 30).ok) << t.name << " #100";
    EXPECT_EQ(t.count(), 99) << t.name;
    // The sum runs on over the types, since nothing is freed between them. Buttons add 99 * 36 =
    // 3564 and bring it to 3584, labels add 99 * 44 = 4356 and bring it to 7940. It is compared
    // after the refused 100th call, which must therefore add nothing.
    ram += 99 * t.ram;
    EXPECT_EQ(KOVA_GetUsedRam(), ram) << t.name;
  }
  // The limit counts per type: 99 texts still fit although the 15 tables before them are full.
  // They take the total from 56648 to 60212 bytes.
  for (int n = 0; n < 99; n++) ASSERT_NE(KOVA_TextCreateString(hello), nullptr);
  EXPECT_EQ(KOVA_TextCreateString(hello), nullptr);
  EXPECT_EQ(KOVA_GetUsedRam(), ram + 99 * 36);
}

TEST_F(GuiTest, PlacementOffsetsClipsAndRefuses) {
  const struct {
    const char* what;
    bool child;  // inside a child window at (20, 20)
    uint16_t x, y, w, h;  // square types take w as their size
    Placed rect, square;
  } cases[] = {
      {"child offset", true, 10, 170, 50, 25, {true, 30, 190, 50, 25}, {true, 30, 190, 50, 50}},
      {"clipped to width 2 is refused", false, 238, 0, 40, 20, {false, 0, 0, 0, 0}, {false, 0, 0, 0, 0}},
      {"clipped to width 10", false, 230, 0, 40, 20, {true, 230, 0, 10, 20}, {true, 230, 0, 10, 10}},
      {"square clipped at the bottom", false, 0, 300, 40, 10, {true, 0, 300, 40, 10}, {true, 0, 300, 20, 20}},
      {"corner off the screen", false, 240, 10, 20, 20, {false, 0, 0, 0, 0}, {false, 0, 0, 0, 0}},
      {"offset corner off the screen", true, 225, 10, 20, 20, {false, 0, 0, 0, 0}, {false, 0, 0, 0, 0}},
      // 65530 + 20 would be 14 in 16 bits: a corner outside the window.
      {"offset past 65535 does not wrap", true, 65530, 65530, 20, 20, {false, 0, 0, 0, 0}, {false, 0, 0, 0, 0}},
      {"offset past 65535 in x only", true, 65530, 10, 20, 20, {false, 0, 0, 0, 0}, {false, 0, 0, 0, 0}},
      {"5 x 5 is the smallest", false, 0, 0, 5, 5, {true, 0, 0, 5, 5}, {true, 0, 0, 5, 5}},
      {"4 pixels is refused", false, 0, 0, 30, 4, {false, 0, 0, 0, 0}, {true, 0, 0, 30, 30}},
  };
  for (const auto& c : cases) {
    for (const WidgetType& t : TYPES) {
      sim_board_reset();
      KOVA_Init();
      if (c.child) {
        KOVA_WindowCreateChild(2, 20, 20, 200, 200);
      } else {
        KOVA_WindowCreateMain(1);
      }
      const uint32_t ram = KOVA_GetUsedRam();
      const Placed e = t.square ? c.square : c.rect;
      const Placed p = t.create(c.x, c.y, c.w, c.h);
      EXPECT_EQ(p.ok, e.ok) << t.name << ": " << c.what;
      if (p.ok && e.ok) {
        EXPECT_EQ(p.x, e.x) << t.name << ": " << c.what;
        EXPECT_EQ(p.y, e.y) << t.name << ": " << c.what;
        EXPECT_EQ(p.w, e.w) << t.name << ": " << c.what;
        EXPECT_EQ(p.h, e.h) << t.name << ": " << c.what;
      }
      EXPECT_EQ(KOVA_GetUsedRam(), ram + (p.ok ? t.ram : 0)) << t.name << ": " << c.what;
    }
  }
}

TEST_F(GuiTest, ExhaustedHeapCreatesNothing) {
  KOVA_WindowCreateMain(1);
  // The window must exist before the heap is closed, or the create calls would fail for want of a
  // window. With the limit at the amount already in use, the next allocation fails.
  sim_set_heap_limit(sim_heap_used());
  for (const WidgetType& t : TYPES) {
    EXPECT_FALSE(t.create(10, 10, 30, 30).ok) << t.name;
    EXPECT_EQ(t.count(), 0) << t.name;
  }
  EXPECT_EQ(KOVA_TextCreateString(hello), nullptr);
  EXPECT_EQ(KOVA_GetUsedRam(), 20u);
}

namespace {

// The handlers get just the new state and no context pointer, so they record into this shared
// list. Its order is the order of the calls.
std::vector<std::string> events;
void OnButton(bool on) { events.push_back(on ? "button on" : "button off"); }
void OnCheckbox(bool on) { events.push_back(on ? "checkbox on" : "checkbox off"); }
void OnRadio(bool on) { events.push_back(on ? "radio on" : "radio off"); }

}  // namespace

TEST_F(GuiTest, AWindowWithAllSevenTypes) {
  // The list outlives a test run, so a repeated run in the same process would find the old
  // entries.
  events.clear();
  char caption[] = "Go";
  char title[] = "Seven";
  KOVA_WindowCreateMain(1);
  SPANEL_t* panel = KOVA_PanelCreate(0, 200, 240, 120);
  KOVA_PanelSetStyle(panel, STYLE_FLAT);
  KOVA_PanelSetColor(panel, 0x0000, 0x001F);
  KOVA_TextSetCursor(10, 10);
  KOVA_TextCreateString(title);
  SLABEL_t* label = KOVA_LabelCreate(10, 40, 120, 25);
  KOVA_LabelSetInt(label, 42);
  SBUTTON_t* button = KOVA_ButtonCreate(10, 80, 60, 30);
  KOVA_ButtonSetText(button, caption);
  KOVA_ButtonSetHandler(button, (void*)OnButton);
  SCHECKBOX_t* box = KOVA_CheckboxCreate(100, 80, 25);
  KOVA_CheckboxSetHandler(box, (void*)OnCheckbox);
  SRBTN_t* radio1 = KOVA_RadioButtonCreate(150, 80, 25);
  SRBTN_t* radio2 = KOVA_RadioButtonCreate(190, 80, 25);
  KOVA_RadioButtonSetHandler(radio2, (void*)OnRadio);
  // The tap on radio2 later has to switch this one off again. radio1 has no handler, so that
  // change leaves no entry in events.
  KOVA_RadioButtonSetAktiv(radio1);
  SLED_t* led = KOVA_LedCreate(20, 220, 25);
  KOVA_WindowShow(1);
  wait_ms(10);

  // Painting order: the panel lies beneath the LED.
  EXPECT_EQ(Pixel(200, 300), 0x001F);
  // The middle of the LED: 20 + 25 / 2 = 32 and 220 + 25 / 2 = 232.
  EXPECT_EQ(Pixel(32, 232), 0x03E0);  // LED off, dark green
  EXPECT_EQ(Pixel(5, 150), KOVA_COL_BACK);

  // The taps hit the middle of the button, the checkbox and radio2, for example 190 + 12 = 202 for
  // the last. One tap on the button gives two events, on and then off, while the other two report
  // one change each.
  tap(40, 95);
  tap(112, 92);
  tap(202, 92);
  EXPECT_EQ(events, std::vector<std::string>({"button on", "button off", "checkbox on", "radio on"}));
  EXPECT_TRUE(KOVA_CheckboxIsAktiv(box));
  EXPECT_FALSE(KOVA_RadioButtonIsAktiv(radio1));
  EXPECT_TRUE(KOVA_RadioButtonIsAktiv(radio2));

  KOVA_LedOn(led);
  KOVA_LabelSetInt(label, 43);
  wait_ms(10);
  EXPECT_EQ(Pixel(32, 232), 0x07E0);

  // After a full repaint everything is drawn again, the same way.
  const ScreenCopy before = CopyScreen();
  // Written straight to the simulated display, behind the library's back. A pixel that the repaint
  // leaves out keeps this colour and makes the two copies differ.
  sim_lcd_clear(0x1234);
  KOVA_ReDraw();
  const ScreenCopy after = CopyScreen();
  EXPECT_TRUE(before == after);
}

namespace {

// A font setter, the object it is tried on and where the object keeps its
// font. Every draw reads the font's size, and the list types' taps do.
struct FontSetter {
  // The object travels as a void pointer so that different record types fit into one table. The
  // three functions of a row must therefore agree on the type, as nothing checks the casts.
  const char* name;
  void* (*create)(void);
  void (*set)(void* obj, ZR_Font* font);
  ZR_Font* (*stored)(void* obj);
};

char caption[] = "Caption";

template <typename OBJ>
ZR_Font* StoredFont(void* obj) {
  return ((OBJ*)obj)->font;
}

// A list type's object with items, so that it takes taps.
template <typename OBJ>
OBJ* WithItems(OBJ* obj, void (*add)(OBJ*, const char*)) {
  for (const char* t : {"Alpha", "Beta", "Gamma"}) add(obj, t);
  return obj;
}

// The last row has no object: it passes the text defaults themselves and its setter ignores the
// pointer. It must stay last, because the check after the loop creates a text from the state this
// row leaves behind.
const FontSetter FONT_SETTERS[] = {
    {"button", [] { return (void*)KOVA_ButtonCreate(20, 20, 120, 40); },
     [](void* o, ZR_Font* f) { KOVA_ButtonSetFont((SBUTTON_t*)o, f); }, StoredFont<SBUTTON_t>},
    {"label", [] { return (void*)KOVA_LabelCreate(20, 20, 120, 40); },
     [](void* o, ZR_Font* f) { KOVA_LabelSetFont((SLABEL_t*)o, f); }, StoredFont<SLABEL_t>},
    {"text", [] { return (void*)KOVA_TextCreateString(caption); },
     [](void* o, ZR_Font* f) { KOVA_TextSetFont((STEXT_t*)o, f); }, StoredFont<STEXT_t>},
    {"listbox", [] { return (void*)WithItems(KOVA_ListboxCreate(20, 20, 120, 80), KOVA_ListboxAddItem); },
     [](void* o, ZR_Font* f) { KOVA_ListboxSetFont((SLISTBOX_t*)o, f); }, StoredFont<SLISTBOX_t>},
    {"select button",
     [] { return (void*)WithItems(KOVA_SelectButtonCreate(20, 20, 120, 40), KOVA_SelectButtonAddItem); },
     [](void* o, ZR_Font* f) { KOVA_SelectButtonSetFont((SSELECTBTN_t*)o, f); }, StoredFont<SSELECTBTN_t>},
    {"dropdown", [] { return (void*)WithItems(KOVA_DropdownCreate(20, 20, 120, 30), KOVA_DropdownAddItem); },
     [](void* o, ZR_Font* f) { KOVA_DropdownSetFont((SDROPDOWN_t*)o, f); }, StoredFont<SDROPDOWN_t>},
    {"integer edit", [] { return (void*)KOVA_IntEditCreate(20, 20, 120, 40); },
     [](void* o, ZR_Font* f) { KOVA_IntEditSetFont((SINTEDIT_t*)o, f); }, StoredFont<SINTEDIT_t>},
    {"float edit", [] { return (void*)KOVA_FloatEditCreate(20, 20, 120, 40); },
     [](void* o, ZR_Font* f) { KOVA_FloatEditSetFont((SFLOATEDIT_t*)o, f); }, StoredFont<SFLOATEDIT_t>},
    {"text default", [] { return (void*)&KOVA_TEXT.akt; }, [](void*, ZR_Font* f) { KOVA_TextSetDefFont(f); },
     [](void* o) { return ((STXT_DEF_t*)o)->font; }},
};

}  // namespace

// A null font is ignored as a null handle is: the object keeps its font,
// and drawing it and tapping it later still works.
// A font without width or height is refused as a null one is: the list
// types divide a tapped row by the font's height.
TEST_F(GuiTest, EveryFontSetterIgnoresANullOrEmptyFont) {
  static ZR_Font no_height = {Arial_7x10.table, 7, 0};
  static ZR_Font no_width = {Arial_7x10.table, 0, 10};
  for (const FontSetter& s : FONT_SETTERS) {
    for (ZR_Font* bad : {(ZR_Font*)nullptr, &no_height, &no_width}) {
      sim_board_reset();
      KOVA_Init();
      KOVA_WindowCreateMain(1);
      void* obj = s.create();
      ASSERT_NE(obj, nullptr) << s.name;
      s.set(obj, &Arial_7x10);
      wait_ms(10);
      s.set(obj, bad);
      EXPECT_EQ(s.stored(obj), &Arial_7x10) << s.name;
      KOVA_ReDraw();
      tap(80, 40);
      tap(80, 40);
      EXPECT_EQ(s.stored(obj), &Arial_7x10) << s.name;
    }
  }
  // New texts take the default font that was kept.
  EXPECT_EQ(KOVA_TextCreateString(caption)->font, &Arial_7x10);
}

// A touch that a list type takes but that changes nothing draws nothing:
// not one access reaches the display's bus, on the press or the release.
TEST_F(GuiTest, ATouchThatChangesNothingDrawsNothing) {
  const struct {
    const char* what;
    void (*make)(void);  // in main window 1, at (20, 40), drawn
    uint16_t x, y;
  } cases[] = {
      {"listbox scrolled up at the top", [] { WithItems(KOVA_ListboxCreate(20, 40, 120, 60), KOVA_ListboxAddItem); },
       130, 45},
      {"listbox scrolled down with the last item on top",
       [] {
         SLISTBOX_t* lb = WithItems(KOVA_ListboxCreate(20, 40, 120, 60), KOVA_ListboxAddItem);
         KOVA_ListboxSetFirstItemNr(lb, 2);
       },
       130, 95},
      {"listbox tap on the selected item",
       [] {
         SLISTBOX_t* lb = WithItems(KOVA_ListboxCreate(20, 40, 120, 60), KOVA_ListboxAddItem);
         KOVA_ListboxSetAktivItemNr(lb, 0);
       },
       50, 45},
      {"select button back at the first item",
       [] { WithItems(KOVA_SelectButtonCreate(20, 40, 120, 30), KOVA_SelectButtonAddItem); }, 30, 55},
      {"select button on at the last item",
       [] {
         SSELECTBTN_t* sb = WithItems(KOVA_SelectButtonCreate(20, 40, 120, 30), KOVA_SelectButtonAddItem);
         KOVA_SelectButtonSetAktivItemNr(sb, 2);
       },
       130, 55},
      {"open dropdown tap on the selected row",
       [] {
         SDROPDOWN_t* dd = WithItems(KOVA_DropdownCreate(20, 40, 120, 25), KOVA_DropdownAddItem);
         KOVA_DropdownSetExpand(dd, true);
       },
       50, 70},
      {"cut dropdown list scrolled up at the top",
       [] {
         SDROPDOWN_t* dd = KOVA_DropdownCreate(20, 260, 120, 25);
         WithItems(dd, KOVA_DropdownAddItem);
         WithItems(dd, KOVA_DropdownAddItem);
         KOVA_DropdownSetExpand(dd, true);
       },
       130, 290},
  };
  for (const auto& c : cases) {
    sim_board_reset();
    KOVA_Init();
    KOVA_WindowCreateMain(1);
    c.make();
    wait_ms(10);
    ASSERT_TRUE(KOVA_PassIdle()) << c.what;
    sim_lcd_reset_counters();
    tap(c.x, c.y);
    const sim_lcd_counters_t n = sim_lcd_counters();
    EXPECT_EQ(n.index_writes + n.data_writes + n.data_reads, 0u) << c.what;
  }
}

// ---- UTF-8 texts -------------------------------------------------------------

namespace {

// Arial_10x15 with four more code points, of two, two, three and four
// bytes in UTF-8, whose glyphs are those of x, y, z and w: a widget that
// lays out the UTF-8 text by its characters paints it exactly as the
// ASCII text "xyzw".
const uint16_t* AsciiGlyph(char c) { return Arial_10x15_Table + (c - 32) * 15; }
const ZR_FontRange MIXED_RANGES[] = {
    {0xE4, 1, AsciiGlyph('x')}, {0xB0, 1, AsciiGlyph('y')}, {0x20AC, 1, AsciiGlyph('z')},
    {0x1F600, 1, AsciiGlyph('w')}, {0, 0, nullptr}};
ZR_Font mixed = {Arial_10x15_Table, 10, 15, MIXED_RANGES};
char ascii_text[] = "xyzw";
char utf8_text[] = "\xC3\xA4\xC2\xB0\xE2\x82\xAC\xF0\x9F\x98\x80";  // a-umlaut, degree, euro, a face

// Whether the band of rows y .. y + h - 1 shows the same as the band `dy` rows lower.
::testing::AssertionResult SameBands(int y, int h, int dy) {
  for (int yy = y; yy < y + h; yy++)
    for (int x = 0; x < SIM_LCD_W; x++)
      if (sim_lcd_frame()[yy * SIM_LCD_W + x] != sim_lcd_frame()[(yy + dy) * SIM_LCD_W + x])
        return ::testing::AssertionFailure() << "(" << x << "," << yy << ") differs from (" << x << "," << yy + dy
                                             << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace

TEST_F(GuiTest, UTF8TextsAreLaidOutByCharactersNotBytes) {
  // Each widget is made twice in one window, with the ASCII text in the
  // upper band and the UTF-8 text of as many characters 160 rows lower;
  // the two bands must match pixel for pixel. Some sit across the right
  // edge, where the screen layer cuts the text cell by cell.
  const struct {
    const char* what;
    void (*make)(uint16_t y, const char* txt);
  } cases[] = {
      {"button, centred",
       [](uint16_t y, const char* txt) {
         SBUTTON_t* b = KOVA_ButtonCreate(10, y, 100, 30);
         KOVA_ButtonSetFont(b, &mixed);
         KOVA_ButtonSetText(b, txt);
       }},
      {"label, right-aligned",
       [](uint16_t y, const char* txt) {
         SLABEL_t* l = KOVA_LabelCreate(120, y, 110, 25);
         KOVA_LabelSetFont(l, &mixed);
         KOVA_LabelSetAlignment(l, SLABEL_ALIGN_RIGHT);
         KOVA_LabelSetText(l, txt);
       }},
      {"label, centred across the right edge",
       [](uint16_t y, const char* txt) {
         SLABEL_t* l = KOVA_LabelCreate(215, y + 30, 25, 20);
         KOVA_LabelSetFont(l, &mixed);
         KOVA_LabelSetText(l, txt);
       }},
      {"listbox item",
       [](uint16_t y, const char* txt) {
         SLISTBOX_t* l = KOVA_ListboxCreate(10, y + 40, 100, 40);
         KOVA_ListboxSetFont(l, &mixed);
         KOVA_ListboxAddItem(l, txt);
         KOVA_ListboxAddItem(l, txt);
         KOVA_ListboxSetAktivItemNr(l, 1);
       }},
      {"select button, centred",
       [](uint16_t y, const char* txt) {
         SSELECTBTN_t* s = KOVA_SelectButtonCreate(120, y + 60, 110, 30);
         KOVA_SelectButtonSetFont(s, &mixed);
         KOVA_SelectButtonAddItem(s, txt);
       }},
      {"dropdown",
       [](uint16_t y, const char* txt) {
         SDROPDOWN_t* d = KOVA_DropdownCreate(10, y + 90, 100, 25);
         KOVA_DropdownSetFont(d, &mixed);
         KOVA_DropdownAddItem(d, txt);
       }},
      {"text objects: the cursor moves on by characters",
       [](uint16_t y, const char* txt) {
         KOVA_TextSetDefFont(&mixed);
         KOVA_TextSetCursor(120, (uint16_t)(y + 100));
         KOVA_TextCreateString(txt);
         KOVA_TextCreateString(ascii_text);
         KOVA_TextSetCursor(200, (uint16_t)(y + 120));  // past the right edge: to the next line
         KOVA_TextCreateString(txt);
         KOVA_TextCreateString(ascii_text);
       }},
  };
  for (const auto& c : cases) {
    KOVA_Init();
    KOVA_WindowCreateMain(1);
    c.make(0, ascii_text);
    c.make(160, utf8_text);
    KOVA_WindowShow(1);
    wait_ms(10);
    EXPECT_TRUE(SameBands(0, 160, 160)) << c.what;
    EXPECT_GT(CountOf(0x0000), 0) << c.what;  // some text was drawn
  }
}
