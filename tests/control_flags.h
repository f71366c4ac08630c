// The four motion flags from the bits of a number 0..15: bit 0 turn_left, 1 turn_right,
// 2 forward, 3 backward; quit stays clear. Every combination is one number.
#pragma once

#include <cstdint>

#include "app/controls.h"

inline ControlState motion_flags(int bits)
{
    const auto bit = [bits](int n) { return static_cast<std::uint8_t>(bits >> n & 1); };
    return ControlState{bit(0), bit(1), bit(2), bit(3), 0};
}
