// Start-up of SDL and the window.
#pragma once

#include <cstdint>

// The one-byte start-up status init_video reports.
constexpr std::uint8_t VIDEO_READY = 0;
constexpr std::uint8_t VIDEO_FAILED = 1;

// Starts every SDL subsystem and opens the 320x200, 32-bit window as screen. On failure it
// prints one line with SDL's reason on standard output, shuts SDL down and returns
// VIDEO_FAILED; otherwise VIDEO_READY, with SDL left running for the caller to quit.
std::uint8_t init_video();
