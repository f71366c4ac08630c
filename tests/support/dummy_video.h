// SDL with its dummy video driver: a real screen surface, but no window and no input.
#pragma once

#include "frame.h"
#include "world/world.h"

// Sets the video mode the program sets, with the dummy driver, as screen; SDL_Quit at the end.
class DummyVideo {
public:
    DummyVideo();
    ~DummyVideo();
    DummyVideo(const DummyVideo&) = delete;
    DummyVideo& operator=(const DummyVideo&) = delete;
};

// The screen surface as it stands, read back through its own pixel format.
Frame screen_frame();

// What the view from a player state looks like: drawn into screen, read back, and screen
// cleared again.
Frame view_frame(const Player& viewer);

// The same, with the dummy video set up for this one frame and shut down after it.
Frame view_frame_alone(const Player& viewer);
