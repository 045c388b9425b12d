// Interim application of the simulator: windows and callbacks.
#include "interim_app.h"

#include "kova_button.h"
#include "kova_label.h"
#include "kova_text.h"
#include "kova_window.h"

// Builds a main and a child window, whose buttons switch between them through the two callbacks at
// the end. A press arrives with aktiv true and is ignored.
void create_MainWindow_01(void) {
  KOVA_WindowCreateMain(1);
  SLABEL_t* title = KOVA_LabelCreate(10, 10, 220, 35);
  KOVA_LabelSetText(title, (char*)"KOVA simulator");
  SBUTTON_t* open = KOVA_ButtonCreate(INTERIM_OPEN_X, INTERIM_OPEN_Y, INTERIM_OPEN_W, INTERIM_OPEN_H);
  KOVA_ButtonSetText(open, (char*)"Open");
  KOVA_ButtonSetHandler(open, (void*)open_fkt);
}

void create_ChildWindow_10(void) {
  SWINDOW_t* win = KOVA_WindowCreateChild(10, INTERIM_CHILD_X, INTERIM_CHILD_Y, INTERIM_CHILD_W, INTERIM_CHILD_H);
  KOVA_WindowSetColor(win, KOVA_COL_BLACK, INTERIM_CHILD_BACK);
  KOVA_TextSetCursor(10, 10);
  // Uses the same background as the window fill; change both together.
  KOVA_TextSetDefColor(KOVA_COL_BLACK, INTERIM_CHILD_BACK);
  KOVA_TextCreateString((char*)"Child window");
  SBUTTON_t* ok = KOVA_ButtonCreate(INTERIM_OK_X, INTERIM_OK_Y, INTERIM_OK_W, INTERIM_OK_H);
  KOVA_ButtonSetText(ok, (char*)"OK");
  KOVA_ButtonSetHandler(ok, (void*)ok_fkt);
}

void open_fkt(bool aktiv) {
  // 10 is the number create_ChildWindow_10 gives its window, so the two must stay equal.
  if (!aktiv) KOVA_WindowShow(10);
}

void ok_fkt(bool aktiv) {
  if (!aktiv) KOVA_WindowShowPrev();
}
