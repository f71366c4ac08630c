// The search along a walk for where a lens differs, and the walk's marks.
#include "explain/lens_search.h"

bool lens_differs(Lens lens, const FrameInput& input)
{
    return count_lens(lens, input).columns > 0;
}

long next_difference(const WalkTimeline& walk, long from, Lens lens, int direction)
{
    long found = 0;
    if (direction > 0) {
        for_each_frame(walk, from + 1, from + LENS_SEARCH_FRAMES, [&](long k, const FrameInput& input) {
            if (lens_differs(lens, input)) found = k;
            return found == 0;
        });
        return found;
    }
    // Backwards a stretch at a time, each played forwards from the state kept before it.
    const long nearest = std::min(from - 1, walk.frames()), farthest = std::max(1L, from - LENS_SEARCH_FRAMES);
    for (long end = nearest; end >= farthest && found == 0; end -= TIMELINE_STRIDE) {
        for_each_frame(walk, std::max(farthest, end - TIMELINE_STRIDE + 1), end, [&](long k, const FrameInput& input) {
            if (lens_differs(lens, input)) found = k;
            return true;
        });
    }
    return found;
}

std::optional<std::vector<bool>> difference_marks(const WalkTimeline& walk, Lens lens, int parts)
{
    if (parts < 1 || walk.frames() > LENS_MARKED_FRAMES) return std::nullopt;
    std::vector<bool> marks(static_cast<std::size_t>(parts), false);
    for_each_frame(walk, 1, walk.frames(), [&](long k, const FrameInput& input) {
        if (lens_differs(lens, input)) marks[static_cast<std::size_t>((k - 1) * parts / walk.frames())] = true;
        return true;
    });
    return marks;
}
