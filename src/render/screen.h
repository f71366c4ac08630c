// The window's surface, the one thing the view is drawn into.
#pragma once

#include <SDL.h>

constexpr int SCREEN_WIDTH = 320;   // pixels
constexpr int SCREEN_HEIGHT = 200;  // pixels

// 320 by 200 at 32 bits per pixel: set by init_video from SDL_SetVideoMode, written only by
// the renderer, owned by SDL and released by SDL_Quit.
extern SDL_Surface* screen;
