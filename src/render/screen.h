// The window's surface, the one thing the view is drawn into, and the video mode that makes it.
#pragma once

#include <SDL.h>

#include "view/frame_pixels.h"
constexpr int SCREEN_DEPTH = 32;    // bits per pixel; without SDL_ANYFORMAT SDL supplies exactly this
constexpr Uint32 VIDEO_FLAGS = SDL_HWSURFACE | SDL_HWPALETTE;  // a single-buffered window

// 320 by 200 at 32 bits per pixel: set by open_screen, written only by the renderer, owned
// by SDL and released by SDL_Quit.
extern SDL_Surface* screen;

// Sets the video mode on SDL's video subsystem, already started, and keeps its surface as
// screen: null, with SDL's reason in SDL_GetError, when the mode is refused.
SDL_Surface* open_screen();
