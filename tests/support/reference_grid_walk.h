// The grid walk written the plain way, for checks only: one loop, the steps held in
// variables, 32-bit 16.16 arithmetic throughout, each rule a port might choose otherwise
// written out where it acts. cast_ray must give exactly what it gives, and the grid walk under
// other rules what it gives under them.
#pragma once

#include <cstdint>

#include "view/cast_ray.h"
#include "world/fixed.h"
#include "world/rules.h"
#include "world/tables.h"
#include "world/world.h"

// The first wall of world_map on the ray of angle (tenths of a degree, 0..3599) from
// (x, y), 16.16 cells inside the wall ring, its first crossings' products rounded by product
// and a crossing exactly on a grid line tied by tie.
inline RayHit reference_grid_walk(Fixed x, Fixed y, int angle, Tie tie = Tie::greater_row,
                                  Product product = Product::nearest)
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
    const auto mul = [&](Fixed a, Fixed b) {
        const std::int64_t exact = std::int64_t{a} * b;
        return static_cast<Fixed>(product == Product::nearest ? (exact + 0x8000) >> 16 : exact >> 16);
    };

    const Fixed first_x = step_x > 0 ? FIXED_ONE - place_in_cell(x) : place_in_cell(x);
    const Fixed first_y = step_y > 0 ? FIXED_ONE - place_in_cell(y) : place_in_cell(y);
    int next_column = cell_of(x) + step_x;
    int next_row = cell_of(y) + step_y;
    Fixed cross_y = y + mul(column_slope, first_x);  // where the ray meets next_column's line
    Fixed cross_x = x + mul(row_slope, first_y);     // where it meets next_row's line

    // After a column step the column walk goes on while its crossing lies in a row before
    // next_row (tied the other way, a crossing on a line lies in the row before it); after a
    // row step the row walk goes on until its crossing reaches next_column.
    const auto column_goes_on = [&] {
        return step_y * (next_row - cell_of(tie == Tie::row_before ? cross_y - 1 : cross_y)) > 0;
    };
    const auto row_goes_on = [&] { return step_x * (cell_of(cross_x) - next_column) < 0; };
    // The line into a cell: at its index times a cell going forward, one more going back.
    const auto line_of = [](int cell, int step) { return (step > 0 ? cell : cell + 1) * FIXED_ONE; };

    bool column_walk = column_goes_on();
    for (;;) {
        if (column_walk) {
            int row = cell_of(cross_y);
            // As geometry has it, a crossing on a grid corner enters the cell beyond it on both
            // axes, and the row walk steps past the same corner.
            const bool corner = tie == Tie::corner && place_in_cell(cross_y) == 0;
            if (corner && step_y < 0) row -= 1;
            const std::uint8_t cell = world_map[row * MAP_SIZE + next_column];
            if (cell != 0) return {cell, line_of(next_column, step_x), cross_y};
            if (corner) {
                next_row = row + step_y;
                cross_x = line_of(next_column, step_x) + row_slope;
            }
            next_column += step_x;
            cross_y += column_slope;
            column_walk = column_goes_on();
        } else {
            int column = cell_of(cross_x);
            const bool corner = tie == Tie::corner && place_in_cell(cross_x) == 0;
            if (corner && step_x < 0) column -= 1;
            const std::uint8_t cell = world_map[next_row * MAP_SIZE + column];
            if (cell != 0) return {cell, cross_x, line_of(next_row, step_y)};
            if (corner) {
                next_column = column + step_x;
                cross_y = line_of(next_row, step_y) + column_slope;
            }
            next_row += step_y;
            cross_x += row_slope;
            column_walk = !row_goes_on();
        }
    }
}
