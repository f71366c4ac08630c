// 16.16 fixed-point numbers: every position, distance, slope and trigonometric value.
#pragma once

#include <cstdint>

// Signed 32-bit, 16 fractional bits: 65536 is 1.0, and in map positions one cell.
using Fixed = std::int32_t;

constexpr int FIXED_SHIFT = 16;                // fractional bits
constexpr Fixed FIXED_ONE = 1 << FIXED_SHIFT;  // 65536: 1.0, and one cell

// The product of two 16.16 values held in 64 bits, each within the 32-bit range, rounded
// to nearest with halves toward positive infinity whatever the sign (1.5 -> 2, -1.5 -> -1).
// The 64-bit product cannot overflow. The grid walk, which goes on in 64 bits, uses it as is.
constexpr std::int64_t fixed_mul_wide(std::int64_t a, std::int64_t b)
{
    return (a * b + 0x8000) >> FIXED_SHIFT;  // arithmetic shift: floor
}

// The same product as a 16.16 value. It is not saturated: it keeps the low 32 bits, and no
// product in the program comes near that range.
constexpr Fixed fixed_mul(Fixed a, Fixed b)
{
    return static_cast<Fixed>(fixed_mul_wide(a, b));
}

// The cell a coordinate lies in: its floor in cells (arithmetic shift), so a value on a
// grid line belongs to the cell of the greater index. 0..15 inside the map; -1 for -1.
constexpr int cell_of(Fixed v)
{
    return v >> FIXED_SHIFT;
}

// The place of a coordinate within its cell, 0..65535; 65536 minus it (1..65536) is the
// distance to the next grid line in the growing direction.
constexpr Fixed place_in_cell(Fixed v)
{
    return v & (FIXED_ONE - 1);
}

// A 16.16 value as a double, for showing it: in cells for a position or a distance. Nothing
// the frame computes goes through a double; the explanations and the lenses do.
constexpr double in_cells(std::int64_t v)
{
    return static_cast<double>(v) / FIXED_ONE;
}
