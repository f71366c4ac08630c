// A walk being replayed: the keys of each frame in turn, from its first frame to its last; and
// a walk played through, frame by frame, the one loop that every replay of a walk runs.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "walks/walk.h"
#include "world/control_state.h"
#include "world/motion.h"
#include "world/player_state.h"
#include "world/rules.h"

class WalkReplay {
public:
    // The walk is shared, not copied: one of the most frames is some megabytes, and the page's
    // timeline holds the same one.
    explicit WalkReplay(std::shared_ptr<const Walk> walk) : walk_(std::move(walk)) {}
    explicit WalkReplay(Walk walk) : walk_(std::make_shared<const Walk>(std::move(walk))) {}

    // A replay of a walk its caller keeps for as long as the replay lives.
    static WalkReplay borrowing(const Walk& walk) { return WalkReplay(std::shared_ptr<const Walk>(std::shared_ptr<const Walk>(), &walk)); }

    // The keys of the next frame, frame done() + 1; nothing once every frame has had its own.
    std::optional<ControlState> next();

    // Goes on from frame done + 1, 0..frames(): its keys are the next handed out.
    void go_to(long done);

    long done() const { return done_; }            // frames handed their keys, 0..frames()
    long frames() const { return walk_->frames; }  // the walk's, in all

private:
    std::shared_ptr<const Walk> walk_;
    std::size_t run_ = 0;  // the run the next frame is in
    long into_run_ = 0;    // frames of it already handed out
    long done_ = 0;
};

// Plays a walk's frames first..last (from 1, at most its frames) in order, from the state
// before frame first, as the frame loop would with their keys and as the rules move: each(k,
// input, after) with frame k's input and the state its move leaves, the one it is drawn from.
// An each that answers a bool stops the play when it answers false.
template <typename Each, class R = ProgramRules>
void play_walk_from(const Walk& walk, long first, long last, PlayerState state, Each&& each, const R& rules = {})
{
    WalkReplay replay = WalkReplay::borrowing(walk);
    replay.go_to(first - 1);
    while (replay.done() < last) {
        const std::optional<ControlState> keys = replay.next();
        if (!keys) return;
        const FrameInput input{state, *keys};
        state = after_frame(input, rules);
        if constexpr (std::is_same_v<decltype(each(replay.done(), input, state)), bool>) {
            if (!each(replay.done(), input, state)) return;
        } else {
            each(replay.done(), input, state);
        }
    }
}

// Plays a walk from the start, every frame.
template <typename Each, class R = ProgramRules>
void play_walk(const Walk& walk, Each&& each, const R& rules = {})
{
    play_walk_from(walk, 1, walk.frames, START_STATE, each, rules);
}
