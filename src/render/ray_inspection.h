// One column's ray, step by step, as the page's inspector shows it: the tables it read, the
// cells its walk examines in order and where it enters each, and what the frame made of its
// hit. Everything comes from the walk and the frame's columns themselves.
#pragma once

#include <array>
#include <cstdint>
#include <iterator>

#include "render/cast_ray.h"
#include "render/view_columns.h"
#include "world/world.h"

// A walk ends after at most 14 vertical and 14 horizontal crossings inside the wall ring.
constexpr int MAX_EXAMINED = 28;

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

inline RayInspection inspect_ray(const Player& player, int column)
{
    RayInspection out{};
    out.column = column;
    out.column_offset = column_angle_table[column];
    out.eye = eye_of(player);
    out.view = view_columns(player)[static_cast<std::size_t>(column)];
    out.slopes = ray_slopes(out.view.angle);
    walk_ray(player.x, player.y, out.view.angle, [&](std::int64_t row_start, std::int64_t cell, Crossing crossing) {
        const std::uint8_t code = world_map[row_start + cell];
        if (out.examined < MAX_EXAMINED)
            out.cells[static_cast<std::size_t>(out.examined++)] = {static_cast<int>(row_start / MAP_SIZE),
                                                                    static_cast<int>(cell), crossing, code};
        return code;
    });
    return out;
}

// The inspection as whole numbers in a row, for readers outside C++ (the page, the tests): the
// fields named by INSPECTION_FIELDS, then EXAMINED_FIELDS for each cell examined.
constexpr const char* INSPECTION_FIELDS[] = {
    "column", "column_offset", "x", "y", "heading", "sine", "cosine", "angle",
    "column_entry", "column_tangent", "column_slope", "row_entry", "row_tangent", "row_slope",
    "code", "hit_x", "hit_y", "distance", "height", "top", "bottom", "colour", "examined",
};
constexpr const char* EXAMINED_FIELDS[] = {"row", "column", "vertical", "cross_x", "cross_y", "code"};
constexpr int INSPECTION_SIZE = std::size(INSPECTION_FIELDS);
constexpr int EXAMINED_SIZE = std::size(EXAMINED_FIELDS);
constexpr int INSPECTION_NUMBERS = INSPECTION_SIZE + MAX_EXAMINED * EXAMINED_SIZE;

inline std::array<std::int64_t, INSPECTION_NUMBERS> inspection_numbers(const RayInspection& in)
{
    const ViewColumn& v = in.view;
    std::array<std::int64_t, INSPECTION_NUMBERS> out{
        in.column, in.column_offset, in.eye.x, in.eye.y, in.eye.heading, in.eye.sine, in.eye.cosine, v.angle,
        static_cast<std::int64_t>(in.slopes.column_entry), tan_table[in.slopes.column_entry], in.slopes.column_slope,
        static_cast<std::int64_t>(in.slopes.row_entry), tan_table[in.slopes.row_entry], in.slopes.row_slope,
        v.hit.cell, v.hit.hit_x, v.hit.hit_y, v.distance, v.height, v.top, v.bottom, rgb_of(v.colour), in.examined,
    };
    for (int i = 0; i < in.examined; ++i) {
        const ExaminedCell& c = in.cells[static_cast<std::size_t>(i)];
        const std::int64_t cell[] = {c.row, c.column, c.crossing.vertical, c.crossing.x, c.crossing.y, c.code};
        for (int f = 0; f < EXAMINED_SIZE; ++f)
            out[static_cast<std::size_t>(INSPECTION_SIZE + i * EXAMINED_SIZE + f)] = cell[f];
    }
    return out;
}
