// The constant tables as the walk tool writes them for a port to check its own against, before
// any frame: one line a table, "NAME COUNT V0 V1 ...", the entries in order, in the order of
// PORT_TABLES. A table of a port that differs is where every frame may part, so it is named,
// with its first differing entry, before any frame is compared.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

#include "world/tables.h"

struct PortTable {
    const char* name;             // as its line names it
    int size;                     // entries
    std::int64_t (*entry)(int);   // entry i, 0..size - 1
    std::string (*what)(int);     // what entry i is, for the words
};

inline constexpr PortTable PORT_TABLES[] = {
    {"sin_table", SIN_TABLE_SIZE, [](int i) { return std::int64_t{sin_table[i]}; },
     [](int i) { return "the sine of " + std::to_string(i) + " degrees, 16.16"; }},
    {"tan_table", TAN_TABLE_SIZE, [](int i) { return std::int64_t{tan_table[i]}; },
     [](int i) {
         char degrees[16];
         std::snprintf(degrees, sizeof degrees, "%.2f", ray_degrees(i));
         return "the tangent of " + std::string(degrees) + " degrees, 16.16";
     }},
    {"column_angle_table", COLUMN_ANGLE_TABLE_SIZE, [](int i) { return std::int64_t{column_angle_table[i]}; },
     [](int i) { return "column " + std::to_string(i) + "'s angle from the heading, tenths of a degree"; }},
};

// A table's line, as the tool writes it.
inline std::string port_table_line(const PortTable& table)
{
    std::string line = std::string(table.name) + " " + std::to_string(table.size);
    for (int i = 0; i < table.size; ++i) line.append(" ").append(std::to_string(table.entry(i)));
    return line;
}
