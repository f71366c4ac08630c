#include "app/controls.h"

#include <SDL.h>

void read_controls(ControlState& controls)
{
    SDL_Event event{};  // the whole record zeroed: an empty queue leaves type 0, which matches nothing
    read_keys(controls, SDL_GetKeyState(nullptr));
    SDL_PollEvent(&event);
    if (event.type == SDL_QUIT) controls.quit = 1;
}

void read_keys(ControlState& controls, const std::uint8_t* keys)
{
    if (keys[SDLK_RIGHT]) controls.turn_right = 1;
    if (keys[SDLK_LEFT]) controls.turn_left = 1;
    if (keys[SDLK_UP]) controls.forward = 1;
    if (keys[SDLK_DOWN]) controls.backward = 1;
}
