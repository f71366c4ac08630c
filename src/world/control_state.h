// The frame's controls as the motion reads them: the four arrow keys held and the window's
// close request.
#pragma once

#include <cstdint>

// Five one-byte flags, each 0 (clear) or 1 (set). The shell's sampling only ever sets them;
// the frame loop clears all five before each sample.
struct ControlState {
    std::uint8_t turn_left = 0;   // Left arrow held
    std::uint8_t turn_right = 0;  // Right arrow held
    std::uint8_t forward = 0;     // Up arrow held
    std::uint8_t backward = 0;    // Down arrow held
    std::uint8_t quit = 0;        // the event taken this frame was the close request
};

// The four motion flags, each with the name readers outside C++ know it by, in the order the
// motion acts on them.
struct ControlFlag {
    std::uint8_t ControlState::*flag;
    const char* name;
};
constexpr ControlFlag MOTION_CONTROLS[] = {{&ControlState::turn_right, "turn_right"},
                                           {&ControlState::turn_left, "turn_left"},
                                           {&ControlState::forward, "forward"},
                                           {&ControlState::backward, "backward"}};
