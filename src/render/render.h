// The first-person view: one ray per screen column, one wall span per ray.
#pragma once

#include <cstdint>

#include "world/fixed.h"

constexpr Fixed WALL_SCALE = 0xDA0000;     // 218 in 16.16: a wall one cell away is 218 pixels tall before the cap
constexpr int MAX_WALL_HEIGHT = 200;        // pixels
constexpr int HORIZON_ROW = 100;            // screen row the spans are centred on

// The first wall a ray meets.
struct RayHit {
    std::uint8_t cell;  // the wall's code, 1..3 in the built-in map; never 0
    Fixed hit_x;        // 16.16 cells: where the ray meets the face turned towards the eye
    Fixed hit_y;        // 16.16 cells
};

// Walks the ray of angle (tenths of a degree, 0..3599) from (x, y), 16.16 cells inside the
// wall ring, cell by cell until it enters a wall. Integer only, no division; at most 28
// cells are examined.
RayHit cast_ray(Fixed x, Fixed y, std::int16_t angle);

// The ray angle of screen column 0..319 for a heading in whole degrees 0..359: tenths of a
// degree, 0..3599. Column 0 looks 36 degrees left of the heading, column 319 36 right.
std::int16_t column_ray_angle(int column, std::int16_t heading);

// Projected height in pixels, 0..MAX_WALL_HEIGHT, of a wall at a distance along the view
// direction (16.16 cells): WALL_SCALE / distance, truncated and capped. A distance of 218 or
// less, which would not fit 16 bits or not divide, gives the full height.
std::uint16_t wall_height(Fixed distance);

// Fills rows top..bottom, both included, of one column of screen with one colour, clipped
// to the surface; a span wholly off the surface draws nothing.
void draw_wall_column(int column, int top, int bottom, std::uint8_t red, std::uint8_t green, std::uint8_t blue);

// Draws the view of the current player into screen, one span per column, without
// presenting it: what render_view shows, for those who want to look before it is shown.
void draw_view();

// Draws the view, presents the whole surface to the window, and clears it to 0 so that the
// next frame starts on black.
void render_view();
