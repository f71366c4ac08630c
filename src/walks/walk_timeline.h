// A walk's frames as a line that can be travelled both ways: the player after any frame,
// worked out again by the motion from the nearest state kept before it. One state is kept in
// every TIMELINE_STRIDE frames, so a walk of the most frames keeps 245 and any frame is at most
// TIMELINE_STRIDE - 1 moves from one of them.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "walks/walk.h"
#include "world/control_state.h"
#include "world/motion.h"
#include "world/player_state.h"
#include "world/world.h"

constexpr long TIMELINE_STRIDE = 4096;  // frames between two kept states

class WalkTimeline {
public:
    explicit WalkTimeline(Walk walk);

    long frames() const { return walk_->frames; }
    const std::shared_ptr<const Walk>& walk() const { return walk_; }

    // Frame k's keys, k from 1 to frames().
    ControlState keys_of(long k) const;

    // The state after frame k's move, k from 0 (the start) to frames(): the player frame k is
    // drawn from.
    PlayerState state_after(long k) const;

private:
    std::shared_ptr<const Walk> walk_;
    std::vector<long> run_starts_;  // the first frame of each run, from 1
    std::vector<PlayerState> kept_;  // kept_[i]: the state after frame i * TIMELINE_STRIDE
};
