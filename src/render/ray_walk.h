// The walk of one ray through the grid, with the reading of each cell left to the caller:
// the renderer reads the map, and checks can watch which cells a walk examines.
#pragma once

#include <cstdint>

#include "render/render.h"
#include "world/tables.h"

// examine(row, column) returns the code of the cell the ray enters next, in order of
// distance from (x, y); the walk stops at the first non-zero code. Rows and columns stay
// within the grid as long as its outer ring is walls and (x, y) lies inside the ring.
//
// Two walks share the ray: the column walk from one vertical grid line to the next and the
// row walk from one horizontal line to the next. Whichever crossing comes first is decided
// on cell coordinates alone, never on distances, so the two walks together visit the cells
// the ray enters in order. The walks track the cell being entered, not the line crossed:
// stepping by -1, the line into cell k lies at (k + 1) cells.
template <typename Examine>
RayHit walk_ray(Fixed x, Fixed y, std::int16_t angle, Examine examine)
{
    const Fixed fx = place_in_cell(x);
    const Fixed fy = place_in_cell(y);

    // Fold the angle into the first quadrant. The tangent of the folded angle is the
    // slope across a column, the cotangent (the mirrored entry) the slope across a row;
    // each takes the sign of the step along its own axis.
    int step_x;           // +1 or -1: the way the column changes
    int step_y;           // +1 or -1: the way the row changes
    Fixed first_x;        // 16.16, 0..65536: to the first vertical line crossed
    Fixed first_y;        // 16.16, 0..65536: to the first horizontal line crossed
    Fixed column_slope;   // 16.16: change of y per whole cell of x
    Fixed row_slope;      // 16.16: change of x per whole cell of y
    if (angle < RAY_QUADRANT) {
        step_x = 1;
        step_y = -1;
        column_slope = -tan_table[angle];
        row_slope = tan_table[899 - angle];
    } else if (angle < 2 * RAY_QUADRANT) {
        step_x = -1;
        step_y = -1;
        column_slope = -tan_table[1799 - angle];
        row_slope = -tan_table[angle - 900];
    } else if (angle < 3 * RAY_QUADRANT) {
        step_x = -1;
        step_y = 1;
        column_slope = tan_table[angle - 1800];
        row_slope = -tan_table[2699 - angle];
    } else {
        step_x = 1;
        step_y = 1;
        column_slope = tan_table[3599 - angle];
        row_slope = tan_table[angle - 2700];
    }
    first_x = step_x > 0 ? FIXED_ONE - fx : fx;
    first_y = step_y > 0 ? FIXED_ONE - fy : fy;

    // Cell coordinates are -1..16 here, which any int holds.
    int next_column = cell_of(x) + step_x;  // the column the next vertical crossing enters
    Fixed cross_y = y + fixed_mul(column_slope, first_x);
    int next_row = cell_of(y) + step_y;     // the row the next horizontal crossing enters
    Fixed cross_x = x + fixed_mul(row_slope, first_y);

    // The column crossing comes first when it lies in a row the ray reaches before it
    // enters next_row.
    const auto column_first = [&] {
        return step_y < 0 ? cell_of(cross_y) > next_row : cell_of(cross_y) < next_row;
    };
    // The row crossing hands over when it lies in the column the column walk enters next,
    // or beyond it.
    const auto row_passes_column = [&] {
        return step_x < 0 ? cell_of(cross_x) <= next_column : cell_of(cross_x) >= next_column;
    };

    bool column_walk = column_first();
    for (;;) {
        if (column_walk) {
            const std::uint8_t cell = examine(cell_of(cross_y), next_column);
            if (cell != 0) {
                const int face = step_x > 0 ? next_column : next_column + 1;
                return RayHit{cell, face * FIXED_ONE, cross_y};
            }
            next_column += step_x;
            cross_y += column_slope;
            column_walk = column_first();
        } else {
            const std::uint8_t cell = examine(next_row, cell_of(cross_x));
            if (cell != 0) {
                const int face = step_y > 0 ? next_row : next_row + 1;
                return RayHit{cell, cross_x, face * FIXED_ONE};
            }
            next_row += step_y;
            cross_x += row_slope;
            column_walk = row_passes_column();
        }
    }
}
