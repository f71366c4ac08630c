// The first-person view: one ray per screen column (cast_ray), one wall span per ray.
#pragma once

#include <cstdint>

#include "render/cast_ray.h"
#include "world/fixed.h"

// 0xDA0000 = 218 in 16.16: a wall one cell away projects to 218 pixels before the cap.
constexpr Fixed WALL_SCALE = 0xDA0000;
constexpr int MAX_WALL_HEIGHT = 200;  // pixels
constexpr int HORIZON_ROW = 100;      // the screen row the spans are centred on

// Distance from the eye (x, y) to a hit along the view direction (cosine, -sine) of the
// heading, 16.16 cells: not along the ray, so that a wall facing the player squarely has one
// height across the screen. Each product is rounded on its own.
inline Fixed view_distance(const RayHit& hit, Fixed x, Fixed y, Fixed sine, Fixed cosine)
{
    return fixed_mul(hit.hit_x - x, cosine) - fixed_mul(hit.hit_y - y, sine);
}

// Projected height in pixels, 0..MAX_WALL_HEIGHT, of a wall at a distance along the view
// direction (16.16 cells): WALL_SCALE / distance, truncated and capped. A distance of 218 or
// less, which would not fit 16 bits or not divide, gives the full height.
std::uint16_t wall_height(Fixed distance);

// Fills rows top..bottom, both included, of one column of screen with one colour, clipped
// to the surface; a span wholly off the surface draws nothing.
void draw_wall_column(int column, int top, int bottom, std::uint8_t red, std::uint8_t green,
                      std::uint8_t blue);

// Draws the view of the current player into screen, one span per column, without
// presenting it: what render_view shows, for those who want to look before it is shown.
void draw_view();

// Draws the view, presents the whole surface to the window, and clears it to 0 so that the
// next frame starts on black.
void render_view();
