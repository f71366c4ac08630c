#include "app/controls.h"

#include <SDL.h>

void read_controls(ControlState& controls)
{
    SDL_Event event{};  // the whole record zeroed: an empty queue leaves type 0, which matches nothing
    const Uint8* keys = SDL_GetKeyState(nullptr);
    if (keys[SDLK_RIGHT]) controls.turn_right = 1;
    if (keys[SDLK_LEFT]) controls.turn_left = 1;
    if (keys[SDLK_UP]) controls.forward = 1;
    if (keys[SDLK_DOWN]) controls.backward = 1;
    SDL_PollEvent(&event);
    if (event.type == SDL_QUIT) controls.quit = 1;
}
