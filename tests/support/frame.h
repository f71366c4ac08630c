// A whole picture as the tests compare it: 0xRRGGBB, row by row from the top left.
#pragma once

#include <cstdint>
#include <vector>

struct Frame {
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;

    std::uint32_t at(int column, int row) const
    {
        return pixels[static_cast<std::size_t>(row * width + column)];
    }
    bool operator==(const Frame&) const = default;
};

constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t GREEN = 0x00FF00;
constexpr std::uint32_t BLUE = 0x0000FF;
