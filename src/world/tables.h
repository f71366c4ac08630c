// The constant angle tables: every sine, cosine, tangent and column ray offset is one read.
//
// Angles come in two units: whole degrees, 0..359 (the player's heading), and tenths of a
// degree, 0..3599 (ray angles). The tables are constant data, complete before the first
// frame; nothing is computed from them with floating point at run time. They are read
// without range tests: callers keep every index in range.
#pragma once

#include <cstdint>

#include "world/fixed.h"

constexpr int RAY_FULL_TURN = 3600;  // tenths of a degree in a turn
constexpr int RAY_QUADRANT = 900;    // tenths of a degree in a quarter turn

// A ray angle, tenths of a degree (any whole number), in degrees, for showing it and for the
// floating-point view: the middle of its tenth, which the column table's angles stand for.
constexpr double ray_degrees(int tenths)
{
    return tenths / 10.0 + 0.05;
}

constexpr int SIN_TABLE_SIZE = 450;           // whole degrees 0..449: a quarter turn past 359
constexpr int TAN_TABLE_SIZE = RAY_QUADRANT;  // tenths of a degree 0..899: one quadrant
constexpr int COLUMN_ANGLE_TABLE_SIZE = 320;  // screen columns 0 (left) .. 319 (right)

// Sine of whole degrees 0..449, 16.16, -65536..65536. The first quadrant is the truncated
// single-precision sine; the rest follows from it by symmetry, so every negative entry is
// the exact negation of a positive one.
extern const Fixed sin_table[SIN_TABLE_SIZE];

// Cosine of whole degrees 0..359, 16.16: no storage of its own, entry i is sin_table[i + 90].
inline constexpr const Fixed* cos_table = sin_table + 90;
static_assert(90 + 360 == SIN_TABLE_SIZE, "the cosine view must end with the sine table");

// Tangent at the middle of each tenth of a degree, (i + 0.5) / 10 degrees, i in 0..899;
// 16.16, positive and strictly rising from 57 to 75,098,708. Because the angles sit at the
// middles of the steps, entry 899 - i is the cotangent of entry i's angle.
extern const Fixed tan_table[TAN_TABLE_SIZE];

// Angle between the heading and the ray of each screen column, tenths of a degree,
// +360 (column 0, 36 degrees to the left) down to -360 (column 319); columns 159 and 160
// are both 0. The columns look through a flat plane 218.758 column widths
// ahead; entry j is trunc(atan((159 - j) / 218.758)) in tenths, mirrored with the sign
// reversed for the right half.
extern const std::int16_t column_angle_table[COLUMN_ANGLE_TABLE_SIZE];
