// The facts of the program the page is laid out by and explains with, and its tests read, by
// name: what the program knows, never typed again beside it.
#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>

#include "app/controls.h"
#include "app/frame_loop.h"
#include "explain/field.h"
#include "explain/lens.h"
#include "explain/moment.h"
#include "explain/plan_palette.h"
#include "explain/tour.h"
#include "walks/walk_timeline.h"
#include "walks/walk.h"
#include "page/json.h"
#include "page/page_session.h"
#include "view/frame_pixels.h"
#include "view/projection.h"
#include "view/view_columns.h"
#include "view/wall_colour.h"
#include "world/control_state.h"
#include "world/limits.h"
#include "world/motion.h"
#include "world/shown_text.h"
#include "world/tables.h"
#include "world/world.h"

namespace page_facts_detail {

constexpr Field FACTS[] = {
    {"map_size", MAP_SIZE},          // cells along each side of the map
    {"columns", VIEW_COLUMNS},       // columns of the view, one ray each
    {"screen_height", SCREEN_HEIGHT},  // rows of the screen
    {"fixed_one", FIXED_ONE},        // one cell in 16.16
    {"first_column", VIEW_COLUMNS / 2},  // the column whose ray is inspected first
    {"wall_scale", WALL_SCALE},      // 16.16: the height is wall_scale / distance
    {"max_wall_height", MAX_WALL_HEIGHT},  // pixels: and at most this
    {"move_step", MOVE_STEP},        // 16.16 cells a frame, a step forward or back
    {"turn_step", TURN_STEP},        // twentieths of a degree a frame, a turn
    {"twentieths_per_degree", TWENTIETHS_PER_DEGREE},
    {"ray_full_turn", RAY_FULL_TURN},  // tenths of a degree in a turn: a ray's angle is in tenths
    {"collision_radius", COLLISION_RADIUS},  // 16.16 cells, half the collision box's side
    {"max_run_frames", MAX_RUN_FRAMES},    // frames a walk's run holds its keys, at most
    {"max_walk_frames", MAX_WALK_FRAMES},  // frames of a walk in all, at most
    {"frame_delay_ms", FRAME_DELAY_MS},    // what the frame loop sleeps after each frame
    {"timeline_stride", TIMELINE_STRIDE},  // frames between two states a walk's timeline keeps
    {"tour_stops", TOUR_STOPS},            // stops of the tour
    {"shown_max_bytes", static_cast<std::int64_t>(SHOWN_MAX_BYTES)},  // of a text from outside a message shows
    {"lens_listed_columns", LENS_LISTED_COLUMNS},  // differing columns the lens lists one by one
};

// The plan's colours, 0xRRGGBB.
constexpr Field PALETTE[] = {
    {"floor", PLAN_FLOOR}, {"ink", PLAN_INK}, {"mark", PLAN_MARK}, {"second", PLAN_SECOND},
    {"blocked", PLAN_BLOCKED}};

}  // namespace page_facts_detail

// The facts as one object: FACTS' numbers, then
//   controls         each motion control of CONTROLS, in its order, the order the page
//                    names them to the module by: name, letter (a walk's for it) and arrow
//                    (its key's name, "Up" for the Up arrow)
//   no_keys          a walk's letter for no keys
//   step_tries       the four tries of a step in order, by name: a frame step's try indexes it
//   step_try_words   the words a sentence names each try with, in the same order
//   lenses           each lens, in the order raymaze_compare numbers them: name and title
//   play_speeds      each pace a walk plays at: quarters (of the program's pace) and name
//   palette          the plan's colours (raymaze_palette's)
//   wall_colours     the colour each wall code 1, 2, 3 is drawn in, 0xRRGGBB
inline const Json& write_facts(Json& json)
{
    using namespace page_facts_detail;
    json.begin_object().fields(FACTS);
    json.key("controls").begin_list();
    for (std::size_t i = 0; i < CONTROL_COUNT; ++i)
        json.begin_object().key("name").text(CONTROLS[i].name).key("letter").text(std::string(1, CONTROLS[i].letter))
            .key("arrow").text(CONTROLS[i].arrow).end_object();
    json.end_list();
    json.key("no_keys").text(std::string(1, NO_KEYS));
    json.key("step_tries").begin_list();
    for (const StepTryName& step_try : STEP_TRIES) json.text(step_try.name);
    json.end_list();
    json.key("step_try_words").begin_list();
    for (const StepTryName& step_try : STEP_TRIES) json.text(step_try.words);
    json.end_list();
    json.key("lenses").begin_list();
    for (const LensName& lens : LENSES) json.begin_object().key("name").text(lens.name).key("title").text(lens.title).end_object();
    json.end_list();
    json.key("play_speeds").begin_list();
    for (const PlaySpeed& speed : PLAY_SPEEDS)
        json.begin_object().key("quarters").number(speed.quarters).key("name").text(speed.name).end_object();
    json.end_list();
    json.key("palette").object(PALETTE);
    json.key("wall_colours").begin_list();
    for (std::uint8_t code = 1; code <= 3; ++code) json.number(rgb_of(wall_colour(code, FIRST_COLOUR)));
    json.end_list();
    return json.end_object();
}
