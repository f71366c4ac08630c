// What the page keeps of the run between frames, beside the program's own player: the keys
// the page holds, a walk replayed in their place, a walk recorded, the walk's frame on show,
// the tour's stop, whether the program is held between frames, where the frame on show
// started, and whether the player changed. The page's module calls it and the page reads it;
// the page keeps no copy. Nothing in it needs a browser.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>

#include "explain/moment.h"
#include "explain/tour.h"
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

    // Holding the program: while paused it waits in each frame's delay, and step lets exactly
    // one more frame through. A frame is counted through when its sample is taken, so a step
    // asked for before the first frame, or while a frame is being made, is that frame's next.
    void pause(bool on)
    {
        paused_ = on;
        let_through_ = 0;
    }
    void step()
    {
        if (paused_) ++let_through_;
    }
    // Asked in each frame's delay: whether the program is to wait there.
    bool holds() const { return paused_ && let_through_ == 0; }

    // At each frame's sample, before the keys are read: the keys the frame is to take. A
    // tour's stop hands its keys to its own frame alone. A replay hands each of its frames
    // their keys, then, once every frame has had its own, ends and gives the page's keys back.
    ControlState keys_for_frame()
    {
        if (let_through_ > 0) --let_through_;
        if (stop_keys_) {
            const ControlState keys = *stop_keys_;
            stop_keys_.reset();
            return keys;
        }
        if (replay_) {
            if (const std::optional<ControlState> keys = replay_->next()) {
                frame_ = replay_->done();
                return *keys;
            }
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

    // Replays a walk from the start, in place of the page's keys, ending any recording and
    // leaving the tour. False, and nothing changed, for a walk of no frames.
    bool replay(Walk walk)
    {
        if (walk.frames == 0) return false;
        recording_ = false;
        tour_stop_ = 0;
        stop_keys_.reset();
        start_again();
        replayed_ = walk.frames;
        frame_ = 0;
        timeline_.emplace(std::move(walk));
        replay_.emplace(timeline_->walk());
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
        tour_stop_ = 0;
        stop_keys_.reset();
        return true;
    }

    // Frame k of the walk last replayed, made next and held on show, whenever it is made: the
    // program paused with that one frame to let through. False, and nothing changed, for no
    // such frame.
    bool show(long k)
    {
        if (!go_to(k)) return false;
        hold_after_next();
        return true;
    }

    // Goes on playing the walk last replayed from its frame k, the program let go.
    bool play(long k)
    {
        if (!go_to(k)) return false;
        pause(false);
        return true;
    }

    // Takes the tour's stop n, 1..TOUR_STOPS: the replay ended, the page's keys let go, the
    // player at the stop's moment and its keys handed to the next frame alone, which is made
    // and held on show. False, and nothing changed, for any other n.
    bool take_stop(long n)
    {
        if (n < 1 || n > TOUR_STOPS) return false;
        if (!stops_) stops_ = std::make_unique<const std::array<TourStop, TOUR_STOPS>>(tour_stops());
        const TourStop& stop = (*stops_)[static_cast<std::size_t>(n - 1)];
        replay_.reset();
        held_ = {};
        player_ = stop.player;
        remainder_ = stop.remainder;
        stop_keys_ = stop.keys;
        tour_stop_ = static_cast<int>(n);
        hold_after_next();
        return true;
    }

    // Leaves the tour where it is, the program let go.
    void leave_tour()
    {
        tour_stop_ = 0;
        pause(false);
    }

    // Ends a replay where it is: the page's keys are the frames' again. The walk stays the one
    // go_to travels.
    void end_replay() { replay_.reset(); }

    // On: records every frame's keys from the start, ending any replay. Off: stops, and the
    // walk recorded is the one go_to travels, on show at its last frame.
    void record(bool on)
    {
        if (on) {
            replay_.reset();
            timeline_.reset();
            start_again();
            recorder_.clear();
            replayed_ = frame_ = 0;
        } else if (recording_ && recorder_.walk().frames > 0) {
            timeline_.emplace(recorder_.walk());
            replayed_ = frame_ = recorder_.walk().frames;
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

    // The walk last replayed or recorded, as a timeline; null with none.
    const WalkTimeline* timeline() const { return timeline_ ? &*timeline_ : nullptr; }

    bool replaying() const { return replay_.has_value(); }
    long replayed() const { return replay_ ? replay_->done() : replayed_; }  // frames of the last replay so far
    long replay_frames() const { return replayed_; }                          // and in all
    // The walk's frame last made, 1..replay_frames(), the one on show while a replay runs or
    // is held; 0 before its first.
    long frame() const { return frame_; }
    bool paused() const { return paused_; }
    int tour_stop() const { return tour_stop_; }  // the stop on show, 1..TOUR_STOPS; 0 off the tour
    bool recording() const { return recording_; }
    const WalkRecorder& recorder() const { return recorder_; }
    const FrameStart& frame_start() const { return frame_start_; }

private:
    void start_again()
    {
        player_ = PLAYER_START;
        remainder_ = 0;
    }

    void hold_after_next()
    {
        paused_ = true;
        let_through_ = 1;
    }

    Player& player_;
    std::int16_t& remainder_;
    ControlState held_{};
    std::optional<WalkReplay> replay_;
    std::optional<WalkTimeline> timeline_;
    long replayed_ = 0;
    long frame_ = 0;
    bool paused_ = false;
    long let_through_ = 0;  // frames still to let through while paused
    std::optional<ControlState> stop_keys_;
    int tour_stop_ = 0;
    std::unique_ptr<const std::array<TourStop, TOUR_STOPS>> stops_;  // found when first taken
    bool recording_ = false;
    WalkRecorder recorder_;
    FrameStart frame_start_{PLAYER_START, 0, {}};
    FrameStart seen_{PLAYER_START, 0, {}};
    long changes_ = 0;
};
