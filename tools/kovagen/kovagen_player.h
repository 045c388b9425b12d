// SPDX-License-Identifier: MIT
// The player's parts under kovagen_play, for the tests: a checked screen
// played with the records it made, and one library call by name.
#ifndef KOVAGEN_PLAYER_H
#define KOVAGEN_PLAYER_H

#include <vector>

#include "kovagen_calls.h"

// Makes the screen's calls; `objects` gets one record per object of the
// screen (windows included), null where a create failed or was not reached.
bool kovagen_play_screen(const kovagen_screen_t& sc, std::vector<void*>* objects, kovagen_error_t* error);

// Calls the library function `fn` on `obj` with `args`; `made` (may be
// null) gets what a create returned. False when the player has no `fn`.
bool kovagen_play_call(const char* fn, void* obj, const std::vector<kovagen_value_t>& args, void** made);

#endif
