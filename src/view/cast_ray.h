// Rays through the grid: the ray angle of a screen column and the grid walk to the first wall,
// under this program's rules or another's (world/rules.h): the first crossings' products
// rounded as the rules say, and a crossing exactly on a grid line tied as they say.
//
// Defined here in full, so that the renderer's inner loop can expand the grid walk where it is used.
// The grid walk is tuned, each device kept for a gain measured and stated beside it. Its plain twin,
// one loop in 32-bit 16.16 with the steps in variables, is tests/support/reference_grid_walk.h:
// tests/property/test_exhaustive.cpp holds the two to the same hit for every place the player
// can stand on a 1/16-cell lattice (and a point off it) and every ray angle, so a change here
// that changes any result fails there.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "world/fixed.h"
#include "world/rules.h"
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

// Where a ray enters the cell a grid walk examines: across a vertical grid line (the column walk's
// step) or a horizontal one (the row walk's).
struct Crossing {
    bool vertical;  // across a vertical line, x = const; else a horizontal one, y = const
    Fixed x;        // 16.16 cells
    Fixed y;        // 16.16 cells
};

// Two walks share the ray: the column walk from one vertical grid line to the next and the
// row walk from one horizontal line to the next. Whichever crossing comes first is decided
// on cell coordinates alone, never on distances, so the two walks together visit the cells
// the ray enters in order. The walks track the cell being entered, not the line crossed:
// stepping by -1, the line into cell k lies at (k + 1) cells.
namespace grid_walk_detail {

// The grid walk keeps its numbers in 64 bits, where they index the map with no widening: 6 to
// 10 % faster on the start and near views than 32 bits. Every value still fits 32 bits, and
// the results are those of 16.16 arithmetic.
using Wide = std::int64_t;

// Rows are kept as the index of their first cell, row * MAP_SIZE, where they index the map
// with no multiply: 7 % faster on the across view than rows kept as rows.
constexpr int MAP_SHIFT = 4;  // log2 of MAP_SIZE: a row start is a row shifted by it
static_assert(MAP_SIZE == 1 << MAP_SHIFT);

// The start of the row a 16.16 coordinate lies in: its cell (floor) times MAP_SIZE.
constexpr Wide row_start_of(Wide v)
{
    return (v >> FIXED_SHIFT) << MAP_SHIFT;
}

// Has the reader examine a cell, and tell it where the ray enters the cell when it asks:
// where() is evaluated only for a reader that takes a Crossing, so cast_ray pays nothing.
template <typename Examine, typename Where>
inline std::uint8_t examine_cell(Examine& examine, Wide row_start, Wide column, Where where)
{
    if constexpr (std::is_invocable_v<Examine&, Wide, Wide, Crossing>)
        return examine(row_start, column, where());
    else
        return examine(row_start, column);
}

// The grid walk for one quadrant. With the steps fixed at compile time each test is a single
// comparison and each walk a tight loop of its own: twice as fast as steps held in
// variables, on every view. This program's rules are constants here, and what other rules
// would do folds away.
template <int STEP_X, int STEP_Y, typename Examine, class R>
inline RayHit walk_quadrant(Fixed x, Fixed y, Wide column_slope, Wide row_slope, Examine& examine, const R& rules)
{
    // 16.16, 0..65536: from the eye to the first vertical and horizontal line crossed. On a
    // grid line looking back across it, that is 0: the first crossing is the eye's own.
    const Wide first_x = STEP_X > 0 ? FIXED_ONE - place_in_cell(x) : place_in_cell(x);
    const Wide first_y = STEP_Y > 0 ? FIXED_ONE - place_in_cell(y) : place_in_cell(y);

    // The column the next vertical crossing enters and where it crosses (16.16), and the row
    // the next horizontal crossing enters and where that crosses. Cells are -1..16 here, row
    // starts -16..256.
    Wide next_column = cell_of(x) + STEP_X;
    Wide cross_y = y + rules_mul_wide(column_slope, first_x, rules);
    Wide next_row_start = row_start_of(y) + STEP_Y * MAP_SIZE;
    Wide cross_x = x + rules_mul_wide(row_slope, first_y, rules);

    // The cells the two crossings lie in, kept beside them so that the test that decides
    // which walk goes next and the walk that examines the cell share one shift: 15 % faster
    // on the across view than shifting in each.
    Wide cross_row_start = row_start_of(cross_y);  // row of the column walk's crossing
    Wide cross_column = cross_x >> FIXED_SHIFT;    // column of the row walk's crossing (floor)

    // The column crossing comes first when it lies in a row the ray reaches before it
    // enters the row of next_row_start. Tied the other way, a crossing exactly on a horizontal
    // line is taken to lie in the row before it.
    const auto column_first = [&] {
        const Wide row_start = rules.tie == Tie::row_before ? row_start_of(cross_y - 1) : cross_row_start;
        return STEP_Y < 0 ? row_start > next_row_start : row_start < next_row_start;
    };
    // The row crossing hands over when it lies in the column the column walk enters next,
    // or beyond it.
    const auto row_passes_column = [&] {
        return STEP_X < 0 ? cross_column <= next_column : cross_column >= next_column;
    };

    // Where geometry decides a grid corner: a crossing that lies exactly on a line of the
    // other kind as well. The ray then enters the cell diagonally beyond the corner, and the
    // other walk steps past the same corner.
    const auto at_corner = [&](Wide along) { return rules.tie == Tie::corner && (along & (FIXED_ONE - 1)) == 0; };

    // A walk that is handed control examines its cell at once: the test that handed it
    // over has already found its crossing the nearer.
    bool column_walk = column_first();
    for (;;) {
        if (column_walk) {
            do {
                // The vertical line into the column: its left face stepping right, its right
                // face stepping left.
                const auto line_x = [&] {
                    return static_cast<Fixed>((STEP_X > 0 ? next_column : next_column + 1) << FIXED_SHIFT);
                };
                const bool corner = at_corner(cross_y);
                const Wide row_start = corner && STEP_Y < 0 ? cross_row_start - MAP_SIZE : cross_row_start;
                const std::uint8_t cell = examine_cell(examine, row_start, next_column, [&] {
                    return Crossing{true, line_x(), static_cast<Fixed>(cross_y)};
                });
                if (cell != 0) return RayHit{cell, line_x(), static_cast<Fixed>(cross_y)};
                if (corner) {
                    next_row_start = row_start + STEP_Y * MAP_SIZE;
                    cross_x = line_x() + row_slope;
                    cross_column = cross_x >> FIXED_SHIFT;
                }
                next_column += STEP_X;
                cross_y += column_slope;
                cross_row_start = row_start_of(cross_y);
            } while (column_first());
        }
        column_walk = true;
        do {
            // The horizontal line into the row: its upper face stepping down, its lower face
            // stepping up.
            const auto line_y = [&] {
                const Wide face_start = STEP_Y > 0 ? next_row_start : next_row_start + MAP_SIZE;
                return static_cast<Fixed>(face_start << (FIXED_SHIFT - MAP_SHIFT));
            };
            const bool corner = at_corner(cross_x);
            const Wide column = corner && STEP_X < 0 ? cross_column - 1 : cross_column;
            const std::uint8_t cell = examine_cell(examine, next_row_start, column, [&] {
                return Crossing{false, static_cast<Fixed>(cross_x), line_y()};
            });
            if (cell != 0) return RayHit{cell, static_cast<Fixed>(cross_x), line_y()};
            if (corner) {
                next_column = column + STEP_X;
                cross_y = line_y() + column_slope;
                cross_row_start = row_start_of(cross_y);
            }
            next_row_start += STEP_Y * MAP_SIZE;
            cross_x += row_slope;
            cross_column = cross_x >> FIXED_SHIFT;
        } while (!row_passes_column());
    }
}

}  // namespace grid_walk_detail

