// A frame's hash: zlib's CRC-32, the oracle that reads every byte, and the faster sum of the
// spans' prefixes.
#include "view/frame_hash.h"

#include <cstdio>
#include <vector>

namespace {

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

}  // namespace

namespace {

// CRC-32 is affine in the message: for messages of one length, crc(m) is crc(all zeros) XOR the
// CRC register, started from 0 and not inverted, of m. A frame is black but for its spans, and
// each span's channel is 0 or 255 all down it, so the hash is crc(black) XOR, for each span and
// channel of 255, the register of 255 at each of its rows: one XOR of two prefixes a channel.
struct SpanTables {
    std::uint32_t black;  // the hash of a frame all black
    // prefix[(column * 3 + channel) * (FRAME_ROWS + 1) + row]: the XOR over rows 0..row - 1 of
    // the register of a 255 at that pixel's byte of the channel, zeros after it.
    std::vector<std::uint32_t> prefix;
};

const SpanTables& span_tables()
{
    static const SpanTables tables = [] {
        SpanTables t;
        std::vector<std::uint8_t> black(FRAME_BYTES, 0);
        t.black = crc32_of(black.data(), black.size());
        std::vector<std::uint32_t> alone(FRAME_BYTES);  // the register of a 255 at each byte alone
        std::uint32_t c = CRC_TABLE[0xFF];
        for (std::size_t i = FRAME_BYTES; i-- > 0;) {
            alone[i] = c;
            c = CRC_TABLE[c & 0xFF] ^ (c >> 8);  // one zero byte more after it
        }
        t.prefix.assign(std::size_t{VIEW_COLUMNS} * 3 * (FRAME_ROWS + 1), 0);
        for (std::size_t column = 0; column < VIEW_COLUMNS; ++column)
            for (std::size_t channel = 0; channel < 3; ++channel) {
                std::uint32_t* p = &t.prefix[(column * 3 + channel) * (FRAME_ROWS + 1)];
                for (std::size_t row = 0; row < FRAME_ROWS; ++row)
                    p[row + 1] = p[row] ^ alone[(row * VIEW_COLUMNS + column) * 3 + channel];
            }
        return t;
    }();
    return tables;
}

}  // namespace

std::uint32_t crc32_of(const std::uint8_t* bytes, std::size_t size)
{
    std::uint32_t c = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < size; ++i) c = CRC_TABLE[(c ^ bytes[i]) & 0xFF] ^ (c >> 8);
    return c ^ 0xFFFFFFFFu;
}

void frame_rgb(const ViewColumns& columns, FrameRgb& out)
{
    out.fill(0);
    for_each_span(columns, [&](int column, SpanRows rows, Colour colour) {
        for (int row = rows.first; row <= rows.last; ++row) {
            std::uint8_t* pixel =
                out.data() + (static_cast<std::size_t>(row) * SCREEN_WIDTH + static_cast<std::size_t>(column)) * 3;
            pixel[0] = colour.red;
            pixel[1] = colour.green;
            pixel[2] = colour.blue;
        }
    });
}

std::uint32_t frame_hash_of_pixels(const ViewColumns& columns)
{
    static FrameRgb rgb;  // 192,000 bytes, kept off the stack
    frame_rgb(columns, rgb);
    return crc32_of(rgb.data(), rgb.size());
}

std::uint32_t frame_hash(const ViewColumns& columns)
{
    const SpanTables& t = span_tables();
    std::uint32_t hash = t.black;
    bool spans_of_255 = true;
    for_each_span(columns, [&](int column, SpanRows rows, Colour colour) {
        const std::uint8_t channels[3] = {colour.red, colour.green, colour.blue};
        for (std::size_t channel = 0; channel < 3; ++channel) {
            if (channels[channel] == 0) continue;
            spans_of_255 = spans_of_255 && channels[channel] == 0xFF;
            const std::uint32_t* p = &t.prefix[(static_cast<std::size_t>(column) * 3 + channel) * (FRAME_ROWS + 1)];
            hash ^= p[rows.last + 1] ^ p[rows.first];
        }
    });
    return spans_of_255 ? hash : frame_hash_of_pixels(columns);
}

std::string hash_text(std::uint32_t hash)
{
    char text[9];
    std::snprintf(text, sizeof text, "%08x", static_cast<unsigned>(hash));
    return text;
}
