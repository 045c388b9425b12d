// SPDX-License-Identifier: MIT
// The table of widget types and windows. Each type lists its setters in
// the order the builders call them: a value after the range it is held
// to, a selection after the items. Defaults are those of the library's
// create functions (lib/gui/kova_*.cpp); for the types that keep only
// "3D or flat" (button, slider, list types, edits) STYLE_RAISED stands for
// their 3D default, and STYLE_LOWERED draws the same.
#include "kovagen_table.h"

#include <cstring>

namespace {

// Describes the widget library as constant data that other code reads instead of knowing each
// widget itself. Small constexpr helpers build arguments with their kind, range and default, and
// others wrap these into setters. One setter array per widget type or window kind lists what can
// be set, and the exported rows at the end point to those arrays together with their lengths. Two
// lookups turn a name from a description into a row. Order carries meaning at two levels: a
// constant's place in its name list is its value, and a setter's place in its array is its turn
// among the calls.
const char* const STYLE_NAMES[] = {"STYLE_FLAT", "STYLE_RAISED", "STYLE_LOWERED"};
const char* const BUTTON_MODES[] = {"SBUTTON_PUSH", "SBUTTON_PUSHPULL"};
const char* const PICTURE_MODES[] = {"SPICTURE_NOBTN", "SPICTURE_PUSH", "SPICTURE_PUSHPULL"};
const char* const LED_TYPS[] = {"SLED_ROUND", "SLED_RECT"};
const char* const GAUGE_TYPS[] = {"SGAUGE_RL", "SGAUGE_LR", "SGAUGE_TB", "SGAUGE_BT"};
const char* const SLIDER_TYPS[] = {"SSLIDER_H", "SSLIDER_V"};
const char* const SELECTBTN_TYPS[] = {"SSELECTBTN_H", "SSELECTBTN_V"};
const char* const INTEDIT_TYPS[] = {"SINTEDIT_H", "SINTEDIT_H2", "SINTEDIT_V"};
const char* const FLOATEDIT_TYPS[] = {"SFLOATEDIT_H", "SFLOATEDIT_H2", "SFLOATEDIT_V"};
const char* const LABEL_ALIGNS[] = {"SLABEL_ALIGN_CENTER", "SLABEL_ALIGN_LEFT", "SLABEL_ALIGN_RIGHT"};
const char* const INTEDIT_ALIGNS[] = {"SINTEDIT_ALIGN_CENTER", "SINTEDIT_ALIGN_LEFT", "SINTEDIT_ALIGN_RIGHT"};
const char* const FLOATEDIT_ALIGNS[] = {"SFLOATEDIT_ALIGN_CENTER", "SFLOATEDIT_ALIGN_LEFT", "SFLOATEDIT_ALIGN_RIGHT"};

// The count is written by hand and has to equal the length of the name array: Enum derives the
// highest value from it, and the JSON writer loops up to it, so a count too large would read past
// the names.
const kovagen_enum_t E_STYLE = {"STYLE_TYP_t", STYLE_NAMES, 3};
const kovagen_enum_t E_BUTTON_MODE = {"SBUTTON_MODE_t", BUTTON_MODES, 2};
const kovagen_enum_t E_PICTURE_MODE = {"SPICTURE_MODE_t", PICTURE_MODES, 3};
const kovagen_enum_t E_LED_TYP = {"SLED_TYP_t", LED_TYPS, 2};
// Four names give the values 0 to 3, so SGAUGE_BT is 3. Inserting a name in the middle would shift
// the value of those after it.
const kovagen_enum_t E_GAUGE_TYP = {"SGAUGE_TYP_t", GAUGE_TYPS, 4};
const kovagen_enum_t E_SLIDER_TYP = {"SSLIDER_TYP_t", SLIDER_TYPS, 2};
const kovagen_enum_t E_SELECTBTN_TYP = {"SSELECTBTN_TYP_t", SELECTBTN_TYPS, 2};
const kovagen_enum_t E_INTEDIT_TYP = {"SINTEDIT_TYP_t", INTEDIT_TYPS, 3};
const kovagen_enum_t E_FLOATEDIT_TYP = {"SFLOATEDIT_TYP_t", FLOATEDIT_TYPS, 3};
// The three alignment lists run in the same order but stay separate, because each widget's setter
// takes its own C enumeration type and constant names.
const kovagen_enum_t E_LABEL_ALIGN = {"SLABEL_ALIGN_t", LABEL_ALIGNS, 3};
const kovagen_enum_t E_INTEDIT_ALIGN = {"SINTEDIT_ALIGN_t", INTEDIT_ALIGNS, 3};
const kovagen_enum_t E_FLOATEDIT_ALIGN = {"SFLOATEDIT_ALIGN_t", FLOATEDIT_ALIGNS, 3};

// The bounds are doubles because integer and float arguments share the same min and max fields. A
// double holds every 32-bit integer exactly, so nothing is rounded at either end.
constexpr double I32_MIN = -2147483648.0, I32_MAX = 2147483647.0;
constexpr double F_MAX = 1.0e9;  // the float fields' range in a description
constexpr double TEXT_MAX = 255;

// The general integer argument, for ranges narrower than the C type, such as a step from 1 to
// 65535 in a uint16_t. The default stays a string, as a description writes it, and null means that
// there is none.
constexpr kovagen_arg_t Int(const char* name, double min, double max, const char* def, const char* c_type) {
  return {name, KOVAGEN_INT, min, max, def, nullptr, c_type};
}
constexpr kovagen_arg_t U8(const char* name, const char* def) { return Int(name, 0, 255, def, "uint8_t"); }
constexpr kovagen_arg_t I32(const char* name, const char* def) { return Int(name, I32_MIN, I32_MAX, def, "int32_t"); }
// Only the lower bound varies between float arguments; the upper one is F_MAX throughout. A value
// passes -F_MAX here, while a step passes 0.001 to keep out zero and negative steps.
constexpr kovagen_arg_t Float(const char* name, double min, const char* def) {
  return {name, KOVAGEN_FLOAT, min, F_MAX, def, nullptr, "float"};
}
constexpr kovagen_arg_t Bool(const char* name, const char* def) { return {name, KOVAGEN_BOOL, 0, 1, def, nullptr, "bool"}; }
constexpr kovagen_arg_t Color(const char* name, const char* def) {
  return {name, KOVAGEN_COLOR, 0, 0xFFFF, def, nullptr, "uint16_t"};
}
// The range follows from the enumeration: E_STYLE has 3 names, so the values run from 0 to 2. The
// address of `e` is stored, not a copy, so it must be an object that lives as long as the table,
// and P_Enums relies on that address to recognise an enumeration it has already met.
constexpr kovagen_arg_t Enum(const char* name, const kovagen_enum_t& e, const char* def) {
  return {name, KOVAGEN_ENUM, 0, (double)(e.count - 1), def, &e, e.name};
}
// Here the maximum is a length in bytes, not a value. There is no default, so no text counts as
// the one the widget already has.
constexpr kovagen_arg_t Text(const char* name) { return {name, KOVAGEN_TEXT, 0, TEXT_MAX, nullptr, nullptr, "const char*"}; }
// The range 0 to 0 has no meaning for a font; the choice is limited by the names in KOVAGEN_FONTS,
// and a default given here has to be one of them.
constexpr kovagen_arg_t Font(const char* def) { return {"font", KOVAGEN_FONT, 0, 0, def, nullptr, "ZR_Font*"}; }
constexpr kovagen_arg_t Picture(void) { return {"img", KOVAGEN_PICTURE, 0, 0, nullptr, nullptr, "ZR_Image*"}; }
// The maximum counts the entries of the array. The length of a single entry has its own limit,
// KOVAGEN_MAX_ITEM_LEN.
constexpr kovagen_arg_t Items(void) {
  return {"items", KOVAGEN_ITEMS, 0, KOVAGEN_MAX_ITEMS, nullptr, nullptr, "const char*"};
}
// Unlike in the other helpers, `c_type` is not the type of the setter's parameter but that of the
// callback's argument. It has to agree with `handler_arg` in the type's row: both say "int32_t"
// for the slider.
constexpr kovagen_arg_t Handler(const char* c_type) { return {"fkt", KOVAGEN_HANDLER, 0, 0, nullptr, nullptr, c_type}; }

// The unused argument slots are zeroed, which makes them look like integers with a null name.
// Readers must therefore stop at `arg_cnt` and not run to KOVAGEN_MAX_ARGS.
constexpr kovagen_setter_t Set1(const char* key, const char* fn, kovagen_arg_t a) {
  return {key, fn, KOVAGEN_FORM_CALL, 1, {a, {}, {}}};
}
constexpr kovagen_setter_t Set2(const char* key, const char* fn, kovagen_arg_t a, kovagen_arg_t b) {
  return {key, fn, KOVAGEN_FORM_CALL, 2, {a, b, {}}};
}
constexpr kovagen_setter_t Set3(const char* key, const char* fn, kovagen_arg_t a, kovagen_arg_t b, kovagen_arg_t c) {
  return {key, fn, KOVAGEN_FORM_CALL, 3, {a, b, c}};
}
// For setters whose value does not map to one plain call. Only the value itself is described as an
// argument; a channel or position that the library function also takes comes from where the value
// stands in the description's array.
constexpr kovagen_setter_t Form(KOVAGEN_FORM_t form, const char* key, const char* fn, kovagen_arg_t a) {
  return {key, fn, form, 1, {a, {}, {}}};
}

// The colours most types share: text, frame, background.
constexpr kovagen_setter_t Colors3(const char* fn) {
  // The three colours go out in one call, so a description that changes only the text colour still
  // leads to a call with all three. The background 0xD69A is a light grey in RGB565: red 26 of 31,
  // green 52 of 63, blue 26 of 31.
  return Set3("Color", fn, Color("text", "0x0000"), Color("frame", "0x0000"), Color("back", "0xD69A"));
}
// The first colour's name is left to the caller because it differs: most types call it the frame,
// the radio button calls it the ring.
constexpr kovagen_setter_t Colors2(const char* fn, const char* c1, const char* c2) {
  return Set2("Color", fn, Color(c1, "0x0000"), Color(c2, "0xD69A"));
}
// The default is a parameter because it differs by type: a button starts raised, a label lowered.
// It must match what the create function sets, or a style that equals the table's default but not
// the library's would be left out of the calls.
constexpr kovagen_setter_t Style(const char* fn, const char* def) { return Set1("Style", fn, Enum("style", E_STYLE, def)); }
constexpr kovagen_setter_t FrameSize(const char* fn) { return Set1("FrameSize", fn, U8("px", "1")); }

const kovagen_setter_t BUTTON_SET[] = {
    Set1("Text", "KOVA_ButtonSetText", Text("txt")),
    Set1("Mode", "KOVA_ButtonSetMode", Enum("mode", E_BUTTON_MODE, "SBUTTON_PUSH")),
    Style("KOVA_ButtonSetStyle", "STYLE_RAISED"),
    FrameSize("KOVA_ButtonSetFrameSize"),
    Colors2("KOVA_ButtonSetColor", "frame", "back"),
    Set1("Font", "KOVA_ButtonSetFont", Font("Arial_13x19")),
    Set1("Aktiv", "KOVA_ButtonSetAktiv", Bool("aktiv", "false")),
    Set1("Handler", "KOVA_ButtonSetHandler", Handler("bool")),
};

// Int and Float have no default, unlike the value of a gauge or slider. A label showing 0 is thus
// a real setting and not taken for an untouched one.
const kovagen_setter_t LABEL_SET[] = {
    Set1("Text", "KOVA_LabelSetText", Text("txt")),
    Set1("Int", "KOVA_LabelSetInt", I32("value", nullptr)),
    Set1("Float", "KOVA_LabelSetFloat", Float("value", -F_MAX, nullptr)),
    Set2("NumFormat", "KOVA_LabelSetNumFormat", U8("digits", "1"), Bool("padding", "false")),
    Style("KOVA_LabelSetStyle", "STYLE_LOWERED"),
    Set1("PanelVisible", "KOVA_LabelSetPanelVisible", Bool("visible", "true")),
    FrameSize("KOVA_LabelSetFrameSize"),
    Colors3("KOVA_LabelSetColor"),
    Set1("Font", "KOVA_LabelSetFont", Font("Arial_13x19")),
    Set1("Alignment", "KOVA_LabelSetAlignment", Enum("align", E_LABEL_ALIGN, "SLABEL_ALIGN_CENTER")),
};

// Shared by the three text rows, so a change here affects all of them. There is no setter for the
// content, since those rows pass it to their create functions.
const kovagen_setter_t TEXT_SET[] = {
    Set2("Color", "KOVA_TextSetColor", Color("text", "0x0000"), Color("back", "0xD69A")),
    Set1("Font", "KOVA_TextSetFont", Font("Arial_10x15")),
};

const kovagen_setter_t CHECKBOX_SET[] = {
    Style("KOVA_CheckboxSetStyle", "STYLE_LOWERED"),
    FrameSize("KOVA_CheckboxSetFrameSize"),
    Colors2("KOVA_CheckboxSetColor", "frame", "back"),
    Set1("Aktiv", "KOVA_CheckboxSetAktiv", Bool("aktiv", "false")),
    Set1("Handler", "KOVA_CheckboxSetHandler", Handler("bool")),
};

// Aktiv is a trigger: true calls the function with the object alone, and false makes no call at
// all. The group is set before it, so the button is already in its group when it is selected.
const kovagen_setter_t RADIOBTN_SET[] = {
    Set1("Group", "KOVA_RadioButtonSetGroup", Int("group_nr", 0, 65535, "0", "uint16_t")),
    Style("KOVA_RadioButtonSetStyle", "STYLE_LOWERED"),
    FrameSize("KOVA_RadioButtonSetFrameSize"),
    Colors2("KOVA_RadioButtonSetColor", "ring", "back"),
    Form(KOVAGEN_FORM_TRIGGER, "Aktiv", "KOVA_RadioButtonSetAktiv", Bool("aktiv", "false")),
    Set1("Handler", "KOVA_RadioButtonSetHandler", Handler("bool")),
};

// Spelled out instead of using Colors3, as the colours are frame, on and off. The two greens
// differ only in strength: 0x07E0 has green at 63 of 63, 0x03E0 at 31.
const kovagen_setter_t LED_SET[] = {
    Set1("Typ", "KOVA_LedSetTyp", Enum("typ", E_LED_TYP, "SLED_ROUND")),
    Style("KOVA_LedSetStyle", "STYLE_RAISED"),
    FrameSize("KOVA_LedSetFrameSize"),
    Set3("Color", "KOVA_LedSetColor", Color("frame", "0x0000"), Color("on", "0x07E0"), Color("off", "0x03E0")),
    Set1("Aktiv", "KOVA_LedSetAktiv", Bool("aktiv", "false")),
};

const kovagen_setter_t PANEL_SET[] = {
    Style("KOVA_PanelSetStyle", "STYLE_LOWERED"),
    FrameSize("KOVA_PanelSetFrameSize"),
    Colors2("KOVA_PanelSetColor", "frame", "back"),
};

// Both image setters describe their argument under the same name, "img"; only the key tells the
// first picture from the second.
const kovagen_setter_t PICTURE_SET[] = {
    Set1("Mode", "KOVA_PictureSetMode", Enum("mode", E_PICTURE_MODE, "SPICTURE_NOBTN")),
    Set1("Image1", "KOVA_PictureSetImage1", Picture()),
    Set1("Image2", "KOVA_PictureSetImage2", Picture()),
    Set1("Aktiv", "KOVA_PictureSetAktiv", Bool("aktiv", "false")),
    Set1("Handler", "KOVA_PictureSetHandler", Handler("bool")),
};

// MinMax has to stay ahead of Value. For a range of 0 to 500 and a value of 300, the reverse order
// would hold 300 to the default range of 0 to 100.
const kovagen_setter_t GAUGE_SET[] = {
    Set1("Typ", "KOVA_GaugeSetTyp", Enum("typ", E_GAUGE_TYP, "SGAUGE_RL")),
    Style("KOVA_GaugeSetStyle", "STYLE_LOWERED"),
    FrameSize("KOVA_GaugeSetFrameSize"),
    Colors2("KOVA_GaugeSetColor", "frame", "back"),
    Set2("MinMax", "KOVA_GaugeSetMinMax", I32("min", "0"), I32("max", "100")),
    Set1("Value", "KOVA_GaugeSetValue", I32("value", "0")),
};

// Data comes before the channel setters because it creates the arrays they fill and address. Zero
// values are skipped: the arrays [0, 7] and [5, 0] lead to two Values calls, one for the 7 and one
// for the 5. That entry is written out in full because it is the only one of its kind.
const kovagen_setter_t GRAPH_SET[] = {
    Style("KOVA_GraphSetStyle", "STYLE_LOWERED"),
    FrameSize("KOVA_GraphSetFrameSize"),
    Colors2("KOVA_GraphSetColor", "frame", "back"),
    Set2("Data", "KOVA_GraphCreateDataArray", Int("ch", 1, 4, nullptr, "uint8_t"), Int("cnt", 1, 400, nullptr, "uint16_t")),
    Form(KOVAGEN_FORM_VALUES, "Values", "KOVA_GraphSetCHValue", {"values", KOVAGEN_VALUES, 0, 255, nullptr, nullptr, "uint8_t"}),
    Form(KOVAGEN_FORM_CHANNEL, "CHVisible", "KOVA_GraphSetCHVisible", Bool("visible", "true")),
    Form(KOVAGEN_FORM_CHANNEL, "CHColor", "KOVA_GraphSetCHColor", Color("c", "0x001F")),
};

// The step starts at 1, so zero is out of range, and its upper bound is that of uint16_t although
// the value itself is a full int32_t.
const kovagen_setter_t SLIDER_SET[] = {
    Set1("Typ", "KOVA_SliderSetTyp", Enum("typ", E_SLIDER_TYP, "SSLIDER_H")),
    Style("KOVA_SliderSetStyle", "STYLE_RAISED"),
    Set1("ArrowVisible", "KOVA_SliderSetArrowVisible", Bool("visible", "true")),
    FrameSize("KOVA_SliderSetFrameSize"),
    Colors2("KOVA_SliderSetColor", "frame", "back"),
    Set2("MinMax", "KOVA_SliderSetMinMax", I32("min", "0"), I32("max", "100")),
    Set1("Step", "KOVA_SliderSetStep", Int("step", 1, 65535, "10", "uint16_t")),
    Set1("Value", "KOVA_SliderSetValue", I32("value", "0")),
    Set1("Handler", "KOVA_SliderSetHandler", Handler("int32_t")),
};

// A list takes up to 99 items, so the last position is 98. The active item may also be -1, its
// default, which is why its type is signed while FirstItemNr is not. Both follow Items, as a
// position means nothing before the entries exist.
const kovagen_setter_t LISTBOX_SET[] = {
    Style("KOVA_ListboxSetStyle", "STYLE_RAISED"),
    FrameSize("KOVA_ListboxSetFrameSize"),
    Set1("SliderSize", "KOVA_ListboxSetSliderSize", Int("px", 5, 255, "20", "uint8_t")),
    Set1("SliderVisible", "KOVA_ListboxSetSliderVisible", Bool("visible", "true")),
    Colors3("KOVA_ListboxSetColor"),
    Set1("Font", "KOVA_ListboxSetFont", Font("Arial_10x15")),
    Form(KOVAGEN_FORM_EACH, "Items", "KOVA_ListboxAddItem", Items()),
    Set1("AktivItemNr", "KOVA_ListboxSetAktivItemNr", Int("pos", -1, 98, "-1", "int16_t")),
    Set1("FirstItemNr", "KOVA_ListboxSetFirstItemNr", Int("pos", 0, 98, nullptr, "uint16_t")),
    Set1("Handler", "KOVA_ListboxSetHandler", Handler("uint16_t")),
};

// Unlike the list box, the active item starts at 0 and has no default, so position 0 is not taken
// for an unchanged value.
const kovagen_setter_t SELECTBTN_SET[] = {
    Set1("Typ", "KOVA_SelectButtonSetTyp", Enum("typ", E_SELECTBTN_TYP, "SSELECTBTN_H")),
    Style("KOVA_SelectButtonSetStyle", "STYLE_RAISED"),
    Set1("ArrowVisible", "KOVA_SelectButtonSetArrowVisible", Bool("visible", "true")),
    FrameSize("KOVA_SelectButtonSetFrameSize"),
    Colors3("KOVA_SelectButtonSetColor"),
    Set1("Font", "KOVA_SelectButtonSetFont", Font("Arial_10x15")),
    Form(KOVAGEN_FORM_EACH, "Items", "KOVA_SelectButtonAddItem", Items()),
    Set1("AktivItemNr", "KOVA_SelectButtonSetAktivItemNr", Int("pos", 0, 98, nullptr, "uint16_t")),
    Set1("Handler", "KOVA_SelectButtonSetHandler", Handler("uint16_t")),
};

// Expand follows the items and the selection, so the list is complete before it is opened.
const kovagen_setter_t DROPDOWN_SET[] = {
    Style("KOVA_DropdownSetStyle", "STYLE_RAISED"),
    Set1("ArrowVisible", "KOVA_DropdownSetArrowVisible", Bool("visible", "true")),
    FrameSize("KOVA_DropdownSetFrameSize"),
    Colors3("KOVA_DropdownSetColor"),
    Set1("Font", "KOVA_DropdownSetFont", Font("Arial_10x15")),
    Form(KOVAGEN_FORM_EACH, "Items", "KOVA_DropdownAddItem", Items()),
    Set1("AktivItemNr", "KOVA_DropdownSetAktivItemNr", Int("pos", 0, 98, nullptr, "uint16_t")),
    Set1("Expand", "KOVA_DropdownSetExpand", Bool("expand", "false")),
    Set1("Handler", "KOVA_DropdownSetHandler", Handler("uint16_t")),
};

const kovagen_setter_t INTEDIT_SET[] = {
    Set1("Typ", "KOVA_IntEditSetTyp", Enum("typ", E_INTEDIT_TYP, "SINTEDIT_H")),
    Style("KOVA_IntEditSetStyle", "STYLE_RAISED"),
    Set2("NumFormat", "KOVA_IntEditSetNumFormat", U8("digits", "1"), Bool("padding", "false")),
    Set1("Alignment", "KOVA_IntEditSetAlignment", Enum("align", E_INTEDIT_ALIGN, "SINTEDIT_ALIGN_CENTER")),
    Set1("ArrowVisible", "KOVA_IntEditSetArrowVisible", Bool("visible", "true")),
    FrameSize("KOVA_IntEditSetFrameSize"),
    Colors3("KOVA_IntEditSetColor"),
    Set1("Font", "KOVA_IntEditSetFont", Font("Arial_10x15")),
    Set2("MinMax", "KOVA_IntEditSetMinMax", I32("min", "0"), I32("max", "100")),
    Set1("Step", "KOVA_IntEditSetStep", Int("step", 1, 65535, "10", "uint16_t")),
    Set1("Value", "KOVA_IntEditSetValue", I32("value", "0")),
    Set1("Handler", "KOVA_IntEditSetHandler", Handler("int32_t")),
};

// Keeps the keys and the order of INTEDIT_SET, with floats for the limits, the step and the value.
// A new setter for one of the two edits usually needs its counterpart in the other.
const kovagen_setter_t FLOATEDIT_SET[] = {
    Set1("Typ", "KOVA_FloatEditSetTyp", Enum("typ", E_FLOATEDIT_TYP, "SFLOATEDIT_H")),
    Style("KOVA_FloatEditSetStyle", "STYLE_RAISED"),
    Set2("NumFormat", "KOVA_FloatEditSetNumFormat", U8("digits", "1"), Bool("padding", "false")),
    Set1("Alignment", "KOVA_FloatEditSetAlignment", Enum("align", E_FLOATEDIT_ALIGN, "SFLOATEDIT_ALIGN_CENTER")),
    Set1("ArrowVisible", "KOVA_FloatEditSetArrowVisible", Bool("visible", "true")),
    FrameSize("KOVA_FloatEditSetFrameSize"),
    Colors3("KOVA_FloatEditSetColor"),
    Set1("Font", "KOVA_FloatEditSetFont", Font("Arial_10x15")),
    Set2("MinMax", "KOVA_FloatEditSetMinMax", Float("min", -F_MAX, "0.0"), Float("max", -F_MAX, "100.0")),
    Set1("Step", "KOVA_FloatEditSetStep", Float("step", 0.001, "10.0")),
    Set1("Value", "KOVA_FloatEditSetValue", Float("value", -F_MAX, "0.0")),
    Set1("Handler", "KOVA_FloatEditSetHandler", Handler("float")),
};

const kovagen_setter_t MAIN_SET[] = {
    Set2("Color", "KOVA_WindowSetColor", Color("frame", "0x0000"), Color("back", "0xD69A")),
};

// A child window is flat by default, which no widget in this table is. Its colours go through the
// same library function as those of a main window.
const kovagen_setter_t CHILD_SET[] = {
    Set1("Style", "KOVA_WindowSetStyle", Enum("style", E_STYLE, "STYLE_FLAT")),
    Set1("FrameSize", "KOVA_WindowSetFrameSize", U8("px", "1")),
    Set2("Color", "KOVA_WindowSetColor", Color("frame", "0x0000"), Color("back", "0xD69A")),
};

// Expands to two initialisers, the pointer and the length, and so fits only where `setters` and
// `setter_cnt` follow each other. The argument must be the array itself, since sizeof of a pointer
// would give a wrong length.
#define KOVAGEN_SETTERS(table) table, (uint8_t)(sizeof(table) / sizeof(table[0]))


}  // namespace

