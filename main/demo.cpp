// SPDX-License-Identifier: MIT
// The demo's windows and callbacks.
#include "demo.h"

#include "kova_checkbox.h"
#include "kova_dropdown.h"
#include "kova_floatedit.h"
#include "kova_gauge.h"
#include "kova_graph.h"
#include "kova_intedit.h"
#include "kova_label.h"
#include "kova_led.h"
#include "kova_panel.h"
#include "kova_picture.h"
#include "kova_radiobtn.h"
#include "kova_selectbtn.h"
#include "kova_slider.h"
#include "kova_text.h"
#include "kova_window.h"
#include "zr_font.h"
#include "zr_image.h"

// Builds a main window with a list of widget names and sixteen child windows, one per name, each
// showing its widget in several variants. The widget calls name no window: widgets land in the
// window created last, so a builder creates its window first and gives up if that fails. The
// callbacks tie the windows together by number: a name's position in the list plus FIRST_CHILD is
// the window that lb_fkt shows, and btn_fkt leads back. They run on window numbers and lb alone,
// so the order of names, numbers and builders has to agree.
SLISTBOX_t* lb = nullptr;
// Each P_OkButton call overwrites this pointer, so the buttons of earlier windows cannot be
// reached through it; btn_fkt works without it.
SBUTTON_t* btn = nullptr;

