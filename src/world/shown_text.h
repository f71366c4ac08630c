// Text from outside (a walk's file, a link, an argument) as a message may show it: printable
// ASCII as it is, every other byte escaped, and a long text cut. Here, under everything, so
// that the program's messages and the tools' show such text alike.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "world/limits.h"

// One byte as it is shown: itself when printable ASCII (0x20..0x7e) but for the backslash,
// "\\" for a backslash, "\xNN" (two lower-case hexadecimal digits) for any other.
inline std::string shown_byte(char c)
{
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\\') return "\\\\";
    if (byte >= 0x20 && byte <= 0x7e) return std::string(1, c);
    constexpr const char* DIGITS = "0123456789abcdef";
    return {'\\', 'x', DIGITS[byte >> 4], DIGITS[byte & 0xF]};
}

// A text as it is shown: each byte as shown_byte shows it, and no more than the first
// max_bytes of it, followed by "..." when cut.
inline std::string shown_text(std::string_view text, std::size_t max_bytes = SHOWN_MAX_BYTES)
{
    std::string out;
    for (std::size_t i = 0; i < text.size() && i < max_bytes; ++i) out += shown_byte(text[i]);
    if (text.size() > max_bytes) out += "...";
    return out;
}
