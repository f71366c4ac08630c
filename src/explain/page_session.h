// What the page keeps of the run between frames, beside the program's own player: the keys
// the page holds, a walk replayed in their place, a walk recorded, where the frame on show
// started, and whether the player changed. The page's module calls it; nothing in it needs a
// browser.
#pragma once

#include <cstdint>
#include <optional>

#include "explain/moment.h"
#include "explain/walk.h"
#include "explain/walk_recorder.h"
#include "explain/walk_replay.h"
#include "explain/walk_timeline.h"
#include "world/control_state.h"
#include "world/world.h"

// What the frame on show started from: the player and turn remainder as its sample found
// them, and the controls it sampled.
struct FrameStart {
    Player player;
    std::int16_t remainder;  // twentieths of a degree
    ControlState controls;
};

class PageSession {
public:
    // Keeps the run's player and remainder by reference: replays and recordings start them
    // again from the start, and moments put them in place.
    PageSession(Player& player, std::int16_t& remainder) : player_(player), remainder_(remainder) {}

    // The page's own level of a motion flag (a member of ControlState): it is what frames take
    // but while a walk is replayed.
    void hold(std::uint8_t ControlState::*flag, bool down) { held_.*flag = down ? 1 : 0; }

    // At each frame's sample, before the keys are read: the keys the frame is to take. A
    // replay hands each of its frames their keys, then, once every frame has had its own,
    // ends and gives the page's keys back.
    ControlState keys_for_frame()
    {
        if (replay_) {
            if (const std::optional<ControlState> keys = replay_->next()) return *keys;
            replay_.reset();
        }
        return held_;
    }

    // Then what the frame sampled, the player still as it found it.
    void sampled(const ControlState& controls)
    {
        frame_start_ = {player_, remainder_, controls};
        if (recording_ && !recorder_.add(controls)) record(false);
    }

    // Replays a walk from the start, in place of the page's keys, ending any recording. False,
    // and nothing changed, for a walk of no frames.
    bool replay(const Walk& walk)
    {
        if (walk.frames == 0) return false;
        recording_ = false;
        start_again();
        replayed_ = walk.frames;
        replay_.emplace(walk);
        timeline_.emplace(walk);
        return true;
    }

    // Travels the walk last replayed to its frame k, 1..frames: the player as frame k - 1 left
    // it, and the replay going on with frame k's keys, so that the next frame is frame k
    // exactly, whichever way it was reached. False, and nothing changed, for any other k or
    // with no walk replayed.
    bool go_to(long k)
    {
        if (!timeline_ || k < 1 || k > timeline_->frames()) return false;
        const FrameState state = timeline_->state_after(k - 1);
        player_ = state.player;
        remainder_ = state.remainder;
        if (!replay_) replay_.emplace(timeline_->walk());
        replay_->go_to(k - 1);
        recording_ = false;
        return true;
    }

    // Ends a replay where it is: the page's keys are the frames' again. The walk stays the one
    // go_to travels.
    void end_replay() { replay_.reset(); }

    // On: records every frame's keys from the start, ending any replay. Off: stops, and the
    // walk recorded is the one go_to travels.
    void record(bool on)
    {
        if (on) {
            replay_.reset();
            timeline_.reset();
            start_again();
            recorder_.clear();
        } else if (recording_ && recorder_.walk().frames > 0) {
            timeline_.emplace(recorder_.walk());
            replayed_ = recorder_.walk().frames;
        }
        recording_ = on;
    }

    // Puts the player at these numbers between two frames, when placing_of allows it.
    Placing place(std::int64_t x, std::int64_t y, std::int64_t heading, std::int64_t remainder)
    {
        const Placing placing = placing_of(x, y, heading, remainder);
        if (placing == Placing::placed) {
            player_ = Player{static_cast<Fixed>(x), static_cast<Fixed>(y), static_cast<std::int16_t>(heading)};
            remainder_ = static_cast<std::int16_t>(remainder);
        }
        return placing;
    }

    // How many times the player, its heading or the turn's remainder has been seen to change,
    // counted each time this is asked: a cheap test of whether there is anything to follow.
    long changes()
    {
        const bool changed = player_.x != seen_.player.x || player_.y != seen_.player.y ||
                             player_.heading != seen_.player.heading || remainder_ != seen_.remainder;
        if (changed) {
            seen_ = {player_, remainder_, {}};
            ++changes_;
        }
        return changes_;
    }

    bool replaying() const { return replay_.has_value(); }
    long replayed() const { return replay_ ? replay_->done() : replayed_; }  // frames of the last replay so far
    long replay_frames() const { return replayed_; }                          // and in all
    bool recording() const { return recording_; }
    const WalkRecorder& recorder() const { return recorder_; }
    const FrameStart& frame_start() const { return frame_start_; }

private:
    void start_again()
    {
        player_ = PLAYER_START;
        remainder_ = 0;
    }

    Player& player_;
    std::int16_t& remainder_;
    ControlState held_{};
    std::optional<WalkReplay> replay_;
    std::optional<WalkTimeline> timeline_;
    long replayed_ = 0;
    bool recording_ = false;
    WalkRecorder recorder_;
    FrameStart frame_start_{PLAYER_START, 0, {}};
    FrameStart seen_{PLAYER_START, 0, {}};
    long changes_ = 0;
};