namespace {

// The widgets keep pointers to their texts, so every text is a constant
// of its own; a text used twice is the same constant both times. The
// library takes texts as const char*: the texts stay in flash.

const char* const txt_title = "KOVA V:1.3";
const char* const txt_list = "Object-List:";
const char* const txt_hint = "scroll Listbox and select";
const char* const txt_ok = "OK";

const char* const txt_button = "Button";
const char* const txt_chkbox = "ChkBox";
const char* const txt_dropdown = "DropDown";
const char* const txt_floatedit = "FloatEdit";
const char* const txt_gauge = "Gauge";
const char* const txt_intedit = "IntEdit";
const char* const txt_text = "Text";
const char* const txt_label = "Label";
const char* const txt_led = "Led";
const char* const txt_listbox = "Listbox";
const char* const txt_panel = "Panel";
const char* const txt_radiobtn = "RadioBtn";
const char* const txt_selectbtn = "SelectBtn";
const char* const txt_slider = "Slider";
const char* const txt_picture = "Picture";
const char* const txt_graph = "Graph";
// The order is binding: the name at index n opens window FIRST_CHILD + n. txt_led stands at index
// 8, so it opens window 18, which create_ChildWindow_18 fills with LEDs. A name inserted in the
// middle shifts every later one to the wrong window.
const char* const WIDGET_NAMES[] = {txt_button,  txt_chkbox, txt_dropdown, txt_floatedit, txt_gauge,    txt_intedit,
                                    txt_text,    txt_label,  txt_led,      txt_listbox,   txt_panel,    txt_radiobtn,
                                    txt_selectbtn, txt_slider, txt_picture, txt_graph};
// Taken from the array, so a new name reaches both the fill loop and the range check in lb_fkt;
// the window with the matching number still has to be built by hand.
const uint16_t WIDGET_COUNT = sizeof(WIDGET_NAMES) / sizeof(WIDGET_NAMES[0]);

const char* const txt_button_demo = "Button-Demo";
const char* const txt_push = "Push";
const char* const txt_pushpull = "PushPull";
const char* const txt_flat = "Flat";
const char* const txt_color = "Color";
const char* const txt_checkbox_demo = "Checkbox-Demo";
const char* const txt_dropdown_demo = "DropDown-Demo";
const char* const txt_floatedit_demo = "FloatEdit-Demo";
const char* const txt_gauge_demo = "Gauge-Demo";
const char* const txt_intedit_demo = "IntEdit-Demo";
const char* const txt_text_demo = "Text-Demo";
const char* const txt_string = "Das ist ein String";
// Printed twice in window 16, before the same number in two formats; txt_float is used in the same
// way.
const char* const txt_integer = "Integer=";
const char* const txt_float = "Float=";
const char* const txt_farbe = "Farbe/Font";
const char* const txt_label_demo = "Label-Demo";
const char* const txt_label_string = "String";
const char* const txt_led_demo = "Led-Demo";
const char* const txt_listbox_demo = "Listbox-Demo";
const char* const txt_panel_demo = "Panel-Demo";
const char* const txt_radiobtn_demo = "RadioBtn-Demo";
const char* const txt_selectbtn_demo = "SelectBtn-Demo";
const char* const txt_slider_demo = "Slider-Demo";
const char* const txt_picture_demo = "Picture-Demo";
const char* const txt_graph_demo = "Graph-Demo";

// All four dropdowns of window 12 point to these same three constants.
const char* const txt_dd0 = "DD_Item0";
const char* const txt_dd1 = "DD_Item1";
const char* const txt_dd2 = "DD_Item2";
const char* const txt_lb0 = "LB_Item0";
const char* const txt_lb1 = "LB_Item1";
const char* const txt_lb2 = "LB_Item2";
const char* const txt_sb0 = "SB_Item0";
const char* const txt_sb1 = "SB_Item1";
const char* const txt_sb2 = "SB_Item2";

// RGB565, with red in the top five bits, green in the middle six and blue in the low five: 0xF800
// sets just the red bits, 0x07E0 just the green ones.
const uint16_t RED = 0xF800;
const uint16_t GREEN = 0x07E0;
const uint16_t BLACK = 0x0000;

// Has to equal the number that create_ChildWindow_10 passes, since lb_fkt counts from here. The
// numbers below it leave room for the main window, which is 1.
const uint16_t FIRST_CHILD = 10;  // window of list item 0

// Every child window: 200 x 200 at (20, 20) in the default look, with
// its title at (10, 10). False when the window could not be created: its
// builder then stops, as the widgets that follow would otherwise land in
// the window created before it.
bool P_ChildWindow(uint16_t nr, const char* title) {
  if (KOVA_WindowCreateChild(nr, 20, 20, 200, 200) == nullptr) return false;
  // The text call takes no position, so the cursor has to be placed before it.
  KOVA_TextSetCursor(10, 10);
  KOVA_TextCreateString(title);
  return true;
}

// The OK button that ends every child window.
void P_OkButton(void) {
  // Covers x 10 to 60 and y 170 to 195 of the 200 x 200 window. A builder's widgets have to stay
  // above y 170 or to the right of the button, as the small picture of window 24 does.
  btn = KOVA_ButtonCreate(10, 170, 50, 25);
  KOVA_ButtonSetText(btn, txt_ok);
  // All child windows share one handler. It is not told which window it closes and need not know,
  // as it goes back to the previous one.
  KOVA_ButtonSetHandler(btn, btn_fkt);
}

}  // namespace

// Lays the window out from top to bottom. The list ends at y 80 + 130 = 210, which leaves 10
// pixels before the hint at y 220.
void create_MainWindow_01(void) {
  lb = nullptr;  // no listbox without its window
  if (KOVA_WindowCreateMain(1) == nullptr) return;
  SLABEL_t* title = KOVA_LabelCreate(10, 10, 220, 35);
  KOVA_LabelSetText(title, txt_title);

  KOVA_TextSetCursor(10, 60);
  KOVA_TextCreateString(txt_list);

  lb = KOVA_ListboxCreate(10, 80, 150, 130);
  // Added in table order, so the item number that lb_fkt receives is also the index into
  // WIDGET_NAMES.
  for (uint16_t n = 0; n < WIDGET_COUNT; n++) KOVA_ListboxAddItem(lb, WIDGET_NAMES[n]);
  KOVA_ListboxSetHandler(lb, lb_fkt);

  KOVA_TextSetCursor(10, 220);
  STEXT_t* hint = KOVA_TextCreateString(txt_hint);
  KOVA_TextSetFont(hint, &Arial_7x10);
}

