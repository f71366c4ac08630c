// The grid walk written the plain way, for checks only: one loop, the steps held in
// variables, 32-bit 16.16 arithmetic throughout. cast_ray must give exactly what it gives.
#pragma once

#include <cstdint>

#include "view/cast_ray.h"
#include "world/fixed.h"
#include "world/tables.h"
#include "world/world.h"

// The first wall of world_map on the ray of angle (tenths of a degree, 0..3599) from
// (x, y), 16.16 cells inside the wall ring.
inline RayHit reference_grid_walk(Fixed x, Fixed y, int angle)
{
    // The quadrant sets the steps. The angle folded into the first quadrant indexes the
    // slope across a column; its mirror, the slope across a row. Each slope takes the sign
    // of the step along its own axis.
    const int quadrant = angle / RAY_QUADRANT;
    const int step_x = quadrant == 0 || quadrant == 3 ? 1 : -1;
    const int step_y = quadrant < 2 ? -1 : 1;
    const int folded = quadrant % 2 == 0 ? angle % RAY_QUADRANT : RAY_QUADRANT - 1 - angle % RAY_QUADRANT;
    const Fixed column_slope = step_y * tan_table[folded];
    const Fixed row_slope = step_x * tan_table[RAY_QUADRANT - 1 - folded];

    const Fixed first_x = step_x > 0 ? FIXED_ONE - place_in_cell(x) : place_in_cell(x);
    const Fixed first_y = step_y > 0 ? FIXED_ONE - place_in_cell(y) : place_in_cell(y);
    int next_column = cell_of(x) + step_x;
    int next_row = cell_of(y) + step_y;
    Fixed cross_y = y + fixed_mul(column_slope, first_x);  // where the ray meets next_column's line
    Fixed cross_x = x + fixed_mul(row_slope, first_y);     // where it meets next_row's line

    // After a column step the column walk goes on while its crossing lies in a row before
    // next_row; after a row step the row walk goes on until its crossing reaches next_column.
    const auto column_goes_on = [&] { return step_y * (next_row - cell_of(cross_y)) > 0; };
    const auto row_goes_on = [&] { return step_x * (cell_of(cross_x) - next_column) < 0; };

    bool column_walk = column_goes_on();
    for (;;) {
        if (column_walk) {
            const std::uint8_t cell = world_map[cell_of(cross_y) * MAP_SIZE + next_column];
            if (cell != 0) return {cell, (step_x > 0 ? next_column : next_column + 1) * FIXED_ONE, cross_y};
            next_column += step_x;
            cross_y += column_slope;
            column_walk = column_goes_on();
        } else {
            const std::uint8_t cell = world_map[next_row * MAP_SIZE + cell_of(cross_x)];
            if (cell != 0) return {cell, cross_x, (step_y > 0 ? next_row : next_row + 1) * FIXED_ONE};
            next_row += step_y;
            cross_x += row_slope;
            column_walk = !row_goes_on();
        }
    }
}
