// A moment read from its text, checked and written down.
#include "explain/moment.h"

// The range checks run on the 64-bit numbers before the casts, so a value too big for the narrower
// types is refused instead of being cut down to one that might pass.
Placing placing_of(std::int64_t x, std::int64_t y, std::int64_t heading, std::int64_t remainder)
{
    if (!in_place_range(x) || !in_place_range(y) || !is_heading(heading) || !is_kept_remainder(remainder))
        return Placing::out_of_range;
    if (!position_is_free(static_cast<Fixed>(x), static_cast<Fixed>(y))) return Placing::not_free;
    return Placing::placed;
}

MomentReading read_moment(std::string_view text)
{
    using namespace moment_detail;
    MomentReading out;
    std::int64_t numbers[4];
    std::size_t count = 0, start = 0;
    bool whole = true;
    // Runs one past the last character, so the end of the text closes the final number as a comma
    // would.
    for (std::size_t i = 0; i <= text.size() && whole; ++i) {
        if (i < text.size() && text[i] != ',') continue;
        // The count is tested before the number is written, so a fifth piece ends the loop instead
        // of writing past the array.
        whole = count < 4 && whole_number(text.substr(start, i - start), numbers[count]);
        ++count;
        start = i + 1;
    }
    if (!whole || count != 4) {
        out.problems.push_back("is not a moment: four whole decimal numbers, X,Y,HEADING,REMAINDER");
        return out;
    }
    const auto [x, y, heading, remainder] = numbers;
    const std::string range = ", outside the outer wall: x and y are " + std::to_string(PLACE_LOW) + " to " +
                              std::to_string(PLACE_HIGH) + ", 16.16 cells";
    // Each number is checked on its own: "0,89806,400,-15" is told of both its x and its heading.
    if (!in_place_range(x)) out.problems.push_back("has an x of " + std::to_string(x) + range);
    if (!in_place_range(y)) out.problems.push_back("has a y of " + std::to_string(y) + range);
    if (!is_heading(heading))
        out.problems.push_back("has a heading of " + std::to_string(heading) + ": a heading is 0 to 359 degrees");
    if (!is_kept_remainder(remainder))
        out.problems.push_back("has a remainder of " + std::to_string(remainder) + ": the turn keeps it at " +
                               remainder_list() + " twentieths of a degree");
    // Waits for x and y to be in range, as the casts need, but not for a good heading or
    // remainder.
    if (in_place_range(x) && in_place_range(y) && !position_is_free(static_cast<Fixed>(x), static_cast<Fixed>(y)))
        out.problems.push_back("is a place where the player's collision box meets a wall");
    if (out.problems.empty())
        out.moment = PlayerState{{static_cast<Fixed>(x), static_cast<Fixed>(y), static_cast<std::int16_t>(heading)},
                                 static_cast<std::int16_t>(remainder)};
    return out;
}

// Writes no spaces or plus signs, which whole_number refuses; an x of 8.5 cells becomes 557056.
std::string moment_text(const PlayerState& moment)
{
    const Player& p = moment.player;
    return std::to_string(p.x) + "," + std::to_string(p.y) + "," + std::to_string(p.heading) + "," +
           std::to_string(moment.remainder);
}
