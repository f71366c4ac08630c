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
    for (std::size_t i = 0; i < CONTROL_COUNT; ++i)
        if (keys[CONTROL_KEYS[i]]) controls.*CONTROLS[i].flag = 1;
}
