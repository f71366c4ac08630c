// A frame's hash, by which a frame can be checked anywhere: CRC-32 (the one zlib's crc32
// computes) of the frame's pixels in row order from the top, left to right, each pixel as three
// bytes, red, green, blue. The frame is the one render_view draws from a player: each column
// black but for its span, rows top to bottom clipped to the screen, in its wall's colour.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <string>

#include "render/projection.h"
#include "render/view_columns.h"

constexpr int FRAME_ROWS = MAX_WALL_HEIGHT;  // 200: the frame is as tall as the tallest span
constexpr std::size_t FRAME_BYTES = std::size_t{VIEW_COLUMNS} * FRAME_ROWS * 3;  // 192,000

namespace frame_hash_detail {

// The CRC-32 of zlib: polynomial 0xEDB88320 (bits reflected), starting from all ones and
// inverted at the end.
constexpr std::array<std::uint32_t, 256> crc_table()
{
    std::array<std::uint32_t, 256> table{};
    for (std::uint32_t n = 0; n < 256; ++n) {
        std::uint32_t c = n;
        for (int k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320u ^ (c >> 1) : c >> 1;
        table[n] = c;
    }
    return table;
}
inline constexpr std::array<std::uint32_t, 256> CRC_TABLE = crc_table();

}  // namespace frame_hash_detail

inline std::uint32_t crc32_of(const std::uint8_t* bytes, std::size_t size)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = frame_hash_detail::CRC_TABLE[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

using FrameRgb = std::array<std::uint8_t, FRAME_BYTES>;

// The frame's pixels, three bytes each, as render_view stores its spans.
inline void frame_rgb(const ViewColumns& columns, FrameRgb& out)
{
    out.fill(0);
    for (int column = 0; column < VIEW_COLUMNS; ++column) {
        const ViewColumn& c = columns[static_cast<std::size_t>(column)];
        const int first = c.top < 0 ? 0 : c.top;
        const int last = c.bottom > FRAME_ROWS - 1 ? FRAME_ROWS - 1 : c.bottom;
        for (int row = first; row <= last; ++row) {
            std::uint8_t* pixel =
                out.data() + (static_cast<std::size_t>(row) * VIEW_COLUMNS + static_cast<std::size_t>(column)) * 3;
            pixel[0] = c.colour.red;
            pixel[1] = c.colour.green;
            pixel[2] = c.colour.blue;
        }
    }
}

inline std::uint32_t frame_hash(const ViewColumns& columns)
{
    static FrameRgb rgb;  // 192,000 bytes, kept off the stack
    frame_rgb(columns, rgb);
    return crc32_of(rgb.data(), rgb.size());
}

// Eight lower-case hexadecimal digits.
inline std::string hash_text(std::uint32_t hash)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
    return text;
}