// The two tan_table entries the ray of an angle walks by. The quadrant of the angle sets the
// steps; the tangent of the angle folded into the first quadrant is the slope across a
// column, and the cotangent (the mirrored entry, 899 minus the first) the slope across a row,
// each with the sign of the step along its own axis.
struct RaySlopes {
    std::size_t column_entry;  // tan_table index, 0..899
    std::size_t row_entry;     // tan_table index, 0..899
    std::int64_t column_slope;  // 16.16: the change of y from one vertical line to the next
    std::int64_t row_slope;     // 16.16: the change of x from one horizontal line to the next
};

inline RaySlopes ray_slopes(std::int16_t angle)
{
    const std::size_t a = static_cast<std::uint16_t>(angle);
    const auto tan = [](std::size_t i) { return std::int64_t{tan_table[i]}; };
    if (a < RAY_QUADRANT) return {a, 899 - a, -tan(a), tan(899 - a)};
    if (a < 2 * RAY_QUADRANT) return {1799 - a, a - 900, -tan(1799 - a), -tan(a - 900)};
    if (a < 3 * RAY_QUADRANT) return {a - 1800, 2699 - a, tan(a - 1800), -tan(2699 - a)};
    return {3599 - a, a - 2700, tan(3599 - a), tan(a - 2700)};
}

// Walks the ray of angle (tenths of a degree, 0..3599) from (x, y), leaving the reading of
// each cell to the caller: cast_ray reads the map, and the checks, the pictures and the
// page's inspector watch which cells a grid walk examines. examine(row_start, column) returns the
// code of the cell the ray enters next, in order of distance from (x, y), given as the start
// of its row (row * MAP_SIZE, the index of the row's first cell) and its column; a reader
// taking a third argument, a Crossing, is also told where the ray enters the cell. The walk
// stops at the first non-zero code. Rows and columns stay within the grid as long as its
// outer ring is walls and (x, y) lies inside the ring. The reader is expanded in the walk:
// cast_ray costs what a walk reading the map itself costs. Other rules than this program's
// walk the ray as they say.
template <typename Examine, class R = ProgramRules>
inline RayHit grid_walk(Fixed x, Fixed y, std::int16_t angle, Examine examine, const R& rules = {})
{
    using grid_walk_detail::walk_quadrant;
    // Unsigned, so that the table indices need no sign extension: about 10 % faster on the
    // across and near views than a signed index.
    const std::size_t a = static_cast<std::uint16_t>(angle);
    const RaySlopes s = ray_slopes(angle);
    if (a < RAY_QUADRANT) return walk_quadrant<+1, -1>(x, y, s.column_slope, s.row_slope, examine, rules);
    if (a < 2 * RAY_QUADRANT) return walk_quadrant<-1, -1>(x, y, s.column_slope, s.row_slope, examine, rules);
    if (a < 3 * RAY_QUADRANT) return walk_quadrant<-1, +1>(x, y, s.column_slope, s.row_slope, examine, rules);
    return walk_quadrant<+1, +1>(x, y, s.column_slope, s.row_slope, examine, rules);
}

// Walks the ray of angle (tenths of a degree, 0..3599) from (x, y), 16.16 cells inside the
// wall ring, cell by cell until it enters a wall of world_map. Integer only, no division; at
// most 28 cells are examined.
template <class R = ProgramRules>
inline RayHit cast_ray(Fixed x, Fixed y, std::int16_t angle, const R& rules = {})
{
    return grid_walk(
        x, y, angle, [](std::int64_t row_start, std::int64_t column) { return world_map[row_start + column]; }, rules);
}
