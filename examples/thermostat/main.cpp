// SPDX-License-Identifier: MIT
// thermostat: a room thermostat's screen. The room's name and the weather
// outside in UTF-8 texts with umlauts and the degree sign, drawn in the
// built-in fonts' Latin-1 versions; the room temperature in the large
// digits; the wanted temperature set with two buttons. Texts are UTF-8
// in the source: each character takes one cell, however many bytes it has.
#include "kova_button.h"
#include "kova_core.h"
#include "kova_label.h"
#include "kova_window.h"
#include "stm32f4xx.h"

namespace {

// Texts are referenced, not copied: they must stay while they are shown.
const char* const ROOM = "Wohnküche";
const char* const ROOM_TEMP = "21 °C";
const char* const OUTSIDE = "Außen 4 °C, trüb";
const char* const HINT = "Ändern mit - und +";
const char* const MINUS = "-";
const char* const PLUS = "+";

const int SET_MIN = 5, SET_MAX = 30;
int set_temp = 21;
// The wanted temperature's text, in two buffers taken in turn: a label
// redraws when it is given another pointer.
char set_text[2][16];
int set_buffer = 0;

SLABEL_t* set_label;

// "Soll 21 °C" for the wanted temperature; t from SET_MIN to SET_MAX.
const char* SetText(int t) {
  set_buffer ^= 1;
  char* out = set_text[set_buffer];
  const char head[] = "Soll ";
  const char tail[] = " \xC2\xB0" "C";  // " °C"
  int n = 0;
  for (const char* p = head; *p != 0; p++) out[n++] = *p;
  if (t >= 10) out[n++] = (char)('0' + t / 10);
  out[n++] = (char)('0' + t % 10);
  for (const char* p = tail; *p != 0; p++) out[n++] = *p;
  out[n] = 0;
  return out;
}

void Change(int step) {
  const int t = set_temp + step;
  if (t < SET_MIN || t > SET_MAX) return;
  set_temp = t;
  KOVA_LabelSetText(set_label, SetText(set_temp));
}

// The buttons' callbacks, from inside KOVA_Do: true when the finger goes down.
void OnMinus(bool down) {
  if (down) Change(-1);
}
void OnPlus(bool down) {
  if (down) Change(+1);
}

SLABEL_t* Text(uint16_t y, uint16_t h, const char* txt, ZR_Font* font) {
  SLABEL_t* label = KOVA_LabelCreate(10, y, 220, h);
  KOVA_LabelSetFont(label, font);
  KOVA_LabelSetText(label, txt);
  return label;
}

SBUTTON_t* Button(uint16_t x, const char* caption, void (*handler)(bool)) {
  SBUTTON_t* button = KOVA_ButtonCreate(x, 196, 100, 60);
  KOVA_ButtonSetText(button, caption);
  KOVA_ButtonSetHandler(button, handler);
  return button;
}

}  // namespace

int main(void) {
  SystemInit();  // clocks: 168 MHz from the 8 MHz crystal
  KOVA_Init();   // display, touch, tick; a red screen if no touch controller answers

  KOVA_WindowCreateMain(1);
  Text(10, 30, ROOM, &Arial_13x19_Latin1);
  Text(48, 56, ROOM_TEMP, &Digits_24x40);
  Text(110, 26, OUTSIDE, &Arial_10x15_Latin1);
  set_label = Text(144, 36, SetText(set_temp), &Arial_13x19_Latin1);
  Button(10, MINUS, OnMinus);
  Button(130, PLUS, OnPlus);
  Text(272, 20, HINT, &Arial_7x10_Latin1);

  KOVA_WindowShow(1);
  for (;;) KOVA_Do();
}