// One variant per row: default, push-pull, flat, and flat with frame and colours. Rows start 30
// pixels apart and are 25 high, which leaves a gap of 5. The pointer b is needed only until its
// button is set up, so one variable serves all four.
void create_ChildWindow_10(void) {
  if (!P_ChildWindow(10, txt_button_demo)) return;
  SBUTTON_t* b = KOVA_ButtonCreate(10, 30, 120, 25);
  KOVA_ButtonSetText(b, txt_push);
  b = KOVA_ButtonCreate(10, 60, 120, 25);
  KOVA_ButtonSetText(b, txt_pushpull);
  KOVA_ButtonSetMode(b, SBUTTON_PUSHPULL);
  b = KOVA_ButtonCreate(10, 90, 120, 25);
  KOVA_ButtonSetText(b, txt_flat);
  KOVA_ButtonSetStyle(b, STYLE_FLAT);
  b = KOVA_ButtonCreate(10, 120, 120, 25);
  KOVA_ButtonSetText(b, txt_color);
  KOVA_ButtonSetStyle(b, STYLE_FLAT);
  KOVA_ButtonSetFrameSize(b, 2);
  KOVA_ButtonSetColor(b, RED, GREEN);
  P_OkButton();
}

// The upper row keeps the default look; the lower row shows raised, flat, and flat with frame and
// colours. Columns start 40 pixels apart.
void create_ChildWindow_11(void) {
  if (!P_ChildWindow(11, txt_checkbox_demo)) return;
  KOVA_CheckboxCreate(10, 30, 25);
  KOVA_CheckboxCreate(50, 30, 25);
  KOVA_CheckboxCreate(90, 30, 25);
  SCHECKBOX_t* c = KOVA_CheckboxCreate(10, 60, 25);
  KOVA_CheckboxSetStyle(c, STYLE_RAISED);
  c = KOVA_CheckboxCreate(50, 60, 25);
  KOVA_CheckboxSetStyle(c, STYLE_FLAT);
  c = KOVA_CheckboxCreate(90, 60, 25);
  KOVA_CheckboxSetStyle(c, STYLE_FLAT);
  KOVA_CheckboxSetFrameSize(c, 2);
  KOVA_CheckboxSetColor(c, RED, GREEN);
  P_OkButton();
}

// The loop gives all four dropdowns the same size and items; the pointers are kept so that single
// ones can be varied afterwards. d[0] is left alone as the default look to compare with.
void create_ChildWindow_12(void) {
  if (!P_ChildWindow(12, txt_dropdown_demo)) return;
  SDROPDOWN_t* d[4];
  for (uint16_t n = 0; n < 4; n++) {
    // Row n starts at 30 + 30 * n, so the last one, n = 3, starts at 120 and ends at 145, clear of
    // the OK button. The sum is computed as int, hence the cast back.
    d[n] = KOVA_DropdownCreate(10, (uint16_t)(30 + 30 * n), 120, 25);
    KOVA_DropdownAddItem(d[n], txt_dd0);
    KOVA_DropdownAddItem(d[n], txt_dd1);
    KOVA_DropdownAddItem(d[n], txt_dd2);
  }
  KOVA_DropdownSetStyle(d[1], STYLE_FLAT);
  KOVA_DropdownSetArrowVisible(d[2], false);
  KOVA_DropdownSetStyle(d[3], STYLE_FLAT);
  KOVA_DropdownSetFrameSize(d[3], 2);
  KOVA_DropdownSetColor(d[3], BLACK, RED, GREEN);
  P_OkButton();
}

