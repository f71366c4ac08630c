// Rays through the grid: the ray angle of a screen column and the walk to the first wall.
//
// Defined here in full and always expanded where it is used: the walk is the renderer's
// inner loop, and a call per ray costs as much as a short walk (a RayHit returned from a
// call is put together through memory, which stalls the load that reads it back).
#pragma once

#include <cstdint>

#include "world/fixed.h"
#include "world/tables.h"
#include "world/world.h"

// The first wall a ray meets.
struct RayHit {
    std::uint8_t cell;  // the wall's code, 1..3 in the built-in map; never 0
    Fixed hit_x;        // 16.16 cells: where the ray meets the face turned towards the eye
    Fixed hit_y;        // 16.16 cells
};

// The ray angle of screen column 0..319 for a heading in whole degrees 0..359: tenths of a
// degree, 0..3599. Column 0 looks 36 degrees left of the heading, column 319 36 right.
inline std::int16_t column_ray_angle(int column, std::int16_t heading)
{
    // Offsets are -360..360 and headings 0..359 (0..3590 in tenths), so one correction
    // always lands the angle in 0..3599.
    int angle = column_angle_table[column] + 10 * heading;
    if (angle < 0) angle += RAY_FULL_TURN;
    if (angle > RAY_FULL_TURN - 1) angle -= RAY_FULL_TURN;
    return static_cast<std::int16_t>(angle);
}

// Two walks share the ray: the column walk from one vertical grid line to the next and the
// row walk from one horizontal line to the next. Whichever crossing comes first is decided
// on cell coordinates alone, never on distances, so the two walks together visit the cells
// the ray enters in order. The walks track the cell being entered, not the line crossed:
// stepping by -1, the line into cell k lies at (k + 1) cells.
namespace ray_walk_detail {

// The walk proper, for one quadrant: with the steps fixed at compile time the tests on
// cell coordinates are single comparisons and each walk is a tight loop of its own.
template <int STEP_X, int STEP_Y, typename Examine>
[[gnu::always_inline]] inline RayHit walk_quadrant(Fixed x, Fixed y, Fixed column_slope,
                                                  Fixed row_slope, Examine& examine)
{
    // 16.16, 0..65536: from the eye to the first vertical and horizontal line crossed. On a
    // grid line looking back across it, that is 0: the first crossing is the eye's own.
    const Fixed first_x = STEP_X > 0 ? FIXED_ONE - place_in_cell(x) : place_in_cell(x);
    const Fixed first_y = STEP_Y > 0 ? FIXED_ONE - place_in_cell(y) : place_in_cell(y);

    // Cell coordinates are -1..16 here, which any int holds.
    int next_column = cell_of(x) + STEP_X;  // the column the next vertical crossing enters
    Fixed cross_y = y + fixed_mul(column_slope, first_x);
    int next_row = cell_of(y) + STEP_Y;     // the row the next horizontal crossing enters
    Fixed cross_x = x + fixed_mul(row_slope, first_y);

    // The cells the two crossings lie in, kept beside them: the test that decides which
    // walk goes next and the walk that examines the cell read the same one.
    int cross_row = cell_of(cross_y);     // row of the column walk's crossing
    int cross_column = cell_of(cross_x);  // column of the row walk's crossing

    // The column crossing comes first when it lies in a row the ray reaches before it
    // enters next_row.
    const auto column_first = [&] { return STEP_Y < 0 ? cross_row > next_row : cross_row < next_row; };
    // The row crossing hands over when it lies in the column the column walk enters next,
    // or beyond it.
    const auto row_passes_column = [&] {
        return STEP_X < 0 ? cross_column <= next_column : cross_column >= next_column;
    };

    // A walk that is handed control examines its cell at once: the test that handed it
    // over has already found its crossing the nearer.
    bool column_walk = column_first();
    for (;;) {
        if (column_walk) {
            do {
                const std::uint8_t cell = examine(cross_row, next_column);
                if (cell != 0) {
                    const int face = STEP_X > 0 ? next_column : next_column + 1;
                    return RayHit{cell, face * FIXED_ONE, cross_y};
                }
                next_column += STEP_X;
                cross_y += column_slope;
                cross_row = cell_of(cross_y);
            } while (column_first());
        }
        column_walk = true;
        do {
            const std::uint8_t cell = examine(next_row, cross_column);
            if (cell != 0) {
                const int face = STEP_Y > 0 ? next_row : next_row + 1;
                return RayHit{cell, cross_x, face * FIXED_ONE};
            }
            next_row += STEP_Y;
            cross_x += row_slope;
            cross_column = cell_of(cross_x);
        } while (!row_passes_column());
    }
}

}  // namespace ray_walk_detail

// Walks the ray of angle (tenths of a degree, 0..3599) from (x, y), leaving the reading of
// each cell to the caller: cast_ray reads the map, and checks can watch which cells a walk
// examines. examine(row, column) returns the code of the cell the ray enters next, in order
// of distance from (x, y); the walk stops at the first non-zero code. Rows and columns stay
// within the grid as long as its outer ring is walls and (x, y) lies inside the ring.
//
// The quadrant of the angle sets the steps; the tangent of the angle folded into the first
// quadrant is the slope across a column, and the cotangent (the mirrored entry) the slope
// across a row, each with the sign of the step along its own axis.
template <typename Examine>
[[gnu::always_inline]] inline RayHit walk_ray(Fixed x, Fixed y, std::int16_t angle, Examine examine)
{
    using ray_walk_detail::walk_quadrant;
    if (angle < RAY_QUADRANT)
        return walk_quadrant<+1, -1>(x, y, -tan_table[angle], tan_table[899 - angle], examine);
    if (angle < 2 * RAY_QUADRANT)
        return walk_quadrant<-1, -1>(x, y, -tan_table[1799 - angle], -tan_table[angle - 900], examine);
    if (angle < 3 * RAY_QUADRANT)
        return walk_quadrant<-1, +1>(x, y, tan_table[angle - 1800], -tan_table[2699 - angle], examine);
    return walk_quadrant<+1, +1>(x, y, tan_table[3599 - angle], tan_table[angle - 2700], examine);
}

// Walks the ray of angle (tenths of a degree, 0..3599) from (x, y), 16.16 cells inside the
// wall ring, cell by cell until it enters a wall of world_map. Integer only, no division; at
// most 28 cells are examined.
[[gnu::always_inline]] inline RayHit cast_ray(Fixed x, Fixed y, std::int16_t angle)
{
    return walk_ray(x, y, angle, [](int row, int column) { return world_map[row * MAP_SIZE + column]; });
}
