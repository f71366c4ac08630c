// A frame's columns worked out from the eye alone, with no surface: for each screen column its
// ray, the hit, the distance along the view direction, the height, the span's rows and the
// colour. The drawing stores these spans; the pictures, the page and the benchmark read them.
#pragma once

#include <array>
#include <cstdint>

#include "view/cast_ray.h"
#include "view/projection.h"
#include "view/wall_colour.h"
#include "world/tables.h"
#include "world/world.h"

constexpr int VIEW_COLUMNS = COLUMN_ANGLE_TABLE_SIZE;  // screen columns, one ray each: 320

// The eye of one frame: the player's position and heading, with the heading's sine and
// cosine read once for all its columns.
struct Eye {
    Fixed x;               // 16.16 cells
    Fixed y;               // 16.16 cells
    std::int16_t heading;  // whole degrees, 0..359
    Fixed sine;            // 16.16, sin_table[heading]
    Fixed cosine;          // 16.16, cos_table[heading]
};

inline Eye eye_of(const Player& player)
{
    return {player.x, player.y, player.heading, sin_table[player.heading], cos_table[player.heading]};
}

struct ViewColumn {
    std::int16_t angle;    // the ray's, tenths of a degree, 0..3599
    RayHit hit;            // where it meets the first wall
    Fixed distance;        // 16.16 cells, from the eye to the hit along the view direction
    std::uint16_t height;  // pixels, 0..MAX_WALL_HEIGHT
    int top;               // the span's first row, 0..HORIZON_ROW
    int bottom;            // its last row, top + height, HORIZON_ROW..MAX_WALL_HEIGHT; the fill
                           // clips a bottom of 200 to the screen's last row
    Colour colour;         // the wall's colour
};

// The colour in force before the first column: black, so that every column has a colour
// whatever code its hit has.
constexpr Colour FIRST_COLOUR{0, 0, 0};

// Screen column 0..VIEW_COLUMNS - 1 of the view from eye. A hit code outside 1..3 keeps the
// colour in force, the colour of the column before. Always expanded where it is used: called,
// with the column returned through memory, the drawing of the start view is 25 % slower and
// that of the across view 15 %. Under other rules, the column as they draw it.
template <class R = ProgramRules>
[[gnu::always_inline]] inline ViewColumn view_column(const Eye& eye, int column, Colour in_force, const R& rules = {})
{
    ViewColumn out;
    out.angle = column_ray_angle(column, eye.heading);
    out.hit = cast_ray(eye.x, eye.y, out.angle, rules);
    out.colour = wall_colour(out.hit.cell, in_force);
    out.distance = column_distance(out.hit, eye.x, eye.y, eye.sine, eye.cosine, rules);
    out.height = wall_height(out.distance);
    out.top = span_top(out.height);
    out.bottom = out.top + out.height;
    return out;
}

using ViewColumns = std::array<ViewColumn, VIEW_COLUMNS>;

// Every column of the view from a player, left to right, under the rules.
template <class R = ProgramRules>
inline ViewColumns view_columns(const Player& player, const R& rules = {})
{
    const Eye eye = eye_of(player);
    ViewColumns columns;
    Colour colour = FIRST_COLOUR;
    for (int column = 0; column < VIEW_COLUMNS; ++column) {
        columns[static_cast<std::size_t>(column)] = view_column(eye, column, colour, rules);
        colour = columns[static_cast<std::size_t>(column)].colour;
    }
    return columns;
}
