// Player states the tests and the benchmark name: where walking from the start stops, and the
// views the benchmark measures.
#pragma once

#include "world/motion.h"
#include "world/world.h"

// Up held from the start stops after 89 steps, with the collision box a step short of the
// north wall's lower face at 1 cell; Down stops after 76, a step short of the south wall's
// upper face at 15 cells. 16.16 cells.
constexpr Fixed NORTH_WALL_STOP = PLAYER_START.y - 89 * MOVE_STEP;  // 89806
constexpr Fixed SOUTH_WALL_STOP = PLAYER_START.y + 76 * MOVE_STEP;  // 956056
static_assert(NORTH_WALL_STOP - COLLISION_RADIUS >= 1 * FIXED_ONE &&
              NORTH_WALL_STOP - MOVE_STEP - COLLISION_RADIUS < 1 * FIXED_ONE);
static_assert(SOUTH_WALL_STOP + COLLISION_RADIUS < 15 * FIXED_ONE &&
              SOUTH_WALL_STOP + MOVE_STEP + COLLISION_RADIUS >= 15 * FIXED_ONE);
// The start is the middle of the map, so walking east stops as far out as walking south.
constexpr Fixed EAST_WALL_STOP = PLAYER_START.x + 76 * MOVE_STEP;  // 956056

// Facing north where Up from the start stops: every column a span of the full 200 rows.
constexpr Player AT_NORTH_WALL{PLAYER_START.x, NORTH_WALL_STOP, 90};
constexpr Player AT_SOUTH_WALL{PLAYER_START.x, SOUTH_WALL_STOP, 90};
// From 1.5 cells, facing east, through both side openings of the inner ring to the east wall:
// the longest rays.
constexpr Player ACROSS{FIXED_ONE * 3 / 2, PLAYER_START.y, 0};
