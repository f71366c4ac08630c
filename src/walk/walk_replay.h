// A walk being replayed: the keys of each frame in turn, from its first frame to its last.
#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <utility>

#include "walk/walk.h"
#include "world/control_state.h"

class WalkReplay {
public:
    // The walk is shared, not copied: one of the most frames is some megabytes, and the page's
    // timeline holds the same one.
    explicit WalkReplay(std::shared_ptr<const Walk> walk) : walk_(std::move(walk)) {}
    explicit WalkReplay(Walk walk) : walk_(std::make_shared<const Walk>(std::move(walk))) {}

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
