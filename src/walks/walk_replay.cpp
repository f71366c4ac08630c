// A walk being replayed, frame by frame.
#include "walks/walk_replay.h"

// Hands out keys from a place held as a run and the frames used of it; go_to(70) in "U60,L26"
// lands 10 frames into the second run.
std::optional<ControlState> WalkReplay::next()
{
    if (done_ >= walk_->frames) return std::nullopt;
    const WalkRun& run = walk_->runs[run_];
    ++done_;
    if (++into_run_ == run.frames) {
        ++run_;
        into_run_ = 0;
    }
    return run.keys;
}

void WalkReplay::go_to(long done)
{
    run_ = 0;
    into_run_ = done;
    while (run_ < walk_->runs.size() && into_run_ >= walk_->runs[run_].frames) into_run_ -= walk_->runs[run_++].frames;
    done_ = done;
}
