// Interim application of the simulator: a main window with a button that
// opens a child window, and an OK button there that closes it again. It
// stands in for the demo until the demo exists; its screens are described
// by the constants below, which the simulator's tests check.
//
//   window 1 (main, full screen, default grey): label "KOVA simulator" at
//     (10, 10) 220 x 35; 3D push button "Open" at (70, 140) 100 x 40,
//     which opens window 10 when it is released
//   window 10 (child at (20, 60), 200 x 160, flat, 1-pixel black frame,
//     white inside): text "Child window" at (10, 10); 3D push button "OK"
//     at (10, 120) 50 x 25 (screen (30, 180)), which returns to window 1
//     when it is released
#ifndef INTERIM_APP_H
#define INTERIM_APP_H

#include <stdint.h>

#define INTERIM_OPEN_X 70
#define INTERIM_OPEN_Y 140
#define INTERIM_OPEN_W 100
#define INTERIM_OPEN_H 40
#define INTERIM_CHILD_X 20
#define INTERIM_CHILD_Y 60
#define INTERIM_CHILD_W 200
#define INTERIM_CHILD_H 160
#define INTERIM_OK_X 10  // relative to the child window
#define INTERIM_OK_Y 120
#define INTERIM_OK_W 50
#define INTERIM_OK_H 25
#define INTERIM_CHILD_BACK 0xFFFF

void create_MainWindow_01(void);
void create_ChildWindow_10(void);
// Button callbacks: act on the release (aktiv false).
void open_fkt(bool aktiv);
void ok_fkt(bool aktiv);

#endif
