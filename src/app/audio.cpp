#include "app/audio.h"

#include <cstdlib>

void choose_audio_driver()
{
    // SDL takes an empty variable for an unset one, and so does this.
    const char* named = std::getenv("SDL_AUDIODRIVER");
    if (named == nullptr || *named == '\0') setenv("SDL_AUDIODRIVER", "dummy", 1);
}
