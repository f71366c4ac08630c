// A walk being recorded: each frame's key levels added into runs, as a walk writes them down.
// What it holds always parses: a run of more than MAX_RUN_FRAMES frames goes on in a new run,
// and the recording is full at MAX_WALK_FRAMES frames in all.
#pragma once

#include <vector>

#include "walks/walk.h"
#include "world/control_state.h"

static_assert(MAX_RUN_FRAMES <= MAX_WALK_FRAMES, "a recording fills a walk before it fills a run");

class WalkRecorder {
public:
    // Adds one frame's keys (its motion flags; quit is not kept), lengthening the last run
    // when they are its keys. False, the frame not kept, once the recording is full.
    bool add(const ControlState& keys);

    // Holds MAX_WALK_FRAMES frames, and takes no more.
    bool full() const { return walk_.frames >= MAX_WALK_FRAMES; }

    // The walk so far: its runs, and frames in all (0 before the first frame).
    const Walk& walk() const { return walk_; }

    void clear() { walk_ = Walk{}; }

private:
    Walk walk_;
};
