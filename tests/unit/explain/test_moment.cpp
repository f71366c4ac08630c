// Moments as a link names them: what reads as one, every wrong number named, the collision
// box checked, and the text written back read as the same four numbers.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "explain/moment.h"
#include "player_states.h"
#include "world/motion.h"

namespace {

struct MomentCase {
    const char* text;
    std::vector<const char*> problems;  // the start of each phrase, in order; none for a moment
};

class MomentRead : public ::testing::TestWithParam<MomentCase> {};

TEST_P(MomentRead, NamesEveryWrongNumber)
{
    const MomentCase& c = GetParam();
    const MomentReading reading = read_moment(c.text);
    ASSERT_EQ(reading.problems.size(), c.problems.size()) << c.text;
    for (std::size_t i = 0; i < c.problems.size(); ++i)
        EXPECT_EQ(reading.problems[i].rfind(c.problems[i], 0), 0u) << c.text << ": " << reading.problems[i];
    EXPECT_EQ(reading.moment.has_value(), c.problems.empty()) << c.text;
}

constexpr const char* NOT_A_MOMENT = "is not a moment: four whole decimal numbers";

INSTANTIATE_TEST_SUITE_P(
    , MomentRead,
    ::testing::Values(
        MomentCase{"557056,89806,90,-15", {}}, MomentCase{"557056,557056,359,15", {}}, MomentCase{"557056,557056,0,-15", {}},
        // Only whole decimal numbers, with nothing round them.
        MomentCase{"557056.5,557056,90,0", {NOT_A_MOMENT}}, MomentCase{"1e3,557056,90,0", {NOT_A_MOMENT}},
        MomentCase{"0x10,557056,90,0", {NOT_A_MOMENT}}, MomentCase{"557056,557056,+5,0", {NOT_A_MOMENT}},
        MomentCase{"557056,557056,90, 5", {NOT_A_MOMENT}}, MomentCase{"557056,557056,90,5 ", {NOT_A_MOMENT}},
        MomentCase{"557056,557056,90,-", {NOT_A_MOMENT}}, MomentCase{"557056,557056,90,--5", {NOT_A_MOMENT}},
        MomentCase{"1,2", {NOT_A_MOMENT}}, MomentCase{"1,2,3,4,5", {NOT_A_MOMENT}}, MomentCase{"", {NOT_A_MOMENT}},
        MomentCase{",,,", {NOT_A_MOMENT}}, MomentCase{"557056,557056,90,0,", {NOT_A_MOMENT}},
        MomentCase{"557056,557056,9\xff,0", {NOT_A_MOMENT}},
        // Every number out of range is named, each in its own phrase.
        MomentCase{"99,1,1,1", {"has an x of 99, outside the outer wall", "has a y of 1,", "has a remainder of 1:"}},
        MomentCase{"65535,983040,360,20",
                   {"has an x of 65535,", "has a y of 983040,", "has a heading of 360:", "has a remainder of 20:"}},
        MomentCase{"557056,557056,-1,-20", {"has a heading of -1:", "has a remainder of -20:"}},
        // Numbers too long for any range are out of it, not wrapped round into it.
        MomentCase{"557056,557056,90,99999999999999999999999995", {"has a remainder of"}},
        MomentCase{"557056,557056,4294967386,0", {"has a heading of 4294967386:"}},
        // Inside the ring, the box must be free.
        MomentCase{"65536,65536,90,0", {"is a place where the player's collision box meets a wall"}},
        MomentCase{"65536,65536,400,0", {"has a heading of 400", "is a place where the player's collision box"}}),
    [](const auto& info) { return "Case" + std::to_string(info.index); });

TEST(MomentProblems, SayTheRemaindersTheTurnKeeps)
{
    EXPECT_EQ(read_moment("557056,557056,90,3").problems.at(0),
              "has a remainder of 3: the turn keeps it at -15, -10, -5, 0, 5, 10 or 15 twentieths of a degree");
}

// The bound placing checks is the ring's inside, to its last 16.16 step.
TEST(Placing, AtTheBoundsAndThePlacesTheMotionReaches)
{
    const Fixed centre = 8 * FIXED_ONE + FIXED_ONE / 2;
    EXPECT_EQ(placing_of(FIXED_ONE - 1, centre, 0, 0), Placing::out_of_range);
    EXPECT_EQ(placing_of(15 * FIXED_ONE, centre, 0, 0), Placing::out_of_range);
    EXPECT_EQ(placing_of(centre, centre, 0, 7), Placing::out_of_range);
    EXPECT_EQ(placing_of(centre, centre, 0, 1 << 16 | 5), Placing::out_of_range) << "a remainder wrapped into range";
    EXPECT_EQ(placing_of(FIXED_ONE, FIXED_ONE, 0, 0), Placing::not_free);
    EXPECT_EQ(placing_of(15 * FIXED_ONE - 1, 15 * FIXED_ONE - 1, 0, 0), Placing::not_free);
    for (const Player& at : {PLAYER_START, AT_NORTH_WALL, AT_SOUTH_WALL, ACROSS})
        for (const std::int16_t remainder : TURN_REMAINDERS)
            EXPECT_EQ(placing_of(at.x, at.y, at.heading, remainder), Placing::placed) << at.x << ", " << at.y;
}

// Any place the motion may stand, written down and read back, is the same four numbers.
TEST(MomentText, ReadsBackAsTheSameMoment)
{
    std::mt19937 random(29);
    std::uniform_int_distribution<Fixed> coordinate(PLACE_LOW, PLACE_HIGH);
    int read_back = 0;
    for (int i = 0; i < 20000; ++i) {
        const PlayerState m{{coordinate(random), coordinate(random), static_cast<std::int16_t>(random() % 360)},
                             TURN_REMAINDERS[random() % TURN_REMAINDERS.size()]};
        const MomentReading reading = read_moment(moment_text(m));
        if (!position_is_free(m.player.x, m.player.y)) {
            EXPECT_FALSE(reading.moment.has_value());
            continue;
        }
        ASSERT_TRUE(reading.moment.has_value()) << moment_text(m);
        EXPECT_EQ(moment_text(*reading.moment), moment_text(m));
        ++read_back;
    }
    EXPECT_GT(read_back, 1000) << "too few free places drawn to say anything";
}

}  // namespace
