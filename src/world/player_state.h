// What a frame starts from and what it is given: the player with the turn's remainder, and
// that state with the frame's keys.
#pragma once

#include <cstdint>

#include "world/control_state.h"
#include "world/world.h"

// The player and the part of its turning not yet carried into the heading.
struct PlayerState {
    Player player;
    std::int16_t remainder;  // twentieths of a degree, one of TURN_REMAINDERS (motion.h)

    bool operator==(const PlayerState&) const = default;
};

// Where every run starts.
constexpr PlayerState START_STATE{PLAYER_START, 0};

// One frame's input: the state it starts from and the keys it sampled (quit not read).
struct FrameInput {
    PlayerState before;
    ControlState keys;
};
