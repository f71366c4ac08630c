// From a hit to a span: the distance along the view direction and the projected height.
#pragma once

#include <cstdint>

#include "view/cast_ray.h"
#include "world/fixed.h"

// 0xDA0000 = 218 in 16.16: a wall one cell away projects to 218 pixels before the cap.
constexpr Fixed WALL_SCALE = 0xDA0000;
constexpr int MAX_WALL_HEIGHT = 200;  // pixels
constexpr int HORIZON_ROW = 100;      // the screen row the spans are centred on

// Nearer than this (16.16 cells) the quotient WALL_SCALE / distance no longer fits 16 bits;
// the player's collision box keeps every wall at least 18,000 away, so such a distance
// means standing in the wall, and the column is drawn at full height rather than divided.
constexpr Fixed NEAREST_DISTANCE = 218;
static_assert(WALL_SCALE / NEAREST_DISTANCE > 0xFFFF);
static_assert(WALL_SCALE / (NEAREST_DISTANCE + 1) <= 0xFFFF);

// Distance from the eye (x, y) to a hit along the view direction (cosine, -sine) of the
// heading, 16.16 cells: not along the ray, so that a wall facing the player squarely has one
// height across the screen. Each product is rounded on its own.
inline Fixed view_distance(const RayHit& hit, Fixed x, Fixed y, Fixed sine, Fixed cosine)
{
    return fixed_mul(hit.hit_x - x, cosine) - fixed_mul(hit.hit_y - y, sine);
}

// Projected height in pixels, 0..MAX_WALL_HEIGHT, of a wall at a distance along the view
// direction (16.16 cells): WALL_SCALE / distance, truncated and capped. A distance of
// NEAREST_DISTANCE or less, which would not fit 16 bits or not divide, gives the full height.
inline std::uint16_t wall_height(Fixed distance)
{
    const std::int32_t quotient =
        distance > NEAREST_DISTANCE ? WALL_SCALE / distance : MAX_WALL_HEIGHT;  // truncates
    const auto height = static_cast<std::uint16_t>(quotient);
    return height > MAX_WALL_HEIGHT ? std::uint16_t{MAX_WALL_HEIGHT} : height;
}

// The first screen row of the span of a wall height, 0..MAX_WALL_HEIGHT pixels: the span
// covers rows span_top .. span_top + height, both included, centred on HORIZON_ROW.
constexpr int span_top(int height)
{
    return HORIZON_ROW - height / 2;
}
