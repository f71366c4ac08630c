// Why a port's lines part from this program's: the search for the rules that make them. Where
// their lines part, every single change of rule of RULE_CHOICES (world/rules.h), then every
// pair, is played from frame 1 on the walk's keys and held to what their lines gave: the frames
// before the parting (which agreed with this program's), the parting frame whole, and every
// frame of theirs after it, for as long as any change still agrees. A change is named only
// where it makes their lines, frame for frame, as far as it goes.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "port/port_lines.h"
#include "walks/walk.h"
#include "walks/walk_replay.h"
#include "world/player_state.h"
#include "world/rules.h"

// What a port's line gave of each frame: its state, its hash, its spans, kept frame by frame
// from 1 as runs of the same, so that a port that writes every frame alike costs one run.
class FormsSeen {
public:
    static constexpr std::uint8_t STATE = 1, HASH = 2, SPANS = 4;

    // What their line gave of the next frame, a sum of STATE, HASH and SPANS.
    void add(std::uint8_t forms);

    const std::vector<std::pair<std::uint8_t, long>>& runs() const { return runs_; }  // forms, frames

    static std::uint8_t of(const PortFrame& frame)
    {
        return static_cast<std::uint8_t>((frame.state ? STATE : 0) | (frame.hash ? HASH : 0) | (frame.spans ? SPANS : 0));
    }

private:
    std::vector<std::pair<std::uint8_t, long>> runs_;
};

// The frame from a player as the rules draw it, as the program's columns hold one: what a
// port that follows those rules hashes and prints.
ViewColumns frame_under(const Player& player, const Rules& rules);

class PortCauses {
public:
    // The search from where their lines part, frame parting of the walk, their frames before it
    // having given what forms says and agreed with this program's.
    PortCauses(const Walk& walk, const FormsSeen& forms, const PortFrame& parting);

    // Their next frame after the parting one, in order: true while any change still agrees.
    bool next(const PortFrame& theirs);

    // Whether any change still agrees with every frame of theirs so far.
    bool alive() const;

    // The likely cause, a line of words: each change that makes their lines, how far, and what
    // a port does that makes it; or that no known rule explains them, and where even the
    // nearest change parts from them.
    std::string words() const;

private:
    struct Candidate {
        Rules rules;
        const RuleChoice* first = nullptr;
        const RuleChoice* second = nullptr;  // null for a single change
        PlayerState state = START_STATE;  // after the last frame it was played to
        long long agreed = 0;  // their frames it makes, from 1
        bool alive = true;
        long long parted = 0;  // the frame where it parts from theirs, once it does
        std::string where;   // how it parts there: "column C", "by its state", "by its hash"
        int columns = 0;     // columns it differs in there, where their spans tell
    };

    // How a candidate's frame differs from theirs, or "" where it makes it whole.
    static std::string parts_by(const PortFrame& theirs, const Candidate& candidate, int& columns);

    void part(Candidate& candidate, long long frame, std::string where, int columns);

    std::string named(const Candidate& candidate) const;

    WalkReplay replay_;
    long parting_;
    long long last_ = 0;  // their last frame held to the candidates
    bool their_state_;  // whether the parting frame gave the state
    // Whether the player moved otherwise at the walk's very first frame, as lines made for
    // another walk do.
    bool first_move_differs_ = false;
    std::vector<Candidate> candidates_;
};
