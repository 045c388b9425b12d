// No touch controller fitted yet: the pen line and the data line are
// left to their pull-ups.
#include "kova_sim.h"
#include "sim_internal.h"

void sim_touch_power_on(void) {}
void sim_touch_pins_changed(void) {}
