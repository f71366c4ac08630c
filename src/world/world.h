// The built-in map, the player record and the direction convention.
//
// Positions are 16.16 cells: x grows with the map column and y with the row, and the
// cell at row r, column c covers x in [c, c + 1) and y in [r, r + 1) cells. An angle
// points along (cos, -sin): 0 faces growing columns, 90 faces row 0, and angles grow
// counter-clockwise on a plan with row 0 at the top.
#pragma once

#include <cstdint>

#include "world/fixed.h"

constexpr int MAP_SIZE = 16;  // cells along each side

// Cell codes, row by row, element row * MAP_SIZE + column: 0 is empty, 1, 2 and 3 are
// walls (drawn red, green and blue). The outer ring is solid, which is what keeps every
// cell the collision test and the grid walk read inside the grid.
extern const std::uint8_t world_map[MAP_SIZE * MAP_SIZE];

struct Player {
    Fixed x;               // 16.16, cells, along the columns; 65,536 .. 983,039 inside the ring
    Fixed y;               // 16.16, cells, along the rows; likewise
    std::int16_t heading;  // whole degrees, 0..359

    bool operator==(const Player&) const = default;
};

constexpr Player PLAYER_START{0x88000, 0x88000, 90};  // 8.5, 8.5 cells, facing row 0

// The one player of the run; written only by the motion, read by the renderer.
extern Player player;