// The rows are filled by position, so a new field in kovagen_type_t has to be added to each of
// them at the same place. The three text rows name the same registry and share its limit of 99
// objects: 40 of "text" and 40 of "text_int" leave room for 19 of "text_float".
const kovagen_type_t KOVAGEN_TYPES[] = {
    {"button", "KOVA_BUTTON", "SBUTTON_t", "KOVA_ButtonCreate", "kova_button.h", KOVAGEN_GEOM_RECT, 5, 120, 25, 0, {},
     "bool", KOVAGEN_SETTERS(BUTTON_SET)},
    {"label", "KOVA_LABEL", "SLABEL_t", "KOVA_LabelCreate", "kova_label.h", KOVAGEN_GEOM_RECT, 5, 120, 25, 0, {}, nullptr,
     KOVAGEN_SETTERS(LABEL_SET)},
    {"text", "KOVA_TEXT", "STEXT_t", "KOVA_TextCreateString", "kova_text.h", KOVAGEN_GEOM_POINT, 1, 0, 0, 1,
     {Text("txt"), {}, {}}, nullptr, KOVAGEN_SETTERS(TEXT_SET)},
    {"text_int", "KOVA_TEXT", "STEXT_t", "KOVA_TextCreateInt", "kova_text.h", KOVAGEN_GEOM_POINT, 1, 0, 0, 3,
     {I32("value", nullptr), U8("digits", nullptr), Bool("padding", nullptr)}, nullptr, KOVAGEN_SETTERS(TEXT_SET)},
    {"text_float", "KOVA_TEXT", "STEXT_t", "KOVA_TextCreateFloat", "kova_text.h", KOVAGEN_GEOM_POINT, 1, 0, 0, 3,
     {Float("value", -F_MAX, nullptr), U8("digits", nullptr), Bool("padding", nullptr)}, nullptr,
     KOVAGEN_SETTERS(TEXT_SET)},
    {"checkbox", "KOVA_CHECKBOX", "SCHECKBOX_t", "KOVA_CheckboxCreate", "kova_checkbox.h", KOVAGEN_GEOM_SQUARE, 5, 25, 25,
     0, {}, "bool", KOVAGEN_SETTERS(CHECKBOX_SET)},
    {"radiobtn", "KOVA_RBTN", "SRBTN_t", "KOVA_RadioButtonCreate", "kova_radiobtn.h", KOVAGEN_GEOM_SQUARE, 5, 25, 25, 0,
     {}, "bool", KOVAGEN_SETTERS(RADIOBTN_SET)},
    {"led", "KOVA_LED", "SLED_t", "KOVA_LedCreate", "kova_led.h", KOVAGEN_GEOM_SQUARE, 5, 25, 25, 0, {}, nullptr,
     KOVAGEN_SETTERS(LED_SET)},
    {"panel", "KOVA_PANEL", "SPANEL_t", "KOVA_PanelCreate", "kova_panel.h", KOVAGEN_GEOM_RECT, 5, 60, 60, 0, {}, nullptr,
     KOVAGEN_SETTERS(PANEL_SET)},
    {"picture", "KOVA_PICTURE", "SPICTURE_t", "KOVA_PictureCreate", "kova_picture.h", KOVAGEN_GEOM_RECT, 5, 50, 48, 0, {},
     "bool", KOVAGEN_SETTERS(PICTURE_SET)},
    {"gauge", "KOVA_GAUGE", "SGAUGE_t", "KOVA_GaugeCreate", "kova_gauge.h", KOVAGEN_GEOM_RECT, 5, 150, 25, 0, {}, nullptr,
     KOVAGEN_SETTERS(GAUGE_SET)},
    {"graph", "KOVA_GRAPH", "SGRAPH_t", "KOVA_GraphCreate", "kova_graph.h", KOVAGEN_GEOM_RECT, 5, 160, 120, 0, {}, nullptr,
     KOVAGEN_SETTERS(GRAPH_SET)},
    {"slider", "KOVA_SLIDER", "SSLIDER_t", "KOVA_SliderCreate", "kova_slider.h", KOVAGEN_GEOM_RECT, 5, 150, 25, 0, {},
     "int32_t", KOVAGEN_SETTERS(SLIDER_SET)},
    {"listbox", "KOVA_LISTBOX", "SLISTBOX_t", "KOVA_ListboxCreate", "kova_listbox.h", KOVAGEN_GEOM_RECT, 5, 120, 60, 0, {},
     "uint16_t", KOVAGEN_SETTERS(LISTBOX_SET)},
    {"selectbtn", "KOVA_SELECTBTN", "SSELECTBTN_t", "KOVA_SelectButtonCreate", "kova_selectbtn.h", KOVAGEN_GEOM_RECT, 5,
     150, 25, 0, {}, "uint16_t", KOVAGEN_SETTERS(SELECTBTN_SET)},
    {"dropdown", "KOVA_DROPDOWN", "SDROPDOWN_t", "KOVA_DropdownCreate", "kova_dropdown.h", KOVAGEN_GEOM_RECT, 5, 120, 25,
     0, {}, "uint16_t", KOVAGEN_SETTERS(DROPDOWN_SET)},
    {"intedit", "KOVA_INTEDIT", "SINTEDIT_t", "KOVA_IntEditCreate", "kova_intedit.h", KOVAGEN_GEOM_RECT, 5, 150, 25, 0, {},
     "int32_t", KOVAGEN_SETTERS(INTEDIT_SET)},
    {"floatedit", "KOVA_FLOATEDIT", "SFLOATEDIT_t", "KOVA_FloatEditCreate", "kova_floatedit.h", KOVAGEN_GEOM_RECT, 5, 150,
     25, 0, {}, "float", KOVAGEN_SETTERS(FLOATEDIT_SET)},
};
// Exported because the header declares the array without a length, so other files cannot take its
// size.
const uint8_t KOVAGEN_TYPE_CNT = sizeof(KOVAGEN_TYPES) / sizeof(KOVAGEN_TYPES[0]);

