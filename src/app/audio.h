// The sound driver SDL starts with: the program makes no sound.
#pragma once

// SDL_INIT_EVERYTHING starts SDL's audio too, and left to itself SDL opens the system's sound
// for a program that never plays any; with the classic library on a machine without a sound
// card that prints ALSA's complaints on every start. So unless the user has named a driver
// in SDL_AUDIODRIVER, this names the dummy one, which opens nothing. Must run before SDL_Init.
void choose_audio_driver();
