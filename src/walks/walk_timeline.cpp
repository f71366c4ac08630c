// A walk's frames travelled both ways from the states kept.
#include "walks/walk_timeline.h"

#include "walks/walk_replay.h"

#include <algorithm>

WalkTimeline::WalkTimeline(Walk walk) : walk_(std::make_shared<const Walk>(std::move(walk)))
{
    long first = 1;
    run_starts_.reserve(walk_->runs.size());
    for (const WalkRun& run : walk_->runs) {
        run_starts_.push_back(first);
        first += run.frames;
    }
    // The start goes in first, as frame 0, so that index i matches frame i * TIMELINE_STRIDE.
    kept_.push_back(START_STATE);
    play_walk(*walk_, [&](long k, const FrameInput&, const PlayerState& after) {
        if (k % TIMELINE_STRIDE == 0) kept_.push_back(after);
    });
}

ControlState WalkTimeline::keys_of(long k) const
{
    // The run before the first one starting after k holds it: runs of 3 and 2 frames start at 1
    // and 4, so frame 3 gives index 0.
    const auto run = std::upper_bound(run_starts_.begin(), run_starts_.end(), k) - run_starts_.begin() - 1;
    return walk_->runs[static_cast<std::size_t>(run)].keys;
}

PlayerState WalkTimeline::state_after(long k) const
{
    PlayerState state = kept_[static_cast<std::size_t>(k / TIMELINE_STRIDE)];
    // Frame 5000 replays 4097 to 5000 from kept_[1]; at a multiple of the stride the range is
    // empty.
    play_walk_from(*walk_, k / TIMELINE_STRIDE * TIMELINE_STRIDE + 1, k, state,
                   [&](long, const FrameInput&, const PlayerState& after) { state = after; });
    return state;
}
