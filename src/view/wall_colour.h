// The colour each wall code is drawn in.
#pragma once

#include <cstdint>

struct Colour {
    std::uint8_t red;    // 0..255
    std::uint8_t green;  // 0..255
    std::uint8_t blue;   // 0..255

    bool operator==(const Colour&) const = default;
};

// Red, green and blue for wall codes 1, 2 and 3; a code outside 1..3 keeps the colour in
// force, given as in_force.
constexpr Colour wall_colour(std::uint8_t cell, Colour in_force)
{
    switch (cell) {
    case 1: return {255, 0, 0};
    case 2: return {0, 255, 0};
    case 3: return {0, 0, 255};
    default: return in_force;
    }
}

// A colour packed as 0xRRGGBB, as pictures and the page hold it.
constexpr std::uint32_t rgb_of(const Colour& colour)
{
    return std::uint32_t{colour.red} << 16 | std::uint32_t{colour.green} << 8 | colour.blue;
}
