// Sampling the keys and the window's close request into the frame's controls.
#pragma once

#include <SDL.h>

#include <cstdint>

#include "world/control_state.h"

// Which key sets which motion flag, in the order they are read: an index of SDL's key-state
// table, and the flag it sets while held.
struct KeyControl {
    int key;
    std::uint8_t ControlState::*flag;
};
constexpr KeyControl ARROW_KEYS[] = {{SDLK_RIGHT, &ControlState::turn_right},
                                     {SDLK_LEFT, &ControlState::turn_left},
                                     {SDLK_UP, &ControlState::forward},
                                     {SDLK_DOWN, &ControlState::backward}};

// Samples SDL's key-state table for the arrow keys, then takes at most one event from
// SDL's queue and sets quit if it is the close request. The table is read before this
// call's poll pumps new input, so a key change shows in the frame after the one that
// pumped it. Flags already set stay set.
void read_controls(ControlState& controls);

// Sets the four motion flags for the arrow keys held in an SDL key-state table (indexed by
// key symbol, non-zero for held), as read_controls does; flags already set stay set.
void read_keys(ControlState& controls, const std::uint8_t* keys);
