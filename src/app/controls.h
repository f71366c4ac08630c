// The frame's controls: the four arrow keys held and the window's close request.
//
// Kept free of SDL so that the motion, which reads the record, builds without it.
#pragma once

#include <cstdint>

// Five one-byte flags, each 0 (clear) or 1 (set). read_controls only ever sets them; the
// frame loop clears all five before each sample.
struct ControlState {
    std::uint8_t turn_left;   // Left arrow held
    std::uint8_t turn_right;  // Right arrow held
    std::uint8_t forward;     // Up arrow held
    std::uint8_t backward;    // Down arrow held
    std::uint8_t quit;        // the event taken this frame was the close request
};

// Samples SDL's key-state table for the arrow keys, then takes at most one event from
// SDL's queue and sets quit if it is the close request. The table is read before this
// call's poll pumps new input, so a key change shows in the frame after the one that
// pumped it. Flags already set stay set.
void read_controls(ControlState& controls);
