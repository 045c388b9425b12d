// SPDX-License-Identifier: MIT
// The player: the list of calls of a checked description made on the
// running library. Each library function the table names has one entry
// here that converts the values to its parameters; a window whose create
// fails ends its builder, as in the generated code.
#include <cstring>
#include <deque>
#include <string>
#include <vector>

#include "kovagen_calls.h"
#include "kovagen_player.h"
#include "kova_button.h"
#include "kova_checkbox.h"
#include "kova_dropdown.h"
#include "kova_floatedit.h"
#include "kova_gauge.h"
#include "kova_graph.h"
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
#include "kova_window.h"
#include "zr_font.h"
#include "zr_image.h"

namespace {

// The arguments of one call, passed as a pointer to the first with no count beside it. A table row
// reads the fixed positions its function takes, so the list must hold at least that many values: a
// row that uses a[4] needs five.
typedef const kovagen_value_t* V;

// P_Font picks from here by position, so the order carries the meaning: 0 is Arial_7x10, 3 its
// Latin1 variant and 6 Digits_24x40. A font put in the middle shifts the positions after it, so
// the list of names has to change in the same place.
ZR_Font* const FONTS[] = {&Arial_7x10,        &Arial_10x15,        &Arial_13x19, &Arial_7x10_Latin1,
                          &Arial_10x15_Latin1, &Arial_13x19_Latin1, &Digits_24x40};
// Picked by position in P_Picture, as the fonts are: 0 is Emo2_Image, 1 Btn1_Image and 2
// Btn2_Image.
ZR_Image* const PICTURES[] = {&Emo2_Image, &Btn1_Image, &Btn2_Image};
// This checks the lengths and not the order: two fonts swapped above still compile but show the
// wrong typeface. Whoever adds a font or a picture raises the 7 or the 3 here together with the
// array.
static_assert(sizeof(FONTS) / sizeof(FONTS[0]) == 7 && sizeof(PICTURES) / sizeof(PICTURES[0]) == 3,
              "one pointer per name of kovagen_table.cpp");

// The handlers a played description names: they do nothing.
void P_NoBool(bool) {}
// The parameter type has to be the one the widget's handler is called with. The pointer travels as
// void*, so the compiler cannot compare the two, and calling a function through a different
// signature is undefined even when its body is empty.
void P_NoIndex(uint16_t) {}
void P_NoInt(int32_t) {}
void P_NoFloat(float) {}

// Chooses the do-nothing function by the text of `c_type`, which must be a valid C string because
// strcmp reads it. A handler's name plays no part here: two handlers with the same parameter type
// get the same function. The result is void* because the rows hand it to the library's SetHandler
// functions in that form.
void* P_Handler(const kovagen_value_t& v) {
  if (strcmp(v.c_type, "bool") == 0) return reinterpret_cast<void*>(P_NoBool);
  if (strcmp(v.c_type, "uint16_t") == 0) return reinterpret_cast<void*>(P_NoIndex);
  if (strcmp(v.c_type, "int32_t") == 0) return reinterpret_cast<void*>(P_NoInt);
  // What matches none of the three names above ends here, so "float" is taken by default and not
  // compared. A further handler type needs its own line before this one, or it would receive a
  // function with a float parameter.
  return reinterpret_cast<void*>(P_NoFloat);
}

// The index is used as it comes, so it must already lie in 0 to 6; the value is expected to come
// from a checked description.
ZR_Font* P_Font(const kovagen_value_t& v) { return FONTS[v.i]; }
// The same precondition as for fonts, with the range 0 to 2.
ZR_Image* P_Picture(const kovagen_value_t& v) { return PICTURES[v.i]; }
// The cast keeps the low 16 bits, so a value outside 0 to 65535 would change without notice: 70000
// would become 4464. Ranges therefore have to be settled before a value reaches the player.
uint16_t U16(const kovagen_value_t& v) { return (uint16_t)v.i; }
// Keeps the low 8 bits: 255 passes unchanged, while 300 would arrive as 44.
uint8_t U8(const kovagen_value_t& v) { return (uint8_t)v.i; }
int32_t I32(const kovagen_value_t& v) { return (int32_t)v.i; }
// Compares the whole integer with zero before anything is narrowed, so 256 counts as true, where a
// trip through U8 would have made it 0.
bool B(const kovagen_value_t& v) { return v.i != 0; }
// A plain cast with no look at whether the number is a defined style; style bits that were
// combined in the integer pass through together.
STYLE_TYP_t S(const kovagen_value_t& v) { return (STYLE_TYP_t)v.i; }

// The texts a played screen shows must outlive the call: the widgets keep
// the pointer. They stay here, where a later text does not move them, until
// the next play, which starts on a library made afresh.
std::deque<std::string> g_texts;

// Stores a copy of the text and returns a pointer to that copy, good until g_texts is cleared. A
// deque leaves its existing elements in place when one is added at the end; a vector would move
// its strings as it grows, and the characters of a short string can lie inside the string object
// itself, so pointers handed out earlier would dangle.
const char* P_Keep(const std::string& s) {
  g_texts.push_back(s);
  return g_texts.back().c_str();
}
// The copy is needed because the value may be gone long before the widget is: kovagen_play holds
// the description in a local variable, and a pointer into `v.s` would dangle as soon as it
// returned. The same text used twice is stored twice.
const char* T(const kovagen_value_t& v) { return P_Keep(v.s); }

// One row of the table below: a library function's name and the adapter that calls it. The
// adapters share one signature, so functions with quite different parameters can be called through
// the same pointer.
struct play_t {
  // The key of the row, compared by content in P_Find, so the caller's name need not be the same
  // pointer.
  const char* fn;
  // Returns the new record for a create, `obj` itself for a setter and null for the cursor call.
  // The pointer has room for no captured state, so an adapter must be a lambda without captures;
  // what it needs comes in through `obj` and `a`.
  void* (*call)(void* obj, V a);
};

// Gives a row its typed object back from the void* that the shared signature forces on it.
template <typename OBJ>
OBJ* O(void* obj) {
  // Nothing is checked at run time: the pointer must have come from a create that returned this
  // very type. A label's record given to a button's setter would compile and then be read with the
  // wrong layout, so the pairing of object and function has to be right in the list of calls.
  return static_cast<OBJ*>(obj);
}

// To make a function playable, add a row here; its place does not matter, since the lookup goes by
// name, though of two rows with one name the first would win. Creates ignore `obj`, and setters
// return it. The conversion has to fit the library's parameter: KOVA_ListboxSetAktivItemNr casts
// to int16_t because U16 would turn -1 into 65535, and float parameters take `f` directly instead
// of going through an integer. Texts go through T and handlers through P_Handler, never as raw
// pointers from the value.
const play_t PLAY[] = {
    // Windows, the cursor and the creates: they return the new record.
    {"KOVA_WindowCreateMain", [](void*, V a) -> void* { return KOVA_WindowCreateMain(U16(a[0])); }},
    {"KOVA_WindowCreateChild",
     [](void*, V a) -> void* { return KOVA_WindowCreateChild(U16(a[0]), U16(a[1]), U16(a[2]), U16(a[3]), U16(a[4])); }},
    {"KOVA_WindowSetStyle", [](void* o, V a) -> void* { KOVA_WindowSetStyle(O<SWINDOW_t>(o), S(a[0])); return o; }},
    {"KOVA_WindowSetFrameSize", [](void* o, V a) -> void* { KOVA_WindowSetFrameSize(O<SWINDOW_t>(o), U8(a[0])); return o; }},
    {"KOVA_WindowSetColor", [](void* o, V a) -> void* { KOVA_WindowSetColor(O<SWINDOW_t>(o), U16(a[0]), U16(a[1])); return o; }},
    {"KOVA_TextSetCursor", [](void*, V a) -> void* { KOVA_TextSetCursor(U16(a[0]), U16(a[1])); return nullptr; }},
    {"KOVA_ButtonCreate", [](void*, V a) -> void* { return KOVA_ButtonCreate(U16(a[0]), U16(a[1]), U16(a[2]), U16(a[3])); }},
    {"KOVA_LabelCreate", [](void*, V a) -> void* { return KOVA_LabelCreate(U16(a[0]), U16(a[1]), U16(a[2]), U16(a[3])); }},
    {"KOVA_TextCreateString", [](void*, V a) -> void* { return KOVA_TextCreateString(T(a[0])); }},
    {"KOVA_TextCreateInt", [](void*, V a) -> void* { return KOVA_TextCreateInt(I32(a[0]), U8(a[1]), B(a[2])); }},
    {"KOVA_TextCreateFloat", [](void*, V a) -> void* { return KOVA_TextCreateFloat(a[0].f, U8(a[1]), B(a[2])); }},
    {"KOVA_CheckboxCreate", [](void*, V a) -> void* { return KOVA_CheckboxCreate(U16(a[0]), U16(a[1]), U16(a[2])); }},
    {"KOVA_RadioButtonCreate", [](void*, V a) -> void* { return KOVA_RadioButtonCreate(U16(a[0]), U16(a[1]), U16(a[2])); }},
    {"KOVA_LedCreate", [](void*, V a) -> void* { return KOVA_LedCreate(U16(a[0]), U16(a[1]), U16(a[2])); }},
    {"KOVA_PanelCreate", [](void*, V a) -> void* { return KOVA_PanelCreate(U16(a[0]), U16(a[1]), U16(a[2]), U16(a[3])); }},
    {"KOVA_PictureCreate", [](void*, V a) -> void* { return KOVA_PictureCreate(U16(a[0]), U16(a[1]), U16(a[2]), U16(a[3])); }},
    {"KOVA_GaugeCreate", [](void*, V a) -> void* { return KOVA_GaugeCreate(U16(a[0]), U16(a[1]), U16(a[2]), U16(a[3])); }},
    {"KOVA_GraphCreate", [](void*, V a) -> void* { return KOVA_GraphCreate(U16(a[0]), U16(a[1]), U16(a[2]), U16(a[3])); }},
    {"KOVA_SliderCreate", [](void*, V a) -> void* { return KOVA_SliderCreate(U16(a[0]), U16(a[1]), U16(a[2]), U16(a[3])); }},
    {"KOVA_ListboxCreate", [](void*, V a) -> void* { return KOVA_ListboxCreate(U16(a[0]), U16(a[1]), U16(a[2]), U16(a[3])); }},
    {"KOVA_SelectButtonCreate",
     [](void*, V a) -> void* { return KOVA_SelectButtonCreate(U16(a[0]), U16(a[1]), U16(a[2]), U16(a[3])); }},
    {"KOVA_DropdownCreate", [](void*, V a) -> void* { return KOVA_DropdownCreate(U16(a[0]), U16(a[1]), U16(a[2]), U16(a[3])); }},
    {"KOVA_IntEditCreate", [](void*, V a) -> void* { return KOVA_IntEditCreate(U16(a[0]), U16(a[1]), U16(a[2]), U16(a[3])); }},
    {"KOVA_FloatEditCreate", [](void*, V a) -> void* { return KOVA_FloatEditCreate(U16(a[0]), U16(a[1]), U16(a[2]), U16(a[3])); }},

    // Button.
    {"KOVA_ButtonSetText", [](void* o, V a) -> void* { KOVA_ButtonSetText(O<SBUTTON_t>(o), T(a[0])); return o; }},
    {"KOVA_ButtonSetMode", [](void* o, V a) -> void* { KOVA_ButtonSetMode(O<SBUTTON_t>(o), (SBUTTON_MODE_t)a[0].i); return o; }},
    {"KOVA_ButtonSetStyle", [](void* o, V a) -> void* { KOVA_ButtonSetStyle(O<SBUTTON_t>(o), S(a[0])); return o; }},
    {"KOVA_ButtonSetFrameSize", [](void* o, V a) -> void* { KOVA_ButtonSetFrameSize(O<SBUTTON_t>(o), U8(a[0])); return o; }},
    {"KOVA_ButtonSetColor", [](void* o, V a) -> void* { KOVA_ButtonSetColor(O<SBUTTON_t>(o), U16(a[0]), U16(a[1])); return o; }},
    {"KOVA_ButtonSetFont", [](void* o, V a) -> void* { KOVA_ButtonSetFont(O<SBUTTON_t>(o), P_Font(a[0])); return o; }},
    {"KOVA_ButtonSetAktiv", [](void* o, V a) -> void* { KOVA_ButtonSetAktiv(O<SBUTTON_t>(o), B(a[0])); return o; }},
    {"KOVA_ButtonSetHandler", [](void* o, V a) -> void* { KOVA_ButtonSetHandler(O<SBUTTON_t>(o), P_Handler(a[0])); return o; }},

    // Label.
    {"KOVA_LabelSetText", [](void* o, V a) -> void* { KOVA_LabelSetText(O<SLABEL_t>(o), T(a[0])); return o; }},
    {"KOVA_LabelSetInt", [](void* o, V a) -> void* { KOVA_LabelSetInt(O<SLABEL_t>(o), I32(a[0])); return o; }},
    {"KOVA_LabelSetFloat", [](void* o, V a) -> void* { KOVA_LabelSetFloat(O<SLABEL_t>(o), a[0].f); return o; }},
    {"KOVA_LabelSetNumFormat", [](void* o, V a) -> void* { KOVA_LabelSetNumFormat(O<SLABEL_t>(o), U8(a[0]), B(a[1])); return o; }},
    {"KOVA_LabelSetStyle", [](void* o, V a) -> void* { KOVA_LabelSetStyle(O<SLABEL_t>(o), S(a[0])); return o; }},
    {"KOVA_LabelSetPanelVisible", [](void* o, V a) -> void* { KOVA_LabelSetPanelVisible(O<SLABEL_t>(o), B(a[0])); return o; }},
    {"KOVA_LabelSetFrameSize", [](void* o, V a) -> void* { KOVA_LabelSetFrameSize(O<SLABEL_t>(o), U8(a[0])); return o; }},
    {"KOVA_LabelSetColor",
     [](void* o, V a) -> void* { KOVA_LabelSetColor(O<SLABEL_t>(o), U16(a[0]), U16(a[1]), U16(a[2])); return o; }},
    {"KOVA_LabelSetFont", [](void* o, V a) -> void* { KOVA_LabelSetFont(O<SLABEL_t>(o), P_Font(a[0])); return o; }},
    {"KOVA_LabelSetAlignment",
     [](void* o, V a) -> void* { KOVA_LabelSetAlignment(O<SLABEL_t>(o), (SLABEL_ALIGN_t)a[0].i); return o; }},

    // Text objects.
    {"KOVA_TextSetColor", [](void* o, V a) -> void* { KOVA_TextSetColor(O<STEXT_t>(o), U16(a[0]), U16(a[1])); return o; }},
    {"KOVA_TextSetFont", [](void* o, V a) -> void* { KOVA_TextSetFont(O<STEXT_t>(o), P_Font(a[0])); return o; }},

    // Checkbox and radio button.
    {"KOVA_CheckboxSetStyle", [](void* o, V a) -> void* { KOVA_CheckboxSetStyle(O<SCHECKBOX_t>(o), S(a[0])); return o; }},
    {"KOVA_CheckboxSetFrameSize", [](void* o, V a) -> void* { KOVA_CheckboxSetFrameSize(O<SCHECKBOX_t>(o), U8(a[0])); return o; }},
    {"KOVA_CheckboxSetColor",
     [](void* o, V a) -> void* { KOVA_CheckboxSetColor(O<SCHECKBOX_t>(o), U16(a[0]), U16(a[1])); return o; }},
    {"KOVA_CheckboxSetAktiv", [](void* o, V a) -> void* { KOVA_CheckboxSetAktiv(O<SCHECKBOX_t>(o), B(a[0])); return o; }},
    {"KOVA_CheckboxSetHandler",
     [](void* o, V a) -> void* { KOVA_CheckboxSetHandler(O<SCHECKBOX_t>(o), P_Handler(a[0])); return o; }},
    {"KOVA_RadioButtonSetGroup", [](void* o, V a) -> void* { KOVA_RadioButtonSetGroup(O<SRBTN_t>(o), U16(a[0])); return o; }},
    {"KOVA_RadioButtonSetStyle", [](void* o, V a) -> void* { KOVA_RadioButtonSetStyle(O<SRBTN_t>(o), S(a[0])); return o; }},
    {"KOVA_RadioButtonSetFrameSize",
     [](void* o, V a) -> void* { KOVA_RadioButtonSetFrameSize(O<SRBTN_t>(o), U8(a[0])); return o; }},
    {"KOVA_RadioButtonSetColor",
     [](void* o, V a) -> void* { KOVA_RadioButtonSetColor(O<SRBTN_t>(o), U16(a[0]), U16(a[1])); return o; }},
    {"KOVA_RadioButtonSetAktiv", [](void* o, V) -> void* { KOVA_RadioButtonSetAktiv(O<SRBTN_t>(o)); return o; }},
    {"KOVA_RadioButtonSetHandler",
     [](void* o, V a) -> void* { KOVA_RadioButtonSetHandler(O<SRBTN_t>(o), P_Handler(a[0])); return o; }},

    // LED and panel.
    {"KOVA_LedSetTyp", [](void* o, V a) -> void* { KOVA_LedSetTyp(O<SLED_t>(o), (SLED_TYP_t)a[0].i); return o; }},
    {"KOVA_LedSetStyle", [](void* o, V a) -> void* { KOVA_LedSetStyle(O<SLED_t>(o), S(a[0])); return o; }},
    {"KOVA_LedSetFrameSize", [](void* o, V a) -> void* { KOVA_LedSetFrameSize(O<SLED_t>(o), U8(a[0])); return o; }},
    {"KOVA_LedSetColor",
     [](void* o, V a) -> void* { KOVA_LedSetColor(O<SLED_t>(o), U16(a[0]), U16(a[1]), U16(a[2])); return o; }},
    {"KOVA_LedSetAktiv", [](void* o, V a) -> void* { KOVA_LedSetAktiv(O<SLED_t>(o), B(a[0])); return o; }},
    {"KOVA_PanelSetStyle", [](void* o, V a) -> void* { KOVA_PanelSetStyle(O<SPANEL_t>(o), S(a[0])); return o; }},
    {"KOVA_PanelSetFrameSize", [](void* o, V a) -> void* { KOVA_PanelSetFrameSize(O<SPANEL_t>(o), U8(a[0])); return o; }},
    {"KOVA_PanelSetColor", [](void* o, V a) -> void* { KOVA_PanelSetColor(O<SPANEL_t>(o), U16(a[0]), U16(a[1])); return o; }},

    // Picture.
    {"KOVA_PictureSetMode",
     [](void* o, V a) -> void* { KOVA_PictureSetMode(O<SPICTURE_t>(o), (SPICTURE_MODE_t)a[0].i); return o; }},
    {"KOVA_PictureSetImage1", [](void* o, V a) -> void* { KOVA_PictureSetImage1(O<SPICTURE_t>(o), P_Picture(a[0])); return o; }},
    {"KOVA_PictureSetImage2", [](void* o, V a) -> void* { KOVA_PictureSetImage2(O<SPICTURE_t>(o), P_Picture(a[0])); return o; }},
    {"KOVA_PictureSetAktiv", [](void* o, V a) -> void* { KOVA_PictureSetAktiv(O<SPICTURE_t>(o), B(a[0])); return o; }},
    {"KOVA_PictureSetHandler",
     [](void* o, V a) -> void* { KOVA_PictureSetHandler(O<SPICTURE_t>(o), P_Handler(a[0])); return o; }},

    // Gauge and graph.
    {"KOVA_GaugeSetTyp", [](void* o, V a) -> void* { KOVA_GaugeSetTyp(O<SGAUGE_t>(o), (SGAUGE_TYP_t)a[0].i); return o; }},
    {"KOVA_GaugeSetStyle", [](void* o, V a) -> void* { KOVA_GaugeSetStyle(O<SGAUGE_t>(o), S(a[0])); return o; }},
    {"KOVA_GaugeSetFrameSize", [](void* o, V a) -> void* { KOVA_GaugeSetFrameSize(O<SGAUGE_t>(o), U8(a[0])); return o; }},
    {"KOVA_GaugeSetColor", [](void* o, V a) -> void* { KOVA_GaugeSetColor(O<SGAUGE_t>(o), U16(a[0]), U16(a[1])); return o; }},
    {"KOVA_GaugeSetMinMax", [](void* o, V a) -> void* { KOVA_GaugeSetMinMax(O<SGAUGE_t>(o), I32(a[0]), I32(a[1])); return o; }},
    {"KOVA_GaugeSetValue", [](void* o, V a) -> void* { KOVA_GaugeSetValue(O<SGAUGE_t>(o), I32(a[0])); return o; }},
    {"KOVA_GraphSetStyle", [](void* o, V a) -> void* { KOVA_GraphSetStyle(O<SGRAPH_t>(o), S(a[0])); return o; }},
    {"KOVA_GraphSetFrameSize", [](void* o, V a) -> void* { KOVA_GraphSetFrameSize(O<SGRAPH_t>(o), U8(a[0])); return o; }},
    {"KOVA_GraphSetColor", [](void* o, V a) -> void* { KOVA_GraphSetColor(O<SGRAPH_t>(o), U16(a[0]), U16(a[1])); return o; }},
    {"KOVA_GraphCreateDataArray",
     [](void* o, V a) -> void* { KOVA_GraphCreateDataArray(O<SGRAPH_t>(o), U8(a[0]), U16(a[1])); return o; }},
    {"KOVA_GraphSetCHValue",
     [](void* o, V a) -> void* { KOVA_GraphSetCHValue(O<SGRAPH_t>(o), U8(a[0]), U16(a[1]), U8(a[2])); return o; }},
    {"KOVA_GraphSetCHVisible", [](void* o, V a) -> void* { KOVA_GraphSetCHVisible(O<SGRAPH_t>(o), U8(a[0]), B(a[1])); return o; }},
    {"KOVA_GraphSetCHColor", [](void* o, V a) -> void* { KOVA_GraphSetCHColor(O<SGRAPH_t>(o), U8(a[0]), U16(a[1])); return o; }},

    // Slider.
    {"KOVA_SliderSetTyp", [](void* o, V a) -> void* { KOVA_SliderSetTyp(O<SSLIDER_t>(o), (SSLIDER_TYP_t)a[0].i); return o; }},
    {"KOVA_SliderSetStyle", [](void* o, V a) -> void* { KOVA_SliderSetStyle(O<SSLIDER_t>(o), S(a[0])); return o; }},
    {"KOVA_SliderSetArrowVisible", [](void* o, V a) -> void* { KOVA_SliderSetArrowVisible(O<SSLIDER_t>(o), B(a[0])); return o; }},
    {"KOVA_SliderSetFrameSize", [](void* o, V a) -> void* { KOVA_SliderSetFrameSize(O<SSLIDER_t>(o), U8(a[0])); return o; }},
    {"KOVA_SliderSetColor", [](void* o, V a) -> void* { KOVA_SliderSetColor(O<SSLIDER_t>(o), U16(a[0]), U16(a[1])); return o; }},
    {"KOVA_SliderSetMinMax", [](void* o, V a) -> void* { KOVA_SliderSetMinMax(O<SSLIDER_t>(o), I32(a[0]), I32(a[1])); return o; }},
    {"KOVA_SliderSetStep", [](void* o, V a) -> void* { KOVA_SliderSetStep(O<SSLIDER_t>(o), U16(a[0])); return o; }},
    {"KOVA_SliderSetValue", [](void* o, V a) -> void* { KOVA_SliderSetValue(O<SSLIDER_t>(o), I32(a[0])); return o; }},
    {"KOVA_SliderSetHandler", [](void* o, V a) -> void* { KOVA_SliderSetHandler(O<SSLIDER_t>(o), P_Handler(a[0])); return o; }},

    // Listbox.
    {"KOVA_ListboxSetStyle", [](void* o, V a) -> void* { KOVA_ListboxSetStyle(O<SLISTBOX_t>(o), S(a[0])); return o; }},
    {"KOVA_ListboxSetFrameSize", [](void* o, V a) -> void* { KOVA_ListboxSetFrameSize(O<SLISTBOX_t>(o), U8(a[0])); return o; }},
    {"KOVA_ListboxSetSliderSize", [](void* o, V a) -> void* { KOVA_ListboxSetSliderSize(O<SLISTBOX_t>(o), U8(a[0])); return o; }},
    {"KOVA_ListboxSetSliderVisible",
     [](void* o, V a) -> void* { KOVA_ListboxSetSliderVisible(O<SLISTBOX_t>(o), B(a[0])); return o; }},
    {"KOVA_ListboxSetColor",
     [](void* o, V a) -> void* { KOVA_ListboxSetColor(O<SLISTBOX_t>(o), U16(a[0]), U16(a[1]), U16(a[2])); return o; }},
    {"KOVA_ListboxSetFont", [](void* o, V a) -> void* { KOVA_ListboxSetFont(O<SLISTBOX_t>(o), P_Font(a[0])); return o; }},
    {"KOVA_ListboxAddItem", [](void* o, V a) -> void* { KOVA_ListboxAddItem(O<SLISTBOX_t>(o), T(a[0])); return o; }},
    {"KOVA_ListboxSetAktivItemNr",
     [](void* o, V a) -> void* { KOVA_ListboxSetAktivItemNr(O<SLISTBOX_t>(o), (int16_t)a[0].i); return o; }},
    {"KOVA_ListboxSetFirstItemNr",
     [](void* o, V a) -> void* { KOVA_ListboxSetFirstItemNr(O<SLISTBOX_t>(o), U16(a[0])); return o; }},
    {"KOVA_ListboxSetHandler", [](void* o, V a) -> void* { KOVA_ListboxSetHandler(O<SLISTBOX_t>(o), P_Handler(a[0])); return o; }},

    // Select button.
    {"KOVA_SelectButtonSetTyp",
     [](void* o, V a) -> void* { KOVA_SelectButtonSetTyp(O<SSELECTBTN_t>(o), (SSELECTBTN_TYP_t)a[0].i); return o; }},
    {"KOVA_SelectButtonSetStyle", [](void* o, V a) -> void* { KOVA_SelectButtonSetStyle(O<SSELECTBTN_t>(o), S(a[0])); return o; }},
    {"KOVA_SelectButtonSetArrowVisible",
     [](void* o, V a) -> void* { KOVA_SelectButtonSetArrowVisible(O<SSELECTBTN_t>(o), B(a[0])); return o; }},
    {"KOVA_SelectButtonSetFrameSize",
     [](void* o, V a) -> void* { KOVA_SelectButtonSetFrameSize(O<SSELECTBTN_t>(o), U8(a[0])); return o; }},
    {"KOVA_SelectButtonSetColor",
     [](void* o, V a) -> void* { KOVA_SelectButtonSetColor(O<SSELECTBTN_t>(o), U16(a[0]), U16(a[1]), U16(a[2])); return o; }},
    {"KOVA_SelectButtonSetFont", [](void* o, V a) -> void* { KOVA_SelectButtonSetFont(O<SSELECTBTN_t>(o), P_Font(a[0])); return o; }},
    {"KOVA_SelectButtonAddItem", [](void* o, V a) -> void* { KOVA_SelectButtonAddItem(O<SSELECTBTN_t>(o), T(a[0])); return o; }},
    {"KOVA_SelectButtonSetAktivItemNr",
     [](void* o, V a) -> void* { KOVA_SelectButtonSetAktivItemNr(O<SSELECTBTN_t>(o), U16(a[0])); return o; }},
    {"KOVA_SelectButtonSetHandler",
     [](void* o, V a) -> void* { KOVA_SelectButtonSetHandler(O<SSELECTBTN_t>(o), P_Handler(a[0])); return o; }},

    // Dropdown.
    {"KOVA_DropdownSetStyle", [](void* o, V a) -> void* { KOVA_DropdownSetStyle(O<SDROPDOWN_t>(o), S(a[0])); return o; }},
    {"KOVA_DropdownSetArrowVisible",
     [](void* o, V a) -> void* { KOVA_DropdownSetArrowVisible(O<SDROPDOWN_t>(o), B(a[0])); return o; }},
    {"KOVA_DropdownSetFrameSize", [](void* o, V a) -> void* { KOVA_DropdownSetFrameSize(O<SDROPDOWN_t>(o), U8(a[0])); return o; }},
    {"KOVA_DropdownSetColor",
     [](void* o, V a) -> void* { KOVA_DropdownSetColor(O<SDROPDOWN_t>(o), U16(a[0]), U16(a[1]), U16(a[2])); return o; }},
    {"KOVA_DropdownSetFont", [](void* o, V a) -> void* { KOVA_DropdownSetFont(O<SDROPDOWN_t>(o), P_Font(a[0])); return o; }},
    {"KOVA_DropdownAddItem", [](void* o, V a) -> void* { KOVA_DropdownAddItem(O<SDROPDOWN_t>(o), T(a[0])); return o; }},
    {"KOVA_DropdownSetAktivItemNr",
     [](void* o, V a) -> void* { KOVA_DropdownSetAktivItemNr(O<SDROPDOWN_t>(o), U16(a[0])); return o; }},
    {"KOVA_DropdownSetExpand", [](void* o, V a) -> void* { KOVA_DropdownSetExpand(O<SDROPDOWN_t>(o), B(a[0])); return o; }},
    {"KOVA_DropdownSetHandler",
     [](void* o, V a) -> void* { KOVA_DropdownSetHandler(O<SDROPDOWN_t>(o), P_Handler(a[0])); return o; }},

    // Integer and float edits.
    {"KOVA_IntEditSetTyp", [](void* o, V a) -> void* { KOVA_IntEditSetTyp(O<SINTEDIT_t>(o), (SINTEDIT_TYP_t)a[0].i); return o; }},
    {"KOVA_IntEditSetStyle", [](void* o, V a) -> void* { KOVA_IntEditSetStyle(O<SINTEDIT_t>(o), S(a[0])); return o; }},
    {"KOVA_IntEditSetNumFormat",
     [](void* o, V a) -> void* { KOVA_IntEditSetNumFormat(O<SINTEDIT_t>(o), U8(a[0]), B(a[1])); return o; }},
    {"KOVA_IntEditSetAlignment",
     [](void* o, V a) -> void* { KOVA_IntEditSetAlignment(O<SINTEDIT_t>(o), (SINTEDIT_ALIGN_t)a[0].i); return o; }},
    {"KOVA_IntEditSetArrowVisible",
     [](void* o, V a) -> void* { KOVA_IntEditSetArrowVisible(O<SINTEDIT_t>(o), B(a[0])); return o; }},
    {"KOVA_IntEditSetFrameSize", [](void* o, V a) -> void* { KOVA_IntEditSetFrameSize(O<SINTEDIT_t>(o), U8(a[0])); return o; }},
    {"KOVA_IntEditSetColor",
     [](void* o, V a) -> void* { KOVA_IntEditSetColor(O<SINTEDIT_t>(o), U16(a[0]), U16(a[1]), U16(a[2])); return o; }},
    {"KOVA_IntEditSetFont", [](void* o, V a) -> void* { KOVA_IntEditSetFont(O<SINTEDIT_t>(o), P_Font(a[0])); return o; }},
    {"KOVA_IntEditSetMinMax", [](void* o, V a) -> void* { KOVA_IntEditSetMinMax(O<SINTEDIT_t>(o), I32(a[0]), I32(a[1])); return o; }},
    {"KOVA_IntEditSetStep", [](void* o, V a) -> void* { KOVA_IntEditSetStep(O<SINTEDIT_t>(o), U16(a[0])); return o; }},
    {"KOVA_IntEditSetValue", [](void* o, V a) -> void* { KOVA_IntEditSetValue(O<SINTEDIT_t>(o), I32(a[0])); return o; }},
    {"KOVA_IntEditSetHandler", [](void* o, V a) -> void* { KOVA_IntEditSetHandler(O<SINTEDIT_t>(o), P_Handler(a[0])); return o; }},
    {"KOVA_FloatEditSetTyp",
     [](void* o, V a) -> void* { KOVA_FloatEditSetTyp(O<SFLOATEDIT_t>(o), (SFLOATEDIT_TYP_t)a[0].i); return o; }},
    {"KOVA_FloatEditSetStyle", [](void* o, V a) -> void* { KOVA_FloatEditSetStyle(O<SFLOATEDIT_t>(o), S(a[0])); return o; }},
    {"KOVA_FloatEditSetNumFormat",
     [](void* o, V a) -> void* { KOVA_FloatEditSetNumFormat(O<SFLOATEDIT_t>(o), U8(a[0]), B(a[1])); return o; }},
    {"KOVA_FloatEditSetAlignment",
     [](void* o, V a) -> void* { KOVA_FloatEditSetAlignment(O<SFLOATEDIT_t>(o), (SFLOATEDIT_ALIGN_t)a[0].i); return o; }},
    {"KOVA_FloatEditSetArrowVisible",
     [](void* o, V a) -> void* { KOVA_FloatEditSetArrowVisible(O<SFLOATEDIT_t>(o), B(a[0])); return o; }},
    {"KOVA_FloatEditSetFrameSize",
     [](void* o, V a) -> void* { KOVA_FloatEditSetFrameSize(O<SFLOATEDIT_t>(o), U8(a[0])); return o; }},
    {"KOVA_FloatEditSetColor",
     [](void* o, V a) -> void* { KOVA_FloatEditSetColor(O<SFLOATEDIT_t>(o), U16(a[0]), U16(a[1]), U16(a[2])); return o; }},
    {"KOVA_FloatEditSetFont", [](void* o, V a) -> void* { KOVA_FloatEditSetFont(O<SFLOATEDIT_t>(o), P_Font(a[0])); return o; }},
    {"KOVA_FloatEditSetMinMax",
     [](void* o, V a) -> void* { KOVA_FloatEditSetMinMax(O<SFLOATEDIT_t>(o), a[0].f, a[1].f); return o; }},
    {"KOVA_FloatEditSetStep", [](void* o, V a) -> void* { KOVA_FloatEditSetStep(O<SFLOATEDIT_t>(o), a[0].f); return o; }},
    {"KOVA_FloatEditSetValue", [](void* o, V a) -> void* { KOVA_FloatEditSetValue(O<SFLOATEDIT_t>(o), a[0].f); return o; }},
    {"KOVA_FloatEditSetHandler",
     [](void* o, V a) -> void* { KOVA_FloatEditSetHandler(O<SFLOATEDIT_t>(o), P_Handler(a[0])); return o; }},
};

// Walks the table from the start and returns the row itself, which lives as long as the program,
// so the pointer may be kept. `fn` must not be null, as strcmp reads it.
const play_t* P_Find(const char* fn) {
  for (const play_t& p : PLAY) {
    if (strcmp(p.fn, fn) == 0) return &p;
  }
  // No row has this name. kovagen_play_call turns this into a plain false, kovagen_play_screen
  // into an error message.
  return nullptr;
}

}  // namespace

