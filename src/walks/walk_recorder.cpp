// A walk being recorded, frame by frame.
#include "walks/walk_recorder.h"

// Extends the last run or opens a new one by comparing the flags in CONTROLS: U, U, L gives runs
// of 2 and 1.
bool WalkRecorder::add(const ControlState& keys)
{
    if (full()) return false;
    const auto same = [](const ControlState& a, const ControlState& b) {
        for (const Control& control : CONTROLS)
            if (a.*control.flag != b.*control.flag) return false;
        return true;
    };
    if (!walk_.runs.empty() && same(walk_.runs.back().keys, keys) && walk_.runs.back().frames < MAX_RUN_FRAMES) {
        ++walk_.runs.back().frames;
    } else {
        WalkRun run{{}, 1};
        // Copied one by one, so that quit stays clear in the run.
        for (const Control& control : CONTROLS) run.keys.*control.flag = keys.*control.flag;
        walk_.runs.push_back(run);
    }
    ++walk_.frames;
    return true;
}
