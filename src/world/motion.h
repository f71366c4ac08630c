// Turning, walking and wall collision of the player, once per frame.
#pragma once

#include <cstdint>

#include "world/control_state.h"
#include "world/fixed.h"
#include "world/world.h"

constexpr std::int16_t TURN_STEP = 35;  // twentieths of a degree per frame a turn key is held: 1.75 degrees
constexpr Fixed MOVE_STEP = 5250;       // 16.16 cells per frame: 0.080108642578125 cell
constexpr Fixed COLLISION_RADIUS = 0x5800;  // 16.16 cells, half the box side: 22528 = 0.34375 cell

// The part of the turning not yet carried into the heading, in twentieths of a degree:
// always one of -15, -10, -5, 0, 5, 10, 15. The exact heading is
// 20 * heading - turn_remainder twentieths, modulo 7200.
extern std::int16_t turn_remainder;

// Applies one frame of controls to a player and its turn remainder: turn right, turn left,
// forward, backward, each seeing what the one before it left. Reads the four motion flags
// only; the record is never written and quit is ignored.
void move_player(Player& player, std::int16_t& remainder, const ControlState& controls);

// The same on the run's player and turn_remainder.
void move_player(const ControlState& controls);

// True when the closed square of half-side COLLISION_RADIUS centred on (x, y), 16.16 cells,
// overlaps no wall cell. Its edges count: a box edge on a wall's boundary overlaps it.
bool position_is_free(Fixed x, Fixed y);
