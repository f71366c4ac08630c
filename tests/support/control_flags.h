// The four motion flags from the bits of a number 0..15: bit 0 turn_left, 1 turn_right,
// 2 forward, 3 backward; quit stays clear. Every combination is one number.
#pragma once

#include <cstdint>

#include "world/control_state.h"

inline ControlState motion_flags(int bits)
{
    const auto bit = [bits](int n) { return static_cast<std::uint8_t>(bits >> n & 1); };
    return ControlState{.turn_left = bit(0), .turn_right = bit(1), .forward = bit(2), .backward = bit(3)};
}
