// Turning, walking and wall collision of the player, once per frame.
#pragma once

#include <array>
#include <cstdint>

#include "world/control_state.h"
#include "world/fixed.h"
#include "world/player_state.h"
#include "world/rules.h"
#include "world/tables.h"
#include "world/world.h"

// Twentieths of a degree in a whole degree: the turning is carried in these so that 1.75
// degrees a frame needs no fractions.
constexpr int TWENTIETHS_PER_DEGREE = 20;
constexpr std::int16_t TURN_STEP = 35;  // twentieths of a degree per frame a turn key is held: 1.75 degrees
constexpr Fixed MOVE_STEP = 5250;       // 16.16 cells per frame: 0.080108642578125 cell
constexpr Fixed COLLISION_RADIUS = 0x5800;  // 16.16 cells, half the box side: 22528 = 0.34375 cell

// The part of the turning not yet carried into the heading, in twentieths of a degree:
// always one of -15, -10, -5, 0, 5, 10, 15. The exact heading is
// 20 * heading - turn_remainder twentieths, modulo 7200.
extern std::int16_t turn_remainder;

// Every remainder the turning can leave, twentieths of a degree, in increasing order.
constexpr std::array<std::int16_t, 7> TURN_REMAINDERS = {-15, -10, -5, 0, 5, 10, 15};

constexpr bool is_turn_remainder(int remainder)
{
    for (const std::int16_t kept : TURN_REMAINDERS)
        if (kept == remainder) return true;
    return false;
}

// The four tries of a step, in the order they are made: the full step, along x alone, along y
// alone; none when all three are blocked.
enum class StepTry : std::uint8_t { full, x_alone, y_alone, none };

// The tries in their order, each with the name readers outside C++ know it by and the words a
// sentence names it with.
struct StepTryName {
    StepTry step_try;
    const char* name;
    const char* words;
};
constexpr StepTryName STEP_TRIES[] = {{StepTry::full, "full", "the full step"},
                                      {StepTry::x_alone, "x_alone", "the step along x alone"},
                                      {StepTry::y_alone, "y_alone", "the step along y alone"},
                                      {StepTry::none, "none", "no step"}};
constexpr bool tries_in_order()
{
    for (std::size_t i = 0; i < std::size(STEP_TRIES); ++i)
        if (static_cast<std::size_t>(STEP_TRIES[i].step_try) != i) return false;
    return static_cast<std::size_t>(StepTry::none) + 1 == std::size(STEP_TRIES);
}
static_assert(tries_in_order(), "STEP_TRIES lists every try at its own number");

struct StepResult {
    Fixed target_x;  // 16.16 cells: where the full step would land
    Fixed target_y;
    StepTry taken;   // the first try that was free
};

// True when the closed square of half-side COLLISION_RADIUS centred on (x, y), 16.16 cells,
// overlaps no wall cell. Its edges count: a box edge on a wall's boundary overlaps it. Under
// rules that open the far edges, a far edge on a wall's boundary does not.
template <class R = ProgramRules>
bool position_is_free(Fixed x, Fixed y, const R& rules = {})
{
    const Fixed far = rules.box == Box::far_edges_open ? COLLISION_RADIUS - 1 : COLLISION_RADIUS;
    const int first_column = cell_of(x - COLLISION_RADIUS);
    const int last_column = cell_of(x + far);
    const int first_row = cell_of(y - COLLISION_RADIUS);
    const int last_row = cell_of(y + far);
    for (int row = first_row; row <= last_row; ++row)
        for (int column = first_column; column <= last_column; ++column)
            if (world_map[row * MAP_SIZE + column] != 0) return false;
    return true;
}

// One step of MOVE_STEP along angle (whole degrees, 0..359) from where the player stands,
// resolved against the walls: the full step, else along x alone, else along y alone, else
// none. Keeping the free component is what lets the player slide along a wall met at a slant.
// Under other rules the step's product rounds as they say and the single-axis tries come in
// their order, or not at all.
template <class R = ProgramRules>
StepResult step_player(Player& player, int angle, const R& rules = {})
{
    const Fixed dx = rules_mul(cos_table[angle], MOVE_STEP, rules);
    const Fixed dy = rules_mul(sin_table[angle], MOVE_STEP, rules);
    const Fixed tx = player.x + dx;
    const Fixed ty = player.y - dy;  // y grows with the row, and 90 faces row 0
    if (position_is_free(tx, ty, rules)) {
        player.x = tx;
        player.y = ty;
        return {tx, ty, StepTry::full};
    }
    if (rules.tries == Tries::none) return {tx, ty, StepTry::none};
    const bool x_first = rules.tries == Tries::x_then_y;
    if (x_first && position_is_free(tx, player.y, rules)) {
        player.x = tx;
        return {tx, ty, StepTry::x_alone};
    }
    if (position_is_free(player.x, ty, rules)) {
        player.y = ty;
        return {tx, ty, StepTry::y_alone};
    }
    if (!x_first && position_is_free(tx, player.y, rules)) {
        player.x = tx;
        return {tx, ty, StepTry::x_alone};
    }
    return {tx, ty, StepTry::none};
}

// The heading opposite a heading, whole degrees 0..359: the way a backward step goes.
constexpr int opposite_heading(int heading)
{
    return heading <= 179 ? heading + 180 : heading - 180;
}

namespace motion_detail {

// One turn: sum is the remainder plus (right) or minus (left) TURN_STEP, -50..50. The whole
// degrees are carried into the heading, truncated toward zero so the remainder keeps the sign
// of the sum; that is what keeps it in -15..15.
inline void turn(Player& player, std::int16_t& remainder, int sum)
{
    const int degrees = sum / TWENTIETHS_PER_DEGREE;  // truncates toward zero: 1 or 2, -1 or -2
    remainder = static_cast<std::int16_t>(sum - TWENTIETHS_PER_DEGREE * degrees);
    int heading = player.heading - degrees;
    // A turn moves the heading by at most two degrees, so it can cross only one bound.
    if (heading < 0) heading += 360;
    if (heading > 359) heading -= 360;
    player.heading = static_cast<std::int16_t>(heading);
}

}  // namespace motion_detail

// Applies one frame of controls to a player and its turn remainder: turn right, turn left,
// forward, backward, each seeing what the one before it left. Reads the four motion flags
// only; the record is never written and quit is ignored. Under rules that drop the remainder,
// the frame's turn starts from none.
template <class R = ProgramRules>
void move_player(Player& player, std::int16_t& remainder, const ControlState& controls, const R& rules = {})
{
    if (rules.remainder == Remainder::dropped) remainder = 0;
    if (controls.turn_right) motion_detail::turn(player, remainder, remainder + TURN_STEP);
    if (controls.turn_left) motion_detail::turn(player, remainder, remainder - TURN_STEP);
    if (controls.forward) step_player(player, player.heading, rules);
    if (controls.backward) step_player(player, opposite_heading(player.heading), rules);
}

// The state a frame leaves, from its input.
template <class R = ProgramRules>
PlayerState after_frame(const FrameInput& input, const R& rules = {})
{
    PlayerState state = input.before;
    move_player(state.player, state.remainder, input.keys, rules);
    return state;
}

// The same on the run's player and turn_remainder.
void move_player(const ControlState& controls);
