// The frame's controls as the motion reads them: the four arrow keys held and the window's
// close request.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>

// Five one-byte flags, each 0 (clear) or 1 (set). The shell's sampling only ever sets them;
// the frame loop clears all five before each sample.
struct ControlState {
    std::uint8_t turn_left = 0;   // Left arrow held
    std::uint8_t turn_right = 0;  // Right arrow held
    std::uint8_t forward = 0;     // Up arrow held
    std::uint8_t backward = 0;    // Down arrow held
    std::uint8_t quit = 0;        // the event taken this frame was the close request
};

// The four motion flags, the one table of them: each with the name readers outside C++ know it
// by, the letter a walk writes it with, and the arrow key that holds it. In the order a walk
// writes its letters; the motion acts on them in its own order (motion.h).
struct Control {
    std::uint8_t ControlState::*flag;
    const char* name;
    char letter;        // upper case; a walk reads the lower case the same
    const char* arrow;  // the arrow key: "Up", "Down", "Left" or "Right"
};
constexpr Control CONTROLS[] = {{&ControlState::forward, "forward", 'U', "Up"},
                                {&ControlState::backward, "backward", 'D', "Down"},
                                {&ControlState::turn_left, "turn_left", 'L', "Left"},
                                {&ControlState::turn_right, "turn_right", 'R', "Right"}};
constexpr std::size_t CONTROL_COUNT = std::size(CONTROLS);
