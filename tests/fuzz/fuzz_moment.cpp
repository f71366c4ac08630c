// Any bytes as a moment's text: read, or refused with a reason for each wrong number; a moment
// read, written down, reads back as the same four numbers, and the player may stand there.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "explain/moment.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const MomentReading reading = read_moment(text);
    if (reading.moment.has_value() == !reading.problems.empty()) std::abort();
    if (!reading.moment) return 0;
    const PlayerState& m = *reading.moment;
    if (placing_of(m.player.x, m.player.y, m.player.heading, m.remainder) != Placing::placed) std::abort();
    const MomentReading again = read_moment(moment_text(m));
    if (!again.moment || moment_text(*again.moment) != moment_text(m)) std::abort();
    return 0;
}
