// The tour's stops, found by the program's own rays and motion.
#include "explain/tour.h"

namespace {

// How often the ray's crossings change kind, vertical to horizontal or back.
int alternations(const RayInspection& in)
{
    int changes = 0;
    for (int i = 1; i < in.examined; ++i)
        changes += in.cells[static_cast<std::size_t>(i)].crossing.vertical !=
                   in.cells[static_cast<std::size_t>(i - 1)].crossing.vertical;
    return changes;
}

// The first crossing of a column walk exactly on a horizontal grid line, a grid corner: its
// index among the examined cells, or -1.
int corner_crossing(const RayInspection& in)
{
    for (int i = 0; i < in.examined; ++i) {
        const Crossing& c = in.cells[static_cast<std::size_t>(i)].crossing;
        if (c.vertical && place_in_cell(c.y) == 0) return i;
    }
    return -1;
}

}  // namespace

Player walk_up_until(Player player, StepTry wanted)
{
    const ControlState up{.forward = 1};
    for (int frame = 0; frame < 1000; ++frame) {
        if (explain_frame(player, 0, up).forward.result.taken == wanted) return player;
        std::int16_t remainder = 0;
        move_player(player, remainder, up);
    }
    return player;
}

// 3. A crossing exactly on a grid corner: places on the 1/256-cell lattice along the start's row,
// looking north-west, the first column that meets one. Until one is found the stop keeps the
// start's row's middle column.
TourSearch::TourSearch() : x_(PLAYER_START.x), corner_{"corner", "closeup", {START_STATE, {}}, VIEW_COLUMNS / 2} {}

bool TourSearch::search(int places)
{
    if (done_) return true;
    for (; !corner_done_ && places > 0; --places, x_ += FIXED_ONE / 256) {
        if (x_ >= PLAYER_START.x + FIXED_ONE / 2) {
            corner_done_ = true;
            break;
        }
        const Player at{x_, PLAYER_START.y, 135};
        for (int column = 0; column < VIEW_COLUMNS; ++column)
            if (corner_crossing(inspect_ray(at, column)) >= 0) {
                corner_.input.before.player = at;
                corner_.column = column;
                corner_done_ = true;
                break;
            }
    }
    if (!corner_done_) return false;
    const ControlState none{};
    // 1. The rays of the start view, the first column's.
    const TourStop rays{"rays", "plan", {START_STATE, none}, 0};
    // 2. The start view's column whose ray changes the kind of its crossings most often, the
    // leftmost of those that tie.
    int alternating = 0, most = -1;
    for (int column = 0; column < VIEW_COLUMNS; ++column) {
        const int changes = alternations(inspect_ray(PLAYER_START, column));
        if (changes > most) {
            most = changes;
            alternating = column;
        }
    }
    const TourStop grid{"grid_walk", "closeup", {START_STATE, none}, alternating};
    // 4. A flat wall faced squarely, looked at by its edge column, where the ray is longest.
    const TourStop flat{"view_distance", "chart", {{{FIXED_ONE * 5 / 2, PLAYER_START.y, 180}, 0}, none}, 0};
    // 5. Up held from the start until the north wall stops the full step: the wall in front is
    // near enough to be capped.
    const Player at_wall = walk_up_until(PLAYER_START, StepTry::x_alone);
    const TourStop cap{"cap", "chart", {{at_wall, 0}, none}, VIEW_COLUMNS / 2};
    // 6. One frame of Left from the start.
    const TourStop turn{"turn", "steps", {START_STATE, {.turn_left = 1}}, VIEW_COLUMNS / 2};
    // 7 and 8. Up at heading 120 from 8.5, 4.5 cells, into the north wall: the first frame
    // that slides along x, then the first with no try free. The slide is seen close up, where
    // the step tried and the step taken are drawn.
    const Player slant{PLAYER_START.x, FIXED_ONE * 9 / 2, 120};
    const TourStop slide{"slide", "closeup", {{walk_up_until(slant, StepTry::x_alone), 0}, {.forward = 1}}, VIEW_COLUMNS / 2};
    const TourStop stuck{"stuck", "steps", {{walk_up_until(slant, StepTry::none), 0}, {.forward = 1}}, VIEW_COLUMNS / 2};
    stops_ = {rays, grid, corner_, flat, cap, turn, slide, stuck};
    done_ = true;
    return true;
}

const std::array<TourStop, TOUR_STOPS>& TourSearch::stops()
{
    while (!search(VIEW_COLUMNS)) {
    }
    return stops_;
}

std::array<TourStop, TOUR_STOPS> tour_stops()
{
    return TourSearch().stops();
}
