// The smallest firmware on the board's memory map: clock start-up, the
// library started, its main loop. Linked to check the image's vector
// table, layout and instruction set (boot_image_test.sh); never run.
#include "kova_core.h"

int main(void) {
  SystemInit();
  KOVA_Init();
  for (;;) KOVA_Do();
}
