// SPDX-License-Identifier: MIT
// Calls that must compile against the library's headers: string literals
// to every setter that takes a text, each touchable type's handler in its
// own callback type, null and the untyped form, and the colour helper in a
// constant expression. tests/gui/api_types_test.sh compiles it, and the
// same calls with one mistake each, which must not compile.
#include "kova_button.h"
#include "kova_checkbox.h"
#include "kova_core.h"
#include "kova_dropdown.h"
#include "kova_floatedit.h"
#include "kova_intedit.h"
#include "kova_label.h"
#include "kova_listbox.h"
#include "kova_picture.h"
#include "kova_radiobtn.h"
#include "kova_screen.h"
#include "kova_selectbtn.h"
#include "kova_slider.h"
#include "kova_stringlist.h"
#include "kova_text.h"
#include "kova_version.h"
#include <stddef.h>
#include "zr_font.h"

void OnBool(bool) {}
void OnIndex(uint16_t) {}
void OnInt(int32_t) {}
void OnFloat(float) {}

constexpr uint16_t GREY = KOVA_RGB565(0xD6, 0xD3, 0xD6);
static_assert(GREY == 0xD69A, "constexpr colour");
static_assert(KOVA_VERSION_MAJOR >= 1, "version header");

void Texts(SBUTTON_t* b, SLABEL_t* l, STEXT_t* t, SLISTBOX_t* lb, SSELECTBTN_t* sb, SDROPDOWN_t* dd,
           StringList_t* list) {
  KOVA_ButtonSetText(b, "caption");
  KOVA_LabelSetText(l, "label");
  KOVA_TextCreateString("text");
  KOVA_TextPrintString("print");
  KOVA_TextSetString(t, "string");
  KOVA_ListboxAddItem(lb, "a");
  KOVA_ListboxInsertItem(lb, 0, "b");
  KOVA_ListboxSetItem(lb, 0, "c");
  KOVA_SelectButtonAddItem(sb, "a");
  KOVA_SelectButtonInsertItem(sb, 0, "b");
  KOVA_SelectButtonSetItem(sb, 0, "c");
  KOVA_DropdownAddItem(dd, "a");
  KOVA_DropdownInsertItem(dd, 0, "b");
  KOVA_DropdownSetItem(dd, 0, "c");
  KOVA_StringListSet(list, 0, "entry");
  KOVA_ScreenDrawString(0, 0, "screen", &Arial_7x10, GREY, 0);
  ZR_Font_DrawString(0, 0, "font", &Arial_7x10, GREY, 0);
}

void Handlers(SBUTTON_t* b, SCHECKBOX_t* c, SRBTN_t* r, SPICTURE_t* p, SLISTBOX_t* lb, SSLIDER_t* s, SDROPDOWN_t* dd,
              SSELECTBTN_t* sb, SINTEDIT_t* ie, SFLOATEDIT_t* fe) {
  KOVA_ButtonSetHandler(b, OnBool);
  KOVA_CheckboxSetHandler(c, OnBool);
  KOVA_RadioButtonSetHandler(r, OnBool);
  KOVA_PictureSetHandler(p, OnBool);
  KOVA_ListboxSetHandler(lb, OnIndex);
  KOVA_SliderSetHandler(s, OnInt);
  KOVA_DropdownSetHandler(dd, OnIndex);
  KOVA_SelectButtonSetHandler(sb, OnIndex);
  KOVA_IntEditSetHandler(ie, &OnInt);
  KOVA_FloatEditSetHandler(fe, OnFloat);
  KOVA_ButtonSetHandler(b, nullptr);          // no callback, as before
  KOVA_SliderSetHandler(s, NULL);
  KOVA_ListboxSetHandler(lb, 0);
  KOVA_FloatEditSetHandler(fe, (void*)OnInt);  // the untyped form takes anything, as before
  void* untyped = (void*)OnBool;
  KOVA_CheckboxSetHandler(c, untyped);
  KOVA_SetPeriodic(+[]() {}, 100);
  (void)KOVA_GetTicks();
}
