// A walk's frames travelled both ways from the states kept.
#include "walk/walk_timeline.h"

#include <algorithm>

// Keeps the state after each TIMELINE_STRIDE-th frame, the start first, so that state_after
// replays fewer than TIMELINE_STRIDE moves, with their keys looked up by keys_of in the runs'
// first frames.
WalkTimeline::WalkTimeline(Walk walk) : walk_(std::make_shared<const Walk>(std::move(walk)))
{
    long first = 1;
    run_starts_.reserve(walk_->runs.size());
    for (const WalkRun& run : walk_->runs) {
        run_starts_.push_back(first);
        first += run.frames;
    }
    FrameState state{PLAYER_START, 0};
    kept_.push_back(state);
    play_walk(*walk_, [&](long k, const Player& at, std::int16_t remainder) {
        if (k % TIMELINE_STRIDE == 0) kept_.push_back({at, remainder});
    });
}

ControlState WalkTimeline::keys_of(long k) const
{
    // The run before the first one starting after k holds it: with starts 1, 61, 87, frame 61
    // gives run 1.
    const auto run = std::upper_bound(run_starts_.begin(), run_starts_.end(), k) - run_starts_.begin() - 1;
    return walk_->runs[static_cast<std::size_t>(run)].keys;
}

FrameState WalkTimeline::state_after(long k) const
{
    FrameState state = kept_[static_cast<std::size_t>(k / TIMELINE_STRIDE)];
    for (long frame = k / TIMELINE_STRIDE * TIMELINE_STRIDE + 1; frame <= k; ++frame)
        move_player(state.player, state.remainder, keys_of(frame));
    return state;
}
