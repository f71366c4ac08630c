// How a frame was made, step by step, against the motion itself and the cases the motion is
// known by: a turn that carries its remainder, slides along x and along y, a blocked step,
// walking backward, every key at once.
#include <gtest/gtest.h>

#include <string>

#include "explain/frame_steps.h"
#include "named_field.h"
#include "world/motion.h"
#include "world/world.h"

namespace {

struct FrameCase {
    const char* name;
    Player before;
    std::int16_t remainder;
    ControlState controls;
    std::int16_t heading_turned, remainder_turned;
    StepTry forward, backward;  // none for a step not asked for
    Player after;
};

void PrintTo(const FrameCase& c, std::ostream* out)
{
    *out << c.name;
}

class FrameStepsOf : public ::testing::TestWithParam<FrameCase> {};

TEST_P(FrameStepsOf, AFrameAreTheMotionsOwn)
{
    const FrameCase& c = GetParam();
    const FrameSteps steps = explain_frame(c.before, c.remainder, c.controls);
    EXPECT_EQ(steps.turned.heading, c.heading_turned);
    EXPECT_EQ(steps.remainder_turned, c.remainder_turned);
    EXPECT_EQ(steps.turned.x, c.before.x) << "a turn moved the player";
    EXPECT_EQ(steps.forward.asked, c.controls.forward != 0);
    EXPECT_EQ(steps.backward.asked, c.controls.backward != 0);
    EXPECT_EQ(steps.forward.result.taken, c.forward);
    EXPECT_EQ(steps.backward.result.taken, c.backward);
    EXPECT_EQ(steps.after.x, c.after.x);
    EXPECT_EQ(steps.after.y, c.after.y);
    EXPECT_EQ(steps.after.heading, c.after.heading);
    // The same as the frame loop's own move.
    Player moved = c.before;
    std::int16_t remainder = c.remainder;
    move_player(moved, remainder, c.controls);
    EXPECT_EQ(steps.after.x, moved.x);
    EXPECT_EQ(steps.after.y, moved.y);
    EXPECT_EQ(steps.after.heading, moved.heading);
    EXPECT_EQ(steps.remainder_after, remainder);
    // A step goes from where the one before left the player; the first from the turned place.
    EXPECT_EQ(steps.forward.from_x, steps.turned.x);
    EXPECT_EQ(steps.backward.from_x, steps.forward.to_x);
    EXPECT_EQ(steps.backward.from_y, steps.forward.to_y);
    // Each step goes the way the turned heading says, forward along it and backward against it.
    EXPECT_EQ(steps.forward.angle, c.heading_turned);
    EXPECT_EQ(steps.backward.angle, (c.heading_turned + 180) % 360);
    // The named numbers say the same, each step its own.
    const auto fields = frame_fields(steps);
    const auto field = [&](const char* name) { return field_value(fields, name); };
    EXPECT_EQ(field("forward_try"), static_cast<int>(c.forward));
    EXPECT_EQ(field("backward_try"), static_cast<int>(c.backward));
    EXPECT_EQ(field("forward_angle"), c.heading_turned);
    EXPECT_EQ(field("backward_angle"), (c.heading_turned + 180) % 360);
    EXPECT_EQ(field("heading_turned"), c.heading_turned);
    EXPECT_EQ(field("remainder_turned"), c.remainder_turned);
    // The frame's columns are drawn from where the frame left the player.
    EXPECT_EQ(steps.columns.front().angle, column_ray_angle(0, moved.heading));
    EXPECT_EQ(steps.columns.back().angle, column_ray_angle(VIEW_COLUMNS - 1, moved.heading));
}

constexpr ControlState RIGHT{.turn_right = 1};
constexpr ControlState UP{.forward = 1};
constexpr ControlState DOWN{.backward = 1};
constexpr ControlState DOWN_RIGHT{.turn_right = 1, .backward = 1};
constexpr ControlState ALL{.turn_left = 1, .turn_right = 1, .forward = 1, .backward = 1};
constexpr StepTry NONE = StepTry::none;

INSTANTIATE_TEST_SUITE_P(
    , FrameStepsOf,
    ::testing::Values(
        FrameCase{"RightFromRest", PLAYER_START, 0, RIGHT, 89, 15, NONE, NONE, {PLAYER_START.x, PLAYER_START.y, 89}},
        // The remainder carried: 15 + 35 twentieths is two whole degrees and 10 over.
        FrameCase{"RightCarriesTheRemainder", {PLAYER_START.x, PLAYER_START.y, 89}, 15, RIGHT, 87, 10, NONE, NONE,
                  {PLAYER_START.x, PLAYER_START.y, 87}},
        FrameCase{"UpFromTheStart", PLAYER_START, 0, UP, 90, 0, StepTry::full, NONE,
                  {PLAYER_START.x, PLAYER_START.y - MOVE_STEP, 90}},
        // At heading 45 under the north wall the full step is blocked and the player slides
        // along x alone, 3712 a frame.
        FrameCase{"SlideAlongX", {370432, 88320, 45}, 0, UP, 45, 0, StepTry::x_alone, NONE, {374144, 88320, 45}},
        // At heading 30 beside the east wall both the full step and x are blocked: y alone.
        FrameCase{"SlideAlongY", {960157, 606753, 30}, 0, UP, 30, 0, StepTry::y_alone, NONE, {960157, 604128, 30}},
        // In the north-east corner nothing is free.
        FrameCase{"BlockedInTheCorner", {956928, 88320, 45}, 0, UP, 45, 0, NONE, NONE, {956928, 88320, 45}},
        FrameCase{"WalkingBackward", PLAYER_START, 0, DOWN, 90, 0, NONE, StepTry::full,
                  {PLAYER_START.x, PLAYER_START.y + MOVE_STEP, 90}},
        // Down with Right: the backward step is taken against the heading after the turn.
        FrameCase{"DownWithATurn", {PLAYER_START.x, PLAYER_START.y, 1}, 0, DOWN_RIGHT, 0, 15, NONE, StepTry::full,
                  {PLAYER_START.x - MOVE_STEP, PLAYER_START.y, 0}},
        // Backing into the north wall facing south: the full step is blocked and, the heading
        // being square to the wall, the step along x alone is free and moves nothing.
        FrameCase{"DownIntoAWall", {PLAYER_START.x, 88320, 270}, 0, DOWN, 270, 0, NONE, StepTry::x_alone,
                  {PLAYER_START.x, 88320, 270}},
        // Backing into the north wall at a slant while Up is not held: a slide along x.
        FrameCase{"DownIntoAWallAtASlant", {370432, 88320, 225}, 0, DOWN, 225, 0, NONE, StepTry::x_alone,
                  {374144, 88320, 225}},
        // Both turns cancel, then forward and back return to the start.
        FrameCase{"EveryKey", PLAYER_START, 0, ALL, 90, 0, StepTry::full, StepTry::full, PLAYER_START}),
    [](const auto& info) { return info.param.name; });

TEST(FrameSteps, TheNamedNumbersSayTheSame)
{
    const FrameSteps steps = explain_frame({370432, 88320, 45}, 0, UP);
    const auto fields = frame_fields(steps);
    const auto field = [&](const char* name) { return field_value(fields, name); };
    EXPECT_EQ(field("forward"), 1);
    EXPECT_EQ(field("turn_left"), 0);
    EXPECT_EQ(field("forward_try"), 1);  // x alone
    EXPECT_EQ(field("forward_x"), 374144);
    EXPECT_EQ(field("forward_target_y"), steps.forward.result.target_y);
    EXPECT_LT(field("forward_target_y"), 88320);
    EXPECT_EQ(field("x_after"), 374144);
    EXPECT_EQ(field("first_angle"), column_ray_angle(0, 45));
}

}  // namespace