void create_ChildWindow_13(void) {
  if (!P_ChildWindow(13, txt_floatedit_demo)) return;
  KOVA_FloatEditCreate(10, 30, 150, 25);
  SFLOATEDIT_t* f = KOVA_FloatEditCreate(10, 60, 150, 25);
  KOVA_FloatEditSetStyle(f, STYLE_FLAT);
  f = KOVA_FloatEditCreate(10, 90, 150, 25);
  KOVA_FloatEditSetArrowVisible(f, false);
  KOVA_FloatEditSetNumFormat(f, 5, true);
  KOVA_FloatEditSetAlignment(f, SFLOATEDIT_ALIGN_RIGHT);
  f = KOVA_FloatEditCreate(10, 120, 150, 25);
  KOVA_FloatEditSetStyle(f, STYLE_FLAT);
  KOVA_FloatEditSetFrameSize(f, 2);
  KOVA_FloatEditSetColor(f, BLACK, RED, GREEN);
  // The suffix keeps the constant a float; without it the literal would be a double that is
  // converted for the call.
  KOVA_FloatEditSetStep(f, 1.234f);
  P_OkButton();
}

// Each gauge gets a value of its own, 30 to 60 in steps of ten, so that the rows differ in more
// than their style.
void create_ChildWindow_14(void) {
  if (!P_ChildWindow(14, txt_gauge_demo)) return;
  SGAUGE_t* g = KOVA_GaugeCreate(10, 30, 150, 25);
  KOVA_GaugeSetValue(g, 30);
  g = KOVA_GaugeCreate(10, 60, 150, 25);
  KOVA_GaugeSetStyle(g, STYLE_RAISED);
  KOVA_GaugeSetValue(g, 40);
  g = KOVA_GaugeCreate(10, 90, 150, 25);
  KOVA_GaugeSetStyle(g, STYLE_FLAT);
  KOVA_GaugeSetValue(g, 50);
  g = KOVA_GaugeCreate(10, 120, 150, 25);
  KOVA_GaugeSetStyle(g, STYLE_FLAT);
  KOVA_GaugeSetFrameSize(g, 2);
  KOVA_GaugeSetColor(g, RED, GREEN);
  KOVA_GaugeSetValue(g, 60);
  P_OkButton();
}

// Repeats the four variants of create_ChildWindow_13 at the same places, with a whole number as
// the step. A change to one layout usually belongs in the other too.
void create_ChildWindow_15(void) {
  if (!P_ChildWindow(15, txt_intedit_demo)) return;
  KOVA_IntEditCreate(10, 30, 150, 25);
  SINTEDIT_t* e = KOVA_IntEditCreate(10, 60, 150, 25);
  KOVA_IntEditSetStyle(e, STYLE_FLAT);
  e = KOVA_IntEditCreate(10, 90, 150, 25);
  KOVA_IntEditSetArrowVisible(e, false);
  KOVA_IntEditSetNumFormat(e, 5, true);
  KOVA_IntEditSetAlignment(e, SINTEDIT_ALIGN_RIGHT);
  e = KOVA_IntEditCreate(10, 120, 150, 25);
  KOVA_IntEditSetStyle(e, STYLE_FLAT);
  KOVA_IntEditSetFrameSize(e, 2);
  KOVA_IntEditSetColor(e, BLACK, RED, GREEN);
  KOVA_IntEditSetStep(e, 12);
  P_OkButton();
}

