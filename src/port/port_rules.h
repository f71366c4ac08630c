// The rules of the program a port can get wrong, each found where a walk reaches it: the first
// frame of the walk at which the rule decides something, found by playing the walk with the
// program's own code. docs/ports.md's table of which walk reaches which rule comes from this
// (raymaze_walk --rules WALK), and its tests hold every rule reached by some walk.
#pragma once

#include <array>
#include <cstdint>

#include "explain/frame_steps.h"
#include "view/cast_ray.h"
#include "view/projection.h"
#include "view/view_columns.h"
#include "walks/walk.h"
#include "walks/walk_replay.h"
#include "world/fixed.h"
#include "world/motion.h"
#include "world/tables.h"

struct PortRule {
    const char* name;  // as raymaze_walk --rules names it
    const char* what;  // what the frame does that reaches it
};

inline constexpr PortRule PORT_RULES[] = {
    {"corner-tie-north-east", "a ray heading north-east crosses a grid corner exactly: the tie rule orders the walks"},
    {"corner-tie-north-west", "a ray heading north-west crosses a grid corner exactly"},
    {"corner-tie-south-west", "a ray heading south-west crosses a grid corner exactly"},
    {"corner-tie-south-east", "a ray heading south-east crosses a grid corner exactly"},
    {"ray-along-an-axis", "a ray at 0, 90, 180 or 270 degrees, parallel to the grid's lines"},
    {"slide-east", "the full step blocked, the step along x alone taken, eastwards"},
    {"slide-west", "the step along x alone taken, westwards"},
    {"slide-north", "the step along y alone taken, northwards"},
    {"slide-south", "the step along y alone taken, southwards"},
    {"convex-corner", "the full step blocked and both single-axis steps free: x is tried first"},
    {"no-try-free", "no try of a step free: the player stays"},
    {"box-far-edge", "a step whose box has a far edge exactly on a wall's edge: the closed box meets the wall there"},
    {"distance-cap", "a wall nearer than the cap, its height held at the most"},
    {"span-clipped", "a span from row 0 to its last row 200, clipped to the screen's row 199"},
    {"last-column", "the view's last column, 319, drawn otherwise than column 318: a port that draws a column too few parts here"},
    {"remainder-carry-left", "turning left, the remainder carries a degree: the heading moves by 2"},
    {"remainder-carry-right", "turning right, the remainder carries a degree: the heading moves by 2"},
    {"heading-0", "the heading at 0 degrees"},
    {"heading-90", "the heading at 90 degrees"},
    {"heading-180", "the heading at 180 degrees"},
    {"heading-270", "the heading at 270 degrees"},
    {"heading-beside-an-axis", "the heading one degree from 0, 90, 180 or 270"},
};
inline constexpr std::size_t PORT_RULE_COUNT = std::size(PORT_RULES);

// PORT_RULES' indices, by name.
enum PortRuleIndex : std::size_t {
    CORNER_TIE_FIRST = 0,  // then one a quadrant, in the order of the ray angle's quadrants
    RAY_ALONG_AN_AXIS = 4,
    SLIDE_EAST,
    SLIDE_WEST,
    SLIDE_NORTH,
    SLIDE_SOUTH,
    CONVEX_CORNER,
    NO_TRY_FREE,
    BOX_FAR_EDGE,
    DISTANCE_CAP,
    SPAN_CLIPPED,
    LAST_COLUMN,
    REMAINDER_CARRY_LEFT,
    REMAINDER_CARRY_RIGHT,
    HEADING_FIRST,  // then one a quarter turn: 0, 90, 180, 270
    HEADING_BESIDE_AN_AXIS = HEADING_FIRST + 4,
};
static_assert(HEADING_BESIDE_AN_AXIS + 1 == PORT_RULE_COUNT, "an index for every rule");

// For each rule of PORT_RULES, the first frame of the walk (from 1) that reaches it; 0 for
// none.
inline std::array<long, PORT_RULE_COUNT> rules_reached(const Walk& walk)
{
    std::array<long, PORT_RULE_COUNT> first{};
    const auto reach = [&](std::size_t rule, long frame) {
        if (first[rule] == 0) first[rule] = frame;
    };
    play_walk(walk, [&](long k, const FrameInput& input, const PlayerState&) {
            const ControlState& keys = input.keys;
            const FrameSteps f = explain_frame(input);
            for (const StepRecord* step : {&f.forward, &f.backward}) {
                if (!step->asked) continue;
                const StepTry taken = step->result.taken;
                if (taken == StepTry::x_alone) reach(step->to_x > step->from_x ? SLIDE_EAST : SLIDE_WEST, k);
                if (taken == StepTry::y_alone) reach(step->to_y < step->from_y ? SLIDE_NORTH : SLIDE_SOUTH, k);
                if (taken == StepTry::none) reach(NO_TRY_FREE, k);
                if (taken == StepTry::x_alone && position_is_free(step->from_x, step->result.target_y))
                    reach(CONVEX_CORNER, k);
            }
            if (!(after_frame(input, Rules{.box = Box::far_edges_open}) == after_frame(input))) reach(BOX_FAR_EDGE, k);
            const int turned = (f.after.heading - f.before.heading + 360) % 360;
            if (keys.turn_left && !keys.turn_right && turned == 2) reach(REMAINDER_CARRY_LEFT, k);
            if (keys.turn_right && !keys.turn_left && turned == 358) reach(REMAINDER_CARRY_RIGHT, k);
            const int h = f.after.heading;
            if (h % 90 == 0) reach(HEADING_FIRST + static_cast<std::size_t>(h / 90), k);
            if (h % 90 == 1 || h % 90 == 89) reach(HEADING_BESIDE_AN_AXIS, k);
            const ViewColumn& last = f.columns[VIEW_COLUMNS - 1];
            const ViewColumn& before_last = f.columns[VIEW_COLUMNS - 2];
            if (last.top != before_last.top || last.bottom != before_last.bottom || last.hit.cell != before_last.hit.cell)
                reach(LAST_COLUMN, k);
            for (const ViewColumn& v : f.columns) {
                if (v.distance <= NEAREST_DISTANCE || WALL_SCALE / v.distance > MAX_WALL_HEIGHT) reach(DISTANCE_CAP, k);
                if (v.top == 0 && v.bottom == MAX_WALL_HEIGHT) reach(SPAN_CLIPPED, k);
                if (v.angle % RAY_QUADRANT == 0) reach(RAY_ALONG_AN_AXIS, k);
                const std::size_t quadrant = CORNER_TIE_FIRST + static_cast<std::size_t>(v.angle / RAY_QUADRANT);
                if (first[quadrant] != 0) continue;
                grid_walk(f.after.x, f.after.y, v.angle, [&](std::int64_t row_start, std::int64_t column, const Crossing& c) {
                    if (place_in_cell(c.vertical ? c.y : c.x) == 0) reach(quadrant, k);
                    return world_map[row_start + column];
                });
            }
    });
    return first;
}
