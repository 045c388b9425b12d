// SPDX-License-Identifier: MIT
// The demo application's user interface: a main window that lists every
// widget type, and one child window per type that shows it in its default
// look and a few variants. Building the windows and the two callbacks
// live here, apart from `main`, so that tests can build the same screens.
#ifndef KOVA_DEMO_H
#define KOVA_DEMO_H

#include <stdint.h>

#include "kova_button.h"
#include "kova_listbox.h"

extern SLISTBOX_t* lb;  // the main window's list of widget types
extern SBUTTON_t* btn;  // the OK button created last

// Window 1: title label, "Object-List:", the listbox, a hint text. Each
// builder stops when its window cannot be created (the heap is full).
void create_MainWindow_01(void);
// Windows 10 to 25, one per widget type, each 200 x 200 at (20, 20) with
// a title and an OK button that returns to the main window.
void create_ChildWindow_10(void);  // buttons
void create_ChildWindow_11(void);  // checkboxes
void create_ChildWindow_12(void);  // dropdowns
void create_ChildWindow_13(void);  // float edits
void create_ChildWindow_14(void);  // gauges
void create_ChildWindow_15(void);  // integer edits
void create_ChildWindow_16(void);  // text objects
void create_ChildWindow_17(void);  // labels
void create_ChildWindow_18(void);  // LEDs
void create_ChildWindow_19(void);  // listboxes
void create_ChildWindow_20(void);  // panels
void create_ChildWindow_21(void);  // radio buttons
void create_ChildWindow_22(void);  // select buttons
void create_ChildWindow_23(void);  // sliders
void create_ChildWindow_24(void);  // pictures
void create_ChildWindow_25(void);  // graph

// Listbox callback: item n (0..15) opens window 10 + n; others nothing.
void lb_fkt(uint16_t aktiv_nr);
// OK callback: on the release, clears the listbox selection (so the same
// item opens its window again) and returns to the previous window.
void btn_fkt(bool aktiv);

#endif
