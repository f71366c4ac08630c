// One column's ray, step by step, as the page's inspector and the pictures show it: the tables
// it read, the cells its walk examines in order and where it enters each, and what the frame
// made of its hit. Everything comes from the walk and the frame's columns themselves.
#pragma once

#include <array>
#include <cstdint>

#include "explain/field.h"
#include "view/cast_ray.h"
#include "view/view_columns.h"
#include "view/wall_colour.h"
#include "world/tables.h"
#include "world/world.h"

// Walled all round, the map leaves a ray MAP_SIZE - 2 lines between columns to cross and as
// many between rows before it must meet a wall: the cells its walk looks at, at the most.
constexpr int MAX_EXAMINED = 2 * (MAP_SIZE - 2);

struct ExaminedCell {
    int row;             // 0..15
    int column;          // 0..15
    Crossing crossing;   // where the ray enters it
    std::uint8_t code;   // world_map's code of the cell: 0 walked through, else the wall hit
};

struct RayInspection {
    int column;                  // of the view, 0..VIEW_COLUMNS - 1
    std::int16_t column_offset;  // column_angle_table[column], tenths of a degree, -360..360
    Eye eye;                     // the player's position, heading and its sine and cosine
    RaySlopes slopes;            // the two tan_table entries the walk used
    int examined;                // cells examined, 1..MAX_EXAMINED
    std::array<ExaminedCell, MAX_EXAMINED> cells;
    ViewColumn view;             // the ray's angle, hit, distance, height, span and colour
};

RayInspection inspect_ray(const Player& player, int column);

// The inspection as named numbers, for readers outside C++ (the page, the tests): the ray's,
// then each examined cell's by cell_fields.
inline auto inspection_fields(const RayInspection& in)
{
    const ViewColumn& v = in.view;
    return std::to_array<Field>({
        {"column", in.column},
        {"column_offset", in.column_offset},
        {"x", in.eye.x},
        {"y", in.eye.y},
        {"heading", in.eye.heading},
        {"sine", in.eye.sine},
        {"cosine", in.eye.cosine},
        {"angle", v.angle},
        {"column_entry", static_cast<std::int64_t>(in.slopes.column_entry)},
        {"column_tangent", tan_table[in.slopes.column_entry]},
        {"column_slope", in.slopes.column_slope},
        {"row_entry", static_cast<std::int64_t>(in.slopes.row_entry)},
        {"row_tangent", tan_table[in.slopes.row_entry]},
        {"row_slope", in.slopes.row_slope},
        {"code", v.hit.cell},
        {"hit_x", v.hit.hit_x},
        {"hit_y", v.hit.hit_y},
        {"distance", v.distance},
        {"height", v.height},
        {"top", v.top},
        {"bottom", v.bottom},
        {"colour", rgb_of(v.colour)},
        {"examined", in.examined},
    });
}

inline auto cell_fields(const ExaminedCell& c)
{
    return std::to_array<Field>({
        {"row", c.row},
        {"column", c.column},
        {"vertical", c.crossing.vertical},
        {"cross_x", c.crossing.x},
        {"cross_y", c.crossing.y},
        {"code", c.code},
    });
}
