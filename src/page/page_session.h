// What the page keeps of the run between frames, beside the program's own player: the keys
// the page holds, a walk replayed in their place and the pace it plays at, a walk recorded,
// the walk's frame on show, the tour's stop, whether the program is held between frames, where
// the frame on show started, whether the player changed, the status in words and the link to
// what is on show. The page's module calls it and the page reads it; the page keeps no copy
// and no clock. Nothing in it needs a browser.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "explain/moment.h"
#include "explain/tour.h"
#include "walk/walk.h"
#include "walk/walk_recorder.h"
#include "walk/walk_replay.h"
#include "walk/walk_timeline.h"
#include "page/page_link.h"
#include "world/control_state.h"
#include "world/world.h"

// The paces a walk plays at, in quarters of the program's own: a frame every fourth of the
// loop's ticks, one a tick, four a tick. A tick is one frame's delay.
struct PlaySpeed {
    int quarters;      // frames in four ticks
    const char* name;  // as the page and the status name it
};
constexpr PlaySpeed PLAY_SPEEDS[] = {{1, "\u00bc\u00d7"}, {4, "1\u00d7"}, {16, "4\u00d7"}};
constexpr int PROGRAM_PACE = 4;  // quarters: the program's own pace, a frame a tick
static_assert(PLAY_SPEEDS[1].quarters == PROGRAM_PACE);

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
    // but while a walk is replayed. A key pressed on the tour leaves it, and walks on from the
    // stop.
    void hold(std::uint8_t ControlState::*flag, bool down)
    {
        held_.*flag = down ? 1 : 0;
        if (down) leave_tour();
    }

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
            // The walk's last frame has had its keys: the keys are the page's again, every one
            // let go, so that a key held through the replay walks on only when pressed anew.
            replay_.reset();
            held_ = {};
            pace_ = PROGRAM_PACE;
            ++replays_ended_;
        }
        return held_;
    }

    // Asked once in each frame's delay, before any hold: how many of the frame delay's ticks
    // the program sleeps there, 0 or more. One at the program's own pace; at another, the
    // frames played so far against the ticks slept, so that over four ticks the walk moves by
    // its speed's quarters.
    int ticks_to_sleep()
    {
        if (pace_ == PROGRAM_PACE) return 1;
        credit_ -= PROGRAM_PACE;  // the frame just made
        int ticks = 0;
        for (; credit_ < 0; ++ticks) credit_ += pace_;
        return ticks;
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
        frame_ = 0;
        pace_ = PROGRAM_PACE;
        timeline_.emplace(std::move(walk));
        ++walk_changes_;
        replay_.emplace(timeline_->walk());
        return true;
    }

    // Frame k of the walk last replayed or recorded, 1..frames, made next and held on show,
    // whenever it is made and whichever way it was reached: the program paused with that one
    // frame to let through. False, and nothing changed, for no such frame.
    bool show(long k)
    {
        if (!travel_to(k)) return false;
        pace_ = PROGRAM_PACE;
        hold_after_next();
        return true;
    }

    // Plays the walk from its frame from, 1..frames, the program let go, at a speed of
    // PLAY_SPEEDS (in quarters). False, and nothing changed, for any other speed or frame, or
    // with no walk.
    bool play(long from, int quarters)
    {
        if (std::none_of(std::begin(PLAY_SPEEDS), std::end(PLAY_SPEEDS),
                         [&](const PlaySpeed& speed) { return speed.quarters == quarters; }))
            return false;
        if (!travel_to(from)) return false;
        pace_ = quarters;
        credit_ = 0;
        pause(false);
        return true;
    }

    // Where playing on from the frame on show starts: the frame after it; from the walk's last,
    // its first.
    long play_from() const { return timeline_ && frame_ >= timeline_->frames() ? 1 : frame_ + 1; }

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
        pace_ = PROGRAM_PACE;
        player_ = stop.player;
        remainder_ = stop.remainder;
        stop_keys_ = stop.keys;
        tour_stop_ = static_cast<int>(n);
        hold_after_next();
        return true;
    }

    // Leaves the tour where it is, the program let go; off the tour, nothing changes.
    void leave_tour()
    {
        if (tour_stop_ == 0) return;
        tour_stop_ = 0;
        pause(false);
    }

    // On: records every frame's keys from the start, ending any replay. Off: stops, and the
    // walk recorded is the one show and play travel, on show at its last frame.
    void record(bool on)
    {
        if (on == recording_) return;
        if (on) {
            replay_.reset();
            if (timeline_) ++walk_changes_;
            timeline_.reset();
            start_again();
            recorder_.clear();
            frame_ = 0;
            pace_ = PROGRAM_PACE;
        } else if (recorder_.walk().frames > 0) {
            timeline_.emplace(recorder_.walk());
            ++walk_changes_;
            frame_ = recorder_.walk().frames;
        }
        recording_ = on;
    }

    // Whether the last link the page was asked to follow was refused: the program then runs
    // from the start, and the status says why. Cleared by the next link followed.
    void link_refused(bool refused) { link_refused_ = refused; }

    // The status in a few words: paused, playing a walk at a pace, replaying one, or running.
    std::string status() const
    {
        if (paused_) return "Paused.";
        if (replay_ && pace_ != PROGRAM_PACE) return std::string("Playing the walk at ") + speed_name(pace_) + ".";
        if (replay_) return "Replaying a walk.";
        if (link_refused_) return "Running, from the start: the link cannot be followed.";
        return "Running.";
    }

    // The link's fragment to what is on show, column (0..VIEW_COLUMNS - 1) inspected and lens
    // (a name of LENSES, or empty for none) compared: the tour's stop; a walk's frame while the
    // walk is replayed or held; else the moment.
    std::string link(int column, std::string_view lens) const
    {
        if (tour_stop_ != 0) return tour_link(tour_stop_, lens);
        if (replay_ && timeline_) return walk_frame_link(timeline_->walk()->runs, frame_, column, lens);
        return moment_link({player_.x, player_.y, player_.heading, remainder_}, column, lens);
    }

    // The link's fragment to the walk last replayed or recorded, played from its start; empty
    // with none.
    std::string walk_link(int column) const
    {
        if (!timeline_) return "";
        return walk_frame_link(timeline_->walk()->runs, 0, column, "");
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

    // How many times what the page shows of the session (write_session's answer, of which the
    // status is made) has been seen to change, counted each time this is asked: a cheap test,
    // once a frame, of whether the page has anything new to show.
    long session_changes()
    {
        const SessionSeen now{paused_, holds(), replay_.has_value(), recording_, recorder_.full(), link_refused_,
                              frame_, walk_frames(), walk_changes_, replays_ended_, recorder_.walk().frames,
                              pace_, tour_stop_};
        if (!(now == session_seen_)) {
            session_seen_ = now;
            ++session_changes_;
        }
        return session_changes_;
    }

    // The walk last replayed or recorded, as a timeline; null with none.
    const WalkTimeline* timeline() const { return timeline_ ? &*timeline_ : nullptr; }

    bool replaying() const { return replay_.has_value(); }
    long walk_frames() const { return timeline_ ? timeline_->frames() : 0; }  // of the walk last replayed or recorded
    // How many times the walk last replayed or recorded has been replaced, and how many replays
    // have ended by playing their last frame: what the page shows of a walk is keyed on these.
    long walk_changes() const { return walk_changes_; }
    long replays_ended() const { return replays_ended_; }
    // The pace the walk plays at, in quarters (PLAY_SPEEDS); PROGRAM_PACE but while it plays.
    int pace() const { return pace_; }
    // The walk's frame last made, 1..walk_frames(), the one on show while a replay runs or
    // is held; 0 before its first.
    long frame() const { return frame_; }
    bool paused() const { return paused_; }
    int tour_stop() const { return tour_stop_; }  // the stop on show, 1..TOUR_STOPS; 0 off the tour
    bool recording() const { return recording_; }
    const WalkRecorder& recorder() const { return recorder_; }
    const FrameStart& frame_start() const { return frame_start_; }

private:
    struct SessionSeen {
        bool paused, held, replaying, recording, full, link_refused;
        long frame, frames, walk_changes, replays_ended, recorded;
        int pace, tour_stop;
        bool operator==(const SessionSeen&) const = default;
    };

    static const char* speed_name(int quarters)
    {
        for (const PlaySpeed& speed : PLAY_SPEEDS)
            if (speed.quarters == quarters) return speed.name;
        return "";
    }

    // Puts the walk at its frame k, 1..frames: the player as frame k - 1 left it, and the replay
    // going on with frame k's keys, so that the next frame is frame k exactly. False, and
    // nothing changed, for any other k or with no walk.
    bool travel_to(long k)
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
    long walk_changes_ = 0;
    long replays_ended_ = 0;
    long frame_ = 0;
    int pace_ = PROGRAM_PACE;  // quarters
    int credit_ = 0;           // quarters of frames the ticks slept so far have paid for
    bool paused_ = false;
    long let_through_ = 0;  // frames still to let through while paused
    std::optional<ControlState> stop_keys_;
    int tour_stop_ = 0;
    std::unique_ptr<const std::array<TourStop, TOUR_STOPS>> stops_;  // found when first taken
    bool recording_ = false;
    bool link_refused_ = false;
    WalkRecorder recorder_;
    FrameStart frame_start_{PLAYER_START, 0, {}};
    FrameStart seen_{PLAYER_START, 0, {}};
    long changes_ = 0;
    SessionSeen session_seen_{};
    long session_changes_ = 0;
};
