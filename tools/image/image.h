// A picture in memory: 0xRRGGBB pixels, row by row from the top left.
#pragma once

#include <cstdint>
#include <vector>

struct Image {
    int width = 0;   // pixels
    int height = 0;  // pixels
    std::vector<std::uint32_t> pixels;

    Image() = default;
    Image(int w, int h, std::uint32_t fill) : width(w), height(h), pixels(static_cast<std::size_t>(w * h), fill) {}

    std::uint32_t at(int column, int row) const { return pixels[static_cast<std::size_t>(row * width + column)]; }
    bool operator==(const Image&) const = default;
};

constexpr std::uint32_t BLACK = 0x000000;
constexpr std::uint32_t RED = 0xFF0000;
constexpr std::uint32_t GREEN = 0x00FF00;
constexpr std::uint32_t BLUE = 0x0000FF;
