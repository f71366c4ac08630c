// The conventional way to draw such a view, for comparison only: the grid walked in double
// precision with a direction vector per ray, the perpendicular distance to the wall, and the
// height a double division truncated and capped as the program caps it. The benchmark measures
// the program against it, and the page's floating-point lens shows where the two part.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <span>
#include <vector>

#include "view/cast_ray.h"
#include "view/projection.h"
#include "view/frame_pixels.h"
#include "world/fixed.h"
#include "world/world.h"

struct DdaHit {
    std::uint8_t cell;
    double distance;  // cells, perpendicular to the camera plane
    int row, column;  // of the cell hit, 0..15
};

struct DdaRay {
    double dir_x, dir_y;  // unit direction of the ray, y growing with the row
    double cos_offset;    // cos of the angle between ray and heading, for the perpendicular
};

// Expanded in the caller's loop, as cast_ray is.
[[gnu::always_inline]] inline DdaHit float_dda(double x, double y, const DdaRay& ray)
{
    int column = static_cast<int>(x);
    int row = static_cast<int>(y);
    const double delta_x = ray.dir_x == 0.0 ? 1e30 : std::fabs(1.0 / ray.dir_x);
    const double delta_y = ray.dir_y == 0.0 ? 1e30 : std::fabs(1.0 / ray.dir_y);
    int step_x, step_y;
    double side_x, side_y;
    if (ray.dir_x < 0) {
        step_x = -1;
        side_x = (x - column) * delta_x;
    } else {
        step_x = 1;
        side_x = (column + 1.0 - x) * delta_x;
    }
    if (ray.dir_y < 0) {
        step_y = -1;
        side_y = (y - row) * delta_y;
    } else {
        step_y = 1;
        side_y = (row + 1.0 - y) * delta_y;
    }
    for (;;) {
        double along;
        if (side_x < side_y) {
            along = side_x;
            side_x += delta_x;
            column += step_x;
        } else {
            along = side_y;
            side_y += delta_y;
            row += step_y;
        }
        const std::uint8_t cell = world_map[row * MAP_SIZE + column];
        if (cell != 0) return DdaHit{cell, along * ray.cos_offset, row, column};
    }
}

// The rays of a view's columns in double precision, made up front as a table would hold
// them, at the angles the program's columns take: the middle of each tenth of a degree.
std::vector<DdaRay> float_rays(const Player& viewer);

// The same rays for a heading (0..359), made on its first use and kept: a view's rays depend on
// its heading alone, and making them (three calls of the trigonometry a column) was half of what
// the floating-point lens cost a frame, the walk tool's --lens float 3.5 times its --hashes
// before and under twice after (docs/performance.md). At most 360 headings of 320 rays, 2.7 MB.
std::span<const DdaRay> float_rays_at(int heading);

constexpr double FLOAT_WALL_SCALE = in_cells(WALL_SCALE);     // 218: the height a cell away
constexpr double FLOAT_NEAREST = in_cells(NEAREST_DISTANCE);  // cells

// The height of a wall at a distance in cells: the double quotient truncated, capped.
inline int float_height(double distance)
{
    return distance > FLOAT_NEAREST ? std::min(MAX_WALL_HEIGHT, static_cast<int>(FLOAT_WALL_SCALE / distance))
                                    : MAX_WALL_HEIGHT;
}
