// The conventional way to walk a grid, for comparison only: double precision, a direction
// vector per ray, and the perpendicular distance to the wall.
#pragma once

#include <cmath>
#include <cstdint>

#include "world/world.h"

struct DdaHit {
    std::uint8_t cell;
    double distance;  // cells, perpendicular to the camera plane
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
        if (cell != 0) return DdaHit{cell, along * ray.cos_offset};
    }
}