// Places the cursor once and lets it run on: a text and the number created after it share a line,
// and each linefeed starts the next. The order of the calls is therefore the layout, and a call
// moved or dropped shifts what follows.
void create_ChildWindow_16(void) {
  if (!P_ChildWindow(16, txt_text_demo)) return;
  KOVA_TextSetCursor(10, 30);
  KOVA_TextCreateString(txt_string);
  KOVA_TextCursorLinefeed();
  KOVA_TextCreateString(txt_integer);
  KOVA_TextCreateInt(123, 1, false);
  KOVA_TextCursorLinefeed();
  KOVA_TextCreateString(txt_integer);
  // Same number as the line above, so any difference on the screen comes from the two format
  // arguments alone.
  KOVA_TextCreateInt(123, 5, true);
  KOVA_TextCursorLinefeed();
  KOVA_TextCreateString(txt_float);
  KOVA_TextCreateFloat(12.345f, 1, false);
  KOVA_TextCursorLinefeed();
  KOVA_TextCreateString(txt_float);
  KOVA_TextCreateFloat(12.345f, 5, true);
  KOVA_TextCursorLinefeed();
  STEXT_t* t = KOVA_TextCreateString(txt_farbe);
  KOVA_TextSetColor(t, RED, GREEN);
  // No linefeed follows this text, so its font cannot shift another line of the window.
  KOVA_TextSetFont(t, &Arial_13x19);
  P_OkButton();
}

// Shows that one label type takes a string, an integer or a float, each through its own setter.
void create_ChildWindow_17(void) {
  if (!P_ChildWindow(17, txt_label_demo)) return;
  SLABEL_t* l = KOVA_LabelCreate(10, 30, 120, 25);
  KOVA_LabelSetText(l, txt_label_string);
  l = KOVA_LabelCreate(10, 60, 120, 25);
  KOVA_LabelSetStyle(l, STYLE_RAISED);
  KOVA_LabelSetInt(l, 123);
  l = KOVA_LabelCreate(10, 90, 120, 25);
  KOVA_LabelSetStyle(l, STYLE_FLAT);
  KOVA_LabelSetFloat(l, 12.345f);
  l = KOVA_LabelCreate(10, 120, 120, 25);
  KOVA_LabelSetStyle(l, STYLE_FLAT);
  KOVA_LabelSetFrameSize(l, 2);
  KOVA_LabelSetColor(l, BLACK, RED, GREEN);
  KOVA_LabelSetInt(l, 12);
  KOVA_LabelSetNumFormat(l, 5, true);
  KOVA_LabelSetAlignment(l, SLABEL_ALIGN_RIGHT);
  P_OkButton();
}

// Two rows in the default shape, then the same five variants again as SLED_RECT. Only the second
// LED of the first and third rows is switched on; the others stay as created.
void create_ChildWindow_18(void) {
  if (!P_ChildWindow(18, txt_led_demo)) return;
  KOVA_LedCreate(10, 30, 25);
  SLED_t* l = KOVA_LedCreate(50, 30, 25);
  KOVA_LedOn(l);
  l = KOVA_LedCreate(90, 30, 25);
  KOVA_LedSetStyle(l, STYLE_LOWERED);
  l = KOVA_LedCreate(10, 60, 25);
  KOVA_LedSetStyle(l, STYLE_FLAT);
  l = KOVA_LedCreate(50, 60, 25);
  KOVA_LedSetStyle(l, STYLE_FLAT);
  KOVA_LedSetFrameSize(l, 2);
  KOVA_LedSetColor(l, RED, BLACK, GREEN);
  l = KOVA_LedCreate(10, 90, 25);
  KOVA_LedSetTyp(l, SLED_RECT);
  l = KOVA_LedCreate(50, 90, 25);
  KOVA_LedSetTyp(l, SLED_RECT);
  KOVA_LedOn(l);
  l = KOVA_LedCreate(90, 90, 25);
  KOVA_LedSetTyp(l, SLED_RECT);
  KOVA_LedSetStyle(l, STYLE_LOWERED);
  l = KOVA_LedCreate(10, 120, 25);
  KOVA_LedSetTyp(l, SLED_RECT);
  KOVA_LedSetStyle(l, STYLE_FLAT);
  l = KOVA_LedCreate(50, 120, 25);
  KOVA_LedSetTyp(l, SLED_RECT);
  KOVA_LedSetStyle(l, STYLE_FLAT);
  KOVA_LedSetFrameSize(l, 2);
  KOVA_LedSetColor(l, RED, BLACK, GREEN);
  P_OkButton();
}

