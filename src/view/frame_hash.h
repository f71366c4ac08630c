// A frame's hash, by which a frame can be checked anywhere: CRC-32 (the one zlib's crc32
// computes) of the frame's pixels in row order from the top, left to right, each pixel as three
// bytes, red, green, blue. The frame is the one render_view draws from a player: each column
// black but for its span, rows top to bottom clipped to the screen, in its wall's colour.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "view/frame_pixels.h"
#include "view/view_columns.h"

constexpr int FRAME_ROWS = SCREEN_HEIGHT;  // 200
constexpr std::size_t FRAME_BYTES = std::size_t{SCREEN_WIDTH} * FRAME_ROWS * 3;  // 192,000

std::uint32_t crc32_of(const std::uint8_t* bytes, std::size_t size);

using FrameRgb = std::array<std::uint8_t, FRAME_BYTES>;

// The frame's pixels, three bytes each, as render_view stores its spans.
void frame_rgb(const ViewColumns& columns, FrameRgb& out);

// The hash worked out as render_view would store the frame and crc32_of would read it, byte by
// byte: the oracle the faster frame_hash is tested against.
std::uint32_t frame_hash_of_pixels(const ViewColumns& columns);

// The frame's hash, worked out from its spans: 320 columns of at most three XORs each where
// the oracle reads 192,000 bytes; about 300 times faster. A colour with a channel other than
// 0 or 255 is hashed by the oracle.
std::uint32_t frame_hash(const ViewColumns& columns);

// Eight lower-case hexadecimal digits.
std::string hash_text(std::uint32_t hash);
