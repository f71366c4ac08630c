/*
 * Sets the video mode and shares its surface, null until then.
 */
#include "render/screen.h"

SDL_Surface* screen = nullptr;

SDL_Surface* open_screen()
{
    screen = SDL_SetVideoMode(SCREEN_WIDTH, SCREEN_HEIGHT, SCREEN_DEPTH, VIDEO_FLAGS);
    return screen;
}
