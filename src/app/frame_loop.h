// The frame loop's own pace.
#pragma once

#include <cstdint>

// Milliseconds slept after every frame. This is not a frame-rate cap: no clock is read, so
// walking and turning speed follows the frame's own time plus this.
constexpr std::uint32_t FRAME_DELAY_MS = 10;
