// How one frame was made, step by step in the order of the frame loop, from the player and
// turn remainder it started with and the controls it sampled: the turn, each step and which
// of its four tries was free, the range of the rays, and every column's distance and height.
// Everything comes from the motion's and the view's own functions, run on copies.
#pragma once

#include <array>
#include <cstdint>

#include "explain/field.h"
#include "view/view_columns.h"
#include "world/control_state.h"
#include "world/motion.h"
#include "world/player_state.h"
#include "world/world.h"

// A step the frame's controls asked for, or not.
struct StepRecord {
    bool asked;        // the key was held
    int angle;         // whole degrees, 0..359: the heading, or its opposite walking back
    Fixed from_x;      // 16.16 cells
    Fixed from_y;
    StepResult result; // where the full step would land, and the try that was free
    Fixed to_x;        // 16.16 cells, after the step
    Fixed to_y;
};

struct FrameSteps {
    ControlState controls;        // the flags the frame sampled
    Player before;                // as the frame found the player
    std::int16_t remainder_before;  // twentieths of a degree, -15..15
    Player turned;                // after the turn keys, before the steps
    std::int16_t remainder_turned;
    StepRecord forward;
    StepRecord backward;
    Player after;                 // as the frame left the player, and drew it
    std::int16_t remainder_after;
    ViewColumns columns;          // the frame's 320 columns, drawn from after
};

StepRecord record_step(Player& player, bool asked, int angle);

FrameSteps explain_frame(const Player& before, std::int16_t remainder, const ControlState& controls);

inline FrameSteps explain_frame(const FrameInput& input)
{
    return explain_frame(input.before.player, input.before.remainder, input.keys);
}

// The frame's steps as named numbers, for readers outside C++ (the page, the tests); the tries
// as 0 full, 1 x alone, 2 y alone, 3 none.
inline auto frame_fields(const FrameSteps& f)
{
    const auto tried = [](const StepRecord& s) { return static_cast<std::int64_t>(s.result.taken); };
    return std::to_array<Field>({
        // The keys sampled, each by its control's name (CONTROLS).
        {"turn_left", f.controls.turn_left},
        {"turn_right", f.controls.turn_right},
        {"forward", f.controls.forward},
        {"backward", f.controls.backward},
        {"x_before", f.before.x},
        {"y_before", f.before.y},
        {"heading_before", f.before.heading},
        {"remainder_before", f.remainder_before},
        {"heading_turned", f.turned.heading},
        {"remainder_turned", f.remainder_turned},
        {"forward_angle", f.forward.angle},
        {"forward_target_x", f.forward.result.target_x},
        {"forward_target_y", f.forward.result.target_y},
        {"forward_try", tried(f.forward)},
        {"forward_x", f.forward.to_x},
        {"forward_y", f.forward.to_y},
        {"backward_angle", f.backward.angle},
        {"backward_target_x", f.backward.result.target_x},
        {"backward_target_y", f.backward.result.target_y},
        {"backward_try", tried(f.backward)},
        {"x_after", f.after.x},
        {"y_after", f.after.y},
        {"heading_after", f.after.heading},
        {"remainder_after", f.remainder_after},
        {"first_angle", f.columns.front().angle},
        {"last_angle", f.columns.back().angle},
    });
}
