// The colours a plan of the maze is drawn in, beside the walls' own: by the README's pictures
// and by the page, each 0xRRGGBB.
#pragma once

#include <cstdint>

constexpr std::uint32_t PLAN_BACKGROUND = 0x1E1E1E;  // round the plan
constexpr std::uint32_t PLAN_FLOOR = 0x2C2C2C;       // an empty cell
constexpr std::uint32_t PLAN_GRID = 0x3E3E3E;        // the lines between cells
constexpr std::uint32_t PLAN_INK = 0xE8E8E8;         // axes, scales, numbers, the eye, the rays
constexpr std::uint32_t PLAN_MARK = 0xFFC400;        // what the text points at
constexpr std::uint32_t PLAN_SECOND = 0x00D8FF;      // the second kind of mark
constexpr std::uint32_t PLAN_BLOCKED = 0xFF40FF;     // where a step was tried and a wall stopped it
