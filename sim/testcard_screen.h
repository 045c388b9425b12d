// SPDX-License-Identifier: MIT
// The test card: the three fonts, raised and lowered frames, 3D rings, the
// four arrow buttons and the three images, drawn on an initialised display.
#ifndef KOVA_TESTCARD_SCREEN_H
#define KOVA_TESTCARD_SCREEN_H

void KOVA_SimDrawTestCard(void);

#endif
