// SPDX-License-Identifier: MIT
// The demo's start-up as main runs it before its endless loop, for the
// tests that build the demo's screens.
#ifndef DEMO_BUILD_H
#define DEMO_BUILD_H

#include "demo.h"
#include "kova_window.h"

// The window builders in the order main calls them.
inline void (*const DEMO_CREATE[])(void) = {
    create_MainWindow_01,  create_ChildWindow_10, create_ChildWindow_11, create_ChildWindow_12,
    create_ChildWindow_13, create_ChildWindow_14, create_ChildWindow_15, create_ChildWindow_16,
    create_ChildWindow_17, create_ChildWindow_18, create_ChildWindow_19, create_ChildWindow_20,
    create_ChildWindow_21, create_ChildWindow_22, create_ChildWindow_23, create_ChildWindow_24,
    create_ChildWindow_25,
};

// Every window built, then the main window shown (the library started).
inline void DemoBuild(void) {
  for (void (*create)(void) : DEMO_CREATE) create();
  KOVA_WindowShow(1);
}

#endif