const kovagen_window_kind_t KOVAGEN_WINDOW_KINDS[] = {
    {"main", "KOVA_WindowCreateMain", KOVAGEN_SETTERS(MAIN_SET)},
    {"child", "KOVA_WindowCreateChild", KOVAGEN_SETTERS(CHILD_SET)},
};
// Written by hand: a further window kind is neither found by name nor listed in the JSON until
// this number is raised with it.
const uint8_t KOVAGEN_WINDOW_KIND_CNT = 2;

const kovagen_named_t KOVAGEN_FONTS[] = {
    {"Arial_7x10", 7, 10},         {"Arial_10x15", 10, 15},         {"Arial_13x19", 13, 19},
    {"Arial_7x10_Latin1", 7, 10},  {"Arial_10x15_Latin1", 10, 15},  {"Arial_13x19_Latin1", 13, 19},
    {"Digits_24x40", 24, 40},
};
const uint8_t KOVAGEN_FONT_CNT = sizeof(KOVAGEN_FONTS) / sizeof(KOVAGEN_FONTS[0]);

// The sizes are in pixels. The palette's default size for a picture object, 50 by 48, is that of
// the two button images.
const kovagen_named_t KOVAGEN_PICTURES[] = {{"Emo2_Image", 160, 120}, {"Btn1_Image", 50, 48}, {"Btn2_Image", 50, 48}};
const uint8_t KOVAGEN_PICTURE_CNT = sizeof(KOVAGEN_PICTURES) / sizeof(KOVAGEN_PICTURES[0]);

// Compares the full name, case included, and returns null for an unknown one. `name` itself must
// not be null. The result points into the table, so callers may keep it but never free it.
const kovagen_type_t* kovagen_type_find(const char* name) {
  for (uint8_t i = 0; i < KOVAGEN_TYPE_CNT; i++) {
    if (strcmp(KOVAGEN_TYPES[i].name, name) == 0) return &KOVAGEN_TYPES[i];
  }
  return nullptr;
}

// Follows the same rules as kovagen_type_find, for "main" and "child".
const kovagen_window_kind_t* kovagen_window_kind_find(const char* name) {
  for (uint8_t i = 0; i < KOVAGEN_WINDOW_KIND_CNT; i++) {
    if (strcmp(KOVAGEN_WINDOW_KINDS[i].name, name) == 0) return &KOVAGEN_WINDOW_KINDS[i];
  }
  return nullptr;
}
