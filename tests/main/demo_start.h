// What the demo's main does before its endless loop, for the tests that
// run the demo on the simulated board: every window built in main's order,
// then the main window shown.
#ifndef DEMO_START_H
#define DEMO_START_H

#include "demo.h"
#include "kova_window.h"

inline void DemoStart(void) {
  static void (*const CREATE[])(void) = {
      create_MainWindow_01,  create_ChildWindow_10, create_ChildWindow_11, create_ChildWindow_12,
      create_ChildWindow_13, create_ChildWindow_14, create_ChildWindow_15, create_ChildWindow_16,
      create_ChildWindow_17, create_ChildWindow_18, create_ChildWindow_19, create_ChildWindow_20,
      create_ChildWindow_21, create_ChildWindow_22, create_ChildWindow_23, create_ChildWindow_24,
      create_ChildWindow_25,
  };
  for (void (*create)(void) : CREATE) create();
  KOVA_WindowShow(1);
}

#endif
