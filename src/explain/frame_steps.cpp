// How a frame was made, step by step.
#include "explain/frame_steps.h"

StepRecord record_step(Player& player, bool asked, int angle)
{
    StepRecord out{asked, angle, player.x, player.y, {player.x, player.y, StepTry::none}, player.x, player.y};
    if (asked) out.result = step_player(player, angle);
    out.to_x = player.x;
    out.to_y = player.y;
    return out;
}

FrameSteps explain_frame(const Player& before, std::int16_t remainder, const ControlState& controls)
{
    FrameSteps out{};
    out.controls = controls;
    out.before = before;
    out.remainder_before = remainder;
    // Turning alone first: the frame's turn keys without its steps.
    ControlState turning{};
    turning.turn_left = controls.turn_left;
    turning.turn_right = controls.turn_right;
    Player player = before;
    move_player(player, remainder, turning);
    out.turned = player;
    out.remainder_turned = remainder;
    // Then the steps, forward before backward, as move_player takes them.
    out.forward = record_step(player, controls.forward != 0, player.heading);
    out.backward = record_step(player, controls.backward != 0, opposite_heading(player.heading));
    out.after = player;
    out.remainder_after = remainder;
    out.columns = view_columns(player);
    return out;
}
