// From a hit to a span: the distance along the view direction (or, under other rules, along the
// ray) and the projected height.
#pragma once

#include <cmath>
#include <cstdint>

#include "view/cast_ray.h"
#include "world/fixed.h"
#include "world/rules.h"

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
// height across the screen. Each product is rounded on its own, as the rules round it.
template <class R = ProgramRules>
inline Fixed view_distance(const RayHit& hit, Fixed x, Fixed y, Fixed sine, Fixed cosine, const R& rules = {})
{
    return rules_mul(hit.hit_x - x, cosine, rules) - rules_mul(hit.hit_y - y, sine, rules);
}

// The length from the eye (x, y) to a hit along the ray itself, 16.16 cells: the square root of
// the sum of the squares, rounded to the nearest. What a port measures that takes the distance
// along the ray; this program never does. The root is estimated in double and made exact in
// integers: the along-the-ray lens over a million frames takes 6.9 s so, 15.8 s finding the
// root bit by bit.
inline Fixed ray_length(const RayHit& hit, Fixed x, Fixed y)
{
    const std::int64_t dx = hit.hit_x - x, dy = hit.hit_y - y;
    const std::int64_t square = dx * dx + dy * dy;
    auto root = static_cast<std::int64_t>(std::sqrt(static_cast<double>(square)));
    while (root * root > square) --root;
    while ((root + 1) * (root + 1) <= square) ++root;
    if (square - root * root > (root + 1) * (root + 1) - square) ++root;
    return static_cast<Fixed>(root);
}

// A column's distance to its wall under the rules: along the view direction, or along the ray.
// Floating point is not this code's to measure: explain/float_view.h walks and measures it.
template <class R = ProgramRules>
inline Fixed column_distance(const RayHit& hit, Fixed x, Fixed y, Fixed sine, Fixed cosine, const R& rules = {})
{
    if (rules.distance == Distance::along_ray) return ray_length(hit, x, y);
    return view_distance(hit, x, y, sine, cosine, rules);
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
