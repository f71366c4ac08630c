// Sampling the keys and the window's close request into the frame's controls.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <iterator>

#include "world/control_state.h"

// The SDL key of each control's arrow, in the order of CONTROLS: an index of SDL's key-state
// table.
constexpr SDLKey CONTROL_KEYS[] = {SDLK_UP, SDLK_DOWN, SDLK_LEFT, SDLK_RIGHT};
static_assert(std::size(CONTROL_KEYS) == CONTROL_COUNT, "an SDL key for every control");

// Samples SDL's key-state table for the arrow keys, then takes at most one event from
// SDL's queue and sets quit if it is the close request. The table is read before this
// call's poll pumps new input, so a key change shows in the frame after the one that
// pumped it. Flags already set stay set.
void read_controls(ControlState& controls);

// Sets the four motion flags for the arrow keys held in an SDL key-state table (indexed by
// key symbol, non-zero for held), as read_controls does; flags already set stay set.
void read_keys(ControlState& controls, const std::uint8_t* keys);
