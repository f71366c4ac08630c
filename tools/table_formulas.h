// The floating-point rules the constant angle tables are made by. Only the table maker and
// the tests use these; the program itself never evaluates them.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>

namespace table_formulas {

// The flat projection plane, in column widths. It is not the 218 of the wall scale: with
// 218 the end entries would come out as 361 and -361.
constexpr double COLUMN_PLANE_DISTANCE = 218.758;

// First quadrant of the sine, q[0..90]: the angle walks up in single precision by the
// single-precision step pi/180, and each sine is rounded to single precision before it is
// scaled and truncated. This is why q[30] is 32767 and q[47] is 47930, one off the
// truncated exact values.
inline void first_quadrant(std::int32_t (&q)[91])
{
    const float step = static_cast<float>(std::numbers::pi / 180.0);
    float angle = 0.0f;
    for (int k = 0; k <= 90; ++k) {
        const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
        q[k] = static_cast<std::int32_t>(65536.0f * s);
        angle += step;
    }
}

// Entry i of the whole sine table, 0..449, from the first quadrant by symmetry.
inline std::int32_t sine_entry(const std::int32_t (&q)[91], int i)
{
    const int j = i % 360;
    if (j <= 90) return q[j];
    if (j <= 180) return q[180 - j];
    if (j <= 270) return -q[j - 180];
    return -q[360 - j];
}

// trunc(65536 * tan((i + 0.5) / 10 degrees)) in double precision.
inline std::int32_t tangent_formula(int i)
{
    const double radians = (i + 0.5) / 10.0 * std::numbers::pi / 180.0;
    return static_cast<std::int32_t>(65536.0 * std::tan(radians));
}

// Twelve entries of the upper tangents hold larger values than the double formula gives.
struct TangentException {
    int index;
    std::int32_t value;
};
inline constexpr TangentException TANGENT_EXCEPTIONS[] = {
    {582, 105905},  {604, 115599},  {684, 165948},     {783, 317858},
    {796, 358841},  {810, 416128},  {868, 1190842},    {891, 4417248},
    {896, 10728256}, {897, 15019650}, {898, 25032852}, {899, 75098708},
};

inline std::int32_t tangent_entry(int i)
{
    for (const TangentException& e : TANGENT_EXCEPTIONS)
        if (e.index == i) return e.value;
    return tangent_formula(i);
}

// Ray offset of column j in tenths of a degree: the left half from the projection plane,
// truncated toward zero, and the right half its mirror with the sign reversed.
inline std::int16_t column_angle_entry(int j)
{
    if (j >= 160) return static_cast<std::int16_t>(-column_angle_entry(319 - j));
    const double degrees = std::atan((159 - j) / COLUMN_PLANE_DISTANCE) * 180.0 / std::numbers::pi;
    return static_cast<std::int16_t>(10.0 * degrees);
}

}  // namespace table_formulas
