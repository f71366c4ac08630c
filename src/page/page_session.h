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
#include "walks/walk.h"
#include "walks/walk_recorder.h"
#include "walks/walk_replay.h"
#include "walks/walk_timeline.h"
#include "page/page_link.h"
#include "world/control_state.h"
#include "world/player_state.h"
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

class PageSession {
public:
    // Keeps the run's player and remainder by reference: replays and recordings start them
    // again from the start, and moments put them in place.
    PageSession(Player& player, std::int16_t& remainder) : player_(player), remainder_(remainder) {}

    // The page's own level of a motion flag (a member of ControlState): it is what frames take
    // but while a walk is replayed. A key pressed on the tour leaves it, and walks on from the
    // stop.
    void set_key(std::uint8_t ControlState::*flag, bool down);

    // Holding the program: while paused it waits in each frame's delay, and step lets exactly
    // one more frame through. A frame is counted through when its sample is taken, so a step
    // asked for before the first frame, or while a frame is being made, is that frame's next.
    void pause(bool on);
    void step();
    // Asked in each frame's delay: whether the program is to wait there.
    bool waits() const { return paused_ && let_through_ == 0; }

    // At each frame's sample, before the keys are read: the keys the frame is to take. A
    // tour's stop hands its keys to its own frame alone. A replay hands each of its frames
    // their keys, then, once every frame has had its own, ends and gives the page's keys back.
    ControlState keys_for_frame();

    // Asked once in each frame's delay, before any hold: how many of the frame delay's ticks
    // the program sleeps there, 0 or more. One at the program's own pace; at another, the
    // frames played so far against the ticks slept, so that over four ticks the walk moves by
    // its speed's quarters.
    int ticks_to_sleep();

    // Then what the frame sampled, the player still as it found it.
    void sampled(const ControlState& controls);

    // Replays a walk from the start, in place of the page's keys, ending any recording and
    // leaving the tour. False, and nothing changed, for a walk of no frames.
    bool replay(Walk walk);

    // Frame k of the walk last replayed or recorded, 1..frames, made next and held on show,
    // whenever it is made and whichever way it was reached: the program paused with that one
    // frame to let through. False, and nothing changed, for no such frame.
    bool show(long k);

    // Plays the walk from its frame from, 1..frames, the program let go, at a speed of
    // PLAY_SPEEDS (in quarters). False, and nothing changed, for any other speed or frame, or
    // with no walk.
    bool play(long from, int quarters);

    // Where playing on from the frame on show starts: the frame after it; from the walk's last,
    // its first.
    long play_from() const { return timeline_ && frame_ >= timeline_->frames() ? 1 : frame_ + 1; }

    // Takes the tour's stop n, 1..TOUR_STOPS: the replay ended, the page's keys let go, the
    // player at the stop's moment and its keys handed to the next frame alone, which is made
    // and held on show. False, and nothing changed, for any other n.
    bool take_stop(long n);

    // Leaves the tour where it is, the program let go; off the tour, nothing changes.
    void leave_tour();

    // The tour's stops, searched for a piece at a time (TourSearch::search) between frames, so
    // that taking the first stop waits on nothing; or all at once when first asked for.
    bool find_tour(int places) { return tour_.search(places); }
    const std::array<TourStop, TOUR_STOPS>& tour_stops() { return tour_.stops(); }

    // On: records every frame's keys from the start, ending any replay. Off: stops, and the
    // walk recorded is the one show and play travel, on show at its last frame.
    void record(bool on);

    // Whether the last link the page was asked to follow was refused: the program then runs
    // from the start, and the status says why. Cleared by the next link followed.
    void link_refused(bool refused) { link_refused_ = refused; }

    // The status in a few words: paused, playing a walk at a pace, replaying one, or running.
    std::string status() const;

    // The link's fragment to what is on show, column (0..VIEW_COLUMNS - 1) inspected and lens
    // (a name of LENSES, or empty for none) compared: the tour's stop; a walk's frame while the
    // walk is replayed or held; else the moment.
    std::string link(int column, std::string_view lens) const;

    // The link's fragment to the walk last replayed or recorded, played from its start; empty
    // with none.
    std::string walk_link(int column) const;

    // Puts the player at these numbers between two frames, when placing_of allows it.
    Placing place(std::int64_t x, std::int64_t y, std::int64_t heading, std::int64_t remainder);

    // How many times the player, its heading or the turn's remainder has been seen to change,
    // counted each time this is asked: a cheap test of whether there is anything to follow.
    long changes();

    // How many times what the page shows of the session (write_session's answer, of which the
    // status is made) has been seen to change, counted each time this is asked: a cheap test,
    // once a frame, of whether the page has anything new to show.
    long session_changes();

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
    // What the frame on show started from: the state its sample found and the keys it sampled.
    const FrameInput& frame_start() const { return frame_start_; }

private:
    struct SessionSeen {
        bool paused, held, replaying, recording, full, link_refused;
        long frame, frames, walk_changes, replays_ended, recorded;
        int pace, tour_stop;
        bool operator==(const SessionSeen&) const = default;
    };

    static const char* speed_name(int quarters);

    // Puts the walk at its frame k, 1..frames: the player as frame k - 1 left it, and the replay
    // going on with frame k's keys, so that the next frame is frame k exactly. False, and
    // nothing changed, for any other k or with no walk.
    bool travel_to(long k);

    void start_again();

    void hold_after_next();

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
    TourSearch tour_;  // the stops, found a piece at a time, or at once when first taken
    bool recording_ = false;
    bool link_refused_ = false;
    WalkRecorder recorder_;
    FrameInput frame_start_{START_STATE, {}};
    PlayerState seen_ = START_STATE;
    long changes_ = 0;
    SessionSeen session_seen_{};
    long session_changes_ = 0;
};