void create_ChildWindow_19(void) {
  if (!P_ChildWindow(19, txt_listbox_demo)) return;
  // Kept in a local variable on purpose: lb has to go on pointing to the main window's list, which
  // btn_fkt clears. These lists get no handler, so choosing an item here opens no window.
  SLISTBOX_t* l = KOVA_ListboxCreate(10, 30, 120, 60);
  KOVA_ListboxSetStyle(l, STYLE_FLAT);
  KOVA_ListboxAddItem(l, txt_lb0);
  KOVA_ListboxAddItem(l, txt_lb1);
  KOVA_ListboxAddItem(l, txt_lb2);
  l = KOVA_ListboxCreate(10, 100, 120, 60);
  KOVA_ListboxSetStyle(l, STYLE_FLAT);
  KOVA_ListboxSetFrameSize(l, 2);
  KOVA_ListboxSetColor(l, BLACK, RED, GREEN);
  KOVA_ListboxSetSliderVisible(l, false);
  KOVA_ListboxAddItem(l, txt_lb0);
  KOVA_ListboxAddItem(l, txt_lb1);
  P_OkButton();
}

// A grid of two by two, filled column by column, with 10 pixels between the panels.
void create_ChildWindow_20(void) {
  if (!P_ChildWindow(20, txt_panel_demo)) return;
  KOVA_PanelCreate(10, 30, 60, 60);
  SPANEL_t* p = KOVA_PanelCreate(10, 100, 60, 60);
  KOVA_PanelSetStyle(p, STYLE_RAISED);
  p = KOVA_PanelCreate(80, 30, 60, 60);
  KOVA_PanelSetStyle(p, STYLE_FLAT);
  p = KOVA_PanelCreate(80, 100, 60, 60);
  KOVA_PanelSetStyle(p, STYLE_FLAT);
  KOVA_PanelSetFrameSize(p, 2);
  KOVA_PanelSetColor(p, RED, GREEN);
  P_OkButton();
}

void create_ChildWindow_21(void) {
  if (!P_ChildWindow(21, txt_radiobtn_demo)) return;
  KOVA_RadioButtonCreate(10, 30, 25);
  KOVA_RadioButtonCreate(50, 30, 25);
  KOVA_RadioButtonCreate(90, 30, 25);
  SRBTN_t* r = KOVA_RadioButtonCreate(10, 60, 25);
  // The group belongs to the button, not to the row, so each of the three lower buttons has to be
  // put in group 2. The upper row keeps the group it was created with.
  KOVA_RadioButtonSetGroup(r, 2);
  KOVA_RadioButtonSetStyle(r, STYLE_RAISED);
  r = KOVA_RadioButtonCreate(50, 60, 25);
  KOVA_RadioButtonSetGroup(r, 2);
  KOVA_RadioButtonSetStyle(r, STYLE_FLAT);
  r = KOVA_RadioButtonCreate(90, 60, 25);
  KOVA_RadioButtonSetGroup(r, 2);
  KOVA_RadioButtonSetStyle(r, STYLE_FLAT);
  KOVA_RadioButtonSetFrameSize(r, 2);
  KOVA_RadioButtonSetColor(r, RED, GREEN);
  P_OkButton();
}

// Built like create_ChildWindow_12: a loop for what the four have in common, then changes to s[1]
// to s[3], while s[0] keeps the default look.
void create_ChildWindow_22(void) {
  if (!P_ChildWindow(22, txt_selectbtn_demo)) return;
  SSELECTBTN_t* s[4];
  for (uint16_t n = 0; n < 4; n++) {
    s[n] = KOVA_SelectButtonCreate(10, (uint16_t)(30 + 30 * n), 150, 25);
    KOVA_SelectButtonAddItem(s[n], txt_sb0);
    KOVA_SelectButtonAddItem(s[n], txt_sb1);
    KOVA_SelectButtonAddItem(s[n], txt_sb2);
  }
  KOVA_SelectButtonSetStyle(s[1], STYLE_FLAT);
  KOVA_SelectButtonSetArrowVisible(s[2], false);
  KOVA_SelectButtonSetStyle(s[3], STYLE_FLAT);
  KOVA_SelectButtonSetFrameSize(s[3], 2);
  KOVA_SelectButtonSetColor(s[3], BLACK, RED, GREEN);
  P_OkButton();
}

