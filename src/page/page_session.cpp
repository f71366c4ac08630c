// The page's session: what the page keeps of the run between frames, and what it says of it.
#include "page/page_session.h"

#include <algorithm>
#include <iterator>

// The level is stored even while a replay or a tour's stop supplies the keys; it reaches a frame
// only once neither does. Letting a key go never leaves the tour.
void PageSession::set_key(std::uint8_t ControlState::*flag, bool down)
{
    held_.*flag = down ? 1 : 0;
    if (down) leave_tour();
}

void PageSession::pause(bool on)
{
    paused_ = on;
    // Cleared both ways: steps left over from one pause would otherwise let frames through in the
    // next.
    let_through_ = 0;
}

void PageSession::step()
{
    // Steps add up, so two asked for before a frame is made let two through; while running, a step
    // is dropped.
    if (paused_) ++let_through_;
}

ControlState PageSession::keys_for_frame()
{
    if (let_through_ > 0) --let_through_;
    if (stop_keys_) {
        const ControlState keys = *stop_keys_;
        stop_keys_.reset();
        return keys;
    }
    if (replay_) {
        if (const std::optional<ControlState> keys = replay_->next()) {
            // Counted after next(), so this is the number of the frame about to be made, from 1.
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

int PageSession::ticks_to_sleep()
{
    if (pace_ == PROGRAM_PACE) return 1;
    // At 1 quarter, credit goes 0 to -4 and four ticks bring it back to 0: four ticks a frame. At
    // 16, one tick lifts -4 to 12, which pays for the next three frames with no sleep: four frames
    // a tick.
    credit_ -= PROGRAM_PACE;  // the frame just made
    int ticks = 0;
    for (; credit_ < 0; ++ticks) credit_ += pace_;
    return ticks;
}

void PageSession::sampled(const ControlState& controls)
{
    frame_start_ = {{player_, remainder_}, controls};
    // A recording starts at its first key: before it the player stands at the start, and the
    // frames with nothing held are not kept.
    const bool waiting = recorder_.walk().frames == 0 &&
                         std::none_of(std::begin(CONTROLS), std::end(CONTROLS),
                                      [&](const Control& c) { return controls.*c.flag != 0; });
    // Once a first frame is in, frames with nothing held are kept too. A recorder that takes no
    // more ends the recording just as Stop does, keeping the walk so far.
    if (recording_ && !waiting && !recorder_.add(controls)) record(false);
}

bool PageSession::replay(Walk walk)
{
    if (walk.frames == 0) return false;
    // Cleared directly, since record(false) would first make the unfinished recording the timeline
    // and count a walk change.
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

bool PageSession::show(long k)
{
    if (!travel_to(k)) return false;
    pace_ = PROGRAM_PACE;
    hold_after_next();
    return true;
}

bool PageSession::play(long from, int quarters)
{
    // Checked before travel_to, which already moves the player when it succeeds.
    if (std::none_of(std::begin(PLAY_SPEEDS), std::end(PLAY_SPEEDS),
                     [&](const PlaySpeed& speed) { return speed.quarters == quarters; }))
        return false;
    if (!travel_to(from)) return false;
    pace_ = quarters;
    // Credit left from an earlier speed would make the first frames come too soon.
    credit_ = 0;
    pause(false);
    return true;
}

bool PageSession::take_stop(long n)
{
    if (n < 1 || n > TOUR_STOPS) return false;
    const TourStop& stop = tour_.stops()[static_cast<std::size_t>(n - 1)];
    replay_.reset();
    // A key still down when the stop is taken would otherwise walk the player on once the program
    // is let go.
    held_ = {};
    pace_ = PROGRAM_PACE;
    player_ = stop.input.before.player;
    remainder_ = stop.input.before.remainder;
    stop_keys_ = stop.input.keys;
    tour_stop_ = static_cast<int>(n);
    hold_after_next();
    return true;
}

void PageSession::leave_tour()
{
    // Off the tour a pause is the page's own, so a key press must not end it.
    if (tour_stop_ == 0) return;
    tour_stop_ = 0;
    pause(false);
}

void PageSession::record(bool on)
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
        // With the last frame on show, play_from() answers 1.
        frame_ = recorder_.walk().frames;
    }
    recording_ = on;
}

std::string PageSession::status() const
{
    if (paused_) return "Paused.";
    if (recording_)
        return recorder_.walk().frames == 0 ? "Recording: the walk starts at the first key held."
                                            : "Recording a walk: Stop ends it.";
    if (replay_ && pace_ != PROGRAM_PACE) return std::string("Playing the walk at ") + speed_name(pace_) + ".";
    if (replay_) return "Replaying a walk.";
    if (link_refused_) return "Running, from the start: the link cannot be followed.";
    return "Running.";
}

std::string PageSession::link(int column, std::string_view lens) const
{
    if (tour_stop_ != 0) return tour_link(tour_stop_, lens);
    // Once the replay has ended the timeline remains, but the link is then to the moment.
    if (replay_ && timeline_) return walk_frame_link(timeline_->walk()->runs, frame_, column, lens);
    return moment_link({player_, remainder_}, column, lens);
}

std::string PageSession::walk_link(int column) const
{
    if (!timeline_) return "";
    return walk_frame_link(timeline_->walk()->runs, 0, column, "");
}

Placing PageSession::place(std::int64_t x, std::int64_t y, std::int64_t heading, std::int64_t remainder)
{
    const Placing placing = placing_of(x, y, heading, remainder);
    if (placing == Placing::placed) {
        // Narrowed only after placing_of has accepted the full-width numbers.
        player_ = Player{static_cast<Fixed>(x), static_cast<Fixed>(y), static_cast<std::int16_t>(heading)};
        remainder_ = static_cast<std::int16_t>(remainder);
    }
    return placing;
}

long PageSession::changes()
{
    // Compared with the last call only: several changes between two calls count once, and a change
    // undone between them not at all.
    const bool changed = !(PlayerState{player_, remainder_} == seen_);
    if (changed) {
        seen_ = {player_, remainder_};
        ++changes_;
    }
    return changes_;
}

long PageSession::session_changes()
{
    // The values go by position into SessionSeen, so their order must follow its fields; a swap of
    // two longs would still compile.
    const SessionSeen now{paused_, waits(), replay_.has_value(), recording_, recorder_.full(), link_refused_,
                          frame_, walk_frames(), walk_changes_, replays_ended_, recorder_.walk().frames,
                          pace_, tour_stop_};
    if (!(now == session_seen_)) {
        session_seen_ = now;
        ++session_changes_;
    }
    return session_changes_;
}

const char* PageSession::speed_name(int quarters)
{
    for (const PlaySpeed& speed : PLAY_SPEEDS)
        if (speed.quarters == quarters) return speed.name;
    return "";
}

bool PageSession::travel_to(long k)
{
    if (!timeline_ || k < 1 || k > timeline_->frames()) return false;
    // For k = 5, the state after frame 4 and a replay with 4 frames done: the next keys are frame
    // 5's. frame_ changes only when those are taken.
    const PlayerState state = timeline_->state_after(k - 1);
    player_ = state.player;
    remainder_ = state.remainder;
    if (!replay_) replay_.emplace(timeline_->walk());
    replay_->go_to(k - 1);
    recording_ = false;
    tour_stop_ = 0;
    stop_keys_.reset();
    return true;
}

void PageSession::start_again()
{
    player_ = PLAYER_START;
    remainder_ = 0;
}

void PageSession::hold_after_next()
{
    // Set here and not through pause(), which would clear the count. keys_for_frame() takes it
    // from 1 to 0, and waits() then holds the program in that frame's delay.
    paused_ = true;
    let_through_ = 1;
}
