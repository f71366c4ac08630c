// Turning, walking and sliding along walls, as traces of frames.
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "world/motion.h"
#include "world/tables.h"
#include "world/world.h"
#include "player_states.h"

namespace {

constexpr ControlState NONE{};
constexpr ControlState LEFT{.turn_left = 1};
constexpr ControlState RIGHT{.turn_right = 1};
constexpr ControlState BOTH_TURNS{.turn_left = 1, .turn_right = 1};
constexpr ControlState FORWARD{.forward = 1};
constexpr ControlState BACKWARD{.backward = 1};

constexpr Fixed CENTRE = PLAYER_START.x;  // 8.5 cells: the start, on either axis
static_assert(PLAYER_START.x == PLAYER_START.y);

void place(Fixed x, Fixed y, int heading, int remainder = 0)
{
    player = Player{x, y, static_cast<std::int16_t>(heading)};
    turn_remainder = static_cast<std::int16_t>(remainder);
}

struct Turn {
    ControlState controls;
    int heading;    // after the frame
    int remainder;  // after the frame
};

struct TurnTrace {
    const char* name;
    int heading;
    int remainder;
    std::vector<Turn> frames;
};

void PrintTo(const TurnTrace& t, std::ostream* out)
{
    *out << t.name;
}

class Turning : public ::testing::TestWithParam<TurnTrace> {};

TEST_P(Turning, FollowsTheTrace)
{
    const TurnTrace& trace = GetParam();
    place(CENTRE, CENTRE, trace.heading, trace.remainder);
    int frame = 0;
    for (const Turn& turn : trace.frames) {
        ++frame;
        move_player(turn.controls);
        EXPECT_EQ(player.heading, turn.heading) << "frame " << frame;
        EXPECT_EQ(turn_remainder, turn.remainder) << "frame " << frame;
    }
    EXPECT_EQ(player.x, CENTRE);
    EXPECT_EQ(player.y, CENTRE);
}

INSTANTIATE_TEST_SUITE_P(
    , Turning,
    ::testing::Values(
        TurnTrace{"RightHeld", 90, 0,
                  {{RIGHT, 89, 15}, {RIGHT, 87, 10}, {RIGHT, 85, 5}, {RIGHT, 83, 0},
                   {RIGHT, 82, 15}, {RIGHT, 80, 10}, {RIGHT, 78, 5}, {RIGHT, 76, 0}}},
        TurnTrace{"LeftHeld", 90, 0, {{LEFT, 91, -15}, {LEFT, 93, -10}, {LEFT, 95, -5}, {LEFT, 97, 0}}},
        TurnTrace{"RightWrapsFrom0", 0, 0, {{RIGHT, 359, 15}}},
        TurnTrace{"RightWrapsFrom1", 1, 5, {{RIGHT, 359, 0}}},
        TurnTrace{"LeftWrapsFrom359", 359, 0, {{LEFT, 0, -15}}},
        TurnTrace{"LeftWrapsFrom359Remainder5", 359, -5, {{LEFT, 1, 0}}},
        TurnTrace{"TapsCarryTheRemainder", 90, 0, {{RIGHT, 89, 15}, {NONE, 89, 15}, {NONE, 89, 15}, {RIGHT, 87, 10}}},
        TurnTrace{"RightTapThenLeftTap", 90, 0, {{RIGHT, 89, 15}, {LEFT, 90, 0}}},
        TurnTrace{"BothHeldFromRest", 90, 0, {{BOTH_TURNS, 90, 0}, {BOTH_TURNS, 90, 0}}},
        TurnTrace{"BothHeldBelowZero", 90, -10, {{BOTH_TURNS, 90, -10}, {BOTH_TURNS, 90, -10}}},
        TurnTrace{"BothHeldFrom100Remainder5", 100, 5,
                  {{BOTH_TURNS, 99, -15}, {BOTH_TURNS, 99, -15}, {BOTH_TURNS, 99, -15}}}),
    [](const auto& test) { return test.param.name; });

// A stretch of frames with the same controls in which the position moves by the same step
// every frame.
struct Leg {
    int frames;
    Fixed x, y;  // at the end of the leg
};

struct WalkTrace {
    const char* name;
    Fixed x, y;
    int heading;
    ControlState controls;
    std::vector<Leg> legs;
    bool then_stays;  // and after the last leg it no longer moves
};

void PrintTo(const WalkTrace& t, std::ostream* out)
{
    *out << t.name;
}

class Walking : public ::testing::TestWithParam<WalkTrace> {};

TEST_P(Walking, FollowsTheTrace)
{
    const WalkTrace& trace = GetParam();
    place(trace.x, trace.y, trace.heading);
    for (const Leg& leg : trace.legs) {
        const Fixed x0 = player.x, y0 = player.y;
        ASSERT_EQ((leg.x - x0) % leg.frames, 0);
        ASSERT_EQ((leg.y - y0) % leg.frames, 0);
        for (int frame = 1; frame <= leg.frames; ++frame) {
            move_player(trace.controls);
            ASSERT_EQ(player.x, x0 + (leg.x - x0) / leg.frames * frame) << "frame " << frame << " of a leg";
            ASSERT_EQ(player.y, y0 + (leg.y - y0) / leg.frames * frame) << "frame " << frame << " of a leg";
        }
    }
    if (trace.then_stays) {
        const Player end = player;
        for (int frame = 0; frame < 20; ++frame) move_player(trace.controls);
        EXPECT_EQ(player.x, end.x);
        EXPECT_EQ(player.y, end.y);
    }
    EXPECT_EQ(player.heading, trace.heading);
}

INSTANTIATE_TEST_SUITE_P(
    , Walking,
    ::testing::Values(
        WalkTrace{"ForwardAt90", CENTRE, CENTRE, 90, FORWARD, {{89, CENTRE, NORTH_WALL_STOP}}, true},
        WalkTrace{"ForwardAt0", CENTRE, CENTRE, 0, FORWARD, {{76, EAST_WALL_STOP, CENTRE}}, true},
        WalkTrace{"BackwardAt90", CENTRE, CENTRE, 90, BACKWARD, {{76, CENTRE, SOUTH_WALL_STOP}}, true},
        // Blocked by row 0, the full step gives way to the step along x alone.
        WalkTrace{"ForwardAt89CreepsAlongX", CENTRE, CENTRE, 89, FORWARD,
                  {{89, 565244, 89895}, {50, 565244 + 50 * 92, 89895}}, false},
        WalkTrace{"ForwardAt45SlidesIntoTheCorner", 229376, 229376, 45, FORWARD,
                  {{38, 370432, 88320}, {158, 956928, 88320}}, true},
        // Blocked by column 15, both the full step and the step along x give way to y alone.
        WalkTrace{"ForwardAt30SlidesAlongY", 819200, 688128, 30, FORWARD,
                  {{31, 960157, 606753}, {197, 960157, 89628}}, true},
        // The full step would clip the wall at row 6, column 9; either axis alone is free,
        // and x goes first.
        WalkTrace{"ConvexCornerGoesAlongX", 566000, 482280, 45, FORWARD, {{1, 569712, 482280}}, false},
        WalkTrace{"ForwardAndBackwardCancel", CENTRE, CENTRE, 90, ControlState{.forward = 1, .backward = 1},
                  {{10, CENTRE, CENTRE}}, false}),
    [](const auto& test) { return test.param.name; });

TEST(PositionIsFree, BoxEdgesOnAWallBoundaryCountAsOverlap)
{
    struct Case {
        Fixed x, y;
        bool free;
    };
    const Case cases[] = {
        {960511, CENTRE, true}, {960512, CENTRE, false},  // beside column 15
        {88064, CENTRE, true},  {88063, CENTRE, false},   // beside column 0
        {CENTRE, 960511, true}, {CENTRE, 960512, false},  // beside row 15
        {CENTRE, 88064, true},  {CENTRE, 88063, false},   // beside row 0
        {CENTRE, CENTRE, true},                           // the start
        // Beside the inner ring's wall at row 7, column 6: its right face is at 458752.
        {458752 + 22528, 491520, true}, {458752 + 22527, 491520, false},
    };
    for (const Case& c : cases) EXPECT_EQ(position_is_free(c.x, c.y), c.free) << c.x << ", " << c.y;
}

TEST(MovePlayer, StepsAtTheTellingAngles)
{
    struct Step {
        int angle;
        Fixed dx, dy;  // dx is added to x, dy taken from y
    };
    const Step steps[] = {
        {0, 5250, 0},     {1, 5249, 92},     {30, 4547, 2625}, {45, 3712, 3712},   {89, 92, 5249},
        {90, 0, 5250},    {135, -3712, 3712}, {180, -5250, 0}, {270, 0, -5250},    {359, 5249, -92},
    };
    for (const Step& s : steps) {
        place(CENTRE, CENTRE, s.angle);
        move_player(FORWARD);
        EXPECT_EQ(player.x - CENTRE, s.dx) << "angle " << s.angle;
        EXPECT_EQ(CENTRE - player.y, s.dy) << "angle " << s.angle;
    }
}

TEST(MovePlayer, BackwardIsTheExactNegativeOfForwardAtEveryHeading)
{
    for (int heading = 0; heading < 360; ++heading) {
        place(CENTRE, CENTRE, heading);
        move_player(FORWARD);
        const Fixed forward_dx = player.x - CENTRE, forward_dy = player.y - CENTRE;
        place(CENTRE, CENTRE, heading);
        move_player(BACKWARD);
        EXPECT_EQ(player.x - CENTRE, -forward_dx) << heading;
        EXPECT_EQ(player.y - CENTRE, -forward_dy) << heading;
        EXPECT_TRUE(forward_dx != 0 || forward_dy != 0) << "no step at " << heading;
    }
}

// Right, then left, then forward, then backward from where forward ended: against the top
// wall forward is blocked and backward is not, so the order shows in the end position.
TEST(MovePlayer, AllFourFlagsActInFrameOrder)
{
    place(CENTRE, NORTH_WALL_STOP, 90, 5);
    move_player(ControlState{.turn_left = 1, .turn_right = 1, .forward = 1, .backward = 1});
    // Right: 5 + 35 = 40, two degrees, remainder 0; left: 0 - 35, one degree, remainder -15.
    EXPECT_EQ(player.heading, 89);
    EXPECT_EQ(turn_remainder, -15);
    // At 89 the forward step is blocked by row 0 but for its x part; backward then steps
    // back the full step from there.
    EXPECT_EQ(player.x, CENTRE + 92 - 92);
    EXPECT_EQ(player.y, NORTH_WALL_STOP + 5249);
}

TEST(MovePlayer, NeitherWritesTheControlsNorHeedsQuit)
{
    place(CENTRE, CENTRE, 90);
    const ControlState controls{0, 1, 1, 0, 1};
    ControlState copy = controls;
    move_player(copy);
    EXPECT_EQ(std::memcmp(&copy, &controls, sizeof copy), 0);
    EXPECT_EQ(player.heading, 89);
    EXPECT_EQ(player.y, CENTRE - 5249);

    place(CENTRE, CENTRE, 90);
    move_player(ControlState{.quit = 1});
    EXPECT_EQ(player.x, CENTRE);
    EXPECT_EQ(player.y, CENTRE);
    EXPECT_EQ(player.heading, 90);
}

}  // namespace