// The sliders get no handler and no value; they only show the variants.
void create_ChildWindow_23(void) {
  if (!P_ChildWindow(23, txt_slider_demo)) return;
  KOVA_SliderCreate(10, 30, 150, 25);
  SSLIDER_t* s = KOVA_SliderCreate(10, 60, 150, 25);
  KOVA_SliderSetStyle(s, STYLE_FLAT);
  s = KOVA_SliderCreate(10, 90, 150, 25);
  KOVA_SliderSetArrowVisible(s, false);
  s = KOVA_SliderCreate(10, 120, 150, 25);
  KOVA_SliderSetStyle(s, STYLE_FLAT);
  KOVA_SliderSetFrameSize(s, 2);
  KOVA_SliderSetColor(s, RED, GREEN);
  P_OkButton();
}

void create_ChildWindow_24(void) {
  if (!P_ChildWindow(24, txt_picture_demo)) return;
  SPICTURE_t* p = KOVA_PictureCreate(10, 30, 160, 120);
  KOVA_PictureSetImage1(p, &Emo2_Image);
  // Ends at x 195 and y 193, just inside the window.
  p = KOVA_PictureCreate(145, 145, 50, 48);
  KOVA_PictureSetMode(p, SPICTURE_PUSH);
  KOVA_PictureSetImage1(p, &Btn1_Image);
  // The push mode comes with a second image; the large picture keeps the default mode and is given
  // one.
  KOVA_PictureSetImage2(p, &Btn2_Image);
  P_OkButton();
}

void create_ChildWindow_25(void) {
  if (!P_ChildWindow(25, txt_graph_demo)) return;
  SGRAPH_t* g = KOVA_GraphCreate(10, 30, 160, 120);
  // Comes before the values, which are stored by channel and index in this array. The two channels
  // are numbered 0 and 1.
  KOVA_GraphCreateDataArray(g, 2, 10);
  // Local arrays are enough, as the loop passes each number by value and no pointer to them leaves
  // the function.
  const uint8_t ch0[] = {10, 5, 20, 15, 30};
  const uint8_t ch1[] = {20, 15, 5, 30, 55};
  // sizeof counts bytes, which equals the five elements only because they are uint8_t; a wider
  // type would make the loop read past the end. ch1 is read with the same index, so it needs at
  // least as many values as ch0.
  for (uint16_t n = 0; n < sizeof(ch0); n++) {
    KOVA_GraphSetCHValue(g, 0, n, ch0[n]);
    KOVA_GraphSetCHValue(g, 1, n, ch1[n]);
  }
  KOVA_GraphSetCHColor(g, 1, RED);
  P_OkButton();
}

// The check keeps out numbers without a window: item 15 opens window 25, while 16 would ask for
// window 26, which no builder here creates. A -1 for "no item" arrives as 65535 in the unsigned
// parameter and is ignored as well.
void lb_fkt(uint16_t aktiv_nr) {
  if (aktiv_nr < WIDGET_COUNT) KOVA_WindowShow((uint16_t)(FIRST_CHILD + aktiv_nr));
}

// Acts on the release only. Without the early return, one click would go back twice, once for the
// press and once for the release.
void btn_fkt(bool aktiv) {
  if (aktiv) return;
  // -1 stands for no selection. Clearing comes first, so the list is already reset when its window
  // is shown again.
  KOVA_ListboxSetAktivItemNr(lb, -1);
  KOVA_WindowShowPrev();
}
