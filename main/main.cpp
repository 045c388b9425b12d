// SPDX-License-Identifier: MIT
// Demo firmware: builds the demo's windows and runs the GUI for ever.
#include "demo.h"
#include "kova_core.h"
#include "kova_window.h"
#include "stm32f4xx.h"

// Sets up the chip and the library, then builds window 1 and windows 10 to 25 up front, so that
// later taps only switch between windows already built while KOVA_Do is called without end.
int main(void) {
  SystemInit();
  KOVA_Init();

  create_MainWindow_01();
  create_ChildWindow_10();
  create_ChildWindow_11();
  create_ChildWindow_12();
  create_ChildWindow_13();
  create_ChildWindow_14();
  create_ChildWindow_15();
  create_ChildWindow_16();
  create_ChildWindow_17();
  create_ChildWindow_18();
  create_ChildWindow_19();
  create_ChildWindow_20();
  create_ChildWindow_21();
  create_ChildWindow_22();
  create_ChildWindow_23();
  create_ChildWindow_24();
  create_ChildWindow_25();

  KOVA_WindowShow(1);
  for (;;) KOVA_Do();
}
