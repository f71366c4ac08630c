// A moment: the player and the turn's remainder between two frames (a PlayerState), as a link
// names it, "X,Y,HEADING,REMAINDER" in whole decimal numbers: "557056,89806,90,-15". Read,
// checked against the map and the turning, and written back down.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "world/fixed.h"
#include "world/motion.h"
#include "world/player_state.h"
#include "world/world.h"

// Where a moment may put the player: x and y from PLACE_LOW to PLACE_HIGH, 16.16 cells, both
// inclusive, the cells inside the outer wall ring; 65,536 .. 983,039.
constexpr Fixed PLACE_LOW = FIXED_ONE;
constexpr Fixed PLACE_HIGH = (MAP_SIZE - 1) * FIXED_ONE - 1;

// Whether the player may be put at a moment's numbers, and if not why: the first of these
// that holds, in this order.
enum class Placing : std::uint8_t { placed, out_of_range, not_free };

// Each placing's name, as the page is told it.
constexpr const char* placing_name(Placing placing)
{
    switch (placing) {
    case Placing::placed: return "placed";
    case Placing::out_of_range: return "out of range";
    case Placing::not_free: return "not free";
    }
    return "";
}

namespace moment_detail {

// A whole decimal number: an optional "-", then one to 18 digits, nothing else. Longer ones are
// out of every range and read as the most an int64 of 18 digits holds, keeping the sign.
inline bool whole_number(std::string_view text, std::int64_t& out)
{
    std::size_t i = 0;
    const bool negative = !text.empty() && text[0] == '-';
    if (negative) ++i;
    if (i == text.size()) return false;
    std::int64_t value = 0;
    for (; i < text.size(); ++i) {
        if (text[i] < '0' || text[i] > '9') return false;
        if (value < 100000000000000000) value = value * 10 + (text[i] - '0');
    }
    out = negative ? -value : value;
    return true;
}

inline std::string remainder_list()
{
    std::string out;
    for (std::size_t i = 0; i < TURN_REMAINDERS.size(); ++i) {
        out += i == 0 ? "" : i + 1 == TURN_REMAINDERS.size() ? " or " : ", ";
        out += std::to_string(TURN_REMAINDERS[i]);
    }
    return out;
}

}  // namespace moment_detail

inline bool in_place_range(std::int64_t coordinate)
{
    return coordinate >= PLACE_LOW && coordinate <= PLACE_HIGH;
}

inline bool is_heading(std::int64_t heading)
{
    return heading >= 0 && heading <= 359;
}

inline bool is_kept_remainder(std::int64_t remainder)
{
    return remainder >= TURN_REMAINDERS.front() && remainder <= TURN_REMAINDERS.back() &&
           is_turn_remainder(static_cast<int>(remainder));
}

// Whether the player may stand at these numbers: in range, and the collision box free there.
Placing placing_of(std::int64_t x, std::int64_t y, std::int64_t heading, std::int64_t remainder);

struct MomentReading {
    std::optional<PlayerState> moment;  // when the text is a moment the player may be put at
    std::vector<std::string> problems;  // otherwise every reason it is not, one phrase each,
                                        // to follow the text: "has a heading of 400: ..."
};

// Reads a moment's text and checks each of its numbers, naming every one that is wrong; the
// collision box is checked once the place is inside the outer wall.
MomentReading read_moment(std::string_view text);

// A moment written down, as read_moment reads it.
std::string moment_text(const PlayerState& moment);