// Makes a single call outside a whole screen. True means that a row was found and called, not that
// the library succeeded: a create that returns null still gives true, with null in `*made`. Texts
// passed this way are added to g_texts and stay until kovagen_play_screen next clears it.
bool kovagen_play_call(const char* fn, void* obj, const std::vector<kovagen_value_t>& args, void** made) {
  const play_t* p = P_Find(fn);
  // Leaves before the library is touched, and `*made` keeps whatever it held.
  if (p == nullptr) return false;
  // data() of an empty vector may be null. That suits a row such as KOVA_RadioButtonSetAktiv,
  // which takes no argument and never reads the pointer.
  void* r = p->call(obj, args.data());
  // `made` is optional. After a setter it receives the same pointer that came in as `obj`, after
  // KOVA_TextSetCursor null.
  if (made != nullptr) *made = r;
  return true;
}

// Plays the builders one after another and leaves in `objects` the library's record for each
// object of the description, at the same index. False means that a function has no row, and then
// nothing was called. True does not promise a complete screen: a create that failed shows as a
// null entry, so a caller that needs a record must look at its slot.
bool kovagen_play_screen(const kovagen_screen_t& sc, std::vector<void*>* objects, kovagen_error_t* error) {
  // Every function first: a table without one would leave a screen half built.
  for (const kovagen_call_t& c : sc.calls) {
    if (P_Find(c.fn) == nullptr) {
      // Names the first function that has no row. At this point neither g_texts nor `objects` has
      // been changed, so a screen played earlier keeps its texts.
      error->message = std::string("kovagen cannot play ") + c.fn;
      return false;
    }
  }
  // Ends the life of the texts handed out by the previous play. It has to come after the check
  // above and before the first call below, and the caller must have reset the library by then,
  // since this function does not do so and older widgets would still point at these strings.
  g_texts.clear();
  // One slot per object, set to null. assign also overwrites what the caller's vector held; resize
  // would keep old pointers, and an object whose builder ended early would then seem to exist.
  objects->assign(sc.objects.size(), nullptr);
  // Builders are independent here: when one ends early, the next still runs.
  for (const kovagen_builder_t& b : sc.builders) {
    // `end` is one past the last call: with first 3 and end 7 the calls 3, 4, 5 and 6 are made,
    // and with first equal to end none.
    for (size_t i = b.first; i < b.end; i++) {
      const kovagen_call_t& c = sc.calls[i];
      // A setter works on the record that an earlier call stored, so an object's create must stand
      // before its setters in the list. For other operations null is passed and `object` is not
      // used as an index at this point. A widget create that returned null does not end the
      // builder, so later setters of that widget are passed the null from its slot.
      void* obj = c.op == KOVAGEN_OP_SET ? (*objects)[(size_t)c.object] : nullptr;
      // The lookup cannot fail here, because the first loop found a row for the name of each call
      // in the list; that is why the result is used without a test.
      void* made = P_Find(c.fn)->call(obj, c.args.data());
      // Only these two operations fill a slot. What a setter returns is the pointer it was given,
      // so it is dropped.
      if (c.op == KOVAGEN_OP_WINDOW || c.op == KOVAGEN_OP_CREATE) (*objects)[(size_t)c.object] = made;
      // Leaves the inner loop only. If the window create is call 3 of the range 3 to 7, calls 4 to
      // 6 are skipped, and the slots of objects they would have made stay null. The test comes
      // after the store, so the window's own slot holds null as well.
      if (c.op == KOVAGEN_OP_WINDOW && made == nullptr) break;  // as the builder's return
    }
  }
  // Reached also when a window could not be made; the null slots are the sign of that.
  return true;
}

// Goes from the JSON text to the played screen in one step, for callers that do not need the
// records: the vector of pointers is local and dropped on return, while the objects in the library
// are not destroyed here. A caller that wants to reach single widgets afterwards uses
// kovagen_play_screen with its own vector.
bool kovagen_play(const std::string& json, const std::string& file, kovagen_error_t* error) {
  kovagen_screen_t sc;
  std::vector<void*> objects;
  // The order of the && matters: the screen is played only once kovagen_describe has succeeded and
  // filled `sc`. After a bad description no call of the list is made, g_texts is left alone, and
  // `error` is what kovagen_describe put there.
  return kovagen_describe(json, file, &sc, error) && kovagen_play_screen(sc, &objects, error);
}
