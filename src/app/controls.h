// Sampling the keys and the window's close request into the frame's controls.
#pragma once

#include <cstdint>

#include "world/control_state.h"

// Samples SDL's key-state table for the arrow keys, then takes at most one event from
// SDL's queue and sets quit if it is the close request. The table is read before this
// call's poll pumps new input, so a key change shows in the frame after the one that
// pumped it. Flags already set stay set.
void read_controls(ControlState& controls);

// Sets the four motion flags for the arrow keys held in an SDL key-state table (indexed by
// key symbol, non-zero for held), as read_controls does; flags already set stay set.
void read_keys(ControlState& controls, const std::uint8_t* keys);
