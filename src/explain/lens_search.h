// Where along a walk a lens differs from the program: the walk's nearest frame after or before
// a frame where it does, and the walk's marks in equal parts for its timeline. Each frame k is
// the moment the program draws it from: the state after frame k - 1 and frame k's keys.
#pragma once

#include <algorithm>
#include <optional>
#include <vector>

#include "explain/lens.h"
#include "walk/walk_timeline.h"
#include "world/limits.h"
#include "world/motion.h"


// Calls each(k, moment) for every frame k of the walk from first to last, 1..frames, in order,
// each moment played on from the one before; each answers whether to go on.
template <class Each>
void for_each_moment(const WalkTimeline& walk, long first, long last, Each&& each)
{
    first = std::max(1L, first);
    last = std::min(walk.frames(), last);
    if (first > last) return;
    FrameState state = walk.state_after(first - 1);
    for (long k = first; k <= last; ++k) {
        const ControlState keys = walk.keys_of(k);
        if (!each(k, LensMoment{state.player, state.remainder, keys})) return;
        move_player(state.player, state.remainder, keys);
    }
}

inline bool lens_differs(Lens lens, const LensMoment& moment)
{
    return count_lens(lens, moment).columns > 0;
}

// The walk's nearest frame after frame from (direction > 0) or before it (direction < 0) where
// the lens differs, at most LENS_SEARCH_FRAMES frames away; 0 when there is none. from may be
// 0, before the walk's first frame, or past its last.
inline long next_difference(const WalkTimeline& walk, long from, Lens lens, int direction)
{
    long found = 0;
    if (direction > 0) {
        for_each_moment(walk, from + 1, from + LENS_SEARCH_FRAMES, [&](long k, const LensMoment& moment) {
            if (lens_differs(lens, moment)) found = k;
            return found == 0;
        });
        return found;
    }
    // Backwards a stretch at a time, each played forwards from the state kept before it.
    const long nearest = std::min(from - 1, walk.frames()), farthest = std::max(1L, from - LENS_SEARCH_FRAMES);
    for (long end = nearest; end >= farthest && found == 0; end -= TIMELINE_STRIDE) {
        for_each_moment(walk, std::max(farthest, end - TIMELINE_STRIDE + 1), end, [&](long k, const LensMoment& moment) {
            if (lens_differs(lens, moment)) found = k;
            return true;
        });
    }
    return found;
}

// The walk in parts equal parts, 1 or more, each marked where the lens differs in any frame of
// it; none for a walk longer than LENS_MARKED_FRAMES.
inline std::optional<std::vector<bool>> difference_marks(const WalkTimeline& walk, Lens lens, int parts)
{
    if (parts < 1 || walk.frames() > LENS_MARKED_FRAMES) return std::nullopt;
    std::vector<bool> marks(static_cast<std::size_t>(parts), false);
    for_each_moment(walk, 1, walk.frames(), [&](long k, const LensMoment& moment) {
        if (lens_differs(lens, moment)) marks[static_cast<std::size_t>((k - 1) * parts / walk.frames())] = true;
        return true;
    });
    return marks;
}
