// Interim application: start-up and main loop, as the board runs them.
#include "interim_app.h"
#include "kova_core.h"
#include "kova_window.h"

int main(void) {
  SystemInit();
  KOVA_Init();
  create_MainWindow_01();
  create_ChildWindow_10();
  KOVA_WindowShow(1);
  for (;;) KOVA_Do();
}
