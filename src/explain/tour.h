// A guided tour of how the frame is made: eight stops, each a moment (the player, its heading
// and remainder), the column to look at, for the motion's stops the keys of the next frame, and
// the part of the page it is about. Where a stop looks for the column that shows its idea best
// and several show it equally, it takes the leftmost. The moments are found by the program's own code, so that
// each shows its idea plainly: a ray that alternates its crossings, a crossing exactly on a
// grid corner, a wall near enough to be capped, a slide, a corner with no try free.
#pragma once

#include <array>
#include <cstdint>

#include "explain/frame_steps.h"
#include "explain/ray_inspection.h"
#include "view/projection.h"
#include "view/view_columns.h"
#include "world/control_state.h"
#include "world/motion.h"
#include "world/player_state.h"
#include "world/world.h"

constexpr int TOUR_STOPS = 8;

struct TourStop {
    const char* name;  // what the stop shows, as the page's words for it are keyed
    const char* part;  // the page's part it picks out: plan, closeup, steps or chart
    FrameInput input;  // the moment, and the next frame's keys for the motion's stops; else none
    int column;        // 0..VIEW_COLUMNS - 1, the ray looked at
};

std::array<TourStop, TOUR_STOPS> tour_stops();

// The same search a piece at a time, for a reader that must not wait on the whole of it (the
// page, between two frames): the corner's stop looks along a row of places, the search's
// longest part, and each piece looks at some of them; the rest takes no time to speak of.
class TourSearch {
public:
    TourSearch();

    // Looks at up to places more places (1 or more) of the corner's search: true once every
    // stop is found, and from then on.
    bool search(int places);

    // The stops found, the search finished first if it is not.
    const std::array<TourStop, TOUR_STOPS>& stops();

private:
    Fixed x_;  // 16.16 cells, the next place along the start's row the corner's search looks at
    TourStop corner_;
    bool corner_done_ = false;  // whether the corner's search has ended
    bool done_ = false;         // whether every stop is found
    std::array<TourStop, TOUR_STOPS> stops_{};
};

// Up held from a moment, frame by frame, until a frame's forward try is the one asked for, or
// for 1,000 frames at most: the player that frame starts from.
Player walk_up_until(Player player, StepTry wanted);
