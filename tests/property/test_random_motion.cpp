// A million frames of random controls: the player never enters a wall, the heading stays a
// whole degree in range, and the exact heading moves by exactly one turn step per turn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <random>
#include <string>

#include "control_flags.h"
#include "world/motion.h"
#include "world/world.h"

namespace {

constexpr long FRAMES = 1'000'000;
constexpr int EXACT_TURN = 7200;  // twentieths of a degree in a turn

int exact_heading()
{
    return 20 * player.heading - turn_remainder;
}

// The seed comes from RAYMAZE_SEED when set, so a failure can be run again.
std::uint32_t seed()
{
    if (const char* text = std::getenv("RAYMAZE_SEED")) return static_cast<std::uint32_t>(std::stoul(text));
    return std::random_device{}();
}

TEST(RandomMotion, StaysFreeInRangeAndTurnsExactly)
{
    const std::uint32_t s = seed();
    SCOPED_TRACE("RAYMAZE_SEED=" + std::to_string(s));
    std::mt19937 random(s);
    std::uniform_int_distribution<int> flags(0, 15);
    std::uniform_int_distribution<Fixed> coordinate(FIXED_ONE, 15 * FIXED_ONE - 1);
    std::uniform_int_distribution<int> heading(0, 359);
    std::uniform_int_distribution<int> stretch(1, 400);  // frames before the next random start

    player = PLAYER_START;
    turn_remainder = 0;
    long frame = 0;
    while (frame < FRAMES) {
        for (int left = stretch(random); left > 0 && frame < FRAMES; --left, ++frame) {
            const ControlState controls = motion_flags(flags(random));
            const int before = exact_heading();
            move_player(controls);
            const int expected = ((before - 35 * controls.turn_right + 35 * controls.turn_left) % EXACT_TURN + EXACT_TURN) % EXACT_TURN;
            ASSERT_TRUE(position_is_free(player.x, player.y)) << "frame " << frame << " at " << player.x << ", " << player.y;
            ASSERT_GE(player.heading, 0) << "frame " << frame;
            ASSERT_LE(player.heading, 359) << "frame " << frame;
            ASSERT_EQ(turn_remainder % 5, 0) << "frame " << frame;
            ASSERT_GE(turn_remainder, -15) << "frame " << frame;
            ASSERT_LE(turn_remainder, 15) << "frame " << frame;
            ASSERT_EQ((exact_heading() % EXACT_TURN + EXACT_TURN) % EXACT_TURN, expected) << "frame " << frame;
        }
        // A new start anywhere the box is free, keeping the turning state as it stands.
        Player start;
        do {
            start = Player{coordinate(random), coordinate(random), static_cast<std::int16_t>(heading(random))};
        } while (!position_is_free(start.x, start.y));
        player = start;
    }
}

}  // namespace
