// Where along a walk a lens differs from the program: the walk's nearest frame after or before
// a frame where it does, and the walk's marks in equal parts for its timeline. Each frame k is
// the moment the program draws it from: the state after frame k - 1 and frame k's keys.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "explain/lens.h"
#include "walks/walk_replay.h"
#include "walks/walk_timeline.h"
#include "world/limits.h"
#include "world/player_state.h"

// Calls each(k, input) for every frame k of the walk from first to last, 1..frames, in order,
// each played on from the one before; each answers whether to go on.
template <class Each>
void for_each_frame(const WalkTimeline& walk, long first, long last, Each&& each)
{
    first = std::max(1L, first);
    last = std::min(walk.frames(), last);
    if (first > last) return;
    play_walk_from(*walk.walk(), first, last, walk.state_after(first - 1),
                   [&](long k, const FrameInput& input, const PlayerState&) { return each(k, input); });
}

bool lens_differs(Lens lens, const FrameInput& input);

// The walk's nearest frame after frame from (direction > 0) or before it (direction < 0) where
// the lens differs, at most LENS_SEARCH_FRAMES frames away; 0 when there is none. from may be
// 0, before the walk's first frame, or past its last.
long next_difference(const WalkTimeline& walk, long from, Lens lens, int direction);

// The walk cut into parts (1 or more) of equal length, each marked where the lens differs in
// any frame of it; none for a walk longer than LENS_MARKED_FRAMES.
std::optional<std::vector<bool>> difference_marks(const WalkTimeline& walk, Lens lens, int parts);
