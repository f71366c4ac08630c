/*
 * Draws rectangles, lines, discs and digits into an Image, all by way of blend, which does the
 * bounds test for them, so a shape may lie partly or wholly outside. Each call mixes over what is
 * already there, so later shapes cover earlier ones. Only side_by_side copies pixels without that
 * test, into a new image sized to hold both parts.
 */
#include "canvas.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>

void blend(Image& image, int x, int y, std::uint32_t colour, double opacity)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height) return;
    std::uint32_t& pixel = image.pixels[static_cast<std::size_t>(y * image.width + x)];
    std::uint32_t mixed = 0;
    // Blue, green and red are mixed apart: 0 under 255 at opacity 0.5 gives 127.5, rounded to 128.
    // An opacity from 0 to 1 keeps each result within its eight bits.
    for (int shift = 0; shift <= 16; shift += 8) {
        const double under = (pixel >> shift) & 0xFF, over = (colour >> shift) & 0xFF;
        mixed |= static_cast<std::uint32_t>(std::lround(under + (over - under) * opacity)) << shift;
    }
    pixel = mixed;
}

void fill_rect(Image& image, int x, int y, int w, int h, std::uint32_t colour, double opacity)
{
    for (int row = y; row < y + h; ++row)
        for (int column = x; column < x + w; ++column) blend(image, column, row, colour, opacity);
}

void frame_rect(Image& image, int x, int y, int w, int h, std::uint32_t colour)
{
    fill_rect(image, x, y, w, 1, colour);
    fill_rect(image, x, y + h - 1, w, 1, colour);
    // The sides leave out the first and last row, which already hold the corners.
    fill_rect(image, x, y + 1, 1, h - 2, colour);
    fill_rect(image, x + w - 1, y + 1, 1, h - 2, colour);
}

void line(Image& image, double x0, double y0, double x1, double y1, std::uint32_t colour, double opacity, int dash)
{
    // One step per pixel along the longer axis leaves no gaps: (0, 0) to (10, 4) takes 10 steps.
    const int steps = static_cast<int>(std::ceil(std::max(std::fabs(x1 - x0), std::fabs(y1 - y0))));
    int last_x = std::numeric_limits<int>::min(), last_y = last_x;
    for (int i = 0; i <= steps; ++i) {
        // With dash 3, steps 0 to 2 are drawn and 3 to 5 left out.
        if (dash > 0 && (i / dash) % 2 == 1) continue;
        const double t = steps == 0 ? 0.0 : static_cast<double>(i) / steps;
        const int x = static_cast<int>(std::floor(x0 + (x1 - x0) * t));
        const int y = static_cast<int>(std::floor(y0 + (y1 - y0) * t));
        // Blending a pixel twice would make a translucent line darker or stronger there.
        if (x == last_x && y == last_y) continue;
        blend(image, x, y, colour, opacity);
        last_x = x;
        last_y = y;
    }
}

void disc(Image& image, double x, double y, double radius, std::uint32_t colour)
{
    const int r = static_cast<int>(std::ceil(radius));
    for (int dy = -r; dy <= r; ++dy)
        for (int dx = -r; dx <= r; ++dx) {
            const int px = static_cast<int>(std::floor(x)) + dx, py = static_cast<int>(std::floor(y)) + dy;
            // Measured from the pixel's centre: radius 0.5 at (2.5, 2.5) fills just the pixel (2,
            // 2).
            const double cx = px + 0.5 - x, cy = py + 0.5 - y;
            if (cx * cx + cy * cy <= radius * radius) blend(image, px, py, colour);
        }
}

namespace {

// Rows of the digits 0..9, three bits each, the top row first.
constexpr std::uint8_t DIGITS[10][5] = {
    {7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7}, {5, 5, 7, 1, 1},
    {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1}, {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7},
};

}  // namespace

// Each digit takes three font pixels and a gap of one, less the gap after the last: 42 at scale 2
// is 2 * 4 * 2 - 2 = 14.
int number_width(int number, int scale)
{
    const int digits = static_cast<int>(std::to_string(number).size());
    return digits * 4 * scale - scale;
}

int draw_number(Image& image, int x, int y, int number, int scale, std::uint32_t colour)
{
    const std::string text = std::to_string(number);
    int at = x;
    for (char c : text) {
        // There are rows for digits only, so the number must not be negative.
        const auto& rows = DIGITS[c - '0'];
        for (int row = 0; row < 5; ++row)
            for (int bit = 0; bit < 3; ++bit)
                if (rows[row] >> (2 - bit) & 1) fill_rect(image, at + bit * scale, y + row * scale, scale, scale, colour);
        at += 4 * scale;
    }
    return number_width(number, scale);
}

Image side_by_side(const Image& a, const Image& b, int gap, std::uint32_t background)
{
    Image out(a.width + gap + b.width, std::max(a.height, b.height), background);
    const auto paste = [&](const Image& part, int left) {
        const int top = (out.height - part.height) / 2;
        for (int row = 0; row < part.height; ++row)
            for (int column = 0; column < part.width; ++column)
                out.pixels[static_cast<std::size_t>((top + row) * out.width + left + column)] = part.at(column, row);
    };
    paste(a, 0);
    paste(b, a.width + gap);
    return out;
}
