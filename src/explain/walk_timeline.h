// A walk's frames as a line that can be travelled both ways: the player after any frame,
// worked out again by the motion from the nearest state kept before it. One state is kept in
// every TIMELINE_STRIDE frames, so a walk of the most frames keeps 245 and any frame is at most
// TIMELINE_STRIDE - 1 moves from one of them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "explain/walk.h"
#include "world/control_state.h"
#include "world/motion.h"
#include "world/world.h"

constexpr long TIMELINE_STRIDE = 4096;  // frames between two kept states

// The player and the turn's remainder between two frames.
struct FrameState {
    Player player;
    std::int16_t remainder;  // twentieths of a degree
};

class WalkTimeline {
public:
    explicit WalkTimeline(Walk walk) : walk_(std::make_shared<const Walk>(std::move(walk)))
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

    long frames() const { return walk_->frames; }
    const std::shared_ptr<const Walk>& walk() const { return walk_; }

    // Frame k's keys, k from 1 to frames().
    ControlState keys_of(long k) const
    {
        const auto run = std::upper_bound(run_starts_.begin(), run_starts_.end(), k) - run_starts_.begin() - 1;
        return walk_->runs[static_cast<std::size_t>(run)].keys;
    }

    // The state after frame k's move, k from 0 (the start) to frames(): the player frame k is
    // drawn from.
    FrameState state_after(long k) const
    {
        FrameState state = kept_[static_cast<std::size_t>(k / TIMELINE_STRIDE)];
        for (long frame = k / TIMELINE_STRIDE * TIMELINE_STRIDE + 1; frame <= k; ++frame)
            move_player(state.player, state.remainder, keys_of(frame));
        return state;
    }

private:
    std::shared_ptr<const Walk> walk_;
    std::vector<long> run_starts_;  // the first frame of each run, from 1
    std::vector<FrameState> kept_;  // kept_[i]: the state after frame i * TIMELINE_STRIDE
};
